/*
 * Serves a result table to Qt's views straight from a borrowed pointer, without copying its texts,
 * and sizes a view's columns to fit them. Cell requests pass through layers: alignment first, then
 * marks, then the cell style, and last the table's own text. Table, style and marks are plain
 * pointers that may be null, so whoever edits what they point to must call the matching change
 * method, or the view goes on showing what it read before. The width functions are static and take
 * the table as an argument, independent of the pointer held here.
 */
#include "resulttablemodel.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

void ResultTableModel::setTable(const graph::ResultTable* table)
{
    // Unlike the style and mark setters, this doesn't stop at an unchanged pointer, so passing the
    // same table again still resets. The reset emits modelReset, on which RouteHighlight drops its
    // analysis state; its analysisShown therefore has to come after this call.
    beginResetModel();
    table_ = table;
    endResetModel();
}

void ResultTableModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ResultTableModel::cellsChanged(const std::vector<std::pair<int, int>>& cells)
{
    // One announcement per row, from its first changed cell to its last.
    for (size_t i = 0; i < cells.size();) {
        // Only neighbouring entries of one row are merged, so the list should be grouped by row; a
        // row that turns up again later is announced again. Columns may come in any order: (3,5),
        // (3,2), (4,1) gives row 3 columns 2 to 5, then row 4 column 1.
        const int row = cells[i].first;
        int first = cells[i].second, last = first;
        for (; i < cells.size() && cells[i].first == row; ++i) {
            first = std::min(first, cells[i].second);
            last = std::max(last, cells[i].second);
        }
        emit dataChanged(index(row, first), index(row, last), {Qt::DisplayRole, Qt::AccessibleTextRole});
    }
}

void ResultTableModel::setCellStyle(const CellStyle* style)
{
    if (style == style_)
        return;
    style_ = style;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole});
}

void ResultTableModel::setMarks(const Marks* marks)
{
    if (marks == marks_)
        return;
    marks_ = marks;
    marksChanged();
}

void ResultTableModel::marksChanged()
{
    // No roles are named, which tells views that all may have changed: marks affect backgrounds,
    // tooltips and the counts in the caption texts. The size checks keep index() from being asked
    // for row or column -1 of an empty table.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString ResultTableModel::withCount(const QString& caption, int count)
{
    return count > 0 ? QStringLiteral("%1 (%2)").arg(caption).arg(count) : caption;
}

void ResultTableModel::clearRows(graph::ResultTable& shown)
{
    if (shown.Rows.empty())
        return;
    // Qt needs the range announced while the rows still exist, and an empty table has no valid
    // range, hence the return above. `shown` must be the table set here, since rowCount reads that
    // one. Removing rows instead of resetting emits no modelReset.
    beginRemoveRows({}, 0, static_cast<int>(shown.Rows.size()) - 1);
    shown.Rows.clear();
    endRemoveRows();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->Rows.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->Columns.size());
}

