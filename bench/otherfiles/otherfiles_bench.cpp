// Opening the networks other tools write: a street network of 600 crossings in degrees, as
// OSMnx writes it, read and fitted into the panel; and 1,000 nodes without positions, laid
// out by neato and fitted. Files on disk, as the window and --analyse open them.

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

}  // namespace

BENCHMARK_MAIN();
