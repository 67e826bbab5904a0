#include "liveanalysis.h"

#include "analysisresults.h"
#include "graph/networkcopy.h"
#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "graph/resulttable.h"
#include "resulttablemodel.h"
#include "ui/editing/networkeditor.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QAction>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QtConcurrent/QtConcurrent>

#include <atomic>
#include <string>

// One analysis on a worker thread: everything it reads and writes is its own.
struct LiveAnalysis::Run {
    graph::Nodes nodes;
    graph::PathSearch search{nodes};
    graph::ResultTable table;
    graph::Figures figures;
    graph::IncrementalAnalysis::Outcome outcome;
    std::atomic<bool> cancel{false};
    uint64_t revision = 0;
    int32_t count = 0;  // of the copy: read by the GUI thread while the worker runs
    int32_t keptCount = 0;
    std::optional<graph::Renumbering> renumbering;  // from the kept nodes to these
};

namespace {

// `before` (nullopt: each of `count` nodes kept its index), then `next`.
graph::Renumbering composed(const std::optional<graph::Renumbering>& before, int32_t count,
                            const graph::Renumbering& next)
{
    if (before)
        return before->then(next);
    graph::Renumbering identity;
    for (int32_t v = 0; v < count; ++v)
        identity.newIndex.push_back(v);
    return identity.then(next);
}

}  // namespace

LiveAnalysis::LiveAnalysis(AnalysisResults& results, NetworkEditor& editor, ResultTableModel& model,
                           const QTableView& view, QToolButton& before, QWidget& window)
    : QObject(&window), results_(results), editor_(editor), model_(model),
      marks_(view.palette().color(QPalette::Active, QPalette::Highlight)),
      button_(toolactions::addButtonAfter(
          before, QStringLiteral("TB_LiveAnalyse"),
          QStringLiteral("Live-Analyse: die Tabelle folgt jeder Änderung des Netzes (Strg+L)"))),
      // L as in live.
      action_(toolactions::attach(window, *button_, toolbarimages::live(), {QKeySequence(Qt::CTRL | Qt::Key_L)})),
      modelAlive_(&model), incremental_(std::make_unique<graph::IncrementalAnalysis>())
{
    setObjectName(QStringLiteral("LiveAnalysis"));
    action_->setCheckable(true);
    connect(action_, &QAction::toggled, this, &LiveAnalysis::setOn);
    rest_.setSingleShot(true);
    rest_.setInterval(RestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &LiveAnalysis::start);
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &LiveAnalysis::finished);
    connect(&editor, &NetworkEditor::networkChanged, this, &LiveAnalysis::networkChanged);
    connect(&editor, &NetworkEditor::nodeIndicesChanged, this, &LiveAnalysis::indicesChanged);
    // Marks belong to the table they were made for: any other the view is given has none.
    model.setMarks(&marks_);
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { marks_.clear(); });
}

LiveAnalysis::~LiveAnalysis()
{
    // The window's model may have gone first; one that stays must not read marks that go.
    if (modelAlive_)
        model_.setMarks(nullptr);
    if (run_) {
        run_->cancel.store(true);
        watcher_.waitForFinished();
    }
}

void LiveAnalysis::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (action_->isChecked() != on)
        action_->setChecked(on);
    lastOutcome_.reset();
    if (!on) {
        marks_.clear();
        model_.marksChanged();
        rest_.stop();
        if (run_)
            run_->cancel.store(true);
        else
            incremental_->forget();
        return;
    }
    // The network as it is now, at once.
    start();
}

void LiveAnalysis::networkChanged()
{
    if (!on_)
        return;
    // The copy under way no longer is the network; the next starts once the edits rest.
    if (run_)
        run_->cancel.store(true);
    rest_.start();
}

void LiveAnalysis::indicesChanged(const graph::Renumbering& renumbering)
{
    if (!on_)
        return;
    if (run_)
        sinceRun_ = composed(sinceRun_, run_->count, renumbering);
    else
        sinceKept_ = composed(sinceKept_, keptCount_, renumbering);
}

void LiveAnalysis::start()
{
    if (!on_)
        return;
    // One at a time: the one under way was told to stop, and its end starts the next.
    if (run_) {
        run_->cancel.store(true);
        return;
    }
    auto run = std::make_shared<Run>();
    graph::copyNetwork(editor_.nodes(), run->nodes);
    run->revision = editor_.revision();
    run->count = run->nodes.count();
    run->keptCount = keptCount_;
    run->renumbering = std::move(sinceKept_);
    sinceKept_.reset();
    sinceRun_.reset();
    run_ = run;
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    graph::IncrementalAnalysis* incremental = incremental_.get();
    watcher_.setFuture(QtConcurrent::run([run, incremental, separator] {
        graph::AnalysisOptions options;
        options.cancel = &run->cancel;
        run->outcome = incremental->update(run->nodes, run->search, run->table, separator,
                                           run->renumbering ? &*run->renumbering : nullptr, {}, options);
        if (run->outcome.finished)
            run->figures = graph::computeFigures(run->nodes);
    }));
}

void LiveAnalysis::finished()
{
    const std::shared_ptr<Run> run = std::move(run_);
    run_.reset();
    if (!run)
        return;
    // What the incremental analysis keeps now, and where its nodes are.
    if (run->outcome.finished) {
        keptCount_ = run->count;
        sinceKept_ = std::move(sinceRun_);
    } else if (sinceRun_) {
        sinceKept_ = composed(run->renumbering, run->keptCount, *sinceRun_);
    } else {
        sinceKept_ = std::move(run->renumbering);
    }
    sinceRun_.reset();
    if (!on_) {
        incremental_->forget();
        sinceKept_.reset();
        keptCount_ = 0;
        return;
    }
    // "fP" under way (its progress lets events in) shows the network as it is itself.
    if (results_.running())
        return;
    if (run->outcome.finished &&
        results_.adopt(run->table, run->nodes, run->search, std::move(run->figures), run->revision)) {
        lastOutcome_ = run->outcome;
        marks_.set(run->outcome.changed);
        model_.marksChanged();
        emit shown(run->revision, run->outcome.changed);
        return;
    }
    // Overtaken: the network changed since the copy; unless the rest timer will, start anew.
    if (!rest_.isActive())
        start();
}
