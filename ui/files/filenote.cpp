/*
 * Keeps one note per window and reuses it: show finds it among the window's direct children or
 * creates it, sets the text, places it and starts the timer that hides it. An event filter on the
 * window keeps it along the bottom edge.
 */
#include "filenote.h"

#include <QEvent>

FileNote::FileNote(QWidget& window) : QLabel(&window)
{
    setObjectName(QStringLiteral("Lbl_Hinweis"));
    // Read, not clicked: the pointer reaches what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(3);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    window.installEventFilter(this);
}

FileNote* FileNote::shown(QWidget& window)
{
    FileNote* note = window.findChild<FileNote*>(QString(), Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note : nullptr;
}

void FileNote::show(QWidget& window, const QString& text)
{
    FileNote* note = window.findChild<FileNote*>(QString(), Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        if (note)
            note->hide();
        return;
    }
    if (!note)
        note = new FileNote(window);
    note->setText(text);
    note->setAccessibleName(text);
    note->place();
    note->raise();
    // The static show hides the inherited one of that name, so the base class is named.
    note->QLabel::show();
    // Starting a running timer begins its time anew, so a following note gets the full span too.
    note->timer_.start(ShownFor);
}

void FileNote::place()
{
    const QWidget& window = *parentWidget();
    const int height = sizeHint().height();
    setGeometry(0, window.height() - height, window.width(), height);
}

bool FileNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}
