/*
 * Draws small tool bar pictures in code, with no image files. Each function starts from the same
 * white 20 by 20 square and paints fixed shapes on it, where later shapes cover earlier ones.
 */
#include "toolbarimages.h"

#include "appearance.h"

#include <QPainter>

namespace toolbarimages {

namespace {
QPixmap blank()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::white);
    return pixmap;
}

void disc(QPainter& p, QPoint centre, int radius)
{
    p.setPen(Qt::black);
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(centre, radius, radius);
}
}  // namespace

QPixmap network()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    const QPoint a(10, 4), b(4, 15), c(16, 15);
    p.setPen(QPen(appearance::Maroon, 2));
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    // The discs come after the lines, so their filled circles hide the line ends at the three
    // corners.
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

}  // namespace toolbarimages
