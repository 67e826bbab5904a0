// The count of a DOT text's nodes and links before libcgraph reads it: the same figures as
// libcgraph makes, and a refusal at once where a small text makes more links than fit.

#include "document/dotcount.h"
#include "document/dotreader.h"
#include "document/networkfile.h"
#include "graphmltext.h"

#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

// Exported by libcgraph, though not in its header: drops what its lexer buffered of a text
// it refused.
extern "C" void aglexbad(void);

namespace {

using graphmltext::read;

using namespace std::string_view_literals;

struct CountCase {
    const char* name;
    std::string_view dot;
    uint64_t nodes;
    uint64_t links;
};

const CountCase countCases[] = {
    {"a chain", "graph { a -- b -- c }", 3, 2},
    {"subgraphs multiply", "graph { {a b c} -- {d e} }", 5, 6},
    {"a subgraph between nodes", "digraph { a -> {b c} -> d }", 4, 4},
    {"nested subgraphs count their nodes once", "graph { {a {b a} subgraph s {c b}} -- x }", 4, 3},
    {"edges inside a subgraph operand", "graph { {a -- b} -- c }", 3, 3},
    {"ports and compass points", "graph { a:p:n -- b:s; a:q -- c }", 3, 2},
    {"attributes are not nodes", "graph { graph [label=\"x -- y\"]; node [shape=box] edge [w=2] a -- b [label=c] }", 2,
     1},
    {"an attribute of the graph", "graph { rankdir = LR; a -- b }", 2, 1},
    {"comments are not read", "graph { /* x -- y */ a -- b // c -- d\n# e -- f\n}", 2, 1},
    {"quoted and bare are the same name", "graph { \"a\" -- a; \"b\" + \"c\" -- bc }", 2, 2},
    {"HTML names and numerals", "graph { <x> -- -1.5 -- .5 -- 7 }", 4, 3},
    {"loops and repeats count", "graph { a -- a; a -- b; b -- a; {a b} -- {a b} }", 2, 7},
    {"a statement ends at a semicolon or the next one's start", "graph { a -- b; c d -- e }", 5, 2},
    {"keywords in capitals", "GRAPH { SUBGRAPH s { a b } -- c; NODE [x=1] }", 3, 2},
    {"a named subgraph again adds to the first", "graph { subgraph s { a b } subgraph s { c } -- d }", 4, 3},
    {"a node list links each of its nodes", "graph { a, b, c -- x, y }", 5, 6},
    {"node lists in a chain", "graph { a, b -- c -- d, e:p, f }", 6, 5},
    {"a list names a node twice", "graph { a, a -- b }", 2, 2},
    {"a list beside subgraphs", "digraph { a, b -> {c d} -> e, f; g, h }", 8, 8},
    {"a subgraph counts by its members when the statement ends", "graph { subgraph s {} -- subgraph s { a b c } }", 3,
     9},
    {"a subgraph that grows later in the statement from one in it",
     "graph { x -- subgraph s { y } -- subgraph s { subgraph t { z w } } }", 4, 12},
    {"a subgraph of the same name in another is another one", "graph { subgraph s { a } -- { subgraph s { b c } } }",
     3, 2},
    {"an escaped quote is not an HTML name's", "graph { \"a\\\"b\" -- <a\\\"b> }", 2, 1},
    {"an HTML name is the quoted one", "graph { <a> -- \"a\" }", 1, 1},
    {"two backslashes stay two", "graph { \"a\\\\\" -- <a\\\\>; \"a\\\\\\\\\" -- a }", 3, 2},
    {"a line continued in a quoted name", "graph { \"a\\\nb\" -- ab }", 1, 1},
    {"every graph counts", "graph { a -- b } graph { c -- d -- e }", 5, 3},
    {"a text cut short counts its open statements", "graph { a -- b -- {c", 3, 2},
    {"nothing past a NUL", "graph { a -- b }\0graph { c -- d }"sv, 2, 1},
    {"no graph", "", 0, 0},
};

// What libcgraph itself builds of a text, over every graph in it: nodes, edges, records of
// nodes in the graph and each of its subgraphs, and of edges in the subgraphs. Nothing where
// it refuses the text.
struct Built {
    uint64_t nodes = 0;
    uint64_t links = 0;
    uint64_t memberships = 0;
    uint64_t subgraphLinks = 0;
};

void addRecords(Agraph_t* graph, Built& figures, bool root)
{
    figures.memberships += static_cast<uint64_t>(agnnodes(graph));
    if (!root)
        figures.subgraphLinks += static_cast<uint64_t>(agnedges(graph));
    for (Agraph_t* sub = agfstsubg(graph); sub; sub = agnxtsubg(sub))
        addRecords(sub, figures, false);
}

std::optional<Built> built(const QByteArray& dot)
{
    QByteArray text = dot;
    FILE* in = fmemopen(text.data(), static_cast<size_t>(text.size()) + 1, "r");
    const agerrlevel_t level = agseterr(AGMAX);
    aglexbad();
    agreadline(1);
    Built figures;
    while (Agraph_t* graph = agread(in, nullptr)) {
        figures.nodes += static_cast<uint64_t>(agnnodes(graph));
        figures.links += static_cast<uint64_t>(agnedges(graph));
        addRecords(graph, figures, true);
        agclose(graph);
    }
    const bool refused = agerrors() > 0;
    agreseterrors();
    agseterr(level);
    std::fclose(in);
    if (refused)
        return std::nullopt;
    return figures;
}

TEST(DotCount, CountsAsTheLibraryMakesThem)
{
    for (const CountCase& c : countCases) {
        SCOPED_TRACE(c.name);
        const QByteArray dot(c.dot.data(), static_cast<qsizetype>(c.dot.size()));
        const document::DotCount count = document::countDot(dot);
        EXPECT_EQ(count.nodes, c.nodes);
        EXPECT_EQ(count.links, c.links);
        const std::optional<Built> library = built(dot);
        if (library) {
            EXPECT_EQ(library->nodes, c.nodes);
            EXPECT_EQ(library->links, c.links);
            EXPECT_EQ(library->memberships, count.memberships);
            EXPECT_EQ(library->subgraphLinks, count.subgraphLinks);
        }
        if (c.nodes == 0 || !library || count.secondGraph)
            continue;
        // And as the program reads them.
        const document::ReadResult result = read(dot);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.drawing.nodes.size(), c.nodes);
        EXPECT_EQ(result.drawing.links.size() + result.drawing.selfLoops, c.links);
    }
}

