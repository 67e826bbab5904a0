#pragma once
// A chart as a picture file, without the view's frame: PNG from the pixels the screen shows,
// SVG drawn as vector shapes.
// A failed write leaves any file that was there whole.

#include <QString>

class QChartView;

namespace chartexport {

bool writePng(QChartView& view, const QString& path, QString& error);
bool writeSvg(QChartView& view, const QString& path, QString& error);

}  // namespace chartexport
