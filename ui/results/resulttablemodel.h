#pragma once
// Shows a result table in the list view: column 0 holds the row captions, the columns
// after it the sub-items in order.

#include "graph/resulttable.h"

#include <QAbstractTableModel>

#include <utility>
#include <vector>

class QTableView;

class ResultTableModel : public QAbstractTableModel {
public:
    // Colours and fonts of cells on top of the texts; without one the view draws its own.
    class CellStyle {
    public:
        virtual ~CellStyle() = default;
        // Qt::BackgroundRole, Qt::ForegroundRole or Qt::FontRole of a cell; empty for the view's own.
        virtual QVariant style(int row, int column, int role) const = 0;
    };

    // Cells marked on top of everything else, with counts of marked cells per row and
    // column that the row's caption cell and the column's header show.
    class Marks {
    public:
        virtual ~Marks() = default;
        // Qt::BackgroundRole or Qt::ToolTipRole of a cell past the captions; empty if unmarked.
        virtual QVariant mark(int row, int column, int role) const = 0;
        virtual int rowCount(int row) const = 0;
        virtual int columnCount(int column) const = 0;
    };

    explicit ResultTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `table`, which must outlive the model or the next setTable.
    void setTable(const graph::ResultTable* table);
    const graph::ResultTable* table() const { return table_; }
    // Styles the cells with `style` (which must outlive it), or not at all with null.
    void setCellStyle(const CellStyle* style);
    // Marks cells with `marks` (which must outlive it), or none with null.
    void setMarks(const Marks* marks);
    // The marks changed: every cell and header is read anew.
    void marksChanged();
    // Removes every row of the shown table; its columns and their widths stay.
    void clearRows(graph::ResultTable& shown);
    // The texts of `row` of the shown table changed in place.
    void rowChanged(int row);
    // The texts of these cells (row, column) of the shown table changed in place.
    void cellsChanged(const std::vector<std::pair<int, int>>& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Gives the view's columns their widths: fixed ones as set, the others sized to fit
    // their caption and the texts they hold now.
    static void applyWidths(QTableView& view, const graph::ResultTable& table);
    // The same for `columns` only, where texts grew; the others keep their widths.
    static void applyWidths(QTableView& view, const graph::ResultTable& table, const std::vector<int>& columns);
    // The width each column's widest text takes in `font`, the cell's margins included;
    // 0 for a column without texts.
    static std::vector<int> textWidths(const QTableView& view, const graph::ResultTable& table, const QFont& font);

private:
    QVariant alignment(int column) const;
    // A caption with the count of its marked cells, when there are any.
    static QString withCount(const QString& caption, int count);

    const graph::ResultTable* table_ = nullptr;
    const CellStyle* style_ = nullptr;
    const Marks* marks_ = nullptr;
};
