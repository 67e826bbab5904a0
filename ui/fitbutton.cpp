/*
 * Paints an icon in code and puts it on a new tool button that shares the parent and size of an
 * existing one and stands directly to its right; create() connects no signal, so the caller has to
 * use clicked().
 */
#include "fitbutton.h"

#include "appearance.h"

#include <QPainter>
#include <QToolButton>

namespace fitbutton {

namespace {

// 20 x 20 on white like the other images: a red node inside a frame, with arrows from
// the corners pointing in.
QPixmap fitImage()
{
    QPixmap image(20, 20);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen the outline covers pixels 1 to 18, one more than the width given, which
    // leaves one white pixel on each side.
    p.drawRect(1, 1, 17, 17);
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(QPoint(10, 10), 3, 3);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    for (const auto& [corner, inward] : {std::pair{QPoint(3, 3), QPoint(6, 6)}, std::pair{QPoint(16, 3), QPoint(13, 6)},
                                         std::pair{QPoint(3, 16), QPoint(6, 13)},
                                         std::pair{QPoint(16, 16), QPoint(13, 13)}})
        p.drawLine(corner, inward);
    return image;
}

}  // namespace

QToolButton* create(QToolButton& before)
{
    auto* button = new QToolButton(before.parentWidget());
    button->setObjectName(QStringLiteral("TB_Einpassen"));
    button->setAccessibleName(button->objectName());
    button->setToolTip(QStringLiteral("Netz in die Zeichenfläche einpassen"));
    button->setIcon(fitImage());
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    QWidget::setTabOrder(&before, button);
    // topRight() is the last column inside `before`: at x 100 and width 24 it gives 123, so one
    // more pixel places the button at 124, touching but not overlapping.
    button->setGeometry(QRect(before.geometry().topRight() + QPoint(1, 0), before.size()));
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    return button;
}

}  // namespace fitbutton
