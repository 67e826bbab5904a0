#pragma once
// The window "Auswertung": the figures beside the analysis table as a table of captions and
// values, the per-node figures in a table sorted by any column, and the two hop histograms
// side by side as a chart that exports as PNG or SVG, one above the other so that the window
// stands beside the main window. Non-modal; it shows what it is handed and holds no analysis
// of its own.

#include "graph/figures.h"
#include "graph/nodegraph.h"

#include <QString>
#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;

class StatisticsWindow : public QWidget {
public:
    enum class Picture { Png, Svg };

    // The number behind a figure's or a per-node cell's text, by which the tables sort; and
    // a figure row's key, as --summary names it.
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;

    // Its outer size where the screen has room: beside the main window on a screen 1,280
    // pixels wide.
    static constexpr QSize FrameSize{480, 900};
    // The line shown while there is nothing to show.
    static constexpr const char* NothingYet =
        "Noch keine Auswertung: bitte erst das Netz analysieren („Erreichbarkeit analysieren“, F5).";
    // Rows of the per-node table shown whole before it scrolls, where the screen has room.
    static constexpr int NodeRowsShown = 12;

    // A window of its own that stays on top of `owner` and goes with it.
    explicit StatisticsWindow(QWidget* owner);

    // Stands beside `owner` where the screen has room, else where it hides the least of
    // `table`; not larger than the screen.
    void placeBeside(const QWidget& owner, const QWidget& table);

    // Shows `figures`, replacing whatever it showed; numbers in the locale's format.
    // `names[k]`, where not empty, is node k's name from its file, shown beside its number.
    void showFigures(const graph::Figures& figures, const std::vector<QString>& names = {});
    // Each node's name from its file, in Nodes order; empty for nodes drawn here.
    static std::vector<QString> namesOf(const graph::Nodes& nodes);
    // Shows nothing until the next figures: the results they came from were withdrawn.
    void clear();

    QStandardItemModel& figuresModel() const { return *figures_; }
    QStandardItemModel& nodesModel() const { return *nodes_; }
    QTableView& figuresView() const { return *figuresView_; }
    QTableView& nodesView() const { return *nodesView_; }
    QChart& chart() const;
    QChartView& chartView() const { return *chartView_; }

    // Asks for a file and writes the chart; a dialog left without a file writes nothing.
    void exportWithDialog(Picture kind);
    // Writes the chart; on failure shows a German message naming the file and returns false.
    bool exportTo(Picture kind, const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStandardItemModel* figures_ = nullptr;
    void showNothingYet(bool nothing);
    // The figures as much room as their rows take, the per-node table room for its rows up to
    // NodeRowsShown, the chart the rest; until the user moves a divider.
    void shareRoom();

    QStandardItemModel* nodes_ = nullptr;
    QTableView* figuresView_ = nullptr;
    QTableView* nodesView_ = nullptr;
    QChartView* chartView_ = nullptr;
    QLabel* nothingYet_ = nullptr;
    QLabel* note_ = nullptr;
    QSplitter* parts_ = nullptr;
    bool dividersMoved_ = false;
    QPushButton* exportButtons_[2] = {};
};
