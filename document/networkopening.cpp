/*
 * Takes a file from its path to a network at whole pixels, in two calls. openDrawing reads the
 * file and has missing positions computed; its drawing then goes to placedNetwork, which fits it
 * if asked and rounds it. The notes are worded from the counters selfLoops and leftOutNetworks
 * that the drawing carries along. Nothing is kept between calls: every result, failures included,
 * travels in the returned struct.
 */
#include "networkopening.h"

#include "localpath.h"
#include "networkfile.h"

namespace document {

namespace {

QString cannotOpen(const QString& path, const QString& fault)
{
    return QStringLiteral("Die Datei %1 lässt sich nicht öffnen: %2").arg(shownPath(path), fault);
}

}  // namespace

OpenedDrawing openDrawing(const QString& path, const LayoutProgress& progress)
{
    OpenedDrawing opened;
    ReadResult read = readAnalysableNetworkFile(path);
    if (!read.ok) {
        // Passed on as the reader worded it; only layout and rounding errors get the path put in
        // front by cannotOpen.
        opened.error = read.error;
        return opened;
    }
    opened.drawing = std::move(read.drawing);
    // Asked before layOut runs, so that the fitting below goes by what the file itself gave.
    const bool unplaced = opened.drawing.unplaced();
    if (unplaced || opened.drawing.partlyPlaced()) {
        QString error;
        const LayoutOutcome outcome = layOut(opened.drawing, error, progress);
        if (outcome == LayoutOutcome::Cancelled) {
            // ok stays false with error empty, so a caller has to look at cancelled before it
            // reports a failure.
            opened.cancelled = true;
            return opened;
        }
        if (outcome == LayoutOutcome::Failed) {
            opened.error = cannotOpen(path, error);
            return opened;
        }
        // Graphviz's points mean nothing on the panel; where the file places some nodes, the
        // others lie around them in its coordinates, fitted as any file is.
        if (unplaced) {
            opened.drawing = fitted(opened.drawing);
            opened.laidOut = true;
        }
    }
    opened.ok = true;
    return opened;
}

QString selfLoopsNote(const Drawing& drawing, const QString& name)
{
    if (drawing.selfLoops == 0)
        return QString();
    return drawing.selfLoops == 1
               ? QStringLiteral("%1: 1 Kante verbindet einen Node mit sich selbst; sie ist weggelassen, denn sie "
                                "ändert keine Route.")
                     .arg(name)
               : QStringLiteral("%1: %2 Kanten verbinden einen Node mit sich selbst; sie sind weggelassen, denn sie "
                                "ändern keine Route.")
                     .arg(name)
                     .arg(drawing.selfLoops);
}

QString leftOutNetworksNote(const Drawing& drawing, const QString& name)
{
    if (drawing.leftOutNetworks == 0)
        return QString();
    // The counter leaves out the opened network, hence the + 1: with leftOutNetworks at 3 the note
    // says 4 networks, 3 left out.
    return drawing.leftOutNetworks == 1
               ? QStringLiteral("%1: Die Datei enthält 2 Netze; geöffnet ist das erste, 1 weiteres ist weggelassen.")
                     .arg(name)
               : QStringLiteral("%1: Die Datei enthält %2 Netze; geöffnet ist das erste, %3 weitere sind weggelassen.")
                     .arg(name)
                     .arg(drawing.leftOutNetworks + 1)
                     .arg(drawing.leftOutNetworks);
}

QStringList openingNotes(const Drawing& drawing, const QString& name)
{
    QStringList notes;
    for (const QString& note : {leftOutNetworksNote(drawing, name), selfLoopsNote(drawing, name)})
        if (!note.isEmpty())
            notes << note;
    return notes;
}

PixelResult placedNetwork(const Drawing& drawing, bool fit, const QString& path)
{
    PixelResult result = atPixels(fit ? fitted(drawing) : drawing);
    if (!result.ok)
        result.error = cannotOpen(path, result.error);
    return result;
}

}  // namespace document
