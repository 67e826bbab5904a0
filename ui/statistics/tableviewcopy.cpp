/*
 * Puts table rows on the clipboard as tab-separated text when the copy key is pressed in a view.
 * The event filter catches the key, copy() picks the row numbers, and modelTsv() writes the header
 * and those rows.
 */
#include "tableviewcopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

QString modelTsv(const QAbstractItemModel& model, const std::vector<int>& rows)
{
    const int columns = model.columnCount();
    // Takes the cell lookup as a parameter, so the header and the rows get the same columns and
    // separators.
    auto line = [columns](auto cell) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << cell(c);
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    };
    // A caption on two lines is one cell.
    QString out = line([&model](int c) {
        return model.headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    });
    for (int r : rows)
        out += line([&model, r](int c) { return model.index(r, c).data().toString(); });
    return out;
}

TableViewCopy::TableViewCopy(QTableView& view) : QObject(&view), view_(view)
{
    view.installEventFilter(this);
}

void TableViewCopy::copy()
{
    const QAbstractItemModel& model = *view_.model();
    std::vector<int> rows;
    // selectedRows() gives only rows selected across all columns; a partly selected row does not
    // count, and with no full row the whole table is copied.
    for (const QModelIndex& index : view_.selectionModel()->selectedRows())
        rows.push_back(index.row());
    // In the order the view shows them, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    if (rows.empty())
        for (int r = 0; r < model.rowCount(); ++r)
            rows.push_back(r);
    QGuiApplication::clipboard()->setText(modelTsv(model, rows));
}

bool TableViewCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        // Consumes the key press: passed on, it would reach the view, whose own copy would replace
        // this text.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
