#pragma once
// The drawing panel as a picture: its client area at its size, exactly as the screen shows
// it (cells, links, sum labels, nodes), as PNG, or as SVG of the same shapes. A failed write leaves any file that
// was there whole.

#include <QImage>
#include <QString>

class QWidget;

namespace panelexport {

// What the panel's client area shows now, one pixel per screen pixel.
QImage panelPicture(QWidget& panelClient);

// Write the picture; false with `error` set when the file cannot be written.
bool writePng(QWidget& panelClient, const QString& path, QString& error);
bool writeSvg(QWidget& panelClient, const QString& path, QString& error);

}  // namespace panelexport
