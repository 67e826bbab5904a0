#include "chartexport.h"

#include "ui/export/panelexport.h"
#include "ui/export/svgfile.h"

#include <QChartView>
#include <QPainter>

namespace chartexport {

bool writePng(QChartView& view, const QString& path, QString& error)
{
    return panelexport::writePng(view, path, error);
}

bool writeSvg(QChartView& view, const QString& path, QString& error)
{
    // The scene's items, not a grab of the screen: bars, axes and texts stay shapes.
    return svgfile::write(path, view.size(), view.logicalDpiX(), QStringLiteral("Auswertung – Erreichbarkeitsanalyse"),
                          [&view](QPainter& painter) {
                              view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
                          },
                          error);
}

}  // namespace chartexport
