#pragma once
// The window's side of a long analysis: after half a second a modal progress dialog with
// the rows searched out of N and "Abbrechen" (Esc too). From then on the window keeps
// painting while the searches run on other threads; the dialog blocks every other input,
// and a request to close the window is refused until the analysis ends. Shorter analyses
// show nothing and process no events, exactly as before.

#include "graph/analysis.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>

class QProgressDialog;
class QWidget;

class AnalysisProgress : public QObject {
public:
    // How long an analysis runs before its dialog shows; tests may lower it.
    static inline int showAfterMs = 500;
    // How often the searches report their progress; tests may lower it.
    static inline int reportEveryMs = 25;

    explicit AnalysisProgress(QWidget* window);
    ~AnalysisProgress() override;
    AnalysisProgress(const AnalysisProgress&) = delete;
    AnalysisProgress& operator=(const AnalysisProgress&) = delete;

    // The reports and the cancel flag for runAnalysis; valid while this object lives.
    graph::AnalysisOptions options();
    bool cancelled() const { return cancel_.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On the GUI thread, every few hundredths of a second while the searches run.
    void report(int32_t rowsDone, int32_t rows);
    void showDialog(int32_t rows);

    QWidget* window_;
    QElapsedTimer clock_;
    std::atomic<bool> cancel_{false};
    QPointer<QProgressDialog> dialog_;
    bool cursorChanged_ = false;
};
