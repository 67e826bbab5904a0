#include "currentcelldelegate.h"

#include <QAbstractItemView>
#include <QPainter>

CurrentCellDelegate::CurrentCellDelegate(QAbstractItemView& view, std::function<bool(const QModelIndex&)> marked)
    : QStyledItemDelegate(&view), view_(view), marked_(std::move(marked))
{
}

void CurrentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (index != view_.currentIndex() || !(option.state & QStyle::State_Selected) || !marked_(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The view has already filled the selected row's panel under the cell.
    painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    // Two pixels wide, inside the cell, so the grid lines stay as they are.
    const QColor frame = option.palette.color(QPalette::Active, QPalette::Highlight);
    painter->save();
    painter->setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
