#include "chartexport.h"

#include "ui/panelexport.h"

#include <QChartView>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace chartexport {

bool writePng(QChartView& view, const QString& path, QString& error)
{
    return panelexport::writePng(view, path, error);
}

bool writeSvg(QChartView& view, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(view.size());
    svg.setViewBox(QRect(QPoint(0, 0), view.size()));
    svg.setResolution(view.logicalDpiX());
    svg.setTitle(QStringLiteral("Auswertung – Erreichbarkeitsanalyse"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // The scene's items, not a grab of the screen: bars, axes and texts stay shapes.
    view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
    painter.end();
    if (file.commit())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace chartexport
