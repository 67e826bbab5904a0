/*
 * Remembers the old text of every changed cell, keyed by model row and column, and answers the
 * table's role queries from it. set() replaces the whole record and builds the row and column
 * counts in the same pass, so mark(), rowCount() and columnCount() speak of one result.
 */
#include "changemarks.h"

#include <QBrush>

ChangeMarks::ChangeMarks(const QColor& colour) : background_(colour)
{
    background_.setAlpha(90);
}

void ChangeMarks::set(const std::vector<graph::IncrementalAnalysis::ChangedCell>& changed)
{
    before_.clear();
    rows_.clear();
    columns_.clear();
    for (const graph::IncrementalAnalysis::ChangedCell& cell : changed) {
        // Column 0 of the list view holds the row captions; the sub-items follow it.
        const int column = cell.column + 1;
        before_[{cell.row, column}] = QString::fromStdString(cell.before);
        // Counts entries, not distinct cells: the counts match before_ only while `changed` names
        // each cell once.
        ++rows_[cell.row];
        ++columns_[column];
    }
}

QVariant ChangeMarks::mark(int row, int column, int role) const
{
    const auto found = before_.find({row, column});
    if (found == before_.end())
        return {};
    if (role == Qt::BackgroundRole)
        return QBrush(background_);
    if (role == Qt::ToolTipRole)
        return found->second.isEmpty() ? QStringLiteral("Vorher: kein Wert")
                                       : QStringLiteral("Vorher: %1").arg(found->second);
    return {};
}

int ChangeMarks::rowCount(int row) const
{
    const auto found = rows_.find(row);
    return found == rows_.end() ? 0 : found->second;
}

int ChangeMarks::columnCount(int column) const
{
    const auto found = columns_.find(column);
    return found == columns_.end() ? 0 : found->second;
}
