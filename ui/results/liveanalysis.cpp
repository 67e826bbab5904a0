#include "liveanalysis.h"

#include "analysisresults.h"
#include "graph/networkcopy.h"
#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "graph/resulttable.h"
#include "resulttablemodel.h"
#include "ui/editing/networkdocument.h"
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
    // From the network the incremental analysis keeps to this copy.
    NetworkChanges::Since since;
};

LiveAnalysis::LiveAnalysis(AnalysisResults& results, NetworkDocument& document, ResultTableModel& model,
                           const QTableView& view, QToolButton& before, QWidget& window)
    : QObject(&window), results_(results), editor_(document.editor()), model_(model),
      marks_(view.palette().color(QPalette::Active, QPalette::Highlight)),
      button_(toolactions::addButtonAfter(
          before, QStringLiteral("TB_LiveAnalyse"),
          QStringLiteral("Live-Analyse: die Tabelle folgt jeder Änderung des Netzes (Strg+L)"))),
      // L as in live.
      action_(toolactions::attach(window, *button_, toolbarimages::live(), {QKeySequence(Qt::CTRL | Qt::Key_L)})),
      modelAlive_(&model), incremental_(std::make_unique<graph::IncrementalAnalysis>()), changes_(document)
{
    setObjectName(QStringLiteral("LiveAnalysis"));
    action_->setCheckable(true);
    connect(action_, &QAction::toggled, this, &LiveAnalysis::setOn);
    rest_.setSingleShot(true);
    rest_.setInterval(RestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &LiveAnalysis::start);
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &LiveAnalysis::finished);
    connect(&document, &NetworkDocument::changed, this, &LiveAnalysis::networkChanged);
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
        if (run_) {
            run_->cancel.store(true);
        } else {
            incremental_->forget();
            carried_.reset();
        }
        return;
    }
    // What came before is not followed: the first result is a whole analysis.
    if (!run_) {
        incremental_->forget();
        carried_.reset();
        changes_.take();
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
    NetworkChanges::Since since = changes_.take();
    run->since = carried_ ? NetworkChanges::then(*carried_, since) : std::move(since);
    carried_.reset();
    // A new network keeps nothing of the last one's searches, and has no changes to mark.
    if (run->since.reset)
        incremental_->forget();
    run_ = run;
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    graph::IncrementalAnalysis* incremental = incremental_.get();
    watcher_.setFuture(QtConcurrent::run([run, incremental, separator] {
        graph::AnalysisOptions options;
        options.cancel = &run->cancel;
        const NetworkChanges::Since& since = run->since;
        run->outcome = incremental->update(run->nodes, run->search, run->table, separator,
                                           since.renumbering ? &*since.renumbering : nullptr, {}, options,
                                           &since.change);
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
    // What lies between the network the incremental analysis keeps and the next copy.
    if (!run->outcome.finished)
        carried_ = std::move(run->since);
    if (!on_) {
        incremental_->forget();
        carried_.reset();
        changes_.take();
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
