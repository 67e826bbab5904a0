// TForm1: the figures beside the analysis table and the window "Auswertung" that shows them.

#include "ui/window/tform1.h"

#include "ui/results/heatmap.h"
#include "statisticswindow.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QAction>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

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
            statistics_->showFigures(*figures_, StatisticsWindow::namesOf(Nodes));
        // Beside the window where the screen has room, else against the screen's right
        // edge: the drawing panel, at the window's left, stays in sight.
        const QRect screen = this->screen()->availableGeometry();
        const QRect owner = frameGeometry();
        const int right = owner.right() + 1;
        const int x = right + statistics_->width() <= screen.right() + 1
                          ? right
                          : std::max(screen.left(), screen.right() + 1 - statistics_->width());
        statistics_->move(x, owner.top());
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
        statistics_->showFigures(*figures_, StatisticsWindow::namesOf(Nodes));
}

void TForm1::withdrawFigures()
{
    figures_.reset();
    if (statistics_)
        statistics_->clear();
}
