#pragma once
// How a file becomes the network that the window shows and --analyse analyses, the same
// steps for both: read, lay out a network without positions, fit when asked (or when laid
// out), round to whole pixels.

#include "drawing.h"
#include "layout.h"
#include "panelfit.h"
#include "pixelnetwork.h"

#include <QString>
#include <QStringList>

namespace document {

struct OpenedDrawing {
    bool ok = false;
    Drawing drawing;       // positions as the file gives them, or as laid out and fitted
    bool laidOut = false;  // the file had no positions
    bool cancelled = false;  // the layout's progress gave up; no error then
    QString error;         // German, naming the file
};

// readAnalysableNetworkFile, then the layout of a network without positions (layout.h),
// fitted into the panel; where only some nodes have one, the others laid out around them,
// unfitted. `progress` is called while the layout runs (layout.h).
OpenedDrawing openDrawing(const QString& path, const LayoutProgress& progress = {});

// One line on the links of a node with itself that opening left out, naming the file by
// `name`; empty where there were none.
QString selfLoopsNote(const Drawing& drawing, const QString& name);
// One line on the networks of a project file after the first, which opening left out;
// empty where there were none.
QString leftOutNetworksNote(const Drawing& drawing, const QString& name);
// Every line opening has to say about what it left out, in that order.
QStringList openingNotes(const Drawing& drawing, const QString& name);

// The drawing fitted into the panel or as it is, at whole pixels; an error names the file.
PixelResult placedNetwork(const Drawing& drawing, bool fit, const QString& path);

}  // namespace document
