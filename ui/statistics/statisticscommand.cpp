#include "statisticscommand.h"

#include "statisticswindow.h"
#include "ui/results/analysisresults.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QAction>
#include <QToolButton>

StatisticsCommand::StatisticsCommand(const AnalysisResults& results, const graph::Nodes& nodes, const QWidget& table,
                                     QToolButton& before, QWidget& window)
    : QObject(&window), results_(results), nodes_(nodes), table_(table), window_(window),
      button_(toolactions::addButtonAfter(
          before, QStringLiteral("TB_Auswertung"),
          QStringLiteral("Auswertung: Kennzahlen, kürzeste Routen und Verteilung der Hops (Strg+I)")))
{
    setObjectName(QStringLiteral("StatisticsCommand"));
    QAction* action = toolactions::attach(window, *button_, toolbarimages::statistics(),
                                          {QKeySequence(Qt::CTRL | Qt::Key_I)});
    connect(action, &QAction::triggered, this, &StatisticsCommand::showStatistics);
    connect(&results, &AnalysisResults::resultsChanged, this, [this] {
        if (statistics_)
            statistics_->showFigures(*results_.figures(), StatisticsWindow::namesOf(nodes_));
    });
    connect(&results, &AnalysisResults::resultsWithdrawn, this, [this] {
        if (statistics_)
            statistics_->clear();
    });
}

void StatisticsCommand::showStatistics()
{
    if (!statistics_) {
        statistics_ = new StatisticsWindow(&window_);
        if (results_.figures())
            statistics_->showFigures(*results_.figures(), StatisticsWindow::namesOf(nodes_));
        statistics_->placeBeside(window_, table_);
    }
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}
