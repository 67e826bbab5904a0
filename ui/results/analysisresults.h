#pragma once
// The one owner of the analysis's results beside the network editor: it runs the analysis
// of the network as the editor has it, keeps what came out (the table, every node's Results
// and sum label, the figures beside the table) with the editor's revision it describes, and
// announces when they change or go. The list view, the heat map, the route highlight and
// "Auswertung" listen to it, as they listen to the editor for changes of the network.
//
// The analysis itself is graph's; nothing is computed here but through it.

#include "graph/analysis.h"
#include "graph/figures.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace graph {
class Nodes;
class PathSearch;
struct ResultTable;
}

class NetworkEditor;

class AnalysisResults : public QObject {
    Q_OBJECT

public:
    // Analyses the network `editor` edits (`nodes`, with the search state `search`) into
    // `table`, the table the list view shows; all must outlive this object.
    AnalysisResults(NetworkEditor& editor, graph::Nodes& nodes, graph::PathSearch& search,
                    graph::ResultTable& table, QObject* parent = nullptr);

    // Analyses the network as it is now, at the editor's current revision. `options` may
    // bring progress reports and a cancel flag of their own (followed at every report).
    // Returns false when cancelled: then the results, the table and the nodes are exactly
    // as before and nothing is announced. Otherwise announces resultsChanged.
    bool analyse(const graph::AnalysisOptions& options = {});
    // Stops the analysis under way, from any thread, within one search; its caller gets
    // false and the results stay as they were. Without one running it does nothing.
    void cancel() { cancel_.store(true); }
    bool running() const { return running_; }

    // Shows what an analysis of a copy of the network made on another thread left: its
    // `table`, and from `analysed` and `analysedSearch` every node's Results and search
    // fields and the search's state, as analyse() would have left them; `figures` are
    // those of `analysed`. Only when `revision` is the editor's current one (the copy is
    // of the network as it is now); otherwise returns false and changes nothing.
    bool adopt(const graph::ResultTable& table, const graph::Nodes& analysed, const graph::PathSearch& analysedSearch,
               graph::Figures figures, uint64_t revision);

    // How the last results came into the table: in place, where the table kept its shape
    // (the same rows, columns and captions), with the cells whose texts changed (row, and
    // column of the view: 0 the caption, then the sub-items) and the view's columns where a
    // text grew longer; otherwise as a whole new table.
    struct TableUpdate {
        bool inPlace = false;
        std::vector<std::pair<int, int>> cells;
        std::vector<int> grownColumns;
    };
    const TableUpdate& lastUpdate() const { return update_; }

    // The results go: every node's Results and sum label, and the figures. The table's rows
    // are the view's to clear, on resultsWithdrawn.
    void withdraw();

    // Whether results are held, and the revision of the network they describe.
    bool has() const { return figures_.has_value(); }
    uint64_t revision() const { return revision_; }
    // Held and describing the network as the editor has it now.
    bool isCurrent() const;
    // The figures beside the table of the results held; none when withdrawn.
    const std::optional<graph::Figures>& figures() const { return figures_; }
    // The table the analysis writes; the list view may show another one in it since.
    const graph::ResultTable& table() const { return table_; }

signals:
    // New results for the network at `revision` are in place: the table, the nodes' Results
    // and sum labels, the figures.
    void resultsChanged(uint64_t revision);
    // The results went; whatever shows them shows none until the next resultsChanged.
    void resultsWithdrawn();

private:
    // The table shown takes `next`'s texts, in place where it can.
    void takeTable(const graph::ResultTable& next);

    NetworkEditor& editor_;
    graph::Nodes& nodes_;
    graph::PathSearch& search_;
    graph::ResultTable& table_;
    std::optional<graph::Figures> figures_;
    TableUpdate update_;
    uint64_t revision_ = 0;
    bool running_ = false;
    std::atomic<bool> cancel_{false};
};
