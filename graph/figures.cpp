/*
 * Feeds each node's Results as one row to a FiguresTally; below two nodes no row is added.
 */
#include "figures.h"

#include "figurestally.h"

namespace graph {

Figures computeFigures(const Nodes& nodes)
{
    FiguresTally tally(nodes);
    if (nodes.count() >= 2)
        for (int32_t k = 0; k < nodes.count(); ++k)
            tally.addRow(k, nodes[k].Results);
    return tally.figures();
}

}  // namespace graph
