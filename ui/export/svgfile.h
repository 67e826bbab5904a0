#pragma once
// An SVG file drawn by a painter, as the picture exports write one. A failed write leaves any
// file that was there whole.

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace svgfile {

// A picture of `size` at `dpi`, titled `title`, drawn by `draw`; false with `error` set when
// the file cannot be written.
bool write(const QString& path, QSize size, int dpi, const QString& title,
           const std::function<void(QPainter&)>& draw, QString& error);

}  // namespace svgfile
