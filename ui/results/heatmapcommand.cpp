// TForm1: the toggle that shows the analysis table as a heat map.

#include "ui/window/tform1.h"

#include "heatmap.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"
#include "ui_tform1.h"

#include <QAction>
#include <QToolButton>

QToolButton* TForm1::createHeatMapCommand(QToolButton& before)
{
    heatMap_ = new HeatMap(Nodes, *model_, *ui_->DataView);
    QToolButton* button = toolactions::addButtonAfter(
        before, QStringLiteral("TB_Waermebild"),
        QStringLiteral("Tabelle als Wärmebild: Hops farbig, Umwege und unerreichbare Paare markiert"));
    QAction* action = toolactions::attach(*this, *button, toolbarimages::heatMap(), {});
    action->setCheckable(true);
    connect(action, &QAction::toggled, heatMap_, &HeatMap::setOn);
    return button;
}
