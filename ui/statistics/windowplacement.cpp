/*
 * Works on plain rectangles only, trying the owner's right side first and then weighing the two
 * screen edges by the table area each would hide.
 */
#include "windowplacement.h"

#include <algorithm>

namespace windowplacement {

namespace {

qint64 covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

}  // namespace

QRect beside(const QRect& screen, const QRect& owner, const QRect& table, QSize wanted)
{
    // Bounded first, so that the clamp's upper limit below cannot fall under its lower one, which
    // std::clamp requires.
    const QSize size = wanted.boundedTo(screen.size());
    const int top = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - size.height());
    const QRect right(QPoint(owner.right() + 1, top), size);
    if (screen.contains(right))
        return right;
    const QRect atRightEdge(QPoint(screen.right() + 1 - size.width(), top), size);
    const QRect atLeftEdge(QPoint(screen.left(), top), size);
    return covered(atLeftEdge, table) < covered(atRightEdge, table) ? atLeftEdge : atRightEdge;
}

}  // namespace windowplacement
