// Time to save and to open a network of 400 nodes and 900 links, the largest a user draws
// with care: to and from memory (the format alone) and to and from a file (QSaveFile, disk).

#include "document/networkfile.h"
#include "document/pixelnetwork.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

struct Drawing {
    graph::Nodes nodes;
    std::vector<int32_t> cells;
};

// Built on the first call and then shared by the benchmarks, so they all measure the same network.
const Drawing& drawing()
{
    static const Drawing d = [] {
        Drawing d;
        testsupport::NetworkShape shape;
        shape.nodes = 400;
        shape.userLinksPerNode = 2.25;
        shape.randomSizes = true;
        testsupport::makeNetwork(d.nodes, shape, 400);
        // 400 * 2.25 = 900. Any other count ends the program, so no timing is reported for a
        // network of another size.
        if (d.nodes.links().size() != 900)
            std::abort();
        // 37 shares no factor with 256, so the values repeat only after 256 cells: 0, 37, ... 222,
        // then 259 % 256 = 3.
        for (int i = 0; i < document::CellCount; ++i)
            d.cells.push_back((i * 37) % 256);
        return d;
    }();
    return d;
}

// The input for BM_OpenFromMemory, written by the same calls that BM_SaveToMemory times.
QByteArray savedBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    document::writeNetwork(document::fromGraph(drawing().nodes, drawing().cells), buffer);
    return bytes;
}

void BM_SaveToMemory(benchmark::State& state)
{
    // Fetched before the loop, so building the network is not timed.
    const Drawing& d = drawing();
    int64_t bytes = 0;
    for (auto _ : state) {
        // A new array each pass, so its growth from empty is part of the time, as is the
        // conversion by fromGraph.
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        document::writeNetwork(document::fromGraph(d.nodes, d.cells), buffer);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);

void BM_OpenFromMemory(benchmark::State& state)
{
    QByteArray bytes = savedBytes();
    graph::Nodes nodes;
    for (auto _ : state) {
        // A new buffer starts reading at the first byte; one kept from the pass before would stand
        // at the end.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const document::ReadResult result = document::readNetwork(buffer);
        if (!result.ok)
            state.SkipWithError("the saved network does not read");
        // Opening is timed up to the finished graph, not just the parsing.
        document::toGraph(document::atPixels(result.drawing).network, nodes);
        benchmark::DoNotOptimize(nodes.count());
    }
    // Each pass reads the same bytes, so the total is a plain product, where saving adds up the
    // sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_OpenFromMemory)->Unit(benchmark::kMillisecond);

void BM_SaveToFile(benchmark::State& state)
{
    const Drawing& d = drawing();
    // Removed with its contents when the benchmark returns. From the second pass on, each save
    // replaces the file of the one before.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    QString error;
    for (auto _ : state)
        if (!document::saveNetworkFile(document::fromGraph(d.nodes, d.cells), path, &error))
            state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

void BM_OpenFromFile(benchmark::State& state)
{
    const Drawing& d = drawing();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    QString error;
    // Saved once outside the timed loop; after a failure here the loop does not run at all.
    if (!document::saveNetworkFile(document::fromGraph(d.nodes, d.cells), path, &error))
        state.SkipWithError("the save failed");
    graph::Nodes nodes;
    for (auto _ : state) {
        const document::ReadResult result = document::readNetworkFile(path);
        if (!result.ok)
            state.SkipWithError("the saved network does not read");
        document::toGraph(document::atPixels(result.drawing).network, nodes);
        benchmark::DoNotOptimize(nodes.count());
    }
}
BENCHMARK(BM_OpenFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
