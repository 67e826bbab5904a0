/*
 * Paints each icon with QPainter on a fresh white pixmap, with coordinates from 0 to 19 and y
 * growing downwards. The functions share no state, so they can be called in any order, but QPixmap
 * needs the application object to exist first. Within one image the order of drawing matters:
 * later shapes cover earlier ones, and a pen or brush stays set until it is replaced.
 */
#include "toolbarimages.h"

#include "ui/look/appearance.h"

#include <QPainter>
#include <QPolygon>

#include <utility>

namespace toolbarimages {

namespace {
QPixmap blank()
{
    QPixmap pixmap(20, 20);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::white);
    return pixmap;
}

void disc(QPainter& p, QPoint centre, int radius)
{
    // Pen and brush stay changed for the caller, so lines drawn after a disc need their pen set
    // again.
    p.setPen(Qt::black);
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(centre, radius, radius);
}

// A floppy disk in the square from (x, y) to (x + 13, y + 13): label on top, shutter below.
void disk(QPainter& p, int x, int y)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 128));
    // An outlined drawRect covers one pixel more than its size, so 13 reaches x + 13. The label
    // starts on the top outline and the shutter, 9 + 4 = 13, ends on the bottom one.
    p.drawRect(x, y, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(x + 3, y, 7, 5);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(x + 4, y + 9, 5, 4);
}
// A bent arrow whose head points left; mirrored for redo.
QPixmap bentArrow(bool mirrored)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    if (mirrored) {
        // Together these map x to 20 - x, so the arrow's tip moves from 2 to 18. They must come
        // before any drawing, as they affect only what follows.
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // From the head's base over the top to the lower right.
    p.drawArc(QRect(5, 5, 11, 10), 90 * 16, -225 * 16);
    p.drawLine(10, 5, 8, 5);
    // Back to a thin pen, or the two-pixel outline would fatten the head.
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(8, 1), QPoint(8, 9)}));
    return pixmap;
}
}  // namespace

QPixmap network()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    const QPoint a(10, 4), b(4, 15), c(16, 15);
    p.setPen(QPen(appearance::Maroon, 2));
    // The links go first, so that the discs cover their ends.
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    for (QPoint centre : {a, b, c})
        disc(p, centre, 3);
    return pixmap;
}

QPixmap clear()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(4, 4, 16, 16);
    p.drawLine(16, 4, 4, 16);
    return pixmap;
}

QPixmap flowWidths()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    disc(p, QPoint(5, 14), 3);
    disc(p, QPoint(13, 12), 5);
    disc(p, QPoint(15, 4), 2);
    return pixmap;
}

QPixmap open()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    // The folder's back with its tab, and its front flap tilted open.
    p.setBrush(QColor(128, 128, 0));
    p.drawPolygon(QPolygon({QPoint(2, 4), QPoint(7, 4), QPoint(9, 6), QPoint(15, 6), QPoint(15, 16), QPoint(2, 16)}));
    p.setBrush(QColor(255, 255, 0));
    // The flap shares the back's bottom edge and has its top edge moved 3 to the right, which
    // makes it lean; drawn second, it hides the back's lower part.
    p.drawPolygon(QPolygon({QPoint(5, 9), QPoint(18, 9), QPoint(15, 16), QPoint(2, 16)}));
    return pixmap;
}

QPixmap save()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // From 3 to 16, which leaves three pixels free on every side.
    disk(p, 3, 3);
    return pixmap;
}

QPixmap saveAs()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // Two pixels further up and left than in save(), to make room for the pencil, which reaches
    // 19.
    disk(p, 1, 1);
    // A pencil lying across the disk's lower right corner, point down to the left.
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygon({QPoint(11, 16), QPoint(17, 10), QPoint(19, 12), QPoint(13, 18)}));
    p.setBrush(appearance::Maroon);
    // The tip shares the edge from (11, 16) to (13, 18) with the shaft, so no gap shows between
    // them.
    p.drawPolygon(QPolygon({QPoint(11, 16), QPoint(13, 18), QPoint(10, 19)}));
    return pixmap;
}

QPixmap undo()
{
    return bentArrow(false);
}

QPixmap redo()
{
    return bentArrow(true);
}

