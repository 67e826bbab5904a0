#pragma once
// `--analyse`: the analysis of a network file without any window or display.

#include <QString>

// Reads the network file `file`, analyses it (its positions rounded as the file gives them,
// or with `fit` the drawing fitted into the panel as the window fits it) and writes the
// table as CSV (UTF-8), or with `summary` the figures beside it as JSON, to `output`, or to
// standard output when `output` is empty; the decimal separator follows the
// system locale, as in the window. Returns the exit status: 0, or 1 after exactly one line
// on standard error and nothing on standard output, or 130 when Ctrl+C (SIGINT) ended it,
// with nothing on standard output and `output` untouched. On a terminal, or always with
// `progress`, standard error shows the rows searched out of N and the time left while the
// analysis runs.
int runAnalyseCommand(const QString& file, const QString& output, bool fit, bool summary = false,
                      bool progress = false);
