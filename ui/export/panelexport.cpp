#include "panelexport.h"

#include "ui/panel/cell.h"
#include "ui/panel/edgeoverlay.h"
#include "ui/panel/node.h"
#include "svgfile.h"

#include "document/outputfile.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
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

// A sum label's text where the label writes it, in its own coordinates.
void paintLabelText(const QLabel& label, QPainter& painter)
{
    painter.save();
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(label.contentsRect(), static_cast<int>(label.alignment()), label.text());
    painter.restore();
}

// What the client area shows, drawn as shapes and text: cells, links and routes, sum labels,
// nodes with their numbers.
void paintPanelShapes(QWidget& panelClient, QPainter& painter)
{
    painter.fillRect(panelClient.rect(), panelClient.palette().color(panelClient.backgroundRole()));
    // Bottom to top, as the panel stacks them: the cells, the links, the sum labels, the nodes.
    for (QObject* child : panelClient.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || !widget->isVisibleTo(&panelClient))
            continue;
        painter.save();
        painter.translate(widget->pos());
        if (const auto* grid = dynamic_cast<const CellGrid*>(widget))
            grid->paintShapes(painter);
        else if (const auto* overlay = dynamic_cast<const EdgeOverlay*>(widget))
            overlay->paintShapes(painter);
        else if (const auto* node = dynamic_cast<const TNode*>(widget))
            node->paintShapes(painter);
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            paintLabelText(*label, painter);
        painter.restore();
    }
}

}  // namespace

bool writePng(QWidget& panelClient, const QString& path, QString& error)
{
    // Encoded first, then written by the one rule for every file the user names.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!panelPicture(panelClient).save(&buffer, "PNG")) {
        error = QStringLiteral("Das Bild lässt sich nicht als PNG speichern.");
        return false;
    }
    return document::OutputFile::writeAll(path, png, error);
}

bool writeSvg(QWidget& panelClient, const QString& path, QString& error)
{
    // Drawn as what the panel shows, not as its picture: it stays sharp at any zoom, and each
    // cell, link, node and number can be edited on its own.
    return svgfile::write(path, panelClient.size(), panelClient.logicalDpiX(), QStringLiteral("Erreichbarkeitsanalyse"),
                          [&panelClient](QPainter& painter) { paintPanelShapes(panelClient, painter); }, error);
}

}  // namespace panelexport
