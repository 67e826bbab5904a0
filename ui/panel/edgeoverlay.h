#pragma once
// The transparent layer with the links, above the cells and below the sum labels and nodes.
// It is cleared and drawn anew as a whole, never piecemeal, and never takes the pointer.

#include "graph/nodegraph.h"

#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <vector>

class EdgeOverlay : public QWidget {
public:
    // Covers the panel's outer size, like the grid.
    EdgeOverlay(QWidget* panel, QSize size);

    // Clears to transparent and draws every link from both of its ends: maroon 2 pixels
    // wide, or in flow mode with each link's flow width (refreshing Length and Strength).
    void DrawEdges(graph::Nodes& nodes, bool flowMode);
    // The linking gesture's band from a node centre to the pointer, over the links.
    void drawRubberBand(QPoint from, QPoint to);
    // Transparent everywhere until the next redraw.
    void clear();
    // The next redraw draws every link, whatever was drawn before.
    void forgetPictures();
    // A route over the links, `centres` being its node centres from the start on: each of
    // its links blue, 3 pixels wide with round ends, in either mode. It stays until the
    // next redraw or clearing.
    void drawRoute(const QList<QPoint>& centres);
    // The centres of the route drawn since the last redraw or clearing; empty if none.
    const QList<QPoint>& shownRoute() const { return route_; }
    // A shortest route beside the one drawn by drawRoute, drawn before it: solid, in a colour
    // of its own, 5 pixels wide in a light outline, so that it reads as a line of its own
    // over any link and shows as a border around the blue where the two share links. It
    // stays as long as that route does.
    void drawShortestRoute(const QList<QPoint>& centres);
    const QList<QPoint>& shownShortestRoute() const { return shortestRoute_; }

    // What the picture shows, as shapes: the links, and over them the band and the routes
    // in the order drawn, each line with the pen that drew it.
    void paintShapes(QPainter& painter) const;

    // The shortest route's line and its outline, one pixel wider on either side.
    static constexpr int ShortestRouteWidth = 5;
    static constexpr int ShortestRouteOutline = ShortestRouteWidth + 2;

    // Null until the first redraw or clearing. Its pixels are the screen's: at a device
    // pixel ratio of 2 it holds 2 by 2 of them for every logical pixel.
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One link as drawn: its two centres and its pen width.
    struct Line {
        QPoint from, to;
        int width;
        bool operator==(const Line&) const = default;
    };
    // Lines in the order drawn; shared by a picture of the recent ones and by what is shown.
    using Lines = std::shared_ptr<const std::vector<Line>>;
    // A picture of links drawn before, and the lines it holds.
    struct Drawn {
        Lines lines;
        QImage picture;
    };
    // A path drawn over the links since the last redraw.
    struct Stroke {
        QList<QPoint> points;
        QPen pen;
    };
    void ensurePicture();
    void drawPath(const QList<QPoint>& centres, const QPen& pen);
    // Every link with its width, maroon with round ends; one-pixel lines moved by `shift`.
    static void drawLinks(QPainter& painter, const std::vector<Line>& lines, QPointF shift);

    QSize size_;
    QImage picture_;
    QList<QPoint> route_;
    QList<QPoint> shortestRoute_;
    // What the picture shows now: the links of the last redraw, then the strokes over them.
    Lines shownLines_;
    std::vector<Stroke> strokes_;
    // The last few pictures drawn, newest first. Undo and redo mostly return to one of them,
    // and the same lines drawn in the same order give the same pixels: the picture is taken
    // again instead of drawing hundreds of links.
    std::vector<Drawn> recent_;
};