// A random DOT text of statements, subgraphs nested a few deep, ports, attribute lists and
// comments, names quoted or bare from a small pool, so that nodes recur.
class RandomDot {
public:
    explicit RandomDot(unsigned seed) : random_(seed) {}

    QByteArray text()
    {
        std::string dot = pick(2) ? "graph G {\n" : "digraph {\n";
        op_ = dot[0] == 'g' ? " -- " : " -> ";
        const int statements = 1 + pick(12);
        for (int i = 0; i < statements; ++i)
            statement(dot, 0);
        dot += "}\n";
        return QByteArray::fromStdString(dot);
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void node(std::string& dot)
    {
        const std::string name = "n" + std::to_string(pick(9));
        dot += pick(4) == 0 ? "\"" + name + "\"" : name;
        if (pick(6) == 0)
            dot += ":p";
    }

    void operand(std::string& dot, int depth)
    {
        if (depth < 3 && pick(3) == 0) {
            // Each name once: a subgraph named again is counted as an upper bound.
            dot += pick(2) ? "subgraph s" + std::to_string(++subgraphs_) + " { " : "{ ";
            const int inside = pick(4);
            for (int i = 0; i < inside; ++i)
                statement(dot, depth + 1);
            dot += "} ";
        } else {
            node(dot);
        }
    }

    void statement(std::string& dot, int depth)
    {
        switch (pick(8)) {
        case 0:
            dot += "node [label=\"a -- b\"]; ";
            return;
        case 1:
            dot += "/* n1 -- n2 */ ";
            return;
        default:
            break;
        }
        operand(dot, depth);
        const int more = pick(4);
        for (int i = 0; i < more; ++i) {
            dot += op_;
            operand(dot, depth);
        }
        if (pick(3) == 0)
            dot += " [weight=2]";
        dot += pick(2) ? ";\n" : "\n";
    }

    std::mt19937 random_;
    const char* op_ = " -- ";
    int subgraphs_ = 0;
};

TEST(DotCount, AgreesWithTheLibraryOnRandomTexts)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const QByteArray dot = RandomDot(seed).text();
        SCOPED_TRACE(dot.toStdString());
        const document::DotCount count = document::countDot(dot);
        const document::ReadResult result = read(dot);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(count.nodes, result.drawing.nodes.size());
        EXPECT_EQ(count.links, result.drawing.links.size() + result.drawing.selfLoops);
    }
}

