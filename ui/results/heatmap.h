#pragma once
// The analysis table as a heat map: each hop-count cell coloured by its count on a quiet
// sequential scale of blues (one hue, light to middle, readable for colour-blind eyes and
// under black text), detours of the search (a route found longer than the shortest) in bold
// dark orange, and pairs that cannot reach each other hatched grey, so that their 0 no longer
// looks like the diagonal's. While it is on, the hop columns are wide enough for the bold
// detours; off, the table looks as it always has, at the widths it had.

#include "graph/shortestroute.h"
#include "resulttablemodel.h"

#include <QColor>
#include <QFont>
#include <QObject>

#include <cstdint>
#include <vector>

class QTableView;

class HeatMap : public QObject, public ResultTableModel::CellStyle {
public:
    // Styles `model`'s analysis tables over `nodes`, whose Results hold the hops found, as
    // `view` shows them; detours in the view's font made bold.
    HeatMap(const graph::Nodes& nodes, ResultTableModel& model, QTableView& view);

    void setOn(bool on);
    bool isOn() const { return on_; }
    // The analysis has just shown its table for `nodeCount` nodes, the longest route found
    // `longestRoute` hops. Any other table the model is given later is not styled.
    void analysisShown(int32_t nodeCount, int32_t longestRoute);
    // The network is no longer the one the table was made for: its shortest routes are not
    // the table's, so detours are no longer marked.
    void networkChanged();

    QVariant style(int row, int column, int role) const override;

    // The scale's colour of `hops` (1 .. longest).
    static QColor hopColour(int32_t hops, int32_t longest);
    static const QColor DetourText;

private:
    void apply();
    // Widens the hop columns for their texts in bold, keeping the widths they had; or gives
    // them back.
    void fitColumns(bool styled);

    const graph::Nodes& nodes_;
    ResultTableModel& model_;
    QTableView& view_;
    std::vector<int> storedWidths_;  // the columns' widths before they were widened; empty when not
    mutable graph::ShortestRows shortest_;
    bool on_ = false;
    bool analysisShown_ = false;
    bool networkChanged_ = false;
    int32_t nodeCount_ = 0;
    int32_t longest_ = 0;
    QFont detourFont_;
};
