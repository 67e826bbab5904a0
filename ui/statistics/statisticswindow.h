#pragma once
// The window "Auswertung": the figures beside the analysis table as a table of captions and
// values, the per-node figures in a table sorted by any column, and the two hop histograms
// side by side as a chart that exports as PNG or SVG. Non-modal, beside the main window; it
// shows what it is handed and holds no analysis of its own.

#include "graph/figures.h"
#include "graph/nodegraph.h"

#include <QString>
#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QLabel;
class QStandardItemModel;
class QTableView;

class StatisticsWindow : public QWidget {
public:
    enum class Picture { Png, Svg };

    // The number behind a figure's or a per-node cell's text, by which the tables sort; and
    // a figure row's key, as --summary names it.
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;

    // A window of its own that stays on top of `owner` and goes with it.
    explicit StatisticsWindow(QWidget* owner);

    // Shows `figures`, replacing whatever it showed; numbers in the locale's format.
    // `names[k]`, where not empty, is node k's name from its file, shown beside its number.
    void showFigures(const graph::Figures& figures, const std::vector<QString>& names = {});
    // Each node's name from its file, in Nodes order; empty for nodes drawn here.
    static std::vector<QString> namesOf(const graph::Nodes& nodes);
    // Shows nothing until the next figures: the results they came from were withdrawn.
    void clear();

    QStandardItemModel& figuresModel() const { return *figures_; }
    QStandardItemModel& nodesModel() const { return *nodes_; }
    QTableView& nodesView() const { return *nodesView_; }
    QChart& chart() const;
    QChartView& chartView() const { return *chartView_; }

    // Asks for a file and writes the chart; a dialog left without a file writes nothing.
    void exportWithDialog(Picture kind);
    // Writes the chart; on failure shows a German message naming the file and returns false.
    bool exportTo(Picture kind, const QString& path);

private:
    QStandardItemModel* figures_ = nullptr;
    QStandardItemModel* nodes_ = nullptr;
    QTableView* nodesView_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLabel* note_ = nullptr;
};
