#pragma once
// The figures beside the analysis table, on their own tool button (Ctrl+I): it opens the
// window "Auswertung", made on first use, which follows every result and is emptied when
// they are withdrawn.

#include <QObject>

class AnalysisResults;
class QToolButton;
class QWidget;
class StatisticsWindow;

class StatisticsCommand : public QObject {
    Q_OBJECT

public:
    // Shows the figures of `results` beside `window`, whose action it adds. Its button goes
    // on the tool bar right after `before`.
    StatisticsCommand(const AnalysisResults& results, QToolButton& before, QWidget& window);

    QToolButton& button() const { return *button_; }
    // Opens "Auswertung" non-modal, beside the window where the screen has room.
    void showStatistics();
    // Null until first opened.
    StatisticsWindow* statisticsWindow() const { return statistics_; }

private:
    const AnalysisResults& results_;
    QWidget& window_;
    QToolButton* button_;
    StatisticsWindow* statistics_ = nullptr;  // a window of its own, child of window_
};
