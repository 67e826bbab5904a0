#include "focusmark.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QWidget>

FocusMark::FocusMark(QWidget& window) : QObject(&window), window_(window)
{
    // Focus events go to the control, not the window: all of them pass the application.
    qApp->installEventFilter(this);
}

QWidget* FocusMark::marked() const
{
    return frame_ && frame_->isVisible() ? frame_->widget() : nullptr;
}

void FocusMark::mark(QWidget* control)
{
    if (!control) {
        if (frame_)
            frame_->setWidget(nullptr);
        return;
    }
    if (!frame_)
        frame_ = new QFocusFrame(&window_);
    frame_->setWidget(control);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->window() != &window_)
            break;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            mark(control);
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // Back from another window or a menu: the mark, if any, stays as it was.
            break;
        default:
            mark(nullptr);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A click in the window: the pointer leads again.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == &window_ && marked())
            mark(nullptr);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
