/*
 * Puts a tool button with a shortcut on the window and keeps one figures window in step with the
 * analysis results. That window is made on the first trigger. Results signalled earlier are
 * skipped, so its creation reads the current figures instead; from then on the signals refill or
 * empty it, even while it is closed.
 */
#include "statisticscommand.h"

#include "statisticswindow.h"
#include "ui/results/analysisresults.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QAction>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

StatisticsCommand::StatisticsCommand(const AnalysisResults& results, QToolButton& before, QWidget& window)
    : QObject(&window), results_(results), window_(window),
      button_(toolactions::addButtonAfter(
          before, QStringLiteral("TB_Auswertung"),
          QStringLiteral("Auswertung: Kennzahlen, kürzeste Routen und Verteilung der Hops (Strg+I)")))
{
    setObjectName(QStringLiteral("StatisticsCommand"));
    QAction* action = toolactions::attach(window, *button_, toolbarimages::statistics(),
                                          {QKeySequence(Qt::CTRL | Qt::Key_I)});
    connect(action, &QAction::triggered, this, &StatisticsCommand::showStatistics);
    // figures() is dereferenced untested here, so it must already be set when resultsChanged is
    // emitted.
    connect(&results, &AnalysisResults::resultsChanged, this, [this] {
        if (statistics_)
            statistics_->showFigures(*results_.figures());
    });
    connect(&results, &AnalysisResults::resultsWithdrawn, this, [this] {
        if (statistics_)
            statistics_->clear();
    });
}

void StatisticsCommand::showStatistics()
{
    // Filled and placed only once: later clicks just raise the window, leaving it where the user
    // moved it.
    if (!statistics_) {
        statistics_ = new StatisticsWindow(&window_);
        if (results_.figures())
            statistics_->showFigures(*results_.figures());
        // Beside the window where the screen has room, else against the screen's right
        // edge: the drawing panel, at the window's left, stays in sight.
        const QRect screen = window_.screen()->availableGeometry();
        const QRect owner = window_.frameGeometry();
        const int right = owner.right() + 1;
        // With a screen from 0 to 1919 and a width of 480, an owner ending at 1399 gives x = 1400;
        // one ending at 1599 would need 2080, so x becomes 1440.
        const int x = right + statistics_->width() <= screen.right() + 1
                          ? right
                          : std::max(screen.left(), screen.right() + 1 - statistics_->width());
        statistics_->move(x, owner.top());
    }
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}
