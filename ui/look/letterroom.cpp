/*
 * Measures by drawing how far a font's letters leave their stated line, and relays message box
 * texts with that much more room. The event filter does this when a QMessageBox is about to show:
 * overhangOf() gives the pixels, roomyText() turns them into line spacing, and the part above also
 * becomes the label's top margin. Events are passed on in every case.
 */
#include "letterroom.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>

#include <cmath>

LetterRoom::Overhang LetterRoom::overhangOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ÄÖÜÂgjpqy");
    // A whole line height of white above and below the line, so that letters reaching out of it
    // are still inside the image and can be counted.
    const int room = metrics.height();
    QImage image(metrics.horizontalAdvance(letters) + 4, metrics.height() + 2 * room, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int baseline = room + metrics.ascent();
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(2, baseline, letters);
    }
    // Start values for an image without ink, which then yields no overhang. With baseline 40,
    // ascent 12 and descent 3 the line holds rows 28 to 42; ink from row 26 to row 43 gives 2
    // above and 1 below.
    int top = baseline, bottom = baseline - 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The line holds the rows from baseline - ascent to baseline + descent - 1.
    return {std::max(0, baseline - metrics.ascent() - top), std::max(0, bottom - (baseline + metrics.descent() - 1))};
}

QString LetterRoom::roomyText(const QString& plain, const QFont& font, Overhang overhang)
{
    const QFontMetrics metrics(font);
    // One clear row between a line's descenders and the next line's dots.
    const int needed = metrics.ascent() + metrics.descent() + overhang.above + overhang.below + 1;
    // Ascent 10, descent 2, overhangs 2 and 1 need 16 pixels; at a line spacing of 12 that is
    // 133.3, rounded up to 134 percent. Below 100 the lines would move closer than the font
    // states.
    const int percent = std::max(100, static_cast<int>(std::ceil(100.0 * needed / metrics.lineSpacing())));
    // Escaping comes first, or the <br> tags put in next would be escaped too. The body is also
    // the last argument filled in below, so that a "%1" in a message stays as it is.
    QString body = plain.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"line-height:%1%; white-space:pre-wrap\">%2</p>").arg(percent).arg(body);
}

bool LetterRoom::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box's own show, which sizes it to its texts.
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
                auto* label = box->findChild<QLabel*>(QLatin1String(name));
                // Rich text keeps its own layout. This also skips a label already converted, when
                // its box is shown a second time.
                if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                    continue;
                const Overhang overhang = overhangOf(label->font());
                label->setTextFormat(Qt::RichText);
                label->setText(roomyText(label->text(), label->font(), overhang));
                // Room above the first line for the dots.
                const QMargins margins = label->contentsMargins();
                label->setContentsMargins(margins.left(), std::max(margins.top(), overhang.above),
                                          margins.right(), margins.bottom());
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
