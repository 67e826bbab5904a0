/*
 * Collects the document's signals into per-node flags, a composed renumbering and a reset flag,
 * until take() hands them over and starts afresh. Flags are kept in the indices of the network as
 * it is now, so each renumbering has to carry them along before further nodes are marked. then()
 * joins two such records into one, by bringing the first one's nodes into the second one's
 * indices.
 */
#include "networkchanges.h"

#include "graph/nodegraph.h"
#include "ui/editing/networkdocument.h"

namespace {

// The indices come out ascending and each once, however often a node was marked.
std::vector<int32_t> named(const std::vector<char>& flags)
{
    std::vector<int32_t> nodes;
    for (size_t v = 0; v < flags.size(); ++v)
        if (flags[v])
            nodes.push_back(static_cast<int32_t>(v));
    return nodes;
}

// Flags per node carried to where the renumbering puts the nodes; `count` nodes after it.
std::vector<char> carried(const std::vector<char>& flags, const graph::Renumbering& renumbering, int32_t count)
{
    std::vector<char> now(static_cast<size_t>(count), 0);
    // A negative target drops the flag, as its node has no place any more. Flags {0, 1, 1} with
    // newIndex {0, -1, 1} and count 2 become {0, 1}: node 1 is dropped and node 2 goes on as node
    // 1.
    for (size_t v = 0; v < flags.size() && v < renumbering.newIndex.size(); ++v) {
        const int32_t to = renumbering.newIndex[v];
        if (flags[v] && to >= 0 && to < count)
            now[static_cast<size_t>(to)] = 1;
    }
    return now;
}

// Stands in where no renumbering was recorded, so that there is always one to compose with:
// identity(3) maps to {0, 1, 2}.
graph::Renumbering identity(int32_t count)
{
    graph::Renumbering r;
    for (int32_t v = 0; v < count; ++v)
        r.newIndex.push_back(v);
    return r;
}

}  // namespace

NetworkChanges::NetworkChanges(const NetworkDocument& document, QObject* parent)
    : QObject(parent), document_(document), from_(document.nodes().count())
{
    const auto moved = [this](const std::vector<int32_t>& nodes) { mark(moved_, nodes); };
    connect(&document, &NetworkDocument::nodesMoved, this, moved);
    connect(&document, &NetworkDocument::nodesResized, this, moved);
    const auto links = [this](const std::vector<graph::Nodes::Link>& links) {
        // Both ends count as relinked, since a link belongs to the edges of either node.
        std::vector<int32_t> ends;
        for (const graph::Nodes::Link& l : links) {
            ends.push_back(l.a);
            ends.push_back(l.b);
        }
        mark(relinked_, ends);
    };
    connect(&document, &NetworkDocument::linksAdded, this, links);
    connect(&document, &NetworkDocument::linksRemoved, this, links);
    // A node brought back brings its links: its neighbours' links changed with it.
    connect(&document, &NetworkDocument::nodeInserted, this, [this](int32_t k) {
        std::vector<int32_t> ends{k};
        for (const graph::TEdge& e : document_.nodes()[k].Edges)
            ends.push_back(e.Target);
        mark(relinked_, ends);
    });
    connect(&document, &NetworkDocument::nodeRemoved, this,
            [this](int32_t, const std::vector<int32_t>& neighbours) { mark(relinked_, neighbours); });
    connect(&document, &NetworkDocument::nodeIndicesChanged, this, &NetworkChanges::renumbered);
    connect(&document, &NetworkDocument::reset, this, [this] { reset_ = true; });
}

void NetworkChanges::mark(std::vector<char>& flags, const std::vector<int32_t>& nodes)
{
    const int32_t count = document_.nodes().count();
    // Nodes may have been appended since the last mark; the flags grow here on demand, with the
    // new nodes unmarked.
    if (static_cast<int32_t>(flags.size()) < count)
        flags.resize(static_cast<size_t>(count), 0);
    for (int32_t k : nodes)
        if (k >= 0 && k < count)
            flags[static_cast<size_t>(k)] = 1;
}

void NetworkChanges::renumbered(const graph::Renumbering& renumbering)
{
    const int32_t count = document_.nodes().count();
    moved_ = carried(moved_, renumbering, count);
    relinked_ = carried(relinked_, renumbering, count);
    // From the nodes at the last take: appended ones since keep their index up to here.
    graph::Renumbering before = renumbering_ ? *renumbering_ : identity(from_);
    // Composed in the order of arrival, so the result leads straight from the indices at the last
    // take to those of now.
    renumbering_ = before.then(renumbering);
}

NetworkChanges::Since NetworkChanges::take()
{
    Since since;
    since.from = from_;
    since.change.moved = named(moved_);
    since.change.relinked = named(relinked_);
    since.renumbering = std::move(renumbering_);
    since.reset = reset_;
    // The next record starts from the network as it stands here, so a caller that copies the
    // network must do so with no edit between copy and take.
    from_ = document_.nodes().count();
    moved_.clear();
    relinked_.clear();
    // Moving out of an optional leaves it engaged; without this reset the next take would still
    // report a renumbering.
    renumbering_.reset();
    reset_ = false;
    return since;
}

// `next.from` must be the node count at which `first` ended, as both the identity and the flag
// size rest on it.
NetworkChanges::Since NetworkChanges::then(const Since& first, const Since& next)
{
    Since both;
    both.from = first.from;
    both.reset = first.reset || next.reset;
    if (first.renumbering || next.renumbering) {
        const graph::Renumbering a = first.renumbering ? *first.renumbering : identity(first.from);
        const graph::Renumbering b = next.renumbering ? *next.renumbering : identity(next.from);
        both.renumbering = a.then(b);
    }
    // First's nodes, carried to next's network, beside next's own.
    int32_t count = next.from;
    // Nodes appended during `next` lie beyond next.from: with from 3 and a relinked node 4 the
    // count becomes 5, so the unchecked writes for `late` below stay in range.
    for (const std::vector<int32_t>* list : {&next.change.moved, &next.change.relinked})
        for (int32_t k : *list)
            count = std::max(count, k + 1);
    auto merged = [&](const std::vector<int32_t>& early, const std::vector<int32_t>& late) {
        std::vector<char> flags(static_cast<size_t>(count), 0);
        for (int32_t k : early) {
            // With newIndex {0, -1, 1}, an early node 2 becomes 1 and an early node 1 is dropped;
            // together with a late node 0 the result is {0, 1}.
            const int32_t to = !next.renumbering ? k
                : static_cast<size_t>(k) < next.renumbering->newIndex.size() ? next.renumbering->newIndex[static_cast<size_t>(k)]
                                                                              : -1;
            if (to >= 0) {
                if (to >= count)
                    flags.resize(static_cast<size_t>(to) + 1, 0), count = to + 1;
                flags[static_cast<size_t>(to)] = 1;
            }
        }
        for (int32_t k : late)
            flags[static_cast<size_t>(k)] = 1;
        return named(flags);
    };
    both.change.moved = merged(first.change.moved, next.change.moved);
    both.change.relinked = merged(first.change.relinked, next.change.relinked);
    return both;
}
