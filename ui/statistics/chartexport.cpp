#include "chartexport.h"

#include "document/outputfile.h"
#include "ui/export/svgfile.h"

#include <QBuffer>
#include <QChartView>
#include <QImage>
#include <QPainter>

namespace chartexport {

namespace {

// The scene's items over the view's size; the view's own background, which shows around
// the chart's rounded corners on screen, is not drawn.
void paintChart(QChartView& view, QPainter& painter)
{
    view.render(&painter, QRectF(QPointF(0, 0), view.viewport()->size()), view.viewport()->rect());
}

}  // namespace

bool writePng(QChartView& view, const QString& path, QString& error)
{
    // The chart without the view's frame, on white, as the SVG draws it.
    QImage picture(view.viewport()->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        paintChart(view, painter);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        error = QStringLiteral("Das Bild lässt sich nicht als PNG speichern.");
        return false;
    }
    return document::OutputFile::writeAll(path, png, error);
}

bool writeSvg(QChartView& view, const QString& path, QString& error)
{
    // The scene's items, not a grab of the screen: bars, axes and texts stay shapes.
    return svgfile::write(path, view.viewport()->size(), view.logicalDpiX(),
                          QStringLiteral("Auswertung – Erreichbarkeitsanalyse"),
                          [&view](QPainter& painter) { paintChart(view, painter); }, error);
}

}  // namespace chartexport
