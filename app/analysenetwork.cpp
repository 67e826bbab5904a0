/*
 * Opens the drawing, places it on whole pixels and collects the notes about it. Each step that
 * fails returns early with its error and with ok still false, so callers must look at ok before
 * using the network.
 */
#include "analysenetwork.h"

#include "document/localpath.h"
#include "document/messagetext.h"
#include "document/networkopening.h"

#include <cstdio>

AnalyseNetwork AnalyseNetwork::read(const QString& file, const QString& output, bool fit,
                                    const document::LayoutProgress& layoutProgress)
{
    AnalyseNetwork result;
    // Compared before the file is read, so a wrong output costs no layout. An empty output means
    // standard output and has no path to compare.
    if (!output.isEmpty() && document::sameFile(file, output)) {
        result.error = QStringLiteral("%1 ist die Netzdatei selbst; die Tabelle würde das Netz überschreiben.")
                           .arg(document::shownPath(output));
        return result;
    }
    const document::OpenedDrawing opened = document::openDrawing(file, layoutProgress);
    if (!opened.ok) {
        result.error = opened.error;
        return result;
    }
    // A network laid out here was fitted with its layout.
    document::PixelResult placed = document::placedNetwork(opened.drawing, fit && !opened.laidOut, file);
    if (!placed.ok) {
        result.error = placed.error;
        // The hint is added only when fitting was not already asked for.
        if (placed.beyondLimit && !fit)
            result.error += QStringLiteral(" Mit --fit wird sie gelesen, in die Zeichenfläche eingepasst.");
        return result;
    }
    result.ok = true;
    result.network = std::move(placed.network);
    result.notes = document::openingNotes(opened.drawing, document::shownPath(file));
    return result;
}

void AnalyseNetwork::printNote() const
{
    for (const QString& note : notes)
        std::fputs((document::escapedText(note) + QLatin1Char('\n')).toUtf8().constData(), stderr);
}
