#include "edgeoverlay.h"

#include "ui/look/appearance.h"
#include "graph/flow.h"
#include "node.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

EdgeOverlay::EdgeOverlay(QWidget* panel, QSize size) : QWidget(panel), size_(size)
{
    setGeometry(QRect(QPoint(0, 0), size));
    setEnabled(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void EdgeOverlay::ensurePicture()
{
    // Drawn at the screen's pixels, so that lines stay crisp (and aliased) when the window is
    // scaled; everything is drawn in logical pixels all the same.
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = QImage(size_ * ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        // Pictures at the other screen's pixels would never be taken again.
        forgetPictures();
    }
}

void EdgeOverlay::forgetPictures()
{
    recent_.clear();
}

void EdgeOverlay::clear()
{
    ensurePicture();
    picture_.fill(Qt::transparent);
    route_.clear();
    shortestRoute_.clear();
    shownLines_.reset();
    strokes_.clear();
    update();
}

namespace {

// Enough for a step, its undo and its redo, at 0.8 MB a picture (3.2 MB at twice the pixels).
constexpr size_t RecentPictures = 3;

}  // namespace

void EdgeOverlay::DrawEdges(graph::Nodes& nodes, bool flowMode)
{
    ensurePicture();
    route_.clear();
    shortestRoute_.clear();
    strokes_.clear();
    // The lines first: flow mode refreshes every link's length and strength, drawn or not.
    std::vector<Line> lines;
    lines.reserve(nodes.links().size());
    const int32_t count = nodes.count();
    for (int32_t i = 0; i < count; ++i) {
        graph::NodeRecord& p = nodes[i];
        const QPoint from = TNode::centreOf(p);
        for (size_t e = 0; e < p.Edges.size(); ++e) {
            graph::TEdge& edge = p.Edges[e];
            const graph::NodeRecord& r = nodes[edge.Target];
            const int width = flowMode ? graph::RefreshFlow(edge, p, r) : 2;
            // Every link is stored in both its nodes, and the entry from the other end has
            // the same width: a line drawn either way covers the same pixels, so each link is
            // drawn once, from its lower-numbered end.
            if (edge.Target < i)
                continue;
            lines.push_back({from, TNode::centreOf(r), width});
        }
    }
    const auto same = std::find_if(recent_.begin(), recent_.end(), [&](const Drawn& d) {
        return *d.lines == lines && d.picture.size() == picture_.size()
            && d.picture.devicePixelRatio() == picture_.devicePixelRatio();
    });
    if (same != recent_.end()) {
        // Shared until the rubber band or a route paints on it.
        picture_ = same->picture;
        shownLines_ = same->lines;
        std::rotate(recent_.begin(), same, same + 1);
        update();
        return;
    }

    // The oldest picture goes; its pixels are drawn over rather than a new picture made, as
    // a drag draws one at every move.
    if (recent_.size() == RecentPictures) {
        QImage oldest = std::move(recent_.back().picture);
        recent_.pop_back();
        if (oldest.size() == picture_.size() && oldest.devicePixelRatio() == picture_.devicePixelRatio()
            && oldest.isDetached())
            picture_ = std::move(oldest);
    }
    if (!picture_.isDetached()) {
        // Still one of the recent pictures: a new one, rather than a copy about to be cleared.
        QImage fresh(picture_.size(), picture_.format());
        fresh.setDevicePixelRatio(picture_.devicePixelRatio());
        picture_ = fresh;
    }
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    drawLinks(painter, lines, QPointF(0, 0));
    painter.end();
    shownLines_ = std::make_shared<const std::vector<Line>>(std::move(lines));
    recent_.insert(recent_.begin(), Drawn{shownLines_, picture_});
    update();
}

void EdgeOverlay::drawRubberBand(QPoint from, QPoint to)
{
    ensurePicture();
    const QPen pen(appearance::RubberBand, 1, Qt::SolidLine);
    QPainter painter(&picture_);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.end();
    strokes_.push_back({{from, to}, pen});
    update();
}

void EdgeOverlay::drawRoute(const QList<QPoint>& centres)
{
    if (centres.size() < 2)
        return;
    drawPath(centres, QPen(appearance::Route, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    route_ = centres;
}

void EdgeOverlay::drawShortestRoute(const QList<QPoint>& centres)
{
    if (centres.size() < 2)
        return;
    // Wider than the route and the plain links, lifted off a dark or wide link by its outline.
    drawPath(centres, QPen(appearance::ShortestRouteOutline, ShortestRouteOutline, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin));
    drawPath(centres, QPen(appearance::ShortestRoute, ShortestRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    shortestRoute_ = centres;
}

void EdgeOverlay::drawPath(const QList<QPoint>& centres, const QPen& pen)
{
    ensurePicture();
    QPainter painter(&picture_);
    // Aliased like the links, so its pixels cover theirs exactly where they meet.
    painter.setPen(pen);
    for (qsizetype i = 1; i < centres.size(); ++i)
        painter.drawLine(centres[i - 1], centres[i]);
    painter.end();
    strokes_.push_back({centres, pen});
    update();
}

void EdgeOverlay::drawLinks(QPainter& painter, const std::vector<Line>& lines, QPointF shift)
{
    // Plain solid pen: aliased, and round ends when wider than one pixel.
    QPen pen(appearance::Maroon, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    for (const Line& line : lines) {
        if (line.width != pen.width()) {
            pen.setWidth(line.width);
            painter.setPen(pen);
        }
        // The screen's lines stay on whole pixels, as they always were drawn.
        if (line.width <= 1 && !shift.isNull())
            painter.drawLine(QPointF(line.from) + shift, QPointF(line.to) + shift);
        else
            painter.drawLine(line.from, line.to);
    }
}

void EdgeOverlay::paintShapes(QPainter& painter) const
{
    // On the screen a wide aliased line fills the pixels whose centres it covers, which a line
    // that smooths its edges fills too; a one-pixel line fills the pixel of each point it
    // passes, whose centre lies half a pixel further on.
    const QPointF pixelCentre(0.5, 0.5);
    painter.save();
    if (shownLines_)
        drawLinks(painter, *shownLines_, pixelCentre);
    for (const Stroke& stroke : strokes_) {
        painter.setPen(stroke.pen);
        const QPointF by = stroke.pen.width() <= 1 ? pixelCentre : QPointF(0, 0);
        for (qsizetype i = 1; i < stroke.points.size(); ++i)
            painter.drawLine(QPointF(stroke.points[i - 1]) + by, QPointF(stroke.points[i]) + by);
    }
    painter.restore();
}

void EdgeOverlay::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    const QRect r = event->rect();
    // The source rectangle is in the picture's own pixels.
    const qreal ratio = picture_.devicePixelRatio();
    p.drawImage(QRectF(r), picture_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}
