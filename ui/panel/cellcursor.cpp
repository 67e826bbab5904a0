#include "cellcursor.h"

#include "cell.h"

#include <QPainter>

#include <algorithm>

CellCursor::CellCursor(QWidget& panelClient, int columns, int rows)
    : QWidget(&panelClient), columns_(columns), rows_(rows)
{
    setObjectName(QStringLiteral("Zellcursor"));
    setAccessibleName(objectName());
    // The pointer reaches whatever lies beneath, as if the frame were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
    hide();
}

void CellCursor::step(int columns, int rows)
{
    cell_ = QPoint(std::clamp(cell_.x() + columns, 0, std::max(columns_ - 1, 0)),
                   std::clamp(cell_.y() + rows, 0, std::max(rows_ - 1, 0)));
    place();
    // Over the nodes made since it was last raised.
    raise();
    show();
}

QPoint CellCursor::centre() const
{
    return QPoint(cell_.x() * TCell::Side + TCell::Side / 2, cell_.y() * TCell::Side + TCell::Side / 2);
}

void CellCursor::place()
{
    setGeometry(cell_.x() * TCell::Side, cell_.y() * TCell::Side, TCell::Side, TCell::Side);
}

void CellCursor::paintEvent(QPaintEvent*)
{
    // Only the frame: the cell and anything on it show through.
    QPainter p(this);
    const QColor colour = palette().color(QPalette::Highlight);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const int w = width(), h = height(), line = 2;
    p.drawRect(0, 0, w, line);
    p.drawRect(0, h - line, w, line);
    p.drawRect(0, line, line, h - 2 * line);
    p.drawRect(w - line, line, line, h - 2 * line);
}
