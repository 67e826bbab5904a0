#pragma once
// Ctrl+C in the list view: the selected rows, or the whole table when none is selected,
// with the header line, as tab-separated text that a spreadsheet pastes into cells; and
// Ctrl+A, which selects every row for it.

#include "graph/resulttable.h"

#include <QObject>
#include <QString>

#include <vector>

class QTableView;

// One line per row (the captions first), cells separated by tabs, each line ended by a
// newline; one cell per column, as the list view shows them. `rows` in table order.
QString tableTsv(const graph::ResultTable& table, const std::vector<int>& rows);

class TableCopy : public QObject {
public:
    // `shown` is the table `view` shows; both must outlive this.
    TableCopy(QTableView& view, const graph::ResultTable& shown);

    // Puts the rows to copy on the clipboard: as plain text and as CSV.
    void copy();
    // Selects every row; the current cell, and the route drawn for it, stay.
    void selectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& view_;
    const graph::ResultTable& shown_;
};
