#include "panelexport.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

namespace panelexport {

QImage panelPicture(QWidget& panelClient)
{
    // Rendered from the widgets, so a window partly covered by another still exports whole.
    QImage picture(panelClient.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    panelClient.render(&picture);
    return picture;
}

namespace {

bool commit(QSaveFile& file, QString& error)
{
    if (file.commit())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace

bool writePng(QWidget& panelClient, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (!panelPicture(panelClient).save(&file, "PNG")) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return commit(file, error);
}

bool writeSvg(QWidget& panelClient, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // The panel is painted from pictures (the grid, the links, each node's face) and the
    // nodes are round only by their masks, which an SVG painter does not clip to; the
    // finished picture of the panel is what the screen shows, so that is what goes in.
    const QImage picture = panelPicture(panelClient);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(picture.size());
    svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
    svg.setResolution(panelClient.logicalDpiX());
    svg.setTitle(QStringLiteral("Erreichbarkeitsanalyse"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return commit(file, error);
}

}  // namespace panelexport
