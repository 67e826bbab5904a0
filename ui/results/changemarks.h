#pragma once
// The cells of the analysis table that a live result changed, marked in the selection's
// colour until the next result; a marked cell's tooltip names its old text.

#include "graph/incrementalanalysis.h"
#include "resulttablemodel.h"

#include <QColor>

#include <map>
#include <utility>
#include <vector>

class ChangeMarks : public ResultTableModel::Marks {
public:
    // Marks in `colour` (the selection's) with a light touch, so the text stays readable.
    explicit ChangeMarks(const QColor& colour);

    // `changed` cells, rows and sub-items as the analysis counts them; none when empty.
    void set(const std::vector<graph::IncrementalAnalysis::ChangedCell>& changed);
    void clear() { set({}); }
    bool empty() const { return before_.empty(); }

    QVariant mark(int row, int column, int role) const override;
    int rowCount(int row) const override;
    int columnCount(int column) const override;

private:
    QColor background_;
    std::map<std::pair<int, int>, QString> before_;  // (row, model column) -> old text
    std::map<int, int> rows_;
    std::map<int, int> columns_;
};
