/*
 * Wires a checkable tool button to a heat map and keeps that map in step with the analysis.
 * Toggling the action switches the map, each resultsChanged hands it the node count and longest
 * route, and networkChanged ends its marking of detours.
 */
#include "heatmapcommand.h"

#include "analysisresults.h"
#include "heatmap.h"
#include "ui/editing/networkeditor.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QAction>
#include <QTableView>
#include <QToolButton>

HeatMapCommand::HeatMapCommand(AnalysisResults& results, NetworkEditor& editor, ResultTableModel& model,
                               const QTableView& view, QToolButton& before, QWidget& window)
    : QObject(&window), heatMap_(new HeatMap(editor.nodes(), model, view.font())),
      button_(toolactions::addButtonAfter(
          before, QStringLiteral("TB_Waermebild"),
          QStringLiteral("Tabelle als Wärmebild: Hops farbig, Umwege und unerreichbare Paare markiert")))
{
    setObjectName(QStringLiteral("HeatMapCommand"));
    QAction* action = toolactions::attach(window, *button_, toolbarimages::heatMap(), {});
    action->setCheckable(true);
    connect(action, &QAction::toggled, heatMap_, &HeatMap::setOn);
    // Needed after each result, even with the map on: a model reset ends the styling until
    // analysisShown() is called again.
    connect(&results, &AnalysisResults::resultsChanged, heatMap_, [this, &results, &editor] {
        heatMap_->analysisShown(editor.nodes().count(), results.figures()->longestRouteFound);
    });
    connect(&editor, &NetworkEditor::networkChanged, heatMap_, &HeatMap::networkChanged);
}
