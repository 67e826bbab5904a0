// The count of a DOT text's nodes and links before libcgraph reads it: the same figures as
// libcgraph makes, and a refusal at once where a small text makes more links than fit.

#include "document/dotcount.h"
#include "document/networkfile.h"
#include "graphmltext.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <random>
#include <string>

namespace {

using graphmltext::read;

struct CountCase {
    const char* name;
    const char* dot;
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
    {"only the first graph", "graph { a -- b } graph { c -- d -- e }", 2, 1},
    {"no graph", "", 0, 0},
};

TEST(DotCount, CountsAsTheLibraryMakesThem)
{
    for (const CountCase& c : countCases) {
        SCOPED_TRACE(c.name);
        const document::DotCount count = document::countDot(QByteArray(c.dot));
        EXPECT_EQ(count.nodes, c.nodes);
        EXPECT_EQ(count.links, c.links);
        if (c.nodes == 0)
            continue;
        const QByteArray dot(c.dot);
        // The case of several graphs is the reader's to refuse.
        if (dot.count('{') > 0 && dot.indexOf("graph {", dot.indexOf('}')) > 0)
            continue;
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

TEST(DotCount, NodesNestedDeepAreRefusedBeforeTheLibraryRecordsThemInEverySubgraph)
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
    EXPECT_LT(clock.elapsed(), 5000);
    // Clusters a few levels deep are what files hold.
    EXPECT_TRUE(read(QByteArray("graph { subgraph cluster_a { subgraph cluster_b { x -- y } z } }")).ok);
}

}  // namespace