// Random DOT texts of every shape the count reads as libcgraph does: one graph or several,
// strict or not, node lists on either side of edge operators, subgraphs named again (in the
// same statement too), names spelt in every way libcgraph has (quoted, joined by +, continued
// over a line, HTML, with escaped quotes and backslashes, numerals), ports, keys, attributes
// and comments.
class RandomDotText {
public:
    explicit RandomDotText(unsigned seed) : random_(seed) {}

    QByteArray text()
    {
        std::string dot;
        graphs_ = pick(6) == 0 ? 2 + pick(2) : 1;
        for (int g = 0; g < graphs_; ++g)
            graph(dot);
        return QByteArray::fromStdString(dot);
    }

    // Whether the count is libcgraph's own figures: no strict graph, no edge keys and no
    // subgraph named twice, each of which makes the count an upper bound.
    bool exact() const { return exact_; }
    int graphs() const { return graphs_; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string spelt(std::string word)
    {
        for (char& c : word)
            if (pick(3) == 0)
                c = static_cast<char>(c - 'a' + 'A');
        return word;
    }

    void graph(std::string& dot)
    {
        if (pick(6) == 0) {
            dot += spelt("strict") + " ";
            exact_ = false;
        }
        const bool directed = pick(2);
        dot += spelt(directed ? "digraph" : "graph");
        op_ = directed ? " -> " : " -- ";
        switch (pick(4)) {
        case 0: dot += " G"; break;
        case 1: dot += " \"g \\\"1\\\"\""; break;
        case 2: dot += " <g>"; break;
        default: break;
        }
        dot += " {\n";
        reopen_ = pick(2);
        subgraphNames_.clear();
        const int statements = 1 + pick(10);
        for (int i = 0; i < statements; ++i)
            statement(dot, 0);
        dot += "}\n";
    }

    // Nine names, each spelt in several ways libcgraph reads as the same, beside others it keeps apart.
    void node(std::string& dot)
    {
        const std::string n = std::to_string(pick(9));
        switch (pick(15)) {
        case 0: dot += "\"n" + n + "\""; break;
        case 1: dot += "\"n\" + \"" + n + "\""; break;
        case 2: dot += "<n" + n + ">"; break;
        case 3: dot += "\"n\\\n" + n + "\""; break;
        case 4: dot += "\"q\\\"" + n + "\""; break;   // q"n
        case 5: dot += "<q\\\"" + n + ">"; break;     // q\"n
        case 6: dot += "\"q\\\\" + n + "\""; break;   // q\\n
        case 7: dot += "<q\\\\" + n + ">"; break;     // q\\n as well
        case 8: dot += "\"q\\\\\\\"" + n + "\""; break;  // q\\"n
        case 9: dot += (pick(2) ? "-" : "") + n; break;
        case 10: dot += "." + n; break;
        case 11: dot += "\"%n" + n + "\""; break;  // a name of libcgraph's own shape
        default: dot += "n" + n; break;
        }
        if (pick(8) == 0)
            dot += pick(2) ? ":p" : ":p:ne";
    }

    void nodeList(std::string& dot)
    {
        const int nodes = pick(3) == 0 ? 2 + pick(3) : 1;
        for (int i = 0; i < nodes; ++i) {
            if (i > 0)
                dot += pick(2) ? ", " : ",";
            node(dot);
        }
    }

    void subgraph(std::string& dot, int depth)
    {
        switch (pick(4)) {
        case 0: dot += "{ "; break;
        case 1: dot += spelt("subgraph") + " { "; break;
        default: {
            // From a pool of three names where the graph names them again, else each once.
            const std::string name = reopen_ ? "s" + std::to_string(pick(3)) : "u" + std::to_string(++unique_);
            if (!subgraphNames_.insert(name).second)
                exact_ = false;
            dot += spelt("subgraph") + (pick(3) ? " " + name : " \"" + name + "\"") + " { ";
            break;
        }
        }
        const int inside = pick(4);
        for (int i = 0; i < inside; ++i)
            statement(dot, depth + 1);
        dot += "} ";
    }

    void operand(std::string& dot, int depth)
    {
        if (depth < 3 && pick(3) == 0)
            subgraph(dot, depth);
        else
            nodeList(dot);
    }

    void statement(std::string& dot, int depth)
    {
        switch (pick(12)) {
        case 0: dot += pick(2) ? "node [label=\"a -- b\"]; " : "edge [weight=2] "; return;
        case 1: dot += "rankdir = LR; "; return;
        case 2: dot += pick(2) ? "/* n1 -- n2 */ " : "// n1 -- n2\n"; return;
        case 3: dot += "\n# n1 -- n2\n"; return;
        default: break;
        }
        operand(dot, depth);
        const int more = pick(4);
        for (int i = 0; i < more; ++i) {
            dot += op_;
            operand(dot, depth);
        }
        if (more > 0 && pick(8) == 0) {
            dot += " [key=k" + std::to_string(pick(2)) + "]";
            exact_ = false;
        } else if (pick(4) == 0) {
            dot += " [weight=2]";
        }
        const int end = pick(3);
        dot += end == 0 ? ";\n" : end == 1 ? "\n" : " ";
    }

    std::mt19937 random_;
    const char* op_ = " -- ";
    bool reopen_ = false;
    bool exact_ = true;
    int graphs_ = 0;
    int unique_ = 0;
    std::set<std::string> subgraphNames_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned randomTexts = 2000;  // the sanitizer build tries a tenth
#else
constexpr unsigned randomTexts = 20000;
#endif

// DOT_TEXTS_SCALE=k tries k times as many texts, for a long run by hand.
unsigned textsToTry()
{
    const char* scale = std::getenv("DOT_TEXTS_SCALE");
    return randomTexts * static_cast<unsigned>(scale ? std::max(1, std::atoi(scale)) : 1);
}

TEST(DotCount, IsNeverBelowWhatTheLibraryBuildsOnRandomTexts)
{
    const unsigned texts = textsToTry();
    double largest = 0;  // of libcgraph's links to the count's
    double smallest = 1;
    unsigned read = 0;
    for (unsigned seed = 1; seed <= texts; ++seed) {
        RandomDotText random(seed);
        const QByteArray dot = random.text();
        const std::optional<Built> library = built(dot);
        ASSERT_TRUE(library) << dot.toStdString();
        const document::DotCount count = document::countDot(dot);
        ++read;
        const uint64_t counted[] = {count.nodes, count.links, count.memberships, count.subgraphLinks};
        const uint64_t made[] = {library->nodes, library->links, library->memberships, library->subgraphLinks};
        if (!std::equal(std::begin(counted), std::end(counted), std::begin(made),
                        [&](uint64_t c, uint64_t m) { return random.exact() ? c == m : c >= m; })) {
            ADD_FAILURE() << "seed " << seed << ": counted " << count.nodes << " nodes, " << count.links << " links, "
                          << count.memberships << " memberships, " << count.subgraphLinks
                          << " links in subgraphs; libcgraph built " << library->nodes << ", " << library->links << ", "
                          << library->memberships << ", " << library->subgraphLinks << "\n"
                          << dot.toStdString();
            break;
        }
        EXPECT_EQ(count.secondGraph, random.graphs() > 1) << dot.toStdString();
        if (count.links > 0) {
            const double ratio = static_cast<double>(library->links) / static_cast<double>(count.links);
            largest = std::max(largest, ratio);
            smallest = std::min(smallest, ratio);
        }
    }
    EXPECT_LE(largest, 1.0);
    ::testing::Test::RecordProperty("texts", static_cast<int>(read));
    ::testing::Test::RecordProperty("largestLinkRatio", std::to_string(largest));
    ::testing::Test::RecordProperty("smallestLinkRatio", std::to_string(smallest));
}

QByteArray bipartite(int side)
{
    QByteArray dot = "graph {\n{";
    for (int i = 0; i < side; ++i)
        dot += " a" + QByteArray::number(i);
    dot += " } -- {";
    for (int i = 0; i < side; ++i)
        dot += " b" + QByteArray::number(i);
    return dot + " }\n}\n";
}

TEST(DotCount, ASmallTextOfMillionsOfLinksIsRefusedBeforeItIsRead)
{
    // 33 KB, nine million links: the figures, and never "1,8 GiB … höchstens 1,8 GiB".
    const QByteArray dot = bipartite(3000);
    QElapsedTimer clock;
    clock.start();
    const document::DotCount count = document::countDot(dot);
    EXPECT_EQ(count.nodes, 6000U);
    EXPECT_EQ(count.links, 9000000U);
    const QString refusal = document::dotTooLarge(count, uint64_t{4} << 30);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Das Netz hat 6.000 Nodes und 9.000.000 Verbindungen; ihr Einlesen "
                                                  "und ihre Analyse bräuchten etwa ")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("Speicher, das Programm hat auf diesem Rechner höchstens 4,0 GiB.")))
        << refusal.toStdString();
    EXPECT_EQ(document::dotTooLarge(count, uint64_t{64} << 30), QString());
    // 400 KB of 900 million links need more than any machine has; read, they would take
    // libcgraph minutes and hundreds of gigabytes.
    const document::ReadResult huge = read(bipartite(30000));
    EXPECT_FALSE(huge.ok);
    EXPECT_TRUE(huge.error.startsWith(QStringLiteral("Das Netz hat 60.000 Nodes und 900.000.000 Verbindungen;")))
        << huge.error.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
}

