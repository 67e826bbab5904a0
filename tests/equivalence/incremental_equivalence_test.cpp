// IncrementalAnalysis against the full analysis: after every step of long seeded sequences
// of edits of every kind (moves, resizes, links made and taken out, nodes added and
// deleted with renumbering, undo and redo of each, whole new networks, several edits
// between two analyses), the same table,
// Results, figures and end state of nodes and search, and the cells it marks changed are
// exactly those whose texts differ from the table before.

#include "networkcases.h"
#include "searchstate.h"
#include "tabledifference.h"

#include "graph/analysis.h"
#include "graph/figures.h"
#include "graph/incrementalanalysis.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace equivalence {
namespace {

using Cells = std::vector<graph::IncrementalAnalysis::ChangedCell>;

// The same network twice: one copy analysed in full, one incrementally.
struct Copies {
    std::array<graph::Nodes, 2> nodes;
    // A node was destroyed: the searches' references go, as the network editor drops them.
    bool destroyed = false;
    graph::Nodes& full() { return nodes[0]; }
    graph::Nodes& live() { return nodes[1]; }
    int32_t count() const { return nodes[0].count(); }
};

// An edit on both copies, and where it leaves the nodes: nullopt when every node keeps its
// index (nodes appended or the last one gone included).
struct Edit {
    std::string name;
    std::function<std::optional<graph::Renumbering>(Copies&)> apply;
};

// Every node keeps its index, those beyond `after` gone.
graph::Renumbering byIndex(int32_t before, int32_t after)
{
    graph::Renumbering r;
    for (int32_t v = 0; v < before; ++v)
        r.newIndex.push_back(v < after ? v : -1);
    return r;
}

// An edit with its inverse, for undo and redo.
struct Step {
    Edit redo;
    Edit undo;
};

Edit moveBy(int32_t v, int32_t dx, int32_t dy)
{
    return {"move " + std::to_string(v), [=](Copies& c) -> std::optional<graph::Renumbering> {
                for (graph::Nodes& nodes : c.nodes) {
                    nodes[v].Left += dx;
                    nodes[v].Top += dy;
                    graph::UpdateCenter(nodes[v]);
                }
                return std::nullopt;
            }};
}

Edit resizeTo(int32_t v, int32_t size)
{
    return {"resize " + std::to_string(v), [=](Copies& c) -> std::optional<graph::Renumbering> {
                for (graph::Nodes& nodes : c.nodes) {
                    nodes[v].Size = size;
                    graph::UpdateCenter(nodes[v]);
                }
                return std::nullopt;
            }};
}

// Links of a pair that have both their entries (one-way entries made by hand have one).
int32_t pairLinks(const graph::Nodes& nodes, int32_t a, int32_t b)
{
    return std::min(nodes.linkCount(a, b), nodes.linkCount(b, a));
}

Edit unlinkLast(int32_t a, int32_t b)
{
    return {"unlink " + std::to_string(a) + "-" + std::to_string(b),
            [=](Copies& c) -> std::optional<graph::Renumbering> {
                for (graph::Nodes& nodes : c.nodes)
                    nodes.unlink(a, b, pairLinks(nodes, a, b) - 1);
                return std::nullopt;
            }};
}

Edit link(int32_t a, int32_t b)
{
    return {"link " + std::to_string(a) + "-" + std::to_string(b),
            [=](Copies& c) -> std::optional<graph::Renumbering> {
                for (graph::Nodes& nodes : c.nodes)
                    nodes.Connect(a, b);
                return std::nullopt;
            }};
}

// Taking out a link and putting it back where it was.
Step unlinkStep(int32_t a, int32_t b, int32_t occurrence)
{
    auto removed = std::make_shared<std::array<graph::Nodes::RemovedLink, 2>>();
    const std::string pair = std::to_string(a) + "-" + std::to_string(b);
    return {{"unlink " + pair, [=](Copies& c) -> std::optional<graph::Renumbering> {
                 for (int i = 0; i < 2; ++i)
                     (*removed)[static_cast<size_t>(i)] = c.nodes[static_cast<size_t>(i)].unlink(a, b, occurrence);
                 return std::nullopt;
             }},
            {"relink " + pair, [=](Copies& c) -> std::optional<graph::Renumbering> {
                 for (int i = 0; i < 2; ++i)
                     c.nodes[static_cast<size_t>(i)].relink((*removed)[static_cast<size_t>(i)]);
                 return std::nullopt;
             }}};
}

Step deleteStep(int32_t k)
{
    auto removed = std::make_shared<std::array<graph::Nodes::RemovedNode, 2>>();
    return {{"delete " + std::to_string(k), [=](Copies& c) -> std::optional<graph::Renumbering> {
                 const int32_t n = c.count();
                 for (int i = 0; i < 2; ++i)
                     (*removed)[static_cast<size_t>(i)] = c.nodes[static_cast<size_t>(i)].remove(k);
                 c.destroyed = true;
                 return graph::Renumbering::removal(n, k);
             }},
            {"undelete " + std::to_string(k), [=](Copies& c) -> std::optional<graph::Renumbering> {
                 const int32_t n = c.count();
                 for (int i = 0; i < 2; ++i)
                     c.nodes[static_cast<size_t>(i)].insert(std::move((*removed)[static_cast<size_t>(i)]));
                 return graph::Renumbering::insertion(n, k);
             }}};
}

Step addStep(int32_t left, int32_t top)
{
    return {{"add", [=](Copies& c) -> std::optional<graph::Renumbering> {
                 for (graph::Nodes& nodes : c.nodes)
                     nodes.add(left, top);
                 return std::nullopt;
             }},
            {"unadd", [](Copies& c) -> std::optional<graph::Renumbering> {
                 const int32_t n = c.count();
                 for (graph::Nodes& nodes : c.nodes)
                     nodes.remove(n - 1);
                 c.destroyed = true;
                 return graph::Renumbering::removal(n, n - 1);
             }}};
}

// A new network in place of the old, as opening a file gives.
Edit replaceNetwork(const NetworkCase& family, int index)
{
    return {"new network", [=](Copies& c) -> std::optional<graph::Renumbering> {
                for (graph::Nodes& nodes : c.nodes) {
                    nodes.clear();
                    buildNetwork(nodes, family, index);
                }
                c.destroyed = true;
                return std::nullopt;
            }};
}

// A random edit that applies to the network as it is, with its inverse.
std::optional<Step> randomStep(std::mt19937& rng, Copies& c, const NetworkCase& family)
{
    const int32_t n = c.count();
    auto pick = [&rng](int32_t below) { return std::uniform_int_distribution<int32_t>(0, below - 1)(rng); };
    const int kind = pick(100);
    if (n == 0 || kind < 8) {
        const int32_t left = pick(480), top = pick(380);
        return addStep(left, top);
    }
    const int32_t v = pick(n);
    if (kind < 38) {
        // Mostly small moves, as a drag makes; some across the panel.
        const int32_t span = kind < 30 ? 12 : 300;
        const int32_t dx = pick(2 * span + 1) - span, dy = pick(2 * span + 1) - span;
        return Step{moveBy(v, dx, dy), moveBy(v, -dx, -dy)};
    }
    if (kind < 48) {
        const int32_t size = graph::MinSize + pick(graph::MaxSize - graph::MinSize + 1);
        return Step{resizeTo(v, size), resizeTo(v, c.full()[v].Size)};
    }
    if (kind < 68 && n >= 2) {
        int32_t w = pick(n - 1);
        w += w >= v;
        return Step{link(v, w), unlinkLast(v, w)};
    }
    if (kind < 82 && !c.full().links().empty()) {
        const auto& links = c.full().links();
        const graph::Nodes::Link l = links[static_cast<size_t>(pick(static_cast<int32_t>(links.size())))];
        return unlinkStep(l.a, l.b, pick(pairLinks(c.full(), l.a, l.b)));
    }
    if (kind < 97)
        return deleteStep(v);
    (void)family;
    return std::nullopt;
}

// What the changed cells must be: the texts of the new full table against those of the
// old one, matched through the renumbering (or by index), "-" cells left out.
Cells expectedChanges(const graph::ResultTable& before, const graph::ResultTable& after,
                      int32_t oldN, int32_t n, const std::optional<graph::Renumbering>& renumbering)
{
    Cells cells;
    if (n < 2)
        return cells;
    std::vector<int32_t> oldOf(static_cast<size_t>(n), -1);
    for (int32_t v = 0; v < oldN; ++v) {
        const int32_t to = renumbering ? renumbering->newIndex[static_cast<size_t>(v)] : v < n ? v : -1;
        if (to >= 0)
            oldOf[static_cast<size_t>(to)] = v;
    }
    const bool hadTable = oldN >= 2;
    auto oldText = [&](int32_t row, int32_t column) -> const std::string* {
        if (!hadTable || row < 0 || column < 0)
            return nullptr;
        return &before.Rows[static_cast<size_t>(row)].SubItems[static_cast<size_t>(column)];
    };
    for (int32_t k = 0; k <= n; ++k)
        for (int32_t j = 0; j < n + 2; ++j) {
            const bool totals = k == n;
            if (totals && j < n)
                continue;
            const int32_t oldRow = totals ? oldN : oldOf[static_cast<size_t>(k)];
            const int32_t oldColumn = j < n ? oldOf[static_cast<size_t>(j)] : j - n + oldN;
            const std::string& now = after.Rows[static_cast<size_t>(k)].SubItems[static_cast<size_t>(j)];
            const std::string* was = oldText(oldRow, oldColumn);
            if (!was)
                cells.push_back({k, j, {}});
            else if (*was != now)
                cells.push_back({k, j, *was});
        }
    return cells;
}

std::string cellText(const Cells& cells)
{
    std::ostringstream s;
    for (size_t i = 0; i < cells.size() && i < 8; ++i)
        s << " (" << cells[i].row << "," << cells[i].column << " was '" << cells[i].before << "')";
    return s.str();
}

std::string figuresDifference(const graph::Figures& full, const graph::Figures& live)
{
    if (full == live)
        return "";
    std::ostringstream s;
    s << "figures differ: reached " << full.reachedPairs << " vs " << live.reachedPairs
      << ", average found " << full.averageHopsFound << " vs " << live.averageHopsFound
      << ", detours " << full.detourPairs << " vs " << live.detourPairs;
    return s.str();
}

struct Analyses {
    graph::PathSearch fullSearch;
    graph::PathSearch liveSearch;
    graph::ResultTable fullTable, liveTable;
    graph::IncrementalAnalysis incremental;
    int64_t searchesRun = 0, searches = 0;
    bool analysed = false;

