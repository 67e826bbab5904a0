#include "panelexport.h"

#include "svgfile.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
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
    // The panel is painted from pictures (the grid, the links, each node's face) and the
    // nodes are round only by their masks, which an SVG painter does not clip to; the
    // finished picture of the panel is what the screen shows, so that is what goes in.
    const QImage picture = panelPicture(panelClient);
    return svgfile::write(path, picture.size(), panelClient.logicalDpiX(), QStringLiteral("Erreichbarkeitsanalyse"),
                          [&picture](QPainter& painter) { painter.drawImage(QPoint(0, 0), picture); }, error);
}

}  // namespace panelexport
