#include "nodegraph.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace graph {

int32_t roundHalfEven(double v)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const double r = std::nearbyint(v);
    if (!(r >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

void UpdateCenter(NodeRecord& node)
{
    node.CenterX = node.Left + halfOf(node.Size);
    node.CenterY = node.Top + halfOf(node.Size);
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Differences need 33 bits and their squares up to 65, so square in 128-bit integers.
    const uint64_t dx = static_cast<uint64_t>(std::abs(int64_t{x1} - x2));  // < 2^32
    const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{y1} - y2));
    using u128 = unsigned __int128;
    const u128 sum = static_cast<u128>(dx * dx) + dy * dy;
    double root;
    if (sum < (u128{1} << 53))
        root = std::sqrt(static_cast<double>(static_cast<uint64_t>(sum)));
    else
        root = static_cast<double>(std::sqrt(static_cast<long double>(sum)));
    return roundHalfEven(root);
}

NodeRecord& Nodes::add(int32_t left, int32_t top)
{
    auto node = std::make_unique<NodeRecord>();
    node->Left = left;
    node->Top = top;
    UpdateCenter(*node);
    node->Number = count();
    list_.push_back(std::move(node));
    return *list_.back();
}

void Nodes::Connect(int32_t a, int32_t b)
{
    NodeRecord& na = (*this)[a];
    NodeRecord& nb = (*this)[b];
    // Centres from the current bounds, whatever CenterX/CenterY hold.
    const int32_t d = Distance(na.Left + halfOf(na.Size), na.Top + halfOf(na.Size),
                               nb.Left + halfOf(nb.Size), nb.Top + halfOf(nb.Size));
    na.Edges.push_back(TEdge{b, d, 0.0});
    nb.Edges.push_back(TEdge{a, d, 0.0});
    links_.push_back({a, b});
}

void Nodes::clear()
{
    for (auto& node : list_)
        node.reset();
    list_.clear();
    links_.clear();
}

int32_t Nodes::indexOf(const NodeRecord* node) const
{
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].get() == node)
            return static_cast<int32_t>(i);
    return -1;
}

}  // namespace graph