// `a0 … a<n-1>` joined by the separator.
QByteArray names(char letter, int n, const char* separator)
{
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += (i > 0 ? separator : "") + QByteArray(1, letter) + QByteArray::number(i);
    return text;
}

struct BombCase {
    const char* name;
    QByteArray (*dot)(int side);  // side × side links
};

const BombCase bombCases[] = {
    {"node lists on either side of an edge operator",
     [](int side) { return "graph {\n" + names('a', side, ", ") + " -- " + names('b', side, ", ") + "\n}\n"; }},
    {"a subgraph that grows later in its statement",
     [](int side) { return "graph {\nsubgraph s {} -- subgraph s { " + names('a', side, " ") + " }\n}\n"; }},
};

TEST(DotCount, SmallTextsOfMillionsOfLinksInListsAndGrowingSubgraphsAreRefusedBeforeTheyAreRead)
{
    for (const BombCase& c : bombCases) {
        SCOPED_TRACE(c.name);
        // Small, the count is libcgraph's.
        const QByteArray small = c.dot(60);
        const std::optional<Built> library = built(small);
        ASSERT_TRUE(library);
        EXPECT_EQ(document::countDot(small).links, library->links);
        EXPECT_EQ(library->links, 3600U);
        // 40 KB and 17 KB of nine million links, which libcgraph builds in more than 2 GB: too many for 3 GiB.
        const QByteArray bomb = c.dot(3000);
        EXPECT_LT(bomb.size(), 41 * 1024);
        QElapsedTimer clock;
        clock.start();
        const document::DotCount count = document::countDot(bomb);
        EXPECT_EQ(count.links, 9000000U);
        EXPECT_TRUE(document::dotTooLarge(count, uint64_t{3} << 30).startsWith(QStringLiteral("Das Netz hat ")));
        EXPECT_LT(clock.elapsed(), 1000);
        // Ten times the side, more than any machine has: refused at once.
        const QByteArray larger = c.dot(30000);
        clock.start();
        const document::ReadResult huge = read(larger);
        EXPECT_FALSE(huge.ok);
        EXPECT_TRUE(huge.error.contains(QStringLiteral("900.000.000 Verbindungen;"))) << huge.error.toStdString();
        EXPECT_LT(clock.elapsed(), 1000);
    }
}

