// The window's look where the style would differ from the layout: group box captions on
// the frame's top line, the bold help labels, the scroll bar's thumb.

#include "uitest.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <memory>

using namespace uitest;

namespace {

bool isBackground(QRgb c)
{
    return (c & 0xffffffu) == (appearance::ButtonFace.rgb() & 0xffffffu);
}

bool isInk(QRgb c)
{
    return qGray(c) < 128;
}

// Text pixels, antialiased ones included: the dots of small letters are mostly grey.
bool isMarked(QRgb c)
{
    return qGray(c) < 200;
}

int marksIn(const QImage& image)
{
    int marks = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            marks += isMarked(image.pixel(x, y));
    return marks;
}

// The runs of rows that hold text pixels, top to bottom, as [first, last] pairs.
QList<QPair<int, int>> inkedRows(const QImage& image)
{
    QList<QPair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = isMarked(image.pixel(x, y));
        if (!inked)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

QImage shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class WindowStyleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    // The window's dialogs show whole letters: the dots of capital umlauts on the first
    // line, and a clear row between two lines.
    void dialogLettersAreWhole()
    {
        std::unique_ptr<TForm1> form;
        QVERIFY(showNewForm(form));
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Erreichbarkeitsanalyse"), QStringLiteral("ÄÖÜ"),
                        QMessageBox::Ok, form.get());
        box.setInformativeText(QStringLiteral("gjpqy\nÄÖÜ"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(text && informative);

        // Nothing reaches the label's top edge, where it would be cut off, and the dots show.
        const QImage umlauts = shot(*text);
        const QList<QPair<int, int>> rows = inkedRows(umlauts);
        QVERIFY(!rows.isEmpty());
        QVERIFY2(rows.first().first > 0, "the letters reach the label's top edge");
        text->setText(QStringLiteral("AOU"));
        QCoreApplication::processEvents();
        const int plain = marksIn(shot(*text));
        QVERIFY2(marksIn(umlauts) >= plain + 6,
                 qPrintable(QStringLiteral("%1 against %2").arg(marksIn(umlauts)).arg(plain)));

        const QList<QPair<int, int>> lines = inkedRows(shot(*informative));
        QVERIFY2(lines.size() >= 2, qPrintable(QStringLiteral("%1 runs of inked rows").arg(lines.size())));
    }

    void init() { QVERIFY(showNewForm(form)); }
    void cleanup() { form.reset(); }

    void groupBoxFrameRunsThroughTheCaption_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("cells, labels and scroll bar") << "GB_Zellen";
        QTest::newRow("properties, a button") << "GB_Data";
        QTest::newRow("nodes, bold labels too") << "BG_Nodes";
    }
    void groupBoxFrameRunsThroughTheCaption()
    {
        QFETCH(QString, box);
        auto* gb = form->findChild<QGroupBox*>(box);
        QVERIFY(gb);
        QCoreApplication::processEvents();
        const QImage img = gb->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int right = img.width() - 10;  // right of every caption
        int frameTop = -1;
        for (int y = 0; y < img.height() && frameTop < 0; ++y)
            if (!isBackground(img.pixel(right, y)))
                frameTop = y;
        QVERIFY(frameTop >= 0);

        // The caption's ink, left of where the line goes on unbroken.
        const int captionEnd = 8 + QFontMetrics(gb->font()).horizontalAdvance(gb->title());
        int inkTop = img.height();
        int inkBottom = -1;
        for (int y = 0; y < img.height() / 2; ++y)
            for (int x = 0; x < captionEnd; ++x)
                if (isInk(img.pixel(x, y))) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        QVERIFY2(inkTop < frameTop && frameTop < inkBottom,
                 qPrintable(QStringLiteral("caption rows %1..%2, frame at %3").arg(inkTop).arg(inkBottom).arg(frameTop)));
        // The etched line's light inner row stops before the caption and goes on after it;
        // the caption's own pixels are never white.
        const int light = frameTop + 1;
        QCOMPARE(img.pixel(4, light) | 0xff000000u, 0xffffffffu);
        QCOMPARE(img.pixel(captionEnd + 6, light) | 0xff000000u, 0xffffffffu);
        int lineUnderCaption = 0;
        for (int x = 9; x < captionEnd - 1; ++x)
            if ((img.pixel(x, light) | 0xff000000u) == 0xffffffffu)
                ++lineUnderCaption;
        QCOMPARE(lineUnderCaption, 0);
        // Every control of the box lies inside the frame, below its etched top line.
        for (QWidget* child : gb->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(child->y() > frameTop + 2, qPrintable(child->objectName()));
    }

    void boldHelpLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QSize>("stated");
        QTest::newRow("link help") << "Lbl_NodeText3" << QSize(239, 13);
        QTest::newRow("size help") << "Label1" << QSize(207, 13);
    }
    void boldHelpLabels()
    {
        QFETCH(QString, label);
        QFETCH(QSize, stated);
        auto* l = form->findChild<QLabel*>(label);
        QVERIFY(l);
        QVERIFY(QFontInfo(l->font()).bold());
        QVERIFY(QFontInfo(l->font()).weight() >= QFont::Bold);
        // The layout's line: 13 pixels; the width within a few pixels of the layout's.
        QCOMPARE(l->height(), stated.height());
        QVERIFY2(qAbs(l->width() - stated.width()) <= 3, qPrintable(QString::number(l->width())));
        // Bold strokes: the upright stem of an "l" carries one and a half pixels of ink or
        // more (a regular stem, or a thin bold one, carries about one).
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(l->font());
        p.setPen(Qt::black);
        const QFontMetrics fm(l->font());
        p.drawText(10, fm.ascent(), QStringLiteral("l"));
        p.end();
        double ink = 0;
        for (int x = 0; x < img.width(); ++x)
            ink += (255 - qGray(img.pixel(x, fm.ascent() / 2))) / 255.0;
        QVERIFY2(ink >= 1.5, qPrintable(QString::number(ink)));
    }

    void thumbShowsThePageSize_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("where");
        QTest::newRow("minimum: at the track's start") << 0 << "start";
        QTest::newRow("stored position 60: in between") << 60 << "between";
        QTest::newRow("99, the last thumb position: at the end") << 99 << "end";
        QTest::newRow("maximum 100: stays at the end") << 100 << "end";
    }
    void thumbShowsThePageSize()
    {
        QFETCH(int, position);
        QFETCH(QString, where);
        QScrollBar& sb = *form->ui().sb_Zellen;
        sb.setValue(position);
        const QRect groove = sliderPart(sb, QStyle::SC_ScrollBarGroove);
        const QRect thumb = sliderPart(sb, QStyle::SC_ScrollBarSlider);
        // The page of 2 out of the 101 positions, not the large change of 5; a short grip at least.
        QCOMPARE(thumb.width(), std::max(8, groove.width() * 2 / 101));
        QCOMPARE(sb.pageStep(), 5);
        if (where == "start") {
            QCOMPARE(thumb.left(), groove.left());
        } else if (where == "end") {
            QCOMPARE(thumb.right(), groove.right());
        } else {
            QCOMPARE(thumb.left(), groove.left() + (groove.width() - thumb.width()) * position / 99);
        }
        // The hit test agrees with the drawing: the thumb's middle is the thumb.
        QStyleOptionSlider opt;
        opt.initFrom(&sb);
        opt.subControls = QStyle::SC_All;
        opt.orientation = sb.orientation();
        opt.maximum = sb.maximum();
        opt.sliderPosition = opt.sliderValue = sb.value();
        opt.pageStep = sb.pageStep();
        QCOMPARE(sb.style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, thumb.center(), &sb),
                 QStyle::SC_ScrollBarSlider);
    }

    void trackClickStepsByTheLargeChange_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("value");
        QTest::newRow("left of the thumb: down by 5") << "left" << 55;
        QTest::newRow("right of the thumb: up by 5") << "right" << 65;
    }
    void trackClickStepsByTheLargeChange()
    {
        QFETCH(QString, side);
        QFETCH(int, value);
        QScrollBar& sb = *form->ui().sb_Zellen;
        const QRect thumb = sliderPart(sb, QStyle::SC_ScrollBarSlider);
        const QRect groove = sliderPart(sb, QStyle::SC_ScrollBarGroove);
        const int x = side == "left" ? (groove.left() + thumb.left()) / 2 : (thumb.right() + groove.right()) / 2;
        QTest::mouseClick(&sb, Qt::LeftButton, {}, QPoint(x, sb.height() / 2));
        QCOMPARE(sb.value(), value);
        QCOMPARE(form->ui().lbl_zM->text(), QString::number(value - 50));
    }
};

UI_TEST_MAIN(WindowStyleTest)
#include "windowstyle_test.moc"
