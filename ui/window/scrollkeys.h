#pragma once
// Arrow keys on a horizontal scroll bar: Right raises the position and Left lowers it, as
// the bar reads. Qt's QScrollBar inverts its controls so that Up lowers a vertical bar, and
// that turns Left and Right round on a horizontal one; the other keys and the wheel are right.

#include <QObject>

class QScrollBar;

class ScrollKeys : public QObject {
public:
    // Installs itself on the bar, which owns it.
    explicit ScrollKeys(QScrollBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollBar& bar_;
};
