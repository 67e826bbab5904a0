#include "appearance.h"

#include "letterroom.h"
#include "windowstyle.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace appearance {

namespace {
QString& family()
{
    static QString name = QStringLiteral("Tahoma");
    return name;
}

// The wine face's bold outlines come out thin and unevenly spaced at small sizes (only its
// bitmaps, shown without antialiasing and at one scale, are clean). DejaVu Sans Condensed
// Bold is clean at every scale and keeps the layout's metrics: at 11 pixels Tahoma Bold's
// advance widths within a pixel or two and its 13-pixel line.
const QString& boldFamily()
{
    static const QString name = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed"))
                                    ? QStringLiteral("DejaVu Sans Condensed")
                                    : family();
    return name;
}
}  // namespace

void apply(QApplication& app)
{
    // Tahoma itself is rarely installed; wine ships a free face of the same metrics.
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family() = families.first();
    }
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new WindowStyle(fusion));
    QPalette pal = app.style()->standardPalette();
    pal.setColor(QPalette::Window, ButtonFace);
    pal.setColor(QPalette::Button, ButtonFace);
    // Texts black where a control is on; a control that is off keeps the style's grey, so
    // that it looks off.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(group, role, WindowText);
    pal.setColor(QPalette::Base, Qt::white);
    app.setPalette(pal);
    // The window sets its own font; every other window and popup gets this one.
    app.setFont(dialogFont());
    app.installEventFilter(new LetterRoom(&app));
}

QFont dialogFont()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont tahoma(int pixelHeight, bool bold)
{
    QFont font(bold ? boldFamily() : family());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Tahoma's ascent and descent in font units of its 2048-unit em.
int textAscent(int pixelHeight)
{
    return (pixelHeight * 2049 + 1024) / 2048;
}

int textHeight(int pixelHeight)
{
    return textAscent(pixelHeight) + (pixelHeight * 423 + 1024) / 2048;
}

int pixelHeightOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QFont nodeCanvasFont()
{
    // Crisp glyphs: the number is white on red, with no blended pixels in between.
    QFont font = tahoma(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace appearance
