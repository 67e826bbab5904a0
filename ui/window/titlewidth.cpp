#include "titlewidth.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

namespace titlewidth {

QString shownTitle(const QString& title)
{
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty() || title.endsWith(name))
        return title;
    return title.isEmpty() ? name : title + QStringLiteral(" \u2014 ") + name;
}

int forTitle(const QWidget& window)
{
    QFont face = window.font();
    face.setBold(true);
    if (face.pointSizeF() > 0)
        face.setPointSizeF(face.pointSizeF() * 1.25);
    else
        face.setPixelSize(face.pixelSize() * 5 / 4);
    const QFontMetrics metrics(face);
    // An icon and three buttons of about the bar's height, and a margin on either side.
    const int bar = 2 * metrics.height();
    return metrics.horizontalAdvance(shownTitle(window.windowTitle())) + 5 * bar;
}

}  // namespace titlewidth
