#pragma once
// Which searches of an analysis can change anything. With symmetric links a search reaches
// exactly its start's component, so one to a target outside counts 0 hops; it scores every
// other node of the component, whose Predecessor a later such search overwrites. Only the
// two last start nodes of a component need one, to the last node outside it, for the
// Predecessor values that remain. Asymmetric links (edited by hand) get every search.
// Internal to graph/.

#include "searchcore.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace graph {

class SearchPlan {
public:
    explicit SearchPlan(const SearchNetwork& network);

    bool mustSearch(int32_t start, int32_t target) const
    {
        if (component_.empty() || component(start) == component(target))
            return true;
        const auto& [lastStart, secondLast] = last_[static_cast<size_t>(component(start))];
        return (start == lastStart || start == secondLast) && target == lastOutside(start);
    }
    // Every link has its reverse: nodes of different components cannot reach each other.
    bool symmetric() const { return !component_.empty(); }
    // The component of v; only when symmetric().
    int32_t component(int32_t v) const { return component_[static_cast<size_t>(v)]; }
    int32_t components() const { return static_cast<int32_t>(last_.size()); }

private:
    static bool linksSymmetric(const SearchNetwork& network);
    // The node of highest index outside the component of v.
    int32_t lastOutside(int32_t v) const
    {
        return component(v) != component(lastNode_) ? lastNode_ : secondOutside_;
    }

    std::vector<int32_t> component_;  // empty: every search is needed
    std::vector<std::pair<int32_t, int32_t>> last_;  // per component: last and second-last node
    int32_t lastNode_ = -1;
    int32_t secondOutside_ = -1;  // last node outside the component of the last node
};

}  // namespace graph
