#include "appidentity.h"

#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Q_INIT_RESOURCE must stand outside any namespace; it also keeps the static library's
// resource in the program.
static void initIconResource()
{
    Q_INIT_RESOURCE(appicon);
}

namespace appidentity {

namespace {
// The installed theme icon first, so that an updated theme wins; the copy built into the
// program when it runs from its build folder or the theme lacks it.
QIcon windowIcon()
{
    initIconResource();
    QIcon builtIn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(Name)),
                        QSize(size, size));
    return QIcon::fromTheme(QLatin1String(Name), builtIn);
}

}  // namespace

void installQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // qtbase_<language>: Qt's dialogs, buttons and context menus, from qt6-translations-l10n.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void apply(QApplication& app)
{
    QCoreApplication::setApplicationName(QLatin1String(Name));
    QCoreApplication::setApplicationVersion(QStringLiteral(EA_VERSION));
    // Qt appends the display name to window titles that do not already end with it; the
    // main window's title is exactly this name, so it shows once.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Erreichbarkeitsanalyse"));
    // The .desktop file's id, so that the desktop groups the window under its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(EA_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    installQtTranslations(app);
}

}  // namespace appidentity
