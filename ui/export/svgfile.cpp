#include "svgfile.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace svgfile {

bool write(const QString& path, QSize size, int dpi, const QString& title,
           const std::function<void(QPainter&)>& draw, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(dpi);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    draw(painter);
    painter.end();
    if (file.commit())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace svgfile