QPixmap fit()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 17, 17);
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(QPoint(10, 10), 3, 3);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    // Each line stops short of the node: (13, 13) is about 4.2 from its centre, beyond the radius
    // of 3.
    for (const auto& [corner, inward] : {std::pair{QPoint(3, 3), QPoint(6, 6)}, std::pair{QPoint(16, 3), QPoint(13, 6)},
                                         std::pair{QPoint(3, 16), QPoint(6, 13)},
                                         std::pair{QPoint(16, 16), QPoint(13, 13)}})
        p.drawLine(corner, inward);
    return pixmap;
}

QPixmap relayout()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock. The arc starts at 30
    // degrees on a radius of 8 round (10, 10), which is (16.9, 6.0), where both strokes of the
    // arrowhead meet.
    p.drawArc(QRectF(2, 2, 16, 16), 30 * 16, 270 * 16);
    p.drawLine(QPointF(16.9, 6.0), QPointF(17.5, 1.5));
    p.drawLine(QPointF(16.9, 6.0), QPointF(12.8, 4.8));
    const QPoint nodes[] = {QPoint(7, 8), QPoint(13, 10), QPoint(8, 14)};
    // This pen also outlines the nodes below, which are therefore edged in dark red and not in
    // black as disc() would have them.
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.drawLine(nodes[0], nodes[1]);
    p.drawLine(nodes[1], nodes[2]);
    p.drawLine(nodes[2], nodes[0]);
    p.setBrush(appearance::NodeFill);
    for (const QPoint& n : nodes)
        p.drawEllipse(n, 2, 2);
    return pixmap;
}

QPixmap exportTo()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // A page with its top right corner folded over, and lines of writing on it.
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(10, 1), QPoint(14, 5), QPoint(14, 18), QPoint(2, 18)}));
    p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 5), QPoint(14, 5)}));
    p.setPen(QColor(128, 128, 128));
    // The top line ends at 8 to stay clear of the fold, which begins at 10.
    for (int y : {5, 8, 11, 14})
        p.drawLine(4, y, y == 5 ? 8 : 11, y);
    // A solid arrow from the page's middle out past its right edge, with a white rim that
    // parts it from the page's writing.
    const QPolygon arrow({QPoint(7, 10), QPoint(12, 10), QPoint(12, 7), QPoint(18, 12), QPoint(12, 17),
                          QPoint(12, 14), QPoint(7, 14)});
    // The wide pen reaches 1.5 pixels beyond the outline, so a white rim remains when the same
    // polygon is painted over it with a thin pen.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(arrow);
    return pixmap;
}

QPixmap statistics()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawLine(2, 17, 17, 17);
    p.setBrush(appearance::Route);
    // Top plus height is 17 for each bar, so all stand on the base line; steps of 5 leave gaps
    // between them.
    p.drawRect(3, 9, 3, 8);
    p.setBrush(appearance::ShortestRoute);
    p.drawRect(8, 4, 3, 13);
    p.setBrush(appearance::Route);
    p.drawRect(13, 11, 3, 6);
    return pixmap;
}

QPixmap heatMap()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Gives 230, 160 or 90, equal along each rising diagonal: row 2, column 2 has 4 % 3 =
            // 1 and so 160.
            const int shade = 230 - 70 * ((row + column) % 3);
            p.setBrush(QColor(shade, shade, 255));
            // Outlines extend one pixel past the size of 5, so neighbouring squares share their
            // border.
            p.drawRect(2 + 5 * column, 2 + 5 * row, 5, 5);
        }
    return pixmap;
}

QPixmap live()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(QColor(230, 230, 255));
    p.drawRect(3, 3, 9, 7);
    QPen arrow(QColor(0, 0, 160), 2);
    p.setPen(arrow);
    p.setBrush(Qt::NoBrush);
    // From the top anticlockwise to the right, leaving the upper right quarter open. The start,
    // (12, 7), is the middle of the arrowhead's base.
    p.drawArc(QRect(7, 7, 10, 10), 90 * 16, 270 * 16);
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(12, 4), QPoint(16, 7), QPoint(12, 10)}));
    return pixmap;
}

QPixmap menu()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // Without an outline each bar is exactly 14 by 2; a pen would make it 15 by 3.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y : {4, 9, 14})
        p.drawRect(3, y, 14, 2);
    return pixmap;
}

}  // namespace toolbarimages
