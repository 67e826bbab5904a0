/*
 * Copies rows of a result table to the clipboard and takes over the view's copy and select-all
 * keys. The event filter catches the key presses before the view handles them; copy then reads the
 * selection from the view but the texts from the table itself, so row numbers must mean the same
 * in both.
 */
#include "tablecopy.h"

#include "document/tablecsv.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>

#include <algorithm>

QString tableTsv(const graph::ResultTable& table, const std::vector<int>& rows)
{
    QString out;
    if (table.Columns.empty())
        return out;
    out += document::headerCells(table).join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r : rows)
        out += document::rowCells(table, table.Rows[static_cast<size_t>(r)]).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

TableCopy::TableCopy(QTableView& view, const graph::ResultTable& shown)
    : QObject(&view), view_(view), shown_(shown)
{
    // The view is also the QObject parent, so it deletes this object along with itself.
    view.installEventFilter(this);
}

void TableCopy::copy()
{
    std::vector<int> rows;
    const int count = static_cast<int>(shown_.Rows.size());
    // Rows the view still lists beyond the table's end are dropped, as they would index past it.
    for (const QModelIndex& index : view_.selectionModel()->selectedRows())
        if (index.row() < count)
            rows.push_back(index.row());
    // The selection model promises no order, while the copied lines should follow the table.
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        rows.resize(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r)
            rows[static_cast<size_t>(r)] = r;
    }
    // tableCsv takes a whole table, so the chosen rows are gathered into a temporary one.
    graph::ResultTable part;
    part.Columns = shown_.Columns;
    for (int r : rows)
        part.Rows.push_back(shown_.Rows[static_cast<size_t>(r)]);
    auto* data = new QMimeData;
    data->setText(tableTsv(shown_, rows));
    data->setData(QStringLiteral("text/csv"), document::tableCsv(part).toUtf8());
    // The clipboard takes ownership of `data`, so it isn't deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void TableCopy::selectAll()
{
    const QAbstractItemModel& model = *view_.model();
    if (model.rowCount() == 0 || model.columnCount() == 0)
        return;
    // The view's own select-all does nothing while it takes one row at a time by the pointer.
    view_.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(model.rowCount() - 1, 0)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool TableCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Before the view's own Ctrl+C, which copies only the current cell's text.
        if (key->matches(QKeySequence::Copy)) {
            copy();
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            selectAll();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
