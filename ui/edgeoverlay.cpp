#include "edgeoverlay.h"

#include "appearance.h"
#include "graph/flow.h"

#include <QPaintEvent>
#include <QPainter>

EdgeOverlay::EdgeOverlay(QWidget* panel, QSize size) : QWidget(panel), size_(size)
{
    setGeometry(QRect(QPoint(0, 0), size));
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void EdgeOverlay::ensurePicture()
{
    if (picture_.isNull())
        picture_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
}

void EdgeOverlay::clear()
{
    ensurePicture();
    picture_.fill(Qt::transparent);
    route_.clear();
    update();
}

void EdgeOverlay::DrawEdges(graph::Nodes& nodes, bool flowMode)
{
    ensurePicture();
    picture_.fill(Qt::transparent);
    route_.clear();
    QPainter painter(&picture_);
    // Plain solid pen: aliased, and round ends when wider than one pixel.
    QPen pen(appearance::Maroon, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const int32_t count = nodes.count();
    for (int32_t i = 0; i < count; ++i) {
        graph::NodeRecord& p = nodes[i];
        const QPoint from(p.Left + graph::halfOf(p.Size), p.Top + graph::halfOf(p.Size));
        for (size_t e = 0; e < p.Edges.size(); ++e) {
            graph::TEdge& edge = p.Edges[e];
            const graph::NodeRecord& r = nodes[edge.Target];
            if (flowMode) {
                pen.setWidth(graph::RefreshFlow(edge, p, r));
                painter.setPen(pen);
            }
            // Every link is stored in both its nodes, and the entry from the other end has
            // the same width: a line drawn either way covers the same pixels, so each link is
            // drawn once, from its lower-numbered end.
            if (edge.Target < i)
                continue;
            painter.drawLine(from, QPoint(r.Left + graph::halfOf(r.Size), r.Top + graph::halfOf(r.Size)));
        }
    }
    painter.end();
    update();
}

void EdgeOverlay::drawRubberBand(QPoint from, QPoint to)
{
    ensurePicture();
    QPainter painter(&picture_);
    painter.setPen(QPen(appearance::RubberBand, 1, Qt::SolidLine));
    painter.drawLine(from, to);
    painter.end();
    update();
}

void EdgeOverlay::drawRoute(const QList<QPoint>& centres)
{
    if (centres.size() < 2)
        return;
    ensurePicture();
    QPainter painter(&picture_);
    // Aliased like the links, so its pixels cover theirs exactly where they meet.
    painter.setPen(QPen(appearance::Route, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (qsizetype i = 1; i < centres.size(); ++i)
        painter.drawLine(centres[i - 1], centres[i]);
    painter.end();
    route_ = centres;
    update();
}

void EdgeOverlay::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r, picture_, r);
}
