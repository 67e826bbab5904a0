/*
 * Floods the network into components once, in the constructor, and notes the few node indices
 * mustSearch compares against, so that its answer takes constant time. This rests on every link
 * having its reverse; otherwise the constructor stops early and the empty component_ makes
 * mustSearch accept every pair.
 */
#include "searchplan.h"

#include <algorithm>

namespace graph {

SearchPlan::SearchPlan(const SearchNetwork& network)
{
    const int32_t n = network.count();
    if (!linksSymmetric(network))
        return;
    component_.assign(static_cast<size_t>(n), -1);
    std::vector<int32_t> stack;
    for (int32_t v = 0; v < n; ++v) {
        if (component_[static_cast<size_t>(v)] >= 0)
            continue;
        const int32_t c = static_cast<int32_t>(last_.size());
        last_.push_back({-1, -1});
        component_[static_cast<size_t>(v)] = c;
        stack.push_back(v);
        while (!stack.empty()) {
            const int32_t u = stack.back();
            stack.pop_back();
            for (int32_t e = network.firstEdge(u); e < network.firstEdge(u + 1); ++e) {
                const int32_t w = network.edgeTarget(e);
                if (component_[static_cast<size_t>(w)] < 0) {
                    component_[static_cast<size_t>(w)] = c;
                    stack.push_back(w);
                }
            }
        }
    }
    // Rising v shifts the previous last node down: a component of nodes 1, 4 and 6 ends as {6, 4},
    // one of a single node keeps -1 as its second.
    for (int32_t v = 0; v < n; ++v) {
        auto& [lastStart, secondLast] = last_[static_cast<size_t>(component(v))];
        secondLast = lastStart;
        lastStart = v;
    }
    lastNode_ = n - 1;
    // Stays -1 when there is one component; mustSearch then returns before it would read it.
    for (int32_t v = n - 1; v >= 0 && secondOutside_ < 0; --v)
        if (component(v) != component(lastNode_))
            secondOutside_ = v;
}

bool SearchPlan::linksSymmetric(const SearchNetwork& network)
{
    std::vector<std::pair<int32_t, int32_t>> forth, back;
    for (int32_t v = 0; v < network.count(); ++v)
        for (int32_t e = network.firstEdge(v); e < network.firstEdge(v + 1); ++e) {
            forth.emplace_back(v, network.edgeTarget(e));
            back.emplace_back(network.edgeTarget(e), v);
        }
    // Sorted lists compare with repeats counted: two links 0 to 1 against one link back are not
    // symmetric.
    std::sort(forth.begin(), forth.end());
    std::sort(back.begin(), back.end());
    return forth == back;
}

}  // namespace graph
