#include "analysisresults.h"

#include "graph/networkcopy.h"
#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "graph/resulttable.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/node.h"

#include <QLocale>

AnalysisResults::AnalysisResults(NetworkEditor& editor, graph::Nodes& nodes, graph::PathSearch& search,
                                 graph::ResultTable& table, QObject* parent)
    : QObject(parent), editor_(editor), nodes_(nodes), search_(search), table_(table)
{
}

bool AnalysisResults::analyse(const graph::AnalysisOptions& options)
{
    // The number on each node shows its row's sum as soon as the row is done. No afterSearch:
    // without it the analysis need not keep every route, which for thousands of nodes is
    // most of its memory, and the links are drawn once at the end.
    graph::AnalysisHooks hooks;
    hooks.afterRow = [this](graph::NodeRecord& start) {
        editor_.showSumLabel(start.Number);
        editor_.nodeWidget(start.Number)->DrawNumber();
    };
    // The searches look at one flag; a caller's own is carried over to it at every report.
    graph::AnalysisOptions own = options;
    own.cancel = &cancel_;
    if (options.progress) {
        own.progress = [this, report = options.progress, theirs = options.cancel](int32_t rowsDone, int32_t rows) {
            report(rowsDone, rows);
            if (theirs && theirs->load())
                cancel_.store(true);
        };
    }
    cancel_.store(options.cancel && options.cancel->load());
    const uint64_t revision = editor_.revision();
    running_ = true;
    const QString separator = QLocale::system().decimalPoint();
    const bool done = graph::runAnalysis(nodes_, search_, table_, separator.toStdString(), hooks, own);
    running_ = false;
    cancel_.store(false);
    if (!done)
        return false;
    update_ = {};
    revision_ = revision;
    figures_ = graph::computeFigures(nodes_);
    emit resultsChanged(revision_);
    return true;
}

namespace {

// The same rows and columns, under the same captions: only texts differ.
bool sameShape(const graph::ResultTable& a, const graph::ResultTable& b)
{
    if (a.Columns != b.Columns || a.Rows.size() != b.Rows.size())
        return false;
    for (size_t r = 0; r < a.Rows.size(); ++r)
        if (a.Rows[r].Caption != b.Rows[r].Caption || a.Rows[r].SubItems.size() != b.Rows[r].SubItems.size())
            return false;
    return true;
}

}  // namespace

void AnalysisResults::takeTable(const graph::ResultTable& next)
{
    update_ = {};
    // Only the texts that differ are written: copying every text of a few hundred nodes'
    // table costs more than finding the few that changed.
    if (!sameShape(table_, next)) {
        table_ = next;
        return;
    }
    update_.inPlace = true;
    std::vector<char> grown(table_.Columns.size(), 0);
    for (size_t r = 0; r < next.Rows.size(); ++r) {
        std::vector<std::string>& texts = table_.Rows[r].SubItems;
        const std::vector<std::string>& now = next.Rows[r].SubItems;
        for (size_t c = 0; c < now.size(); ++c) {
            if (texts[c] == now[c])
                continue;
            const int column = static_cast<int>(c) + 1;
            update_.cells.emplace_back(static_cast<int>(r), column);
            if (now[c].size() > texts[c].size() && static_cast<size_t>(column) < grown.size())
                grown[static_cast<size_t>(column)] = 1;
            texts[c] = now[c];
        }
    }
    for (size_t c = 0; c < grown.size(); ++c)
        if (grown[c])
            update_.grownColumns.push_back(static_cast<int>(c));
}

bool AnalysisResults::adopt(const graph::ResultTable& table, const graph::Nodes& analysed,
                            const graph::PathSearch& analysedSearch, graph::Figures figures, uint64_t revision)
{
    // An analysis overtaken by an edit describes a network no longer shown.
    if (revision != editor_.revision() || running_ || analysed.count() != nodes_.count())
        return false;
    takeTable(table);
    graph::copyAnalysisState(analysed, analysedSearch, nodes_, search_);
    for (int32_t k = 0; k < nodes_.count(); ++k) {
        editor_.showSumLabel(k);
        editor_.nodeWidget(k)->DrawNumber();
    }
    revision_ = revision;
    figures_ = std::move(figures);
    emit resultsChanged(revision_);
    return true;
}

void AnalysisResults::withdraw()
{
    // Row sums and hop counts of nodes that have since been renumbered, removed or brought
    // back would pass for results of the network shown: they go until the next analysis.
    editor_.withdrawSums();
    figures_.reset();
    emit resultsWithdrawn();
}

bool AnalysisResults::isCurrent() const
{
    return has() && revision_ == editor_.revision();
}
