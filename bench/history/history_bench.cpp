// Deleting a node, and undoing and redoing one step of each kind, on a network of 400 nodes
// and 900 links in the window. Each includes what the window does with it: renumbering the
// widgets behind, redrawing every link; painting is left to the event loop.
// Undo and redo mostly come back to links drawn just before, whose picture the overlay
// takes again; with fresh:1 it has forgotten every picture, as after a long way back.

#include "bench/support/windowbench.h"
#include "tests/support/formnetwork.h"
#include "ui/panel/cell.h"
#include "ui/panel/edgeoverlay.h"
#include "ui/panel/node.h"
#include "ui/window/tform1.h"
#include "ui_tform1.h"

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

TForm1* form = nullptr;

constexpr int NodeCount = 400;
constexpr int LinkCount = 900;

// Between two steps of a user the event loop runs: it paints and takes the posted events.
void settle()
{
    QCoreApplication::processEvents();
}

void buildNetwork()
{
    testsupport::build(*form, testsupport::planNetwork(NodeCount, LinkCount, 42));
    form->document().history().clear();
    form->DrawEdges();
    settle();
}

enum Kind { Create, Move, Resize, Link, DeleteNode, DeleteLink, Clear, Shade };
const char* const KindNames[] = {"create", "move", "resize", "link", "delete node", "delete link", "clear", "shade stroke"};

// One step of the kind, made as the user makes it.
void makeStep(Kind kind)
{
    TNode& first = *form->document().editor().nodeWidget(0);
    const graph::NodeRecord& n = first.record();
    switch (kind) {
    case Create:
        form->parts().state.LastX = 250;
        form->parts().state.LastY = 200;
        form->CreateNode();
        break;
    case Move:
        form->NodeMouseDown(first, Qt::LeftButton, {}, 10, 10);
        for (int i = 0; i < 20; ++i)
            form->NodeMouseMove(first, {}, 10 + i % 3, 10);
        form->NodeMouseUp(first, Qt::LeftButton, {}, 10, 10);
        break;
    case Resize:
        form->NodeMouseDown(first, Qt::LeftButton, {}, 10, 10);
        for (int i = 0; i < 20; ++i)
            form->NodeMouseMove(first, ShiftState{Qt::ControlModifier, Qt::LeftButton}, 10, 30);
        form->NodeMouseUp(first, Qt::LeftButton, {}, 10, 30);
        break;
    case Link: {
        const graph::NodeRecord& other = form->document().nodes()[NodeCount - 1];
        form->NodeMouseDown(first, Qt::LeftButton, {}, 10, 10);
        form->NodeMouseUp(first, Qt::LeftButton, {}, other.CenterX - n.Left, other.CenterY - n.Top);
        break;
    }
    case DeleteNode:
        form->document().deleteNode(0);
        break;
    case DeleteLink:
        form->document().deleteLink(0, n.Edges.front().Target);
        break;
    case Clear:
        form->ToolButton1Click();
        break;
    case Shade:
        for (int i = 0; i < 25; ++i) {
            TCell& cell = form->parts().grid.cell(i);
            form->CellMouseMove(cell, ShiftState{Qt::ShiftModifier, {}}, 5, 5);
        }
        form->CellMouseMove(form->parts().grid.cell(25), {}, 5, 5);
        break;
    }
}

// Deleting the first node: every node behind it renumbered, every link re-indexed.
// Paused: the overlay forgets its pictures when the run asks for fresh ones.
void maybeForget(const benchmark::State& state, int arg)
{
    if (state.range(arg) != 0)
        form->parts().overlay.forgetPictures();
}

void BM_DeleteNode(benchmark::State& state)
{
    buildNetwork();
    for (auto _ : state) {
        state.PauseTiming();
        maybeForget(state, 0);
        state.ResumeTiming();
        form->document().deleteNode(0);
        state.PauseTiming();
        form->document().undo();
        settle();
        state.ResumeTiming();
    }
    state.counters["nodes"] = NodeCount;
}
BENCHMARK(BM_DeleteNode)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The network with one step of the kind made, the run named after the kind.
void prepareStep(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    state.SetLabel(KindNames[kind]);
    buildNetwork();
    makeStep(kind);
    settle();
}

void BM_Undo(benchmark::State& state)
{
    prepareStep(state);
    for (auto _ : state) {
        state.PauseTiming();
        maybeForget(state, 1);
        state.ResumeTiming();
        form->document().undo();
        state.PauseTiming();
        form->document().redo();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Undo)
    ->ArgsProduct({benchmark::CreateDenseRange(Create, Shade, 1), {0, 1}})
    ->ArgNames({"step", "fresh"})
    ->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state)
{
    prepareStep(state);
    for (auto _ : state) {
        state.PauseTiming();
        form->document().undo();
        settle();
        maybeForget(state, 1);
        state.ResumeTiming();
        form->document().redo();
    }
}
BENCHMARK(BM_Redo)
    ->ArgsProduct({benchmark::CreateDenseRange(Create, Shade, 1), {0, 1}})
    ->ArgNames({"step", "fresh"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv, form);
}
