/*
 * Filters the key presses of a horizontal scroll bar and turns Left and Right into single steps in
 * the direction they point; everything else goes on to the bar.
 */
#include "scrollkeys.h"

#include <QKeyEvent>
#include <QScrollBar>

ScrollKeys::ScrollKeys(QScrollBar& bar) : QObject(&bar), bar_(bar)
{
    bar.installEventFilter(this);
}

bool ScrollKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &bar_ || event->type() != QEvent::KeyPress || bar_.orientation() != Qt::Horizontal)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
        return QObject::eventFilter(watched, event);
    // In a right-to-left layout the bar's minimum lies on the right.
    const bool raise = (key->key() == Qt::Key_Right) != bar_.isRightToLeft();
    // Acts like a click on the bar's arrow: it emits actionTriggered and stays within the range.
    bar_.triggerAction(raise ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    event->accept();
    return true;
}
