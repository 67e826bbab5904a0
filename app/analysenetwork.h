#pragma once
// The network an analysis on the command line takes from its file: the same steps as the
// window's (read, lay out, fit when asked, whole pixels), and the check that the output is
// not the file itself.

#include "document/layout.h"
#include "document/networkfile.h"

#include <QString>
#include <QStringList>

struct AnalyseNetwork {
    bool ok = false;
    document::Network network;
    QString error;  // German, one line's text
    // What the file holds that the analysis leaves out (self-loops, a project's further
    // networks), a line each for standard error; empty when nothing is.
    QStringList notes;

    // `file` read for an output to `output` (empty: standard output), fitted with `fit`;
    // `layoutProgress` is called while a network without positions is laid out.
    static AnalyseNetwork read(const QString& file, const QString& output, bool fit,
                               const document::LayoutProgress& layoutProgress = {});
    // Writes the notes, if any, to standard error, each as a line of its own.
    void printNote() const;
};
