#pragma once
// Ctrl+C in a table of the window "Auswertung": the selected rows, or the whole table when
// none is selected, with the header line, as tab-separated text, as the analysis table copies.

#include <QObject>
#include <QString>

#include <vector>

class QAbstractItemModel;
class QTableView;

// The header line and `rows` of `model` in the order given, cells as shown, separated by
// tabs, every line ended by a newline.
QString modelTsv(const QAbstractItemModel& model, const std::vector<int>& rows);

class TableViewCopy : public QObject {
public:
    // Takes Ctrl+C in `view`, before the view's own copy of the current cell.
    explicit TableViewCopy(QTableView& view);

    void copy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& view_;
};
