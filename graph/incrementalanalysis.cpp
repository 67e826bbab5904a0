#include "incrementalanalysis.h"

#include "average.h"
#include "numbertext.h"
#include "rowthreads.h"
#include "searchcore.h"
#include "searchplan.h"
#include "tablerows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <deque>
#include <span>

namespace graph {

namespace {

// A set of node indices, a bit each.
class NodeBits {
public:
    explicit NodeBits(int32_t n = 0) : words_(static_cast<size_t>(n) / 64 + 1, 0) {}
    void set(int32_t v) { words_[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63); }
    bool test(int32_t v) const { return (words_[static_cast<size_t>(v) >> 6] >> (v & 63)) & 1; }
    bool intersects(const NodeBits& other) const
    {
        const size_t common = std::min(words_.size(), other.words_.size());
        for (size_t w = 0; w < common; ++w)
            if (words_[w] & other.words_[w])
                return true;
        return false;
    }
    uint64_t bytes() const { return words_.capacity() * sizeof(uint64_t); }

private:
    std::vector<uint64_t> words_;
};

// The searches of one start node: the hops to every target and, for each pair searched,
// the nodes the search expanded, in the indices of the network it was made for. Targets
// beyond hops (nodes added since) have 0 hops and no search.
//
// A search's nodes are kept as a list of indices, or, where that would be longer, as a
// set of bits over the row's nodes: a list is always shorter than the set, so the length
// tells them apart.
struct KeptRow {
    std::vector<int32_t> hops;
    // Pair j's nodes: expanded[offsets[j], offsets[j + 1]), empty when it was not searched.
    // No offsets at all: the row keeps its hops only.
    std::vector<uint32_t> offsets;
    std::vector<uint16_t> expanded;
    NodeBits anyExpanded;  // every node some search of the row expanded

    int32_t size() const { return static_cast<int32_t>(hops.size()); }
    // Two-byte words of a set of bits over the row's nodes.
    static size_t setWords(int32_t nodes) { return static_cast<size_t>(nodes + 15) / 16; }
    int32_t hopsTo(int32_t j) const { return j < size() ? hops[static_cast<size_t>(j)] : 0; }
    bool keepsSearches() const { return !offsets.empty(); }
    bool searched(int32_t j) const
    {
        return keepsSearches() && j < size() &&
               offsets[static_cast<size_t>(j)] < offsets[static_cast<size_t>(j) + 1];
    }
    std::span<const uint16_t> record(int32_t j) const
    {
        return {expanded.data() + offsets[static_cast<size_t>(j)],
                expanded.data() + offsets[static_cast<size_t>(j) + 1]};
    }
    // Calls f(v) for every node pair j's search expanded; stops at the first f that is true.
    template <class F>
    bool anyExpandedBy(int32_t j, F f) const
    {
        const std::span<const uint16_t> r = record(j);
        if (r.size() != setWords(size())) {
            for (uint16_t v : r)
                if (f(int32_t{v}))
                    return true;
            return false;
        }
        for (size_t w = 0; w < r.size(); ++w)
            for (uint32_t bits = r[w]; bits != 0; bits &= bits - 1)
                if (f(static_cast<int32_t>(w * 16) + std::countr_zero(bits)))
                    return true;
        return false;
    }
    // Appends a search's nodes (indices of this row's network) as pair `j`'s, the next one.
    template <class Nodes>
    void append(const Nodes& nodes, size_t count)
    {
        const size_t words = setWords(size());
        const size_t at = expanded.size();
        if (count < words) {
            for (int32_t v : nodes) {
                expanded.push_back(static_cast<uint16_t>(v));
                anyExpanded.set(v);
            }
            return;
        }
        expanded.resize(at + words, 0);
        for (int32_t v : nodes) {
            expanded[at + static_cast<size_t>(v) / 16] |= static_cast<uint16_t>(1u << (v % 16));
            anyExpanded.set(v);
        }
    }
    uint64_t bytes() const
    {
        return sizeof(KeptRow) + hops.capacity() * sizeof(int32_t) +
               offsets.capacity() * sizeof(uint32_t) + expanded.capacity() * sizeof(uint16_t) +
               anyExpanded.bytes();
    }
};

using RowPointer = std::shared_ptr<const KeptRow>;

// The row sum and the number of targets reached, as the analysis adds them up.
struct RowTotals {
    int64_t sum = 0;
    int64_t reach = 0;
};

RowTotals totalsOf(const KeptRow& row, int32_t n)
{
    RowTotals t;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t hops = row.hopsTo(j);
        t.sum += hops;
        t.reach += hops > 0;
    }
    return t;
}

std::string averageText(const RowTotals& t, const std::string& separator)
{
    return fractionText(RoundTo2(t.reach >= 1 ? average(t.sum, t.reach) : 0.0), separator);
}

// Node indices fit the kept lists' two bytes.
constexpr int32_t keepableNodes = 65536;

}  // namespace

