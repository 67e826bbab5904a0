/*
 * Draws into an SVG held in memory through the caller's function; the text goes on to be written
 * to the path only once the drawing has ended.
 */
#include "svgfile.h"

#include "document/outputfile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace svgfile {

bool write(const QString& path, QSize size, int dpi, const QString& title,
           const std::function<void(QPainter&)>& draw, QString& error)
{
    // Drawn first, then written by the one rule for every file the user names.
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(dpi);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = QStringLiteral("Das Bild lässt sich nicht als SVG zeichnen.");
        return false;
    }
    draw(painter);
    // The generator completes the document when painting ends, so the text must not be read before
    // this.
    painter.end();
    return document::OutputFile::writeAll(path, text, error);
}

}  // namespace svgfile
