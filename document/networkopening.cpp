#include "networkopening.h"

#include "layout.h"
#include "localpath.h"
#include "networkfile.h"

namespace document {

namespace {

QString cannotOpen(const QString& path, const QString& fault)
{
    return QStringLiteral("Die Datei %1 lässt sich nicht öffnen: %2").arg(shownPath(path), fault);
}

}  // namespace

OpenedDrawing openDrawing(const QString& path)
{
    OpenedDrawing opened;
    ReadResult read = readAnalysableNetworkFile(path);
    if (!read.ok) {
        opened.error = read.error;
        return opened;
    }
    opened.drawing = std::move(read.drawing);
    if (opened.drawing.unplaced()) {
        QString error;
        if (!layOut(opened.drawing, error)) {
            opened.error = cannotOpen(path, error);
            return opened;
        }
        // Graphviz's points mean nothing on the panel.
        opened.drawing = fitted(opened.drawing);
        opened.laidOut = true;
    } else if (opened.drawing.partlyPlaced()) {
        // Around the nodes the file places, in its coordinates: fitted as any file is.
        QString error;
        if (!layOut(opened.drawing, error)) {
            opened.error = cannotOpen(path, error);
            return opened;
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

PixelResult placedNetwork(const Drawing& drawing, bool fit, const QString& path)
{
    PixelResult result = atPixels(fit ? fitted(drawing) : drawing);
    if (!result.ok)
        result.error = cannotOpen(path, result.error);
    return result;
}

}  // namespace document
