// Opening the networks other tools write: a street network of 600 crossings in degrees, as
// OSMnx writes it, read and fitted into the panel; 1,000 nodes without positions, laid out
// by neato and fitted; a Pajek drawing of 5,000 nodes; an edge list of 100,000 lines from a
// spreadsheet, read alone and read and laid out. Files on disk, as the window and --analyse
// open them. Each network's parts and reached (ordered) pairs are counters of its own.

#include "document/networkopening.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>

namespace {

// Crossings of a street grid with jitter in degrees (the whole spans less than one unit),
// each linked to its east and south neighbours, a few missing, a few diagonals.
QByteArray streetNetwork(int columns, int rows)
{
    std::mt19937 rng(600);
    std::uniform_real_distribution<double> jitter(-0.00012, 0.00012);
    std::bernoulli_distribution missing(0.1), diagonal(0.05);
    QByteArray text = "<?xml version='1.0' encoding='utf-8'?>\n"
                      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                      "<key id=\"d4\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>\n"
                      "<key id=\"d3\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n"
                      "<key id=\"d5\" for=\"node\" attr.name=\"street_count\" attr.type=\"long\"/>\n"
                      "<graph edgedefault=\"directed\">\n";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            text += "<node id=\"" + QByteArray::number(2000000 + r * columns + c) + "\"><data key=\"d3\">" +
                    QByteArray::number(52.51 + r * 0.0009 + jitter(rng), 'g', 17) + "</data><data key=\"d4\">" +
                    QByteArray::number(13.40 + c * 0.0013 + jitter(rng), 'g', 17) +
                    "</data><data key=\"d5\">4</data></node>\n";
    auto edge = [&text](int a, int b) {
        text += "<edge source=\"" + QByteArray::number(2000000 + a) + "\" target=\"" + QByteArray::number(2000000 + b) +
                "\"/>\n";
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int k = r * columns + c;
            if (c + 1 < columns && !missing(rng))
                edge(k, k + 1);
            if (r + 1 < rows && !missing(rng))
                edge(k, k + columns);
            if (c + 1 < columns && r + 1 < rows && diagonal(rng))
                edge(k, k + columns + 1);
        }
    return text + "</graph>\n</graphml>\n";
}

// igraph's GML without positions: a random tree and half as many links again.
QByteArray withoutPositions(int count)
{
    std::mt19937 rng(1000);
    QByteArray text = "Creator \"igraph\"\ngraph\n[\n  directed 0\n";
    for (int i = 0; i < count; ++i)
        text += "  node [ id " + QByteArray::number(i) + " ]\n";
    for (int i = 1; i < count; ++i)
        text += "  edge [ source " + QByteArray::number(i) + " target " +
                QByteArray::number(std::uniform_int_distribution<int>(0, i - 1)(rng)) + " ]\n";
    for (int i = 0; i < count / 2; ++i) {
        const int a = std::uniform_int_distribution<int>(0, count - 1)(rng);
        const int b = std::uniform_int_distribution<int>(0, count - 1)(rng);
        if (a != b)
            text += "  edge [ source " + QByteArray::number(a) + " target " + QByteArray::number(b) + " ]\n";
    }
    return text + "]\n";
}

// A connected network of `count` nodes and `links` links: a random tree, then random pairs.
std::vector<std::pair<int, int>> connected(int count, int links, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 1; i < count; ++i)
        pairs.emplace_back(std::uniform_int_distribution<int>(0, i - 1)(rng), i);
    while (static_cast<int>(pairs.size()) < links) {
        const int a = std::uniform_int_distribution<int>(0, count - 1)(rng);
        const int b = std::uniform_int_distribution<int>(0, count - 1)(rng);
        if (a != b)
            pairs.emplace_back(a, b);
    }
    return pairs;
}

// Pajek as Pajek writes a drawing: labels in quotes, coordinates in its unit square.
QByteArray pajek(int count, const std::vector<std::pair<int, int>>& links)
{
    std::mt19937 rng(5000);
    std::uniform_real_distribution<double> place(0.02, 0.98);
    QByteArray text = "*Vertices " + QByteArray::number(count) + "\n";
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(i + 1) + " \"Ort " + QByteArray::number(i + 1) + "\" " +
                QByteArray::number(place(rng), 'f', 4) + " " + QByteArray::number(place(rng), 'f', 4) + " 0.5000\n";
    text += "*Edges\n";
    for (const auto& [a, b] : links)
        text += QByteArray::number(a + 1) + " " + QByteArray::number(b + 1) + " 1\n";
    return text;
}

