#include "cell.h"

#include "ui/look/appearance.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A rectangle covers its left and top edges only, so a white 1-pixel outline on the
// outermost ring and the fill inside it.
void paintCell(QImage& picture, int left, int top, const QColor& fill)
{
    QPainter p(&picture);
    p.fillRect(left, top, TCell::Side, TCell::Side, Qt::white);
    p.fillRect(left + 1, top + 1, TCell::Side - 2, TCell::Side - 2, fill);
}

}  // namespace

TCell::TCell(CellGrid& grid, QString name, int left, int top)
    : grid_(grid), name_(std::move(name)), left_(left), top_(top), shownFill_(appearance::Cream)
{
}

void TCell::rePaint()
{
    shownFill_ = colourOf(Value);
    paintCell(grid_.picture(), left_, top_, shownFill_);
    unshaded_ = false;
    grid_.update(left_, top_, Side, Side);
}

void TCell::paintUnshaded()
{
    shownFill_ = appearance::Cream;
    paintCell(grid_.picture(), left_, top_, shownFill_);
    unshaded_ = true;
    grid_.update(left_, top_, Side, Side);
}

CellGrid::CellGrid(QWidget* panel, int columns, int rows)
    : QWidget(panel), columns_(columns), rows_(rows),
      picture_(columns * TCell::Side, rows * TCell::Side, QImage::Format_RGB32)
{
    picture_.fill(appearance::Cream);
    cells_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    setGeometry(0, 0, picture_.width(), picture_.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

TCell& CellGrid::addCell(const QString& name, int left, int top)
{
    TCell& cell = cells_.emplace_back(*this, name, left, top);
    paintCell(picture_, left, top, appearance::Cream);
    update(left, top, TCell::Side, TCell::Side);
    return cell;
}

TCell* CellGrid::cellAt(QPoint panelPos)
{
    if (panelPos.x() < 0 || panelPos.y() < 0)
        return nullptr;
    const int c = panelPos.x() / TCell::Side;
    const int r = panelPos.y() / TCell::Side;
    if (c >= columns_ || r >= rows_)
        return nullptr;
    const size_t index = static_cast<size_t>(r * columns_ + c);
    return index < cells_.size() ? &cells_[index] : nullptr;
}

void CellGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r, picture_, r);
}

void CellGrid::paintShapes(QPainter& painter) const
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), picture_.size()), appearance::Cream);
    // The outline's centre runs half a pixel inside the square, so that a renderer that
    // smooths edges covers exactly the ring of pixels the screen shows.
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Cells of one colour one after another: the file then says the colour once for them.
    std::vector<const TCell*> byColour;
    byColour.reserve(cells_.size());
    for (const TCell& cell : cells_)
        byColour.push_back(&cell);
    std::stable_sort(byColour.begin(), byColour.end(), [](const TCell* a, const TCell* b) {
        return a->shownFill().rgb() < b->shownFill().rgb();
    });
    for (const TCell* cell : byColour) {
        if (painter.brush().color() != cell->shownFill())
            painter.setBrush(cell->shownFill());
        painter.drawRect(QRectF(cell->Left() + 0.5, cell->Top() + 0.5, TCell::Side - 1, TCell::Side - 1));
    }
    painter.restore();
}
