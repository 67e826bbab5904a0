#pragma once
// A clear mark around the control that has the keyboard focus, once the keyboard moved it
// there: a ring in the selection's colour just outside the control (Qt's focus frame, drawn
// by the window's style). Focus that a click gives shows no ring, as on the classic
// desktop, so that the window looks as it always has until Tab is pressed.

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QWidget;

class FocusMark : public QObject {
public:
    // Marks the focus among the controls of `window`.
    explicit FocusMark(QWidget& window);

    // The control marked now, or null.
    QWidget* marked() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mark(QWidget* control);

    QWidget& window_;
    QPointer<QFocusFrame> frame_;
};
