#pragma once
// The main of the benchmarks that run in the window: one window, shown as a user has it,
// for every benchmark of the program.

#include "ui/look/appearance.h"
#include "ui/window/tform1.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace windowbench {

// Runs the benchmarks named on the command line with `form` pointing at the window.
inline int run(int argc, char** argv, TForm1*& form)
{
    QApplication app(argc, argv);
    appearance::apply(app);
    TForm1 window;
    window.show();
    form = &window;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form = nullptr;
    return 0;
}

}  // namespace windowbench