    explicit Analyses(Copies& c, uint64_t bound = graph::IncrementalAnalysis::DefaultMemoryBound)
        : fullSearch(c.full()), liveSearch(c.live()), incremental(bound)
    {
    }

    // Both analyses after an edit; the first difference, or "".
    std::string analyse(Copies& c, const std::optional<graph::Renumbering>& renumbering,
                        bool passRenumbering, int workers)
    {
        const graph::ResultTable before = fullTable;
        const int32_t oldN = before.Rows.empty() ? 0 : static_cast<int32_t>(before.Rows.size()) - 1;
        if (c.destroyed) {
            fullSearch.clear();
            liveSearch.clear();
            c.destroyed = false;
        }
        graph::AnalysisOptions options;
        options.workers = workers;
        graph::runAnalysis(c.full(), fullSearch, fullTable, ",", {}, options);
        const graph::IncrementalAnalysis::Outcome out = incremental.update(
            c.live(), liveSearch, liveTable, ",",
            renumbering && passRenumbering ? &*renumbering : nullptr, {}, options);
        if (!out.finished)
            return "update not finished";
        const bool first = !analysed;
        analysed = true;
        searchesRun += out.searchesRun;
        searches += out.searches;
        std::string diff = firstTableDifference(fullTable, liveTable);
        if (diff.empty())
            diff = firstDifference(capture(c.full(), fullSearch), capture(c.live(), liveSearch));
        if (diff.empty())
            diff = figuresDifference(graph::computeFigures(c.full()), graph::computeFigures(c.live()));
        if (diff.empty() && !first) {
            const Cells expected = expectedChanges(before, fullTable, oldN, c.count(),
                                                   passRenumbering ? renumbering : std::nullopt);
            if (expected != out.changed)
                diff = "changed cells: expected" + cellText(expected) + " (" +
                       std::to_string(expected.size()) + "), got" + cellText(out.changed) + " (" +
                       std::to_string(out.changed.size()) + ")";
        }
        return diff;
    }
};

struct Sequence {
    std::string name;
    NetworkCase family;
    int steps = 0;
    uint32_t seed = 0;
    // Drawn networks: an edit reaches few searches. Links that ignore the drawing send
    // searches everywhere, and small networks have few to carry over.
    bool mostCarried = true;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class IncrementalEquivalence : public ::testing::TestWithParam<Sequence> {};

TEST_P(IncrementalEquivalence, everyStepEqualsTheFullAnalysis)
{
    const Sequence& sequence = GetParam();
    std::mt19937 rng(sequence.seed);
    Copies c;
    for (graph::Nodes& nodes : c.nodes)
        buildNetwork(nodes, sequence.family, 0);
    Analyses run(c);
    ASSERT_EQ(run.analyse(c, std::nullopt, true, 1), "") << "first analysis";
    std::vector<Step> done, undone;
    int networks = 1;
    // Where the nodes of the last analysis went, and the edits since.
    std::optional<graph::Renumbering> pending;
    std::string edits;
    for (int step = 0; step < sequence.steps; ++step) {
        const int choice = std::uniform_int_distribution<int>(0, 99)(rng);
        std::string what;
        std::optional<graph::Renumbering> renumbering;
        const int32_t count = c.count();
        if (choice < 12 && !done.empty()) {
            Step s = std::move(done.back());
            done.pop_back();
            what = "undo " + s.undo.name;
            renumbering = s.undo.apply(c);
            undone.push_back(std::move(s));
        } else if (choice < 20 && !undone.empty()) {
            Step s = std::move(undone.back());
            undone.pop_back();
            what = "redo " + s.redo.name;
            renumbering = s.redo.apply(c);
            done.push_back(std::move(s));
        } else if (choice < 22) {
            const Edit e = replaceNetwork(sequence.family, networks++);
            what = e.name;
            renumbering = e.apply(c);
            done.clear();
            undone.clear();
        } else if (std::optional<Step> s = randomStep(rng, c, sequence.family)) {
            what = s->redo.name;
            renumbering = s->redo.apply(c);
            done.push_back(std::move(*s));
            undone.clear();
        } else {
            what = "nothing";
        }
        const graph::Renumbering r = renumbering ? *renumbering : byIndex(count, c.count());
        pending = pending ? pending->then(r) : r;
        edits += (edits.empty() ? "" : ", ") + what;
        // Now and then an analysis is overtaken by the next edit: the renumberings between
        // the two analyses are composed.
        if (std::uniform_int_distribution<int>(0, 9)(rng) < 2 && step + 1 < sequence.steps)
            continue;
        // Now and then the caller does not say where the nodes went: still exact.
        const bool passRenumbering = std::uniform_int_distribution<int>(0, 9)(rng) > 0;
        const int workers = 1 + std::uniform_int_distribution<int>(0, 2)(rng);
        ASSERT_EQ(run.analyse(c, pending, passRenumbering, workers), "")
            << "step " << step << " (" << edits << "; " << c.count() << " nodes, " << workers
            << " threads" << (passRenumbering ? "" : ", no renumbering") << ")";
        pending.reset();
        edits.clear();
    }
    // The point of it all: most searches are carried over.
    if (sequence.mostCarried) {
        EXPECT_LT(run.searchesRun * 2, run.searches) << sequence.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, IncrementalEquivalence,
    ::testing::Values(
        Sequence{"scatteredCentres", {"", shapeOf(2, false, 0.1, 0.1, false), 1, 0, 30, 30}, 200, 7930u},
        Sequence{"latticeManyEqualF", {"", shapeOf(3, true, 0.2, 0.1, false), 1, 0, 30, 30}, 200, 15849u},
        Sequence{"drawnLikeAUser", {"", drawnLikeAUser(false), 1, 0, 40, 40}, 250, 23768u},
        Sequence{"latticeDrawnLikeAUser", {"", drawnLikeAUser(true), 1, 0, 40, 40}, 250, 31687u},
        Sequence{"randomSizes", {"", shapeOf(3, false, 0.1, 0.05, true), 1, 0, 25, 25}, 250, 39606u},
        Sequence{"manySmallParts", {"", shapeOf(1, false, 0.1, 0.3, false), 1, 0, 30, 30}, 250, 47525u},
        Sequence{"linksIgnoringTheDrawing", {"", linkedAtRandom(false), 1, 0, 30, 30}, 150, 55444u, false},
        Sequence{"oneWayLinksAddedByHand", {"", shapeOf(2, true, 0.0, 0.1, false), 1, 6, 25, 25}, 200, 63363u, false},
        Sequence{"fromTwoNodes", {"", shapeOf(1, true, 0.5, 0.2, false), 1, 0, 2, 3}, 200, 71282u, false},
        Sequence{"largerDrawing", {"", drawnLikeAUser(false), 1, 0, 120, 120}, 40, 79201u}),
    [](const auto& info) { return info.param.name; });

// Above the memory bound nothing is kept: every update is a full analysis, still exact.
TEST(IncrementalEquivalenceOnce, aboveTheMemoryBoundEveryUpdateIsFull)
{
    const NetworkCase family{"", drawnLikeAUser(false), 1, 0, 30, 30};
    Copies c;
    for (graph::Nodes& nodes : c.nodes)
        buildNetwork(nodes, family, 0);
    Analyses run(c, 4096);
    ASSERT_EQ(run.analyse(c, std::nullopt, true, 2), "");
    EXPECT_FALSE(run.incremental.keepsSearches());
    EXPECT_LT(run.incremental.memoryBytes(), 16384u);
    std::mt19937 rng(3);
    for (int step = 0; step < 20; ++step) {
        std::optional<Step> s = randomStep(rng, c, family);
        const std::optional<graph::Renumbering> renumbering = s ? s->redo.apply(c) : std::nullopt;
        const int64_t before = run.searchesRun, all = run.searches;
        ASSERT_EQ(run.analyse(c, renumbering, true, 2), "") << "step " << step;
        EXPECT_EQ(run.searchesRun - before, run.searches - all) << "step " << step;
    }
}

}  // namespace
}  // namespace equivalence
