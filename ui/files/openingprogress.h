#pragma once
// The window's side of opening a network file: the reading and the layout of a network
// without positions run on another thread, and after half a second a modal dialog says
// which step is running ("Abbrechen", Esc too). A cancelled opening leaves the network shown
// before; the abandoned work ends unseen (libgvc cannot be stopped). Shorter openings show
// nothing and process no events, exactly as before.

#include "document/networkopening.h"

#include <QObject>

class QWidget;

class OpeningProgress : public QObject {
public:
    // How long an opening runs before its dialog shows; tests may lower it.
    static inline int showAfterMs = 500;

    explicit OpeningProgress(QWidget* window);
    ~OpeningProgress() override;
    OpeningProgress(const OpeningProgress&) = delete;
    OpeningProgress& operator=(const OpeningProgress&) = delete;

    // openDrawing(path); `cancelled` set when the user gave up.
    document::OpenedDrawing open(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};
