/*
 * Keeps a network's nodes and links and measures distances in whole units. Each link made by
 * Connect stands in three places, the Edges of both ends and links_, appended in step so that
 * parallel links keep the same relative order in all three. Number and Target are list indices, so
 * taking a node out or putting it back renumbers them. Removals hand back what was taken with its
 * old positions, and the matching call restores the order from these; edits made in between must
 * be undone first, latest first.
 */
#include "nodegraph.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace graph {

int32_t roundHalfEven(double v)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const double r = std::nearbyint(v);
    // Negated so that NaN, which fails every comparison, also returns here instead of reaching the
    // cast, where an out-of-range value would be undefined. In range, 2.5 gives 2 and 3.5 gives 4.
    if (!(r >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

void UpdateCenter(NodeRecord& node)
{
    const Centre centre = boundsCentre(node);
    node.CenterX = centre.x;
    node.CenterY = centre.y;
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Differences need 33 bits and their squares up to 65, so square in 128-bit integers.
    const uint64_t dx = static_cast<uint64_t>(std::abs(int64_t{x1} - x2));  // < 2^32
    const uint64_t dy = static_cast<uint64_t>(std::abs(int64_t{y1} - y2));
    using u128 = unsigned __int128;
    // Each square fits in 64 bits but their sum may not, so one is widened before the addition.
    const u128 sum = static_cast<u128>(dx * dx) + dy * dy;
    double root;
    // Below 2^53 a double holds the sum exactly. Opposite corners of the int32 range give a root
    // of about 6.07e9, which roundHalfEven clamps to 2147483647.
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
    // Read before the push, so it equals the index the node is about to get.
    node->Number = count();
    list_.push_back(std::move(node));
    return *list_.back();
}

void Nodes::Connect(int32_t a, int32_t b)
{
    NodeRecord& na = (*this)[a];
    NodeRecord& nb = (*this)[b];
    const Centre from = boundsCentre(na);
    const Centre to = boundsCentre(nb);
    // Measured between the centres of the current bounds, not the stored CenterX and CenterY.
    const int32_t d = Distance(from.x, from.y, to.x, to.y);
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

Nodes::RemovedNode Nodes::remove(int32_t k)
{
    RemovedNode removed;
    removed.index = k;
    removed.record = std::move(list_[static_cast<size_t>(k)]);
    list_.erase(list_.begin() + k);
    for (size_t j = 0; j < list_.size(); ++j) {
        NodeRecord& n = *list_[j];
        // The record is already erased, so later nodes sit one lower: with k = 2, j = 2 is old
        // node 3. Entries keep the old numbering because insert applies them once the node is
        // back.
        const int32_t original = static_cast<int32_t>(j) < k ? static_cast<int32_t>(j) : static_cast<int32_t>(j) + 1;
        std::vector<TEdge> kept;
        kept.reserve(n.Edges.size());
        for (size_t p = 0; p < n.Edges.size(); ++p) {
            TEdge e = n.Edges[p];
            if (e.Target == k) {
                removed.entries.push_back({original, p, e});
                continue;
            }
            if (e.Target > k)
                --e.Target;
            kept.push_back(e);
        }
        n.Edges = std::move(kept);
        n.Number = static_cast<int32_t>(j);
        // Predecessor is a plain pointer and would dangle once the removed record is destroyed.
        if (n.Predecessor == removed.record.get())
            n.Predecessor = nullptr;
    }
    std::vector<Link> kept;
    kept.reserve(links_.size());
    for (size_t p = 0; p < links_.size(); ++p) {
        Link l = links_[p];
        if (l.a == k || l.b == k) {
            removed.links.push_back({p, l});
            continue;
        }
        if (l.a > k)
            --l.a;
        if (l.b > k)
            --l.b;
        kept.push_back(l);
    }
    links_ = std::move(kept);
    removed.record->Predecessor = nullptr;
    return removed;
}

void Nodes::insert(RemovedNode removed)
{
    const int32_t k = removed.index;
    // Must run before the record returns to the list: remove left its own Edges in the old
    // numbering, so they must not be shifted.
    for (auto& node : list_) {
        for (TEdge& e : node->Edges)
            if (e.Target >= k)
                ++e.Target;
    }
    list_.insert(list_.begin() + k, std::move(removed.record));
    for (size_t j = 0; j < list_.size(); ++j)
        list_[j]->Number = static_cast<int32_t>(j);
    // Ascending positions per node: each entry goes where it stood, the later ones behind it.
    for (const RemovedNode::Entry& entry : removed.entries) {
        std::vector<TEdge>& edges = (*this)[entry.node].Edges;
        edges.insert(edges.begin() + static_cast<std::ptrdiff_t>(entry.position), entry.edge);
    }
    for (Link& l : links_) {
        if (l.a >= k)
            ++l.a;
        if (l.b >= k)
            ++l.b;
    }
    // Positions ascend, so each insertion finds the earlier ones in place: with links 1 and 3
    // taken from five, putting 1 back first makes index 3 right again.
    for (const RemovedNode::LinkAt& at : removed.links)
        links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(at.position), at.link);
}

int32_t Nodes::linkCount(int32_t a, int32_t b) const
{
    int32_t count = 0;
    for (const TEdge& e : (*this)[a].Edges)
        count += e.Target == b;
    return count;
}

namespace {
// Place of the occurrence-th entry with target `target`.
size_t nthEntry(const std::vector<TEdge>& edges, int32_t target, int32_t occurrence)
{
    // The count only drops on a matching target, so occurrence 0 is the first match.
    for (size_t p = 0; p < edges.size(); ++p)
        if (edges[p].Target == target && occurrence-- == 0)
            return p;
    return edges.size();
}
}  // namespace

// The link must exist, with occurrence counted from 0 and below linkCount(a, b). One number serves
// all three lists because parallel links share their relative order.
Nodes::RemovedLink Nodes::unlink(int32_t a, int32_t b, int32_t occurrence)
{
    RemovedLink removed;
    removed.a = a;
    removed.b = b;
    std::vector<TEdge>& ea = (*this)[a].Edges;
    std::vector<TEdge>& eb = (*this)[b].Edges;
    removed.positionInA = nthEntry(ea, b, occurrence);
    removed.positionInB = nthEntry(eb, a, occurrence);
    removed.edgeInA = ea[removed.positionInA];
    removed.edgeInB = eb[removed.positionInB];
    ea.erase(ea.begin() + static_cast<std::ptrdiff_t>(removed.positionInA));
    eb.erase(eb.begin() + static_cast<std::ptrdiff_t>(removed.positionInB));
    int32_t seen = 0;
    for (size_t p = 0; p < links_.size(); ++p) {
        const Link& l = links_[p];
        // A link may have been made from either end, so both directions count as the same pair.
        if (((l.a == a && l.b == b) || (l.a == b && l.b == a)) && seen++ == occurrence) {
            removed.positionInLinks = p;
            removed.link = l;
            links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(p));
            break;
        }
    }
    return removed;
}

void Nodes::relink(const RemovedLink& removed)
{
    std::vector<TEdge>& ea = (*this)[removed.a].Edges;
    std::vector<TEdge>& eb = (*this)[removed.b].Edges;
    ea.insert(ea.begin() + static_cast<std::ptrdiff_t>(removed.positionInA), removed.edgeInA);
    eb.insert(eb.begin() + static_cast<std::ptrdiff_t>(removed.positionInB), removed.edgeInB);
    links_.insert(links_.begin() + static_cast<std::ptrdiff_t>(removed.positionInLinks), removed.link);
}

Nodes::Taken Nodes::takeAll()
{
    Taken taken{std::move(list_), std::move(links_)};
    list_.clear();
    links_.clear();
    return taken;
}

// Replaces the current contents, destroying records still held. The restored records keep their
// addresses, so Predecessor pointers among them stay valid.
void Nodes::restoreAll(Taken taken)
{
    list_ = std::move(taken.records);
    links_ = std::move(taken.links);
}

int32_t Nodes::indexOf(const NodeRecord* node) const
{
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].get() == node)
            return static_cast<int32_t>(i);
    return -1;
}

}  // namespace graph
