#include "analysisresults.h"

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
    revision_ = revision;
    figures_ = graph::computeFigures(nodes_);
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