struct SecondGraphCase {
    const char* name;
    const char* dot;
    const char* named;  // how the refusal names the second graph
};

const SecondGraphCase secondGraphCases[] = {
    {"a graph with a name", "graph { a }\ngraph G { b }\n", "der Graph „G“"},
    {"one without", "graph { a -- b }\ndigraph { b }\n", "ein Graph ohne Namen"},
    {"a strict one with a quoted name", "graph { a }\n/* next */ strict graph \"x\\\"y\" { }\n", "der Graph „x\"y“"},
    {"one named by libcgraph's own way for none", "digraph { a }\ndigraph \"%7\" { }\n", "ein Graph ohne Namen"},
};

TEST(DotCount, ASecondGraphIsRefusedBeforeTheLibraryBuildsIt)
{
    for (const SecondGraphCase& c : secondGraphCases) {
        SCOPED_TRACE(c.name);
        const QByteArray dot(c.dot);
        const document::ReadResult result = read(dot);
        EXPECT_FALSE(result.ok);
        // The words the reader gives where libcgraph has read it.
        EXPECT_EQ(result.error, document::readDot(dot).error);
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.named))) << result.error.toStdString();
    }
    // Nine million edges after a graph of one node.
    const QByteArray bomb = "graph { a }\ngraph big {\n{ " + names('a', 3000, " ") + " } -- { " +
                            names('b', 3000, " ") + " }\n}\n";
    QElapsedTimer clock;
    clock.start();
    const document::ReadResult refused = read(bomb);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("Die Datei enthält mehr als einen Graphen: nach dem ersten folgt der Graph "
                                            "„big“; gelesen wird nur eine Datei mit einem Graphen."));
    EXPECT_GE(document::countDot(bomb).links, 9000000U);
    // What is no graph after the first is libcgraph's to refuse, in its words.
    const QByteArray trailing("graph { a }\nfoo\n");
    EXPECT_FALSE(document::countDot(trailing).secondGraph);
    EXPECT_EQ(read(trailing).error, document::readDot(trailing).error);
}

