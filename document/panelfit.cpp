#include "panelfit.h"

#include "pixelnetwork.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace document {

namespace {

// Room a node's square needs on each side of its centre, at whole pixels: Left is the
// centre less round(size / 2), the square reaches size pixels from there.
int32_t roomBefore(double size)
{
    return graph::halfOf(pixelSize(size));
}

int32_t roomAfter(double size)
{
    return pixelSize(size) - graph::halfOf(pixelSize(size));
}

}  // namespace

bool fitsPanel(const Drawing& drawing, PanelSize panel)
{
    QHash<qint64, const Drawing::Node*> onPixel;
    onPixel.reserve(static_cast<qsizetype>(drawing.nodes.size()));
    for (const Drawing::Node& node : drawing.nodes) {
        const std::optional<int32_t> x = pixelCoordinate(node.x);
        const std::optional<int32_t> y = pixelCoordinate(node.y);
        if (!x || !y)
            return false;
        // Wholly out of sight; a node the program itself places at the edge sticks out of it.
        if (*x + roomAfter(node.size) <= 0 || *x - roomBefore(node.size) >= panel.width ||
            *y + roomAfter(node.size) <= 0 || *y - roomBefore(node.size) >= panel.height)
            return false;
        const qint64 pixel = qint64{*y} * panel.width + *x;
        const auto at = onPixel.constFind(pixel);
        if (at == onPixel.constEnd())
            onPixel.insert(pixel, &node);
        else if ((*at)->x != node.x || (*at)->y != node.y)
            return false;
    }
    return true;
}

FitTransform fitTransform(const Drawing& drawing, PanelSize panel)
{
    FitTransform fit;
    if (drawing.nodes.empty())
        return fit;
    // In long double: the differences of any two finite doubles stay finite.
    long double minX = std::numeric_limits<long double>::infinity(), maxX = -minX;
    long double minY = minX, maxY = -minX;
    int32_t before = 0, after = 0;
    for (const Drawing::Node& node : drawing.nodes) {
        minX = std::min<long double>(minX, node.x);
        maxX = std::max<long double>(maxX, node.x);
        minY = std::min<long double>(minY, node.y);
        maxY = std::max<long double>(maxY, node.y);
        before = std::max(before, roomBefore(node.size));
        after = std::max(after, roomAfter(node.size));
    }
    // Every centre within [before, panel − after] keeps every square inside.
    const long double roomX = panel.width - before - after;
    const long double roomY = panel.height - before - after;
    const long double spanX = maxX - minX;
    const long double spanY = maxY - minY;
    long double scale = std::numeric_limits<long double>::infinity();
    if (spanX > 0)
        scale = std::min(scale, roomX / spanX);
    if (spanY > 0)
        scale = std::min(scale, roomY / spanY);
    // All nodes on one place: they stay one place, in the middle.
    if (scale == std::numeric_limits<long double>::infinity())
        scale = 1;
    fit.scale = scale;
    fit.originX = minX;
    fit.originY = minY;
    fit.targetX = before + (roomX - scale * spanX) / 2;
    fit.targetY = before + (roomY - scale * spanY) / 2;
    return fit;
}

Drawing transformed(const Drawing& drawing, const FitTransform& t)
{
    Drawing result = drawing;
    for (Drawing::Node& node : result.nodes) {
        node.x = static_cast<double>(t.targetX + t.scale * (node.x - t.originX));
        node.y = static_cast<double>(t.targetY + t.scale * (node.y - t.originY));
    }
    return result;
}

Drawing fitted(const Drawing& drawing, PanelSize panel)
{
    return transformed(drawing, fitTransform(drawing, panel));
}

}  // namespace document
