#pragma once
// "Live-Analyse": a toggle on its own tool button that makes the analysis follow every
// change to the network. Off at start, and off nothing differs from the window without it.
// On, each change is followed, a moment after the last one, by an analysis of a copy of
// the network on a worker thread, re-running only the searches the changes can reach; its
// result is shown through the results' owner only if the network is still the one it
// describes, else it is cancelled or thrown away and the next one starts.

#include "changemarks.h"
#include "networkchanges.h"
#include "graph/figures.h"
#include "graph/incrementalanalysis.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AnalysisResults;
class NetworkDocument;
class NetworkEditor;
class QAction;
class QTableView;
class ResultTableModel;
class QToolButton;
class QWidget;

class LiveAnalysis : public QObject {
    Q_OBJECT

public:
    // Follows the network of `document`, showing results through `results`, and marks the
    // cells each result changed in `model`, which `view` shows. Its button goes on the tool
    // bar right after `before`; its action is `window`'s.
    LiveAnalysis(AnalysisResults& results, NetworkDocument& document, ResultTableModel& model, const QTableView& view,
                 QToolButton& before, QWidget& window);
    ~LiveAnalysis() override;

    QToolButton& button() const { return *button_; }
    bool isOn() const { return on_; }
    void setOn(bool on);

    // What the last result shown re-ran; empty before one.
    const std::optional<graph::IncrementalAnalysis::Outcome>& lastOutcome() const { return lastOutcome_; }

    // How long the network must rest before an analysis starts: a drag's moves come faster,
    // so they start none, and the end of a gesture waits no longer than this.
    static constexpr int RestMilliseconds = 20;

signals:
    // A result for the network at `revision` is shown; `changed` are the cells whose texts
    // differ from the result shown before (empty after the first).
    void shown(uint64_t revision, const std::vector<graph::IncrementalAnalysis::ChangedCell>& changed);

private:
    struct Run;

    void networkChanged();
    void start();
    void finished();

    AnalysisResults& results_;
    NetworkEditor& editor_;
    ResultTableModel& model_;
    ChangeMarks marks_;
    QToolButton* button_;
    QAction* action_;
    bool on_ = false;
    QPointer<ResultTableModel> modelAlive_;
    QTimer rest_;
    QFutureWatcher<void> watcher_;
    std::shared_ptr<Run> run_;  // the analysis under way, or null
    // Only the run under way uses it; between runs only the GUI thread.
    std::unique_ptr<graph::IncrementalAnalysis> incremental_;
    // What the document announced since the copy of the network the run under way (or the
    // next) starts from; `carried`, what lay between the network the incremental analysis
    // keeps and that copy, left by a run that did not finish.
    NetworkChanges changes_;
    std::optional<NetworkChanges::Since> carried_;
    std::optional<graph::IncrementalAnalysis::Outcome> lastOutcome_;
};
