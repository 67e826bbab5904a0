#pragma once
// The toggle that shows the analysis table as a heat map, on its own tool button: off at
// start, and off the table looks as it always has. The map follows every result.

#include <QObject>

class AnalysisResults;
class HeatMap;
class NetworkEditor;
class QTableView;
class QToolButton;
class QWidget;
class ResultTableModel;

class HeatMapCommand : public QObject {
    Q_OBJECT

public:
    // Styles `model`, which `view` shows, after the results of `results` for the network
    // `editor` edits. Its button goes on the tool bar right after `before`; its action is
    // `window`'s.
    HeatMapCommand(AnalysisResults& results, NetworkEditor& editor, ResultTableModel& model,
                   const QTableView& view, QToolButton& before, QWidget& window);

    QToolButton& button() const { return *button_; }
    HeatMap& heatMap() const { return *heatMap_; }

private:
    HeatMap* heatMap_;  // the model's child
    QToolButton* button_;
};
