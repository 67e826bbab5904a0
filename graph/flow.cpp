#include "flow.h"

namespace graph {

int32_t RefreshFlow(TEdge& edge, const NodeRecord& from, const NodeRecord& to)
{
    edge.Length = Distance(from.CenterX, from.CenterY, to.CenterX, to.CenterY);
    if (edge.Length != 0) {
        const int32_t sizes = from.Size * to.Size;
        edge.Strength = static_cast<double>(static_cast<long double>(sizes) / edge.Length);
    }
    // A length of 0 keeps the strength drawn last (0 for a link never drawn in flow mode).
    return roundHalfEven(edge.Strength) + 1;
}

}  // namespace graph