struct IncrementalAnalysis::Kept {
    int32_t n = 0;
    // The network the rows were made for: centres and links, in Edges order.
    std::vector<Centre> centres;
    std::vector<int32_t> firstEdge;
    std::vector<int32_t> edgeTarget;
    std::vector<RowPointer> rows;
    bool searches = false;    // the rows keep their searches
    bool overflowed = false;  // they would have taken more than the bound

    void copyNetwork(const Nodes& nodes)
    {
        n = nodes.count();
        centres.resize(static_cast<size_t>(n));
        firstEdge.assign(1, 0);
        for (int32_t v = 0; v < n; ++v) {
            centres[static_cast<size_t>(v)] = {nodes[v].CenterX, nodes[v].CenterY};
            for (const TEdge& e : nodes[v].Edges)
                edgeTarget.push_back(e.Target);
            firstEdge.push_back(static_cast<int32_t>(edgeTarget.size()));
        }
    }
    std::span<const int32_t> links(int32_t v) const
    {
        return {edgeTarget.data() + firstEdge[static_cast<size_t>(v)],
                edgeTarget.data() + firstEdge[static_cast<size_t>(v) + 1]};
    }
    uint64_t bytes() const
    {
        uint64_t b = sizeof(Kept) + centres.capacity() * sizeof(Centre) +
                     (firstEdge.capacity() + edgeTarget.capacity()) * sizeof(int32_t) +
                     rows.capacity() * sizeof(RowPointer);
        for (const RowPointer& row : rows)
            b += row->bytes();
        return b;
    }
};

Renumbering Renumbering::removal(int32_t count, int32_t k)
{
    Renumbering r;
    for (int32_t v = 0; v < count; ++v)
        r.newIndex.push_back(v < k ? v : v == k ? -1 : v - 1);
    return r;
}

Renumbering Renumbering::insertion(int32_t count, int32_t k)
{
    Renumbering r;
    for (int32_t v = 0; v < count; ++v)
        r.newIndex.push_back(v < k ? v : v + 1);
    return r;
}

Renumbering Renumbering::then(const Renumbering& next) const
{
    Renumbering r;
    for (int32_t to : newIndex) {
        const bool kept = to >= 0 && static_cast<size_t>(to) < next.newIndex.size();
        r.newIndex.push_back(kept ? next.newIndex[static_cast<size_t>(to)] : -1);
    }
    return r;
}

IncrementalAnalysis::IncrementalAnalysis(uint64_t memoryBound) : memoryBound_(memoryBound) {}

IncrementalAnalysis::~IncrementalAnalysis() = default;

void IncrementalAnalysis::forget() { kept_.reset(); }

uint64_t IncrementalAnalysis::memoryBytes() const { return kept_ ? kept_->bytes() : 0; }

bool IncrementalAnalysis::keepsSearches() const { return kept_ && kept_->searches; }

