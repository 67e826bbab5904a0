#pragma once
// A note after opening a file that the user reads without a dialog to close: one line along
// the window's bottom edge, gone after a while or with the next file. Where there is nothing
// to say none is made, so the window looks exactly as it always has.

#include <QLabel>
#include <QTimer>

class FileNote : public QLabel {
    Q_OBJECT

public:
    // Shows `text` at the bottom of `window`; an empty text takes an earlier note away.
    static void show(QWidget& window, const QString& text);
    // The note `window` shows, or null.
    static FileNote* shown(QWidget& window);

    // How long a note stays, in milliseconds.
    static constexpr int ShownFor = 15000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FileNote(QWidget& window);
    void place();

    QTimer timer_;
};
