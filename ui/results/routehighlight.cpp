#include "routehighlight.h"

#include "ui/panel/edgeoverlay.h"
#include "graph/pathsearch.h"
#include "graph/shortestroute.h"
#include "ui/panel/node.h"

#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolTip>

namespace {

// Each node by its number, and its name from the file where it has one: 0 „Valjean“ → 11.
QString routeText(const graph::Nodes& nodes, const std::vector<int32_t>& route)
{
    QStringList numbers;
    for (int32_t n : route)
        numbers << TNode::caption(n, nodes[n].Label);
    const qsizetype hops = route.size() - 1;
    const QString count = hops == 1 ? QStringLiteral("1 Hop") : QStringLiteral("%1 Hops").arg(hops);
    return numbers.join(QStringLiteral(" → ")) + QStringLiteral(" (") + count + QLatin1Char(')');
}

}  // namespace

RouteHighlight::RouteHighlight(graph::Nodes& nodes, graph::PathSearch& search, EdgeOverlay& overlay,
                               std::function<void()> redrawLinks, QTableView& view)
    : nodes_(nodes), search_(search), overlay_(overlay), redrawLinks_(std::move(redrawLinks)), view_(view)
{
    // Keyboard moves and clicks both change the current cell; with whole-row selection its
    // column still says which target is meant.
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { cellSelected(current); });
    connect(&view, &QAbstractItemView::pressed, this, [this](const QModelIndex& cell) { cellPressed(cell); });
    // Any table the view is given after the analysis's own is not the analysis's; the cell
    // whose route is shown went with the old table, and so does the route.
    connect(view.model(), &QAbstractItemModel::modelReset, this, [this] {
        analysisShown_ = false;
        selected_ = QPersistentModelIndex();
        selectedHasRoute_ = false;
        if (!overlay_.shownRoute().isEmpty())
            redrawLinks_();
    });
    view.viewport()->installEventFilter(this);
}

void RouteHighlight::analysisShown(int32_t nodeCount)
{
    analysisShown_ = true;
    nodeCount_ = nodeCount;
    networkChanged_ = false;
}

std::optional<RouteHighlight::Pair> RouteHighlight::pairAt(const QModelIndex& cell) const
{
    if (!analysisShown_ || !cell.isValid() || cell.model() != view_.model())
        return std::nullopt;
    // Rows 0 .. N-1 are the start nodes, the totals row follows; columns 1 .. N the targets,
    // between the row captions and the sums and averages.
    const int start = cell.row();
    const int target = cell.column() - 1;
    if (start >= nodeCount_ || target < 0 || target >= nodeCount_ || start == target)
        return std::nullopt;
    return Pair{start, target};
}

bool RouteHighlight::tableCurrent() const
{
    return !networkChanged_ && nodes_.count() == nodeCount_;
}

std::vector<int32_t> RouteHighlight::searchRoute(Pair pair)
{
    graph::PathSearch& search = search_;
    search.StartNode = &nodes_[pair.start];
    search.TargetNode = &nodes_[pair.target];
    search.FindPath();
    // PathList runs from the target back to the node next to the start.
    std::vector<int32_t> route{search.StartNode->Number};
    for (auto it = search.PathList.rbegin(); it != search.PathList.rend(); ++it)
        route.push_back((*it)->Number);
    return route;
}

std::vector<int32_t> RouteHighlight::shorterRoute(Pair pair, const std::vector<int32_t>& found) const
{
    std::vector<int32_t> shortest = graph::shortestRoute(nodes_, pair.start, pair.target);
    if (shortest.size() >= found.size())
        shortest.clear();
    return shortest;
}

QList<QPoint> RouteHighlight::centresOf(const std::vector<int32_t>& route) const
{
    QList<QPoint> centres;
    for (int32_t n : route)
        centres << TNode::centreOf(nodes_[n]);
    return centres;
}

void RouteHighlight::cellSelected(const QModelIndex& cell)
{
    selected_ = cell;
    selectedHasRoute_ = false;
    const std::optional<Pair> pair = pairAt(cell);
    std::vector<int32_t> route;
    if (pair && tableCurrent())
        route = searchRoute(*pair);
    if (route.size() < 2) {
        // A cell without a route to show takes away the one shown before.
        if (!overlay_.shownRoute().isEmpty())
            redrawLinks_();
        return;
    }
    // The links anew, so that only this route lies over them.
    redrawLinks_();
    // The shortest under the route found: where they share links the blue keeps its line and
    // the orange borders it.
    overlay_.drawShortestRoute(centresOf(shorterRoute(*pair, route)));
    overlay_.drawRoute(centresOf(route));
    selectedHasRoute_ = true;
}

void RouteHighlight::cellPressed(const QModelIndex& cell)
{
    // A press on the cell already current changes nothing in the selection model. It still
    // brings back a route that a redraw took away, or takes away one whose network changed
    // without a redraw since.
    if (cell != selected_)
        return;
    const bool routeDue = selectedHasRoute_ && tableCurrent();
    if (routeDue != !overlay_.shownRoute().isEmpty())
        cellSelected(cell);
}

QString RouteHighlight::toolTip(const QModelIndex& cell)
{
    const std::optional<Pair> pair = pairAt(cell);
    if (!pair)
        return {};
    if (!tableCurrent())
        return QStringLiteral("Netz seit der Analyse geändert");
    const std::vector<int32_t> route = searchRoute(*pair);
    if (route.size() < 2)
        return QStringLiteral("keine Route");
    const std::vector<int32_t> shortest = shorterRoute(*pair, route);
    if (shortest.empty())
        return routeText(nodes_, route);
    return routeText(nodes_, route) + QStringLiteral("; kürzeste Route: ") + routeText(nodes_, shortest);
}

bool RouteHighlight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || watched != view_.viewport())
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex cell = view_.indexAt(help->pos());
    QString text = toolTip(cell);
    // Cells that name no route keep the view's own handling, which shows the model's tooltip.
    if (text.isEmpty())
        return false;
    // What the model says of the cell (a live result's old value) comes beneath the route.
    const QString own = cell.data(Qt::ToolTipRole).toString();
    if (!own.isEmpty())
        text += QLatin1Char('\n') + own;
    QToolTip::showText(help->globalPos(), text, view_.viewport(), view_.visualRect(cell));
    return true;
}
