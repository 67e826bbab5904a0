#include "analysisprogress.h"

#include "ui/look/progresssize.h"
#include "ui/window/titlewidth.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

namespace {

QString rowsText(int32_t done, int32_t rows)
{
    return QStringLiteral("Zeilen %1 von %2").arg(done).arg(rows);
}

}  // namespace

AnalysisProgress::AnalysisProgress(QWidget* window) : window_(window)
{
    clock_.start();
    // Closing the window would destroy the nodes the analysis is about to write.
    window_->installEventFilter(this);
}

AnalysisProgress::~AnalysisProgress()
{
    delete dialog_.data();
    if (cursorChanged_)
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

graph::AnalysisOptions AnalysisProgress::options()
{
    graph::AnalysisOptions options;
    options.cancel = &cancel_;
    options.progressInterval = std::chrono::milliseconds(reportEveryMs);
    options.progress = [this](int32_t rowsDone, int32_t rows) { report(rowsDone, rows); };
    return options;
}

bool AnalysisProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AnalysisProgress::report(int32_t rowsDone, int32_t rows)
{
    if (!dialog_) {
        if (clock_.elapsed() < showAfterMs || rowsDone >= rows)
            return;
        showDialog(rows);
    }
    dialog_->setLabelText(rowsText(rowsDone, rows));
    dialog_->setValue(rowsDone);
    // Paints and the dialog's cancel; the modal dialog keeps input from the window.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void AnalysisProgress::showDialog(int32_t rows)
{
    auto* dialog = new QProgressDialog(window_);
    dialog->setObjectName(QStringLiteral("AnalysisProgress"));
    dialog->setWindowTitle(QStringLiteral("Analyse läuft …"));
    dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog->setAccessibleName(dialog->windowTitle());
    // Narrower, a window manager cuts the title short.
    dialog->setMinimumWidth(titlewidth::forTitle(*dialog));
    dialog->setRange(0, rows);
    progresssize::fix(*dialog, {rowsText(rows, rows)});
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Raised from the GUI thread; the searches see it within one search each.
    connect(dialog, &QProgressDialog::canceled, this, [this] { cancel_ = true; });
    dialog_ = dialog;
    // Over the dialog the pointer should say "busy, but you may click".
    if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
        cursorChanged_ = true;
    }
    dialog->show();
}