QVariant ResultTableModel::alignment(int column) const
{
    // The first column is shown left-aligned whatever alignment it was given.
    if (column == 0)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    // The column indexes the vector unchecked; data and headerData test the range before they call
    // this. Both use it, so a header lines up with its cells.
    switch (table_->Columns[static_cast<size_t>(column)].Align) {
    case graph::Alignment::Center:
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    case graph::Alignment::Right:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case graph::Alignment::Left:
        break;
    }
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    if (!table_ || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    // A mark's background wins over the style's, while an unmarked cell falls through to the style
    // below. A tooltip request ends here either way, as no later layer has one for these columns.
    if (marks_ && index.column() > 0 && (role == Qt::BackgroundRole || role == Qt::ToolTipRole)) {
        const QVariant mark = marks_->mark(index.row(), index.column(), role);
        if (mark.isValid() || role == Qt::ToolTipRole)
            return mark;
    }
    if (marks_ && index.column() == 0 && role == Qt::ToolTipRole && marks_->rowCount(index.row()) > 0)
        return QStringLiteral("%1 Werte geändert").arg(marks_->rowCount(index.row()));
    if (style_ && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole))
        return style_->style(index.row(), index.column(), role);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const graph::ResultRow& row = table_->Rows[static_cast<size_t>(index.row())];
    if (index.column() == 0)
        return withCount(QString::fromStdString(row.Caption), marks_ ? marks_->rowCount(index.row()) : 0);
    // Sub-items start at column 1, so column 3 reads SubItems[2]. A row may hold fewer sub-items
    // than there are columns; the rest show as empty text.
    const size_t sub = static_cast<size_t>(index.column() - 1);
    return sub < row.SubItems.size() ? QString::fromStdString(row.SubItems[sub]) : QString();
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!table_ || section < 0)
        return {};
    if (orientation == Qt::Vertical) {
        // The row header is hidden, but screen readers still read it for every row: give
        // it the row's caption rather than nothing.
        if (section >= rowCount() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        return QString::fromStdString(table_->Rows[static_cast<size_t>(section)].Caption);
    }
    if (section >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    // The count becomes part of the header's text, so a view that sizes a section by its header
    // allows for it too.
    const int marked = marks_ ? marks_->columnCount(section) : 0;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return withCount(QString::fromStdString(table_->Columns[static_cast<size_t>(section)].Caption), marked);
    if (role == Qt::ToolTipRole && marked > 0)
        return QStringLiteral("%1 Werte geändert").arg(marked);
    return {};
}

std::vector<int> ResultTableModel::textWidths(const QTableView& view, const graph::ResultTable& table, const QFont& font)
{
    // Cells are measured from their texts directly: asking the view for every cell's size
    // hint takes seconds for the table of a few hundred nodes. The table of 2,000 nodes holds
    // 4 million texts but only a few hundred different ones: each is measured once, and the
    // rows are read in the order they lie in memory.
    const QFontMetrics cellMetrics(font);
    QStyle* style = view.style();
    // One pixel more than the advance, as the item delegate measures, and one for the grid.
    const int cellPadding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1)
                          + 1 + (view.showGrid() ? 1 : 0);
    // The keys are views into the table's own strings, not copies, so the table must not change
    // while this map lives.
    std::unordered_map<std::string_view, int> advances;
    auto advance = [&](const std::string& text) {
        auto it = advances.find(text);
        if (it == advances.end())
            it = advances.emplace(text, cellMetrics.horizontalAdvance(QString::fromStdString(text))).first;
        return it->second;
    };
    const size_t columns = table.Columns.size();
    std::vector<int> widest(columns, 0);
    for (const graph::ResultRow& row : table.Rows) {
        if (columns > 0)
            widest[0] = std::max(widest[0], advance(row.Caption) + cellPadding);
        // Sub-items beyond the last column are ignored: with 4 columns and 6 sub-items only 3 are
        // measured. The test for zero columns keeps the unsigned subtraction from wrapping round.
        const size_t subs = std::min(row.SubItems.size(), columns > 0 ? columns - 1 : 0);
        for (size_t s = 0; s < subs; ++s)
            widest[s + 1] = std::max(widest[s + 1], advance(row.SubItems[s]) + cellPadding);
    }
    return widest;
}

void ResultTableModel::applyWidths(QTableView& view, const graph::ResultTable& table)
{
    QHeaderView& header = *view.horizontalHeader();
    const std::vector<int> widest = textWidths(view, table, view.font());
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        // A fixed width is applied as it stands, even if texts are wider. The header must already
        // have a section for each of the table's columns, so the view's model has to show this
        // table before the call.
        int width = table.Columns[c].Width;
        if (width == graph::ResultColumn::SizeToHeader)
            width = std::max(header.sectionSizeHint(static_cast<int>(c)), widest[c]);
        header.resizeSection(static_cast<int>(c), width);
    }
}

void ResultTableModel::applyWidths(QTableView& view, const graph::ResultTable& table, const std::vector<int>& columns)
{
    if (columns.empty())
        return;
    // Measured as textWidths measures, for these columns only.
    const QFontMetrics metrics(view.font());
    QStyle* style = view.style();
    const int cellPadding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1)
                          + 1 + (view.showGrid() ? 1 : 0);
    QHeaderView& header = *view.horizontalHeader();
    for (int c : columns) {
        // Column 0 is passed over along with numbers out of range, because captions aren't
        // sub-items and c - 1 would have no entry to read.
        if (c <= 0 || static_cast<size_t>(c) >= table.Columns.size())
            continue;
        if (table.Columns[static_cast<size_t>(c)].Width != graph::ResultColumn::SizeToHeader)
            continue;
        std::unordered_map<std::string_view, int> advances;
        int widest = 0;
        for (const graph::ResultRow& row : table.Rows) {
            const size_t sub = static_cast<size_t>(c) - 1;
            if (sub >= row.SubItems.size())
                continue;
            auto it = advances.find(row.SubItems[sub]);
            if (it == advances.end())
                it = advances.emplace(row.SubItems[sub], metrics.horizontalAdvance(QString::fromStdString(row.SubItems[sub]))).first;
            widest = std::max(widest, it->second + cellPadding);
        }
        // With no texts in the column `widest` is still 0 and the header's own size decides. The
        // width is computed afresh, so a column can also shrink here.
        header.resizeSection(c, std::max(header.sectionSizeHint(c), widest));
    }
}
