#include "panelfit.h"

#include "pixelnetwork.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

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

int32_t fittedSize(double size, long double scale)
{
    const int32_t own = pixelSize(size);
    if (!(scale < 1))
        return own;
    const long double scaled = std::nearbyint(static_cast<long double>(own) * scale);
    return static_cast<int32_t>(std::clamp<long double>(scaled, MinimumSize, own));
}

namespace {

// The largest scale at which `span` and the largest disc, shrunk with it, fit into `room`
// pixels: s · span + fittedSize(largest, s) ≤ room. The size grows with the scale: from the
// scale without rounding, the span takes the room the rounded size leaves, unless that
// rounds the size up again; then the smaller of the two keeps the inequality.
long double largestScale(long double span, long double room, int32_t largest)
{
    long double scale = (room - largest) / span;
    if (scale >= 1)
        return scale;
    scale = room / (span + largest);
    if (scale * largest < MinimumSize)
        scale = (room - MinimumSize) / span;
    const int32_t size = fittedSize(largest, scale);
    const long double filling = (room - size) / span;
    return fittedSize(largest, filling) <= size ? filling : std::min(scale, filling);
}

}  // namespace

FitTransform fitTransform(const Drawing& drawing, PanelSize panel)
{
    FitTransform fit;
    if (drawing.nodes.empty())
        return fit;
    // In long double: the differences of any two finite doubles stay finite.
    long double minX = std::numeric_limits<long double>::infinity(), maxX = -minX;
    long double minY = minX, maxY = -minX;
    int32_t largest = MinimumSize;
    for (const Drawing::Node& node : drawing.nodes) {
        minX = std::min<long double>(minX, node.x);
        maxX = std::max<long double>(maxX, node.x);
        minY = std::min<long double>(minY, node.y);
        maxY = std::max<long double>(maxY, node.y);
        largest = std::max(largest, pixelSize(node.size));
    }
    const long double spanX = maxX - minX;
    const long double spanY = maxY - minY;
    long double scale = std::numeric_limits<long double>::infinity();
    if (spanX > 0)
        scale = std::min(scale, largestScale(spanX, panel.width, largest));
    if (spanY > 0)
        scale = std::min(scale, largestScale(spanY, panel.height, largest));
    // All nodes on one place: they stay one place, in the middle.
    if (scale == std::numeric_limits<long double>::infinity())
        scale = 1;
    // Every centre within [before, panel − after] keeps every square of the fitted sizes inside.
    const int32_t size = fittedSize(largest, scale);
    const long double before = roomBefore(size);
    const long double roomX = panel.width - size;
    const long double roomY = panel.height - size;
    fit.scale = scale;
    fit.originX = minX;
    fit.flipY = drawing.yUp;
    fit.originY = fit.flipY ? maxY : minY;
    fit.targetX = before + (roomX - scale * spanX) / 2;
    fit.targetY = before + (roomY - scale * spanY) / 2;
    return fit;
}

Drawing transformed(const Drawing& drawing, const FitTransform& t)
{
    Drawing result = drawing;
    for (Drawing::Node& node : result.nodes) {
        const long double dy = t.flipY ? t.originY - node.y : node.y - t.originY;
        node.x = static_cast<double>(t.targetX + t.scale * (node.x - t.originX));
        node.y = static_cast<double>(t.targetY + t.scale * dy);
        node.size = fittedSize(node.size, t.scale);
    }
    // Upright now, as the panel's y runs downwards.
    result.yUp = false;
    return result;
}

Drawing fitted(const Drawing& drawing, PanelSize panel)
{
    return transformed(drawing, fitTransform(drawing, panel));
}

int64_t overlappingDiscs(const Drawing& drawing)
{
    struct Disc {
        int64_t x, y, size;
    };
    std::vector<Disc> discs;
    discs.reserve(drawing.nodes.size());
    int64_t largest = MinimumSize;
    for (const Drawing::Node& node : drawing.nodes) {
        const std::optional<int32_t> x = pixelCoordinate(node.x);
        const std::optional<int32_t> y = pixelCoordinate(node.y);
        if (x && y) {
            discs.push_back({*x, *y, pixelSize(node.size)});
            largest = std::max<int64_t>(largest, discs.back().size);
        }
    }
    // Buckets as wide as the largest disc: a disc can only lie on discs of its own and the
    // eight buckets around it.
    auto bucketOf = [largest](int64_t v) { return v >= 0 ? v / largest : -((-v + largest - 1) / largest); };
    auto keyOf = [](int64_t bx, int64_t by) { return (bx << 32) ^ (by & 0xffffffff); };
    QHash<int64_t, std::vector<int32_t>> buckets;
    for (size_t i = 0; i < discs.size(); ++i)
        buckets[keyOf(bucketOf(discs[i].x), bucketOf(discs[i].y))].push_back(static_cast<int32_t>(i));
    int64_t count = 0;
    for (size_t i = 0; i < discs.size(); ++i) {
        const Disc& a = discs[i];
        const int64_t bx = bucketOf(a.x), by = bucketOf(a.y);
        bool lies = false;
        for (int64_t dx = -1; dx <= 1 && !lies; ++dx)
            for (int64_t dy = -1; dy <= 1 && !lies; ++dy) {
                const auto bucket = buckets.constFind(keyOf(bx + dx, by + dy));
                if (bucket == buckets.constEnd())
                    continue;
                for (const int32_t j : *bucket) {
                    if (static_cast<size_t>(j) == i)
                        continue;
                    const Disc& b = discs[static_cast<size_t>(j)];
                    // Centres nearer than the two radii together, in doubled pixels.
                    const int64_t ex = 2 * (a.x - b.x), ey = 2 * (a.y - b.y), reach = a.size + b.size;
                    if (ex * ex + ey * ey < reach * reach) {
                        lies = true;
                        break;
                    }
                }
            }
        count += lies ? 1 : 0;
    }
    return count;
}

bool asksToFit(const Drawing& drawing, PanelSize panel)
{
    if (!fitsPanel(drawing, panel))
        return true;
    if (drawing.ownFile)
        return false;
    if (drawing.yUp)
        return true;
    const int64_t parted = overlappingDiscs(drawing) - overlappingDiscs(fitted(drawing, panel));
    return parted >= 2 && parted * 10 >= static_cast<int64_t>(drawing.nodes.size());
}

}  // namespace document
