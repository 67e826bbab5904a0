#pragma once
// The route behind a number of the analysis table: selecting a hop-count cell (start in its
// row, target in its column) draws the route the search reports for that pair over the
// links, and the cell's tooltip names it. The route is searched again on demand, on the
// network as it is, and only while the network is the one the table was made for. Where the
// route found is longer than a shortest one, both name and draw that shortest route too.

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace graph {
class Nodes;
class PathSearch;
}

class EdgeOverlay;
class QTableView;

class RouteHighlight : public QObject {
public:
    // Follows the current cell and the tooltips of `view`, which shows the window's tables.
    // Routes are searched with `search` over `nodes` and drawn on `overlay`;
    // `redrawLinks` draws the links anew, as the window draws them.
    RouteHighlight(graph::Nodes& nodes, graph::PathSearch& search, EdgeOverlay& overlay,
                   std::function<void()> redrawLinks, QTableView& view);

    // The analysis has just shown its table for `nodeCount` nodes. Any other table the view
    // is given later names no routes.
    void analysisShown(int32_t nodeCount);
    // The network is no longer the one the table was made for.
    void networkChanged() { networkChanged_ = true; }

    // The cell's tooltip: the route start first with its hops, "keine Route", or
    // "Netz seit der Analyse geändert"; empty for a cell that names no route. A route longer
    // than the shortest is followed by "; kürzeste Route: " and that one. Runs the pair's
    // search when there is one to run, and draws nothing.
    QString toolTip(const QModelIndex& cell);
    // Whether the cell is a hop count of the analysis table shown, with a pair behind it.
    bool namesPair(const QModelIndex& cell) const { return pairAt(cell).has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pair {
        int32_t start;
        int32_t target;
    };
    // The start and target of a hop-count cell of the analysis table.
    std::optional<Pair> pairAt(const QModelIndex& cell) const;
    // The network is still the one the table describes.
    bool tableCurrent() const;
    // The pair's search on the search state: the nodes from start to target, or
    // just the start when the target is not reached.
    std::vector<int32_t> searchRoute(Pair pair);
    // The shortest route of the pair where it has fewer hops than `found`, else empty.
    std::vector<int32_t> shorterRoute(Pair pair, const std::vector<int32_t>& found) const;
    QList<QPoint> centresOf(const std::vector<int32_t>& route) const;
    void cellSelected(const QModelIndex& cell);
    void cellPressed(const QModelIndex& cell);

    graph::Nodes& nodes_;
    graph::PathSearch& search_;
    EdgeOverlay& overlay_;
    std::function<void()> redrawLinks_;
    QTableView& view_;
    bool analysisShown_ = false;
    int32_t nodeCount_ = 0;
    bool networkChanged_ = false;  // since the analysis
    // The cell last selected, and whether it had a route to draw.
    QPersistentModelIndex selected_;
    bool selectedHasRoute_ = false;
};
