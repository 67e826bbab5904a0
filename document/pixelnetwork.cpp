/*
 * Converts between a drawing with fractional positions and a network at whole pixels. atPixels
 * passes each node through pixelCoordinate and pixelSize before it takes over labels, links and
 * cells, and sets ok last, so a result with an error holds only the nodes converted so far.
 */
#include "pixelnetwork.h"

#include "xmlinput.h"

#include <algorithm>
#include <cmath>

namespace document {

int32_t pixelSize(double size)
{
    // Clamped while still a double, because casting a value outside int32_t would be undefined.
    // 2.5 becomes 2 before the clamp.
    return static_cast<int32_t>(std::clamp(std::nearbyint(size), double{MinimumSize}, double{MaximumSize}));
}

std::optional<int32_t> pixelCoordinate(double value)
{
    const double rounded = std::nearbyint(value);
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    // Infinity fails the comparison itself.
    if (!(std::abs(rounded) <= CoordinateLimit))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

PixelResult atPixels(const Drawing& drawing)
{
    PixelResult result;
    result.network.nodes.reserve(drawing.nodes.size());
    for (const Drawing::Node& node : drawing.nodes) {
        const std::optional<int32_t> x = pixelCoordinate(node.x);
        const std::optional<int32_t> y = pixelCoordinate(node.y);
        if (!x || !y) {
            // Where both coordinates are out of range, only x is named.
            result.error = atLine(node.line, QStringLiteral("%1 von Node %2 liegt außerhalb von %3 bis %4: %5.")
                                                 .arg(x ? QStringLiteral("y") : QStringLiteral("x"),
                                                      quotedFromFile(node.id))
                                                 .arg(-CoordinateLimit)
                                                 .arg(CoordinateLimit)
                                                 .arg(QString::number(x ? node.y : node.x, 'g', 15)));
            result.beyondLimit = true;
            return result;
        }
        result.network.nodes.push_back({*x, *y, pixelSize(node.size)});
    }
    // An empty label gives way to the id only where the drawing says its ids are names.
    for (size_t k = 0; k < drawing.nodes.size(); ++k)
        result.network.setLabel(k, drawing.nodes[k].label.isEmpty() && drawing.idsAreNames ? drawing.nodes[k].id
                                                                                            : drawing.nodes[k].label);
    result.network.links = drawing.links;
    result.network.cells = drawing.cells;
    result.ok = true;
    return result;
}

Drawing asDrawing(const Network& network)
{
    Drawing drawing;
    drawing.nodes.reserve(network.nodes.size());
    for (size_t i = 0; i < network.nodes.size(); ++i) {
        const Network::Node& n = network.nodes[i];
        drawing.nodes.push_back({QString::number(i), double(n.x), double(n.y), double(n.size), true, 0,
                                 network.label(i)});
    }
    drawing.links = network.links;
    drawing.cells = network.cells;
    return drawing;
}

}  // namespace document
