/*
 * Opens a file on a second thread while the caller waits in open. A short first wait lets quick
 * files through without a dialog; after it, a loop alternates between handling events and waiting
 * for the result, updating the text and watching for a cancel. The two threads meet in a shared
 * Opening, whose mutex guards done and result, while its atomics pass progress and the cancel
 * without the lock.
 */
#include "openingprogress.h"

#include "document/localpath.h"
#include "ui/look/progresssize.h"
#include "ui/window/titlewidth.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Shared by the window and the opening thread, so that either may let go first.
struct Opening {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    document::OpenedDrawing result;
    std::atomic<bool> cancel{false};
    std::atomic<long long> layoutSeconds{-1};  // -1 while reading
};

QString layingOut(long long seconds)
{
    return QStringLiteral("Das Netz ohne Positionen wird angeordnet … %1 s").arg(seconds);
}

}  // namespace

OpeningProgress::OpeningProgress(QWidget* window) : window_(window)
{
    // Closing the window while the file is read would leave the opening without a window.
    window_->installEventFilter(this);
}

OpeningProgress::~OpeningProgress() = default;

bool OpeningProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        event->ignore();
        // Returning true ends the event here, so the window's own close handling does not see it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

document::OpenedDrawing OpeningProgress::open(const QString& path)
{
    auto opening = std::make_shared<Opening>();
    // The thread is detached and holds its own share of the state and a copy of the path, so it
    // can run on after open has returned.
    std::thread([opening, path] {
        document::OpenedDrawing result = document::openDrawing(path, [&opening](std::chrono::milliseconds elapsed) {
            // Cut to whole seconds: 2700 ms counts as 2.
            opening->layoutSeconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
            return !opening->cancel.load();
        });
        const std::lock_guard<std::mutex> lock(opening->mutex);
        opening->result = std::move(result);
        opening->done = true;
        opening->finished.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(opening->mutex);
    if (opening->finished.wait_for(lock, std::chrono::milliseconds(showAfterMs), [&] { return opening->done; }))
        return std::move(opening->result);

    QProgressDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("OpeningProgress"));
    dialog.setWindowTitle(QStringLiteral("Netz öffnen"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setAccessibleName(dialog.windowTitle());
    dialog.setMinimumWidth(titlewidth::forTitle(dialog));
    // Neither reading nor neato tells its share of the work: the bar only says it goes on.
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setWindowModality(Qt::ApplicationModal);
    const QString reading = QStringLiteral("Die Datei %1 wird gelesen …").arg(document::shownPath(path));
    dialog.setLabelText(reading);
    // Wide enough for a layout of hours.
    progresssize::fix(dialog, {reading, layingOut(99999)});
    dialog.show();
    // done is read with the lock held; the lock is let go while events run, so the thread can
    // deliver its result meanwhile.
    while (!opening->done) {
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const long long seconds = opening->layoutSeconds.load();
        dialog.setLabelText(seconds < 0 ? reading : layingOut(seconds));
        if (dialog.wasCanceled()) {
            opening->cancel = true;
            document::OpenedDrawing cancelled;
            cancelled.cancelled = true;
            // Returns without waiting for the thread, which can see the flag at its next progress
            // call; whatever it still delivers goes with the last share of the state.
            return cancelled;
        }
        lock.lock();
        opening->finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return opening->done; });
    }
    return std::move(opening->result);
}
