#pragma once
// Draws the list view's cells as the view does, except the current one where it matters:
// with whole-row selection the row is marked, and this cell says which column of it the
// shown route belongs to. It stands unselected within its selected row, framed in the
// selection's colour, as the active cell within a selected range does in a spreadsheet.

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

class CurrentCellDelegate : public QStyledItemDelegate {
public:
    // Marks `view`'s current cell while `marked` holds for it.
    CurrentCellDelegate(QAbstractItemView& view, std::function<bool(const QModelIndex&)> marked);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView& view_;
    std::function<bool(const QModelIndex&)> marked_;
};