TEST(DotCount, NodesOrLinksNestedDeepAreRefusedBeforeTheLibraryRecordsThemInEverySubgraph)
{
    // 20,000 nodes 2,000 subgraphs deep: 40 million records for libcgraph.
    QByteArray crowded = "graph {\n" + QByteArray("{ ").repeated(2000);
    for (int i = 0; i < 20000; ++i)
        crowded += " n" + QByteArray::number(i);
    crowded += QByteArray(" }").repeated(2000) + "\n}\n";
    // A million braces deep: libcgraph's parser refuses that itself.
    const QByteArray deep = "graph {" + QByteArray("{ x ").repeated(1000000) + QByteArray("}").repeated(1000000) + "}";
    QElapsedTimer clock;
    clock.start();
    const document::ReadResult refused = read(crowded);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Der DOT-Text verschachtelt seine Nodes so tief in "
                                                        "Untergraphen, dass Graphviz sie mehr als 33.554.432-mal")))
        << refused.error.toStdString();
    const document::ReadResult tooDeep = read(deep);
    EXPECT_FALSE(tooDeep.ok);
    EXPECT_TRUE(tooDeep.error.contains(QStringLiteral("tiefer verschachtelt"))) << tooDeep.error.toStdString();
    // 4 KB, 90,000 links 400 subgraphs deep: 36 million records, minutes and 4 GB for libcgraph.
    const QByteArray deepLinks = "graph {\n" + QByteArray("{ ").repeated(400) + "{ " + names('a', 300, " ") +
                                 " } -- { " + names('b', 300, " ") + " }" + QByteArray(" }").repeated(400) + "\n}\n";
    const document::ReadResult linksRefused = read(deepLinks);
    EXPECT_FALSE(linksRefused.ok);
    EXPECT_TRUE(linksRefused.error.startsWith(QStringLiteral("Der DOT-Text verschachtelt seine Verbindungen so tief in "
                                                             "Untergraphen, dass Graphviz sie mehr als 33.554.432-mal")))
        << linksRefused.error.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
    // Clusters a few levels deep are what files hold.
    EXPECT_TRUE(read(QByteArray("graph { subgraph cluster_a { subgraph cluster_b { x -- y } z } }")).ok);
}

}  // namespace
