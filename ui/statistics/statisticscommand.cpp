// TForm1: the figures beside the analysis table and the window "Auswertung" that shows them.

#include "ui/window/tform1.h"

#include "ui/results/heatmap.h"
#include "statisticswindow.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"
#include "ui_tform1.h"

#include <QAction>
#include <QToolButton>

QToolButton* TForm1::createStatisticsCommand(QToolButton& before)
{
    QToolButton* button = toolactions::addButtonAfter(
        before, QStringLiteral("TB_Auswertung"),
        QStringLiteral("Auswertung: Kennzahlen, kürzeste Routen und Verteilung der Hops (Strg+I)"));
    QAction* action = toolactions::attach(*this, *button, toolbarimages::statistics(),
                                          {QKeySequence(Qt::CTRL | Qt::Key_I)});
    connect(action, &QAction::triggered, this, &TForm1::showStatistics);
    return button;
}

void TForm1::showStatistics()
{
    if (!statistics_) {
        statistics_ = new StatisticsWindow(this);
        if (figures_)
            statistics_->showFigures(*figures_);
        statistics_->placeBeside(*this, *ui_->DataView);
    }
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}

void TForm1::showFigures()
{
    figures_ = graph::computeFigures(Nodes);
    heatMap_->analysisShown(Nodes.count(), figures_->longestRouteFound);
    if (statistics_)
        statistics_->showFigures(*figures_);
}

void TForm1::withdrawFigures()
{
    figures_.reset();
    if (statistics_)
        statistics_->clear();
}
