/*
 * Takes one analysis from the network file to the written result. The network is read and turned
 * into graph nodes, the search fills the table, and the whole output is built in memory before the
 * target is opened, so a failure or cancel until then leaves no partial result. Failures end
 * through fail() with status 1, cancels with Interruption::Status. Whether a signal ends the
 * process inside the handler or only raises the flag depends on the endAtOnce() mode set along the
 * way.
 */
#include "analysecommand.h"

#include "analysenetwork.h"
#include "commandfailure.h"
#include "interruption.h"
#include "progressline.h"

#include "document/figuresjson.h"
#include "document/localpath.h"
#include "document/messagetext.h"
#include "document/networkfile.h"
#include "document/outputfile.h"
#include "document/tablecsv.h"
#include "graph/analysis.h"
#include "graph/figures.h"

#include <QLocale>

#include <cerrno>
#include <chrono>
#include <cstdio>

using commandfailure::cannotWrite;
using commandfailure::fail;

int runAnalyseCommand(const QString& file, const QString& output, bool fit, bool summary, bool showProgress)
{
    Interruption::catchSignals();
    // Stays on through the search and a write to standard output. A signal between these two calls
    // only raises the flag, which the checks further down pick up.
    Interruption::endAtOnce(true);
    ProgressLine progress(showProgress);
    const AnalyseNetwork read = AnalyseNetwork::read(
        file, output, fit,
        progress.shown() ? document::LayoutProgress([&progress](std::chrono::milliseconds elapsed) {
            return progress.showLayout(elapsed);
        })
                              : document::LayoutProgress());
    // The time of the layout stays on its line, the rows searched start on the next.
    progress.finish();
    if (!read.ok)
        return fail(read.error);
    read.printNote();

    graph::Nodes nodes;
    document::toGraph(read.network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const QString separator = QLocale::system().decimalPoint();
    graph::AnalysisOptions options;
    options.cancel = Interruption::flag();
    if (progress.shown())
        options.progress = [&progress](int32_t done, int32_t rows) { progress.show(done, rows); };
    const bool finished = graph::runAnalysis(nodes, search, table, separator.toStdString(), {}, options);
    progress.finish();
    if (!finished)
        return Interruption::Status;
    const QByteArray bytes = summary ? document::figuresJson(graph::computeFigures(nodes), read.network.labels)
                                   : document::tableCsv(table).toUtf8();
    if (Interruption::raised())
        return Interruption::Status;

    const QString what = commandfailure::resultName(summary);
    if (output.isEmpty()) {
        // Cleared so that the error text below cannot come from an earlier, unrelated call.
        errno = 0;
        const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
                             static_cast<size_t>(bytes.size());
        // fwrite may do no more than fill the stdio buffer, so a full disk can show up first in
        // the flush. The flush runs even after a short write, and either failure counts.
        if (std::fflush(stdout) != 0 || !written)
            return fail(QStringLiteral("%1 lässt sich nicht auf die Standardausgabe schreiben: %2")
                            .arg(what, document::systemErrorText(errno)));
        return 0;
    }
    document::OutputFile out(output);
    // A pipe nobody reads yet would wait without a word.
    out.setWaitNotice([&output] {
        std::fputs((document::escapedText(QStringLiteral("Aus %1 liest noch niemand; das Programm wartet auf einen "
                                                         "Leser (Strg+C bricht ab).")
                                              .arg(document::shownPath(output))) +
                    QLatin1Char('\n'))
                       .toUtf8()
                       .constData(),
                   stderr);
    });
    // What goes into a temporary file must not stay behind.
    if (!document::OutputFile::writtenDirectly(output))
        Interruption::endAtOnce(false);
    if (!out.open() || !out.write(bytes))
        return fail(cannotWrite(what, output, out.reason()));
    // Not committed, a regular file stays as it was.
    if (Interruption::raised()) {
        out.cancel();
        return Interruption::Status;
    }
    // With a temporary file in use, a signal from here on only raises a flag that is not read
    // again: the commit goes through.
    if (!out.commit())
        return fail(cannotWrite(what, output, out.reason()));
    return 0;
}