namespace {

// The cells of the new table whose texts differ from the old one's; "-" cells never change.
std::vector<IncrementalAnalysis::ChangedCell>
changedCells(int32_t oldN, const std::vector<RowPointer>& oldRows, int32_t n,
             const std::vector<RowPointer>& rows, const std::vector<int32_t>& oldOf,
             const std::string& separator)
{
    std::vector<IncrementalAnalysis::ChangedCell> changed;
    if (n < 2)
        return changed;
    const bool hadTable = oldN >= 2;
    RowTotals oldAll, newAll;
    for (int32_t k = 0; k < oldN && hadTable; ++k) {
        const RowTotals t = totalsOf(*oldRows[static_cast<size_t>(k)], oldN);
        oldAll.sum += t.sum;
        oldAll.reach += t.reach;
    }
    auto compare = [&changed](int32_t row, int32_t column, bool hadCell, const std::string& before,
                              const std::string& now) {
        if (!hadCell)
            changed.push_back({row, column, {}});
        else if (before != now)
            changed.push_back({row, column, before});
    };
    for (int32_t k = 0; k < n; ++k) {
        const KeptRow& row = *rows[static_cast<size_t>(k)];
        const int32_t ok = hadTable ? oldOf[static_cast<size_t>(k)] : -1;
        const KeptRow* before = ok >= 0 ? oldRows[static_cast<size_t>(ok)].get() : nullptr;
        for (int32_t j = 0; j < n; ++j) {
            const int32_t oj = hadTable ? oldOf[static_cast<size_t>(j)] : -1;
            const int32_t now = row.hopsTo(j);
            const bool hadCell = before && oj >= 0;
            const int32_t was = hadCell ? before->hopsTo(oj) : 0;
            if (!hadCell || was != now)
                compare(k, j, hadCell, integerText(was), integerText(now));
        }
        const RowTotals t = totalsOf(row, n);
        newAll.sum += t.sum;
        newAll.reach += t.reach;
        const RowTotals w = before ? totalsOf(*before, oldN) : RowTotals{};
        compare(k, n, before != nullptr, integerText(w.sum), integerText(t.sum));
        compare(k, n + 1, before != nullptr, averageText(w, separator), averageText(t, separator));
    }
    compare(n, n, hadTable, integerText(oldAll.sum), integerText(newAll.sum));
    compare(n, n + 1, hadTable, averageText(oldAll, separator), averageText(newAll, separator));
    return changed;
}

// Hop counts only, from the Results a full analysis left.
std::vector<RowPointer> rowsFromResults(const Nodes& nodes)
{
    const int32_t n = nodes.count();
    std::vector<RowPointer> rows;
    if (n < 2)
        return rows;
    for (int32_t k = 0; k < n; ++k) {
        auto row = std::make_shared<KeptRow>();
        const std::vector<int32_t>& results = nodes[k].Results;
        row->hops.assign(results.begin(), results.begin() + n);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A copy of a row without its searches.
RowPointer hopsOnly(const RowPointer& row)
{
    if (!row->keepsSearches())
        return row;
    auto copy = std::make_shared<KeptRow>();
    copy->hops = row->hops;
    return copy;
}


// The last update's node of every node now (oldOf) and the reverse (newOf), through the
// renumbering when it is one (a size per old node, indices in range, no two on one); by
// index otherwise. Any match is exact, since every kept search is checked against what it
// read. `identity`: every node kept its index; `told`: the match is the one the caller
// gave (a valid renumbering, or none with no node gone), so a Change in its terms holds.
struct Match {
    bool identity = true;
    bool told = true;
};

Match matchNodes(int32_t n, int32_t oldN, const Renumbering* renumbering, std::vector<int32_t>& oldOf,
                 std::vector<int32_t>& newOf)
{
    oldOf.assign(static_cast<size_t>(n), -1);
    newOf.assign(static_cast<size_t>(oldN), -1);
    bool renumbered = false;
    if (renumbering && static_cast<int32_t>(renumbering->newIndex.size()) == oldN) {
        bool valid = true;
        for (int32_t v = 0; v < oldN && valid; ++v) {
            const int32_t to = renumbering->newIndex[static_cast<size_t>(v)];
            if (to < -1 || to >= n || (to >= 0 && oldOf[static_cast<size_t>(to)] >= 0))
                valid = false;
            else if (to >= 0)
                oldOf[static_cast<size_t>(to)] = v;
        }
        if (valid)
            newOf = renumbering->newIndex;
        else
            oldOf.assign(static_cast<size_t>(n), -1);
        renumbered = valid;
    }
    if (!renumbered)
        for (int32_t v = 0; v < std::min(n, oldN); ++v) {
            newOf[static_cast<size_t>(v)] = v;
            oldOf[static_cast<size_t>(v)] = v;
        }
    Match match;
    for (int32_t v = 0; v < oldN; ++v)
        match.identity = match.identity && newOf[static_cast<size_t>(v)] == v;
    match.told = renumbering ? renumbered : n >= oldN;
    return match;
}

}  // namespace

// What changed, in the last update's indices: `moved`, the nodes whose centre changed or
// that were deleted; `hot`, those and every node whose links changed or that links to a
// moved one. A kept search must run again when it expanded a hot node (a centre it
// measured, or links it followed, changed) or searched for a moved one.
struct IncrementalAnalysis::Changed {
    std::vector<char> moved, hot;
};

IncrementalAnalysis::Changed IncrementalAnalysis::changedNodes(const Nodes& nodes, const std::vector<int32_t>& oldOf,
                                                               const std::vector<int32_t>& newOf,
                                                               const Change* change) const
{
    const Kept& old = *kept_;
    const int32_t oldN = old.n;
    Changed c{std::vector<char>(static_cast<size_t>(oldN), 0), std::vector<char>(static_cast<size_t>(oldN), 0)};
    for (int32_t v = 0; v < oldN; ++v) {
        const int32_t to = newOf[static_cast<size_t>(v)];
        if (to < 0 || (!change && (nodes[to].CenterX != old.centres[static_cast<size_t>(v)].x ||
                                   nodes[to].CenterY != old.centres[static_cast<size_t>(v)].y))) {
            c.moved[static_cast<size_t>(v)] = 1;
            c.hot[static_cast<size_t>(v)] = 1;
            continue;
        }
        if (change)
            continue;
        const std::span<const int32_t> before = old.links(v);
        const std::vector<TEdge>& now = nodes[to].Edges;
        bool same = before.size() == now.size();
        for (size_t e = 0; e < before.size() && same; ++e)
            same = newOf[static_cast<size_t>(before[e])] == now[e].Target;
        if (!same)
            c.hot[static_cast<size_t>(v)] = 1;
    }
    if (change) {
        auto mark = [&](const std::vector<int32_t>& named, bool moved) {
            for (int32_t k : named) {
                if (k < 0 || static_cast<size_t>(k) >= oldOf.size())
                    continue;
                const int32_t v = oldOf[static_cast<size_t>(k)];
                if (v < 0)
                    continue;
                c.hot[static_cast<size_t>(v)] = 1;
                if (moved)
                    c.moved[static_cast<size_t>(v)] = 1;
            }
        };
        mark(change->moved, true);
        mark(change->relinked, false);
    }
    for (int32_t u = 0; u < oldN; ++u)
        for (int32_t t : old.links(u))
            if (c.moved[static_cast<size_t>(t)])
                c.hot[static_cast<size_t>(u)] = 1;
    return c;
}

IncrementalAnalysis::Change IncrementalAnalysis::compare(const Nodes& nodes, const Renumbering* renumbering) const
{
    Change change;
    if (!kept_)
        return change;
    std::vector<int32_t> oldOf, newOf;
    matchNodes(nodes.count(), kept_->n, renumbering, oldOf, newOf);
    const Changed c = changedNodes(nodes, oldOf, newOf, nullptr);
    for (int32_t v = 0; v < kept_->n; ++v) {
        const int32_t to = newOf[static_cast<size_t>(v)];
        if (to < 0)
            continue;
        if (c.moved[static_cast<size_t>(v)])
            change.moved.push_back(to);
        else if (c.hot[static_cast<size_t>(v)]) {
            // Hot only for a moved neighbour: its own links are as they were.
            const std::span<const int32_t> before = kept_->links(v);
            const std::vector<TEdge>& now = nodes[to].Edges;
            bool same = before.size() == now.size();
            for (size_t e = 0; e < before.size() && same; ++e)
                same = newOf[static_cast<size_t>(before[e])] == now[e].Target;
            if (!same)
                change.relinked.push_back(to);
        }
    }
    // New nodes' links are their own; a node linked to one is named for its own links above.
    return change;
}

IncrementalAnalysis::Outcome
IncrementalAnalysis::update(Nodes& nodes, PathSearch& search, ResultTable& table,
                            const std::string& decimalSeparator, const Renumbering* renumbering,
                            const AnalysisHooks& hooks, const AnalysisOptions& options, const Change* change)
{
    Outcome out;
    if (raised(options.cancel))
        return out;
    const int32_t n = nodes.count();
    const Kept* const old = kept_.get();
    const int32_t oldN = old ? old->n : 0;
    std::vector<int32_t> oldOf, newOf;
    const Match match = matchNodes(n, oldN, renumbering, oldOf, newOf);
    const bool identity = match.identity;
    // A Change in other terms than the match names the wrong nodes: the network is compared.
    if (!match.told)
        change = nullptr;

    if (n < 2 || hooks.afterSearch) {
        if (!runAnalysis(nodes, search, table, decimalSeparator, hooks, options))
            return out;
        auto kept = std::make_unique<Kept>();
        kept->copyNetwork(nodes);
        kept->rows = rowsFromResults(nodes);
        if (old)
            out.changed = changedCells(oldN, old->rows, n, kept->rows, oldOf, decimalSeparator);
        if (n >= 2) {
            const SearchNetwork network(nodes);
            const SearchPlan plan(network);
            for (int32_t k = 0; k < n; ++k)
                for (int32_t j = 0; j < n; ++j)
                    out.searches += j != k && (!plan.symmetric() || plan.component(k) == plan.component(j));
        }
        out.searchesRun = out.searches;
        out.full = true;
        out.finished = true;
        kept_ = std::move(kept);
        return out;
    }

    const SearchNetwork network(nodes);
    const SearchPlan plan(network);
    auto reachable = [&plan](int32_t k, int32_t j) {
        return !plan.symmetric() || plan.component(k) == plan.component(j);
    };

    NodeBits moved(oldN), hot(oldN);
    const bool oldSearches = old && old->searches;
    if (oldSearches) {
        const Changed c = changedNodes(nodes, oldOf, newOf, change);
        for (int32_t v = 0; v < oldN; ++v) {
            if (c.moved[static_cast<size_t>(v)])
                moved.set(v);
            if (c.hot[static_cast<size_t>(v)])
                hot.set(v);
        }
    }

    // Keeping the searches again is not tried at a size where it overflowed before.
    const bool keep = n <= keepableNodes && !(old && old->overflowed && n >= oldN);
    std::vector<RowPointer> rows(static_cast<size_t>(n));
    std::atomic<int64_t> searches{0}, searchesRun{0};
    std::atomic<uint64_t> keptBytes{0};
    std::atomic<bool> overflow{false};
    std::deque<SearchCore> cores;
    for (int w = workerCount(options, n); w > 0; --w)
        cores.emplace_back(network);

    const bool finished = searchRows(n, cores, options, [&](SearchCore& core, int32_t k) {
        const int32_t ok = oldOf[static_cast<size_t>(k)];
        const KeptRow* const before =
            oldSearches && ok >= 0 ? old->rows[static_cast<size_t>(ok)].get() : nullptr;
        const bool rowHit = before && before->anyExpanded.intersects(hot);
        // A row nothing reached, whose every pair that needs a search has one, stays as it is.
        bool unchanged = before && identity && !rowHit && keep;
        int64_t needed = 0;
        for (int32_t j = 0; j < n; ++j) {
            if (j == k || !reachable(k, j))
                continue;
            ++needed;
            if (unchanged && (!before->searched(j) || moved.test(j)))
                unchanged = false;
        }
        searches += needed;
        if (unchanged) {
            rows[static_cast<size_t>(k)] = old->rows[static_cast<size_t>(ok)];
            keptBytes += before->bytes();
            return true;
        }

        auto row = std::make_shared<KeptRow>();
        row->hops.assign(static_cast<size_t>(n), 0);
        const bool keepRow = keep && !overflow.load(std::memory_order_relaxed);
        if (keepRow)
            row->offsets.assign(static_cast<size_t>(n) + 1, 0);
        std::vector<int32_t> expanded, route;
        int64_t ran = 0;
        // Records carried over as they are: same indices, same size of a set of bits (a
        // row carried over before may be shorter than the last network).
        const bool sameIndices =
            before && identity && KeptRow::setWords(n) == KeptRow::setWords(before->size());
        if (keepRow)
            row->anyExpanded = NodeBits(n);
        for (int32_t j = 0; j < n; ++j) {
            if (keepRow)
                row->offsets[static_cast<size_t>(j)] = static_cast<uint32_t>(row->expanded.size());
            if (j == k || !reachable(k, j))
                continue;
            const int32_t oj = oldOf[static_cast<size_t>(j)];
            const bool carried = before && oj >= 0 && before->searched(oj) && !moved.test(oj) &&
                                 !(rowHit && before->anyExpandedBy(oj, [&hot](int32_t v) { return hot.test(v); }));
            if (carried) {
                row->hops[static_cast<size_t>(j)] = before->hopsTo(oj);
                if (keepRow && sameIndices) {
                    const std::span<const uint16_t> r = before->record(oj);
                    row->expanded.insert(row->expanded.end(), r.begin(), r.end());
                    before->anyExpandedBy(oj, [&row](int32_t v) {
                        row->anyExpanded.set(v);
                        return false;
                    });
                } else if (keepRow) {
                    expanded.clear();
                    before->anyExpandedBy(oj, [&](int32_t v) {
                        expanded.push_back(newOf[static_cast<size_t>(v)]);
                        return false;
                    });
                    row->append(expanded, expanded.size());
                }
                continue;
            }
            // One search takes well under a millisecond even on thousands of nodes.
            if (raised(options.cancel))
                return false;
            expanded.clear();
            route.clear();
            core.FindPath(k, j, k, SearchCore::Leaves::routeOnly, &expanded);
            row->hops[static_cast<size_t>(j)] = core.appendRoute(route);
            ++ran;
            if (keepRow)
                row->append(expanded, expanded.size());
        }
        if (keepRow) {
            row->offsets[static_cast<size_t>(n)] = static_cast<uint32_t>(row->expanded.size());
            row->expanded.shrink_to_fit();
            if ((keptBytes += row->bytes()) > memoryBound_)
                overflow = true;
        }
        searchesRun += ran;
        rows[static_cast<size_t>(k)] = std::move(row);
        return true;
    });
    if (!finished)
        return out;
    if (overflow)
        for (RowPointer& row : rows)
            row = hopsOnly(row);

    // The Predecessor a node is left with is the one the latest search that scored it set
    // (in the order of a search at a time, the plan's searches only); nodes no search
    // scores keep theirs. The searches are gone through from the last one back, each
    // component's until all its nodes that a link points at have theirs; a kept search
    // that scored none of the nodes still open is passed over unrun.
    std::vector<int32_t> predecessor(static_cast<size_t>(n), -1);
    std::vector<char> open(static_cast<size_t>(n), 0);
    const int32_t parts = plan.symmetric() ? plan.components() : 1;
    std::vector<int32_t> openIn(static_cast<size_t>(parts), 0);
    auto partOf = [&plan](int32_t v) { return plan.symmetric() ? plan.component(v) : 0; };
    for (int32_t v = 0; v < n; ++v)
        for (int32_t e = network.firstEdge(v); e < network.firstEdge(v + 1); ++e) {
            const int32_t t = network.edgeTarget(e);
            if (!open[static_cast<size_t>(t)]) {
                open[static_cast<size_t>(t)] = 1;
                ++openIn[static_cast<size_t>(partOf(t))];
            }
        }
    // Whether the search of row k's pair j scored a node still open.
    auto scoresOpen = [&](const KeptRow& row, int32_t k, int32_t j) {
        return row.anyExpandedBy(j, [&](int32_t x) {
            for (int32_t e = network.firstEdge(x); e < network.firstEdge(x + 1); ++e) {
                const int32_t t = network.edgeTarget(e);
                if (t != k && open[static_cast<size_t>(t)])
                    return true;
            }
            return false;
        });
    };
    SearchCore& core = cores.front();
    std::vector<int32_t> expanded;
    for (int32_t k = n - 1; k >= 0; --k) {
        int32_t& stillOpen = openIn[static_cast<size_t>(partOf(k))];
        const KeptRow& row = *rows[static_cast<size_t>(k)];
        for (int32_t j = n - 1; j >= 0 && stillOpen > 0; --j) {
            if (j == k || !plan.mustSearch(k, j))
                continue;
            if (row.searched(j) && !scoresOpen(row, k, j))
                continue;
            if (raised(options.cancel))
                return out;
            expanded.clear();
            core.FindPath(k, j, k, SearchCore::Leaves::routeOnly, &expanded);
            ++out.predecessorSearches;
            for (int32_t x : expanded)
                for (int32_t e = network.firstEdge(x); e < network.firstEdge(x + 1); ++e) {
                    const int32_t t = network.edgeTarget(e);
                    if (t == k || !open[static_cast<size_t>(t)])
                        continue;
                    open[static_cast<size_t>(t)] = 0;
                    predecessor[static_cast<size_t>(t)] = core.state(t).predecessor;
                    --openIn[static_cast<size_t>(partOf(t))];
                }
        }
    }

    // From here on nothing can be cancelled: the results are written as runAnalysis writes
    // them, in the same order.
    if (old)
        out.changed = changedCells(oldN, old->rows, n, rows, oldOf, decimalSeparator);
    for (int32_t v = 0; v < n; ++v)
        if (predecessor[static_cast<size_t>(v)] >= 0)
            nodes[v].Predecessor = &nodes[predecessor[static_cast<size_t>(v)]];

    table.clear();
    TableRows texts(n, decimalSeparator);
    table.Columns = texts.columns();
    search.PathFound = false;
    search.StartNode = &nodes[n - 1];
    search.TargetNode = &nodes[n - 2];
    search.FindPath();
    NodeRecord* const lastStart = search.StartNode;
    NodeRecord* const lastTarget = search.TargetNode;
    const bool lastFound = search.PathFound;
    std::vector<int32_t> hops(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        NodeRecord& start = nodes[k];
        const KeptRow& found = *rows[static_cast<size_t>(k)];
        for (int32_t j = 0; j < n; ++j)
            hops[static_cast<size_t>(j)] = j == k ? 0 : found.hopsTo(j);
        table.Rows.push_back(texts.row(k, hops));
        start.Results.assign(static_cast<size_t>(n) + 1, 0);
        for (int32_t j = 0; j < n; ++j) {
            if (j == k)
                continue;
            search.StartNode = &start;
            search.TargetNode = &nodes[j];
            search.PathFound = hops[static_cast<size_t>(j)] > 0;
            start.Results[static_cast<size_t>(j)] = hops[static_cast<size_t>(j)];
            start.Results[static_cast<size_t>(n)] += hops[static_cast<size_t>(j)];
        }
        if (hooks.afterRow)
            hooks.afterRow(start);
    }
    search.StartNode = lastStart;
    search.TargetNode = lastTarget;
    search.PathFound = lastFound;
    table.Rows.push_back(texts.totals());

    auto kept = std::make_unique<Kept>();
    kept->copyNetwork(nodes);
    kept->rows = std::move(rows);
    kept->searches = keep && !overflow;
    kept->overflowed = overflow;
    out.searches = searches;
    out.searchesRun = searchesRun;
    out.full = out.searchesRun == out.searches;
    out.finished = true;
    kept_ = std::move(kept);
    return out;
}

}  // namespace graph
