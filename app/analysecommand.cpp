#include "analysecommand.h"

#include "document/figuresjson.h"
#include "document/localpath.h"
#include "document/messagetext.h"
#include "document/networkfile.h"
#include "document/networkopening.h"
#include "document/outputfile.h"
#include "document/tablecsv.h"
#include "graph/analysis.h"
#include "graph/figures.h"

#include <QLocale>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Exit status of a run ended by Ctrl+C, as shells report it.
constexpr int InterruptedStatus = 130;

std::atomic<bool> interrupted{false};
// Until a regular file is being replaced, Ctrl+C ends the program inside the handler: reading,
// the layout and a blocked read or write cannot look at a flag, and nothing is written
// anywhere yet that would be left behind. While the table goes into a temporary file it only
// sets the flag, so that the file is removed and the old one stays.
std::atomic<bool> endAtOnce{true};
std::atomic<bool> progressShown{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and set from a signal handler");

extern "C" void onInterrupt(int)
{
    if (endAtOnce.load()) {
        // The progress count stays on its line, as after a finished run.
        if (progressShown.load())
            (void)!::write(STDERR_FILENO, "\n", 1);
        ::_exit(InterruptedStatus);
    }
    interrupted.store(true);
}

// Ctrl+C stops the analysis and leaves no partial table anywhere.
void catchInterrupt()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

// "Anordnen: 12 s" on the terminal while Graphviz lays out a network without positions,
// once it has taken a second; neato tells no share of its work, only the time shows.
bool showLayoutProgress(std::chrono::milliseconds elapsed)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    static long long shown = 0;
    if (seconds >= 1 && seconds != shown) {
        shown = seconds;
        progressShown = true;
        const std::string line = "\rAnordnen des Netzes ohne Positionen: " + std::to_string(seconds) + " s";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
    return true;
}

// "rows done / N" on the terminal, rewritten in place; nothing when stderr is redirected.
void showProgress(int32_t rowsDone, int32_t rows)
{
    progressShown = true;
    const std::string line = "\r" + std::to_string(rowsDone) + " / " + std::to_string(rows);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

int fail(const QString& message)
{
    // One line, whatever a file name holds.
    std::fputs((document::escapedText(message) + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

// "Die Tabelle" or, for --summary, "Die Auswertung".
QString cannotWrite(const QString& what, const QString& output, const QString& reason)
{
    return QStringLiteral("%1 lässt sich nicht nach %2 schreiben: %3").arg(what, document::shownPath(output), reason);
}

}  // namespace

int runAnalyseCommand(const QString& file, const QString& output, bool fit, bool summary)
{
    catchInterrupt();
    const bool terminal = isatty(STDERR_FILENO) == 1;
    if (!output.isEmpty() && document::sameFile(file, output))
        return fail(QStringLiteral("%1 ist die Netzdatei selbst; die Tabelle würde das Netz überschreiben.")
                        .arg(document::shownPath(output)));
    const document::OpenedDrawing opened =
        document::openDrawing(file, terminal ? document::LayoutProgress(showLayoutProgress) : document::LayoutProgress());
    // The time of the layout stays on its line, the rows searched start on the next.
    if (progressShown.exchange(false))
        std::fputc('\n', stderr);
    if (!opened.ok)
        return fail(opened.error);
    // A network laid out here was fitted with its layout.
    const document::PixelResult placed = document::placedNetwork(opened.drawing, fit && !opened.laidOut, file);
    if (!placed.ok)
        return fail(placed.error);
    if (const QString note = document::selfLoopsNote(opened.drawing, document::shownPath(file)); !note.isEmpty())
        std::fputs((document::escapedText(note) + QLatin1Char('\n')).toUtf8().constData(), stderr);

    graph::Nodes nodes;
    document::toGraph(placed.network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const QString separator = QLocale::system().decimalPoint();
    graph::AnalysisOptions options;
    options.cancel = &interrupted;
    if (terminal)
        options.progress = showProgress;
    const bool finished = graph::runAnalysis(nodes, search, table, separator.toStdString(), {}, options);
    // The last count stays on its line; whatever follows starts on the next.
    if (progressShown)
        std::fputc('\n', stderr);
    if (!finished)
        return InterruptedStatus;
    const QByteArray bytes = summary ? document::figuresJson(graph::computeFigures(nodes), placed.network.labels)
                                   : document::tableCsv(table).toUtf8();
    if (interrupted)
        return InterruptedStatus;

    const QString what = summary ? QStringLiteral("Die Auswertung") : QStringLiteral("Die Tabelle");
    if (output.isEmpty()) {
        errno = 0;
        const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) ==
                             static_cast<size_t>(bytes.size());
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
        endAtOnce = false;
    if (!out.open() || !out.write(bytes))
        return fail(cannotWrite(what, output, out.reason()));
    // Not committed, a regular file stays as it was.
    if (interrupted) {
        out.cancel();
        return InterruptedStatus;
    }
    if (!out.commit())
        return fail(cannotWrite(what, output, out.reason()));
    return 0;
}