// A spreadsheet's table of links: a header, two names and a weight a line.
QByteArray edgeList(const std::vector<std::pair<int, int>>& links)
{
    QByteArray text = "Quelle;Ziel;Gewicht\n";
    for (const auto& [a, b] : links)
        text += "Station " + QByteArray::number(a) + ";Station " + QByteArray::number(b) + ";1\n";
    return text;
}

// Parts and reached ordered pairs of a drawing, for the report beside the time.
void countParts(benchmark::State& state, const document::Drawing& drawing)
{
    std::vector<int32_t> parent(drawing.nodes.size());
    for (size_t i = 0; i < parent.size(); ++i)
        parent[i] = static_cast<int32_t>(i);
    auto root = [&parent](int32_t k) {
        while (parent[static_cast<size_t>(k)] != k)
            k = parent[static_cast<size_t>(k)] = parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
        return k;
    };
    for (const graph::Nodes::Link& link : drawing.links)
        parent[static_cast<size_t>(root(link.a))] = root(link.b);
    std::vector<double> sizes(parent.size(), 0);
    for (size_t i = 0; i < parent.size(); ++i)
        ++sizes[static_cast<size_t>(root(static_cast<int32_t>(i)))];
    double parts = 0, pairs = 0;
    for (double s : sizes)
        if (s > 0) {
            ++parts;
            pairs += s * (s - 1);
        }
    state.counters["nodes"] = static_cast<double>(drawing.nodes.size());
    state.counters["links"] = static_cast<double>(drawing.links.size());
    state.counters["parts"] = parts;
    state.counters["pairs"] = pairs;
}

QString written(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    return file.fileName();
}

// As the window opens it when the user says Einpassen, and as --fit analyses it.
void open(benchmark::State& state, const QString& path, int nodes)
{
    countParts(state, document::readNetworkFile(path).drawing);
    for (auto _ : state) {
        const document::OpenedDrawing opened = document::openDrawing(path);
        const bool fit = !opened.laidOut && !document::fitsPanel(opened.drawing);
        const document::PixelResult placed = document::placedNetwork(opened.drawing, fit, path);
        graph::Nodes graph;
        document::toGraph(placed.network, graph);
        if (!opened.ok || !placed.ok || graph.count() != nodes)
            std::abort();
        benchmark::DoNotOptimize(graph.count());
    }
}

void BM_OpenStreetNetworkFitted(benchmark::State& state)
{
    QTemporaryDir dir;
    open(state, written(dir, "strassen.graphml", streetNetwork(30, 20)), 600);
}
BENCHMARK(BM_OpenStreetNetworkFitted)->Unit(benchmark::kMillisecond);

void BM_OpenAndLayOutWithoutPositions(benchmark::State& state)
{
    QTemporaryDir dir;
    open(state, written(dir, "ohne.gml", withoutPositions(static_cast<int>(state.range(0)))),
         static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OpenAndLayOutWithoutPositions)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OpenPajekDrawing(benchmark::State& state)
{
    QTemporaryDir dir;
    const int count = static_cast<int>(state.range(0));
    open(state, written(dir, "netz.net", pajek(count, connected(count, count * 3 / 2, 5000))), count);
}
BENCHMARK(BM_OpenPajekDrawing)->Arg(5000)->Unit(benchmark::kMillisecond);

// Reading alone: the part of opening that is the edge list's, before its layout.
void BM_ReadEdgeList(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = written(dir, "tabelle.csv", edgeList(connected(20000, static_cast<int>(state.range(0)), 100)));
    countParts(state, document::readNetworkFile(path).drawing);
    for (auto _ : state) {
        const document::ReadResult read = document::readNetworkFile(path);
        if (!read.ok || read.drawing.links.size() != static_cast<size_t>(state.range(0)))
            std::abort();
        benchmark::DoNotOptimize(read.drawing.nodes.size());
    }
}
BENCHMARK(BM_ReadEdgeList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenAndLayOutEdgeList(benchmark::State& state)
{
    QTemporaryDir dir;
    open(state, written(dir, "tabelle.csv", edgeList(connected(20000, static_cast<int>(state.range(0)), 100))), 20000);
}
BENCHMARK(BM_OpenAndLayOutEdgeList)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
