#include "chartexport.h"

#include "ui/export/panelexport.h"
#include "ui/export/svgfile.h"

#include <QChartView>
#include <QPainter>

namespace chartexport {

bool writePng(QChartView& view, const QString& path, QString& error)
{
    // The chart without the view's frame, as the SVG draws it.
    return panelexport::writePng(*view.viewport(), path, error);
}

bool writeSvg(QChartView& view, const QString& path, QString& error)
{
    // The scene's items, not a grab of the screen: bars, axes and texts stay shapes.
    const QSize size = view.viewport()->size();
    return svgfile::write(path, size, view.logicalDpiX(), QStringLiteral("Auswertung – Erreichbarkeitsanalyse"),
                          [&view, size](QPainter& painter) {
                              view.render(&painter, QRectF(QPointF(0, 0), size), view.viewport()->rect());
                          },
                          error);
}

}  // namespace chartexport
