/*
 * Builds the window's drop-down menu from a table that pairs captions with tool button names, and
 * keeps the list of recent files in the settings. The constructor creates the menu button, fills
 * the menu from the buttons it finds in the window, and then watches the window for title changes.
 * Choosing an entry clicks its tool button, and opening a submenu copies the buttons' state back
 * to the entries. Recent files travel separately: a title change stores the path, and the submenu
 * reads the stored list each time it opens.
 */
#include "mainmenu.h"

#include "toolactions.h"
#include "toolbarimages.h"
#include "version.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QToolButton>

#include <utility>

namespace {

// The groups and their entries, in the order shown; an empty caption is a separator.
struct Entry {
    const char* caption;
    const char* button;  // the tool button whose click the entry is
};
struct Group {
    const char* title;
    std::initializer_list<Entry> entries;
};

const Group Groups[] = {
    {"&Datei",
     {{"Netz öffnen …", "TB_Oeffnen"},
      {"Netz speichern", "TB_Speichern"},
      {"Netz speichern unter …", "TB_SpeichernUnter"}}},
    {"&Bearbeiten",
     {{"Rückgängig", "TB_Rueckgaengig"},
      {"Wiederholen", "TB_Wiederholen"},
      {"", ""},
      {"Alle Nodes löschen", "ToolButton1"},
      {"Netz in die Zeichenfläche einpassen", "TB_Einpassen"},
      {"Netz neu anordnen", "TB_NeuAnordnen"}}},
    {"&Ansicht",
     {{"Verbindungsstärke anzeigen", "TB_Stoeme"},
      {"Tabelle als Wärmebild", "TB_Waermebild"},
      {"Auswertung", "TB_Auswertung"}}},
    {"A&nalyse",
     {{"Erreichbarkeit analysieren", "TB_findPath"},
      {"Live-Analyse", "TB_LiveAnalyse"}}},
};

const QString SettingsKey = QStringLiteral("recentFiles");

// The application name serves as both organization and application, and is read at every call. It
// must therefore be set before the first use and stay the same, or the list is looked up in
// another place.
QSettings settings()
{
    const QString name = QCoreApplication::applicationName();
    return QSettings(name, name);
}

// Keys as the tooltips name them: in German, whatever language Qt's own texts are in.
QString keyText(const QKeySequence& keys)
{
    static const std::pair<const char*, const char*> German[] = {
        {"Ctrl", "Strg"}, {"Shift", "Umschalt"}, {"Del", "Entf"}, {"Ins", "Einfg"}, {"Esc", "Esc"},
    };
    // Portable text is English whatever the locale, which makes the table lookup reliable:
    // Ctrl+Shift+Z becomes Strg+Umschalt+Z. Parts that are not in the table stay as they are.
    QStringList parts = keys.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    for (QString& part : parts)
        for (const auto& [english, german] : German)
            if (part == QLatin1String(english))
                part = QString::fromUtf8(german);
    return parts.join(QLatin1Char('+'));
}

// The keys that click `button` anywhere in the window: its own action's, or those the bar's
// own buttons were given.
QList<QKeySequence> keysOf(const QToolButton& button, const QWidget& window)
{
    if (const QAction* own = button.defaultAction())
        return own->shortcuts();
    // Such an action is found by name, the button's object name followed by "Keys", as the
    // constructor below does with TB_MenueKeys. Renaming either one loses the keys shown in the
    // menu.
    if (const auto* keys = window.findChild<QAction*>(button.objectName() + QStringLiteral("Keys")))
        return keys->shortcuts();
    return {};
}

}  // namespace

// The tool buttons, their icons, keys and the export menu must exist before this runs: they are
// looked up once here, and a button added later gets no entry.
MainMenu::MainMenu(QToolButton& before, QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), window_(window), open_(std::move(open))
{
    setObjectName(QStringLiteral("MainMenu"));
    button_ = toolactions::addButtonAfter(before, QStringLiteral("TB_Menue"),
                                          QStringLiteral("Menü: alle Befehle mit ihren Tasten (F10)"));
    button_->setIcon(toolbarimages::menu());
    button_->setIconSize(QSize(20, 20));
    button_->setPopupMode(QToolButton::InstantPopup);
    menu_ = new QMenu(button_);
    menu_->setObjectName(QStringLiteral("Menue"));
    button_->setMenu(menu_);
    addCommands();
    auto* keys = new QAction(button_->toolTip(), &window);
    keys->setObjectName(QStringLiteral("TB_MenueKeys"));
    keys->setShortcut(QKeySequence(Qt::Key_F10));
    window.addAction(keys);
    connect(keys, &QAction::triggered, button_, [this] {
        if (button_->isVisible())
            button_->showMenu();
    });
    window.installEventFilter(this);
}

void MainMenu::addCommands()
{
    // What each entry shows as on or off and whether it can be chosen is read as it opens.
    std::vector<std::pair<QAction*, QToolButton*>> mirrored;
    // Captures by reference and is used within this function only; the pairs it collects are
    // copied into the handlers further down.
    const auto addEntry = [&](QMenu& group, const Entry& entry) {
        auto* source = window_.findChild<QToolButton*>(QLatin1String(entry.button));
        if (!source)
            return;
        // After a tab the menu shows the keys in their column without taking them itself.
        QString text = QString::fromUtf8(entry.caption);
        const QList<QKeySequence> keys = keysOf(*source, window_);
        if (!keys.isEmpty())
            text += QLatin1Char('\t') + keyText(keys.first());
        QAction* action = group.addAction(source->icon(), text);
        action->setObjectName(QLatin1String(entry.button) + QStringLiteral("Menu"));
        action->setCheckable(source->isCheckable());
        // The button is the connection's context, so the connection goes away with the button.
        connect(action, &QAction::triggered, source, [source] {
            if (source->isEnabled())
                source->click();
        });
        mirrored.emplace_back(action, source);
    };
    for (const Group& g : Groups) {
        QMenu* group = menu_->addMenu(QString::fromUtf8(g.title));
        // The mnemonic mark is dropped from the object name, so "&Datei" becomes "Datei", the name
        // tested below.
        group->setObjectName(QString::fromUtf8(g.title).remove(QLatin1Char('&')));
        for (const Entry& entry : g.entries) {
            if (!*entry.caption)
                group->addSeparator();
            else
                addEntry(*group, entry);
        }
        if (group->objectName() == QStringLiteral("Datei")) {
            recent_ = new QMenu(QStringLiteral("Zuletzt geöffnet"), group);
            recent_->setObjectName(QStringLiteral("ZuletztGeoeffnet"));
            // Inserted before the action at index 1, so with all entries present it stands between
            // opening and saving. With fewer than two actions value(1) is null and the submenu is
            // appended.
            group->insertMenu(group->actions().value(1), recent_);
            connect(recent_, &QMenu::aboutToShow, this, &MainMenu::fillRecent);
            // The exports are the export button's own entries, keys and all.
            if (auto* exports = window_.findChild<QToolButton*>(QStringLiteral("TB_Export")); exports && exports->menu()) {
                group->addSeparator();
                QMenu* sub = group->addMenu(exports->icon(), QStringLiteral("Exportieren"));
                sub->setObjectName(QStringLiteral("Exportieren"));
                // These are the same action objects, not copies, so their text, state and handlers
                // are shared with the export button's menu. Actions added to that menu later do
                // not appear here.
                sub->addActions(exports->menu()->actions());
            }
        }
    }
    QMenu* help = menu_->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe"));
    QAction* about = help->addAction(QStringLiteral("Über Erreichbarkeitsanalyse …"));
    about->setObjectName(QStringLiteral("UeberMenu"));
    connect(about, &QAction::triggered, this, &MainMenu::showAbout);
    // The search is recursive, so nested submenus are connected too, and opening any one of them
    // refreshes all mirrored entries.
    for (QMenu* group : menu_->findChildren<QMenu*>()) {
        // The list is captured by value because the local vector ends with this function. The
        // pointers in it are plain ones, so the buttons must outlive the menu. setChecked does not
        // emit triggered, so refreshing an entry never clicks its button.
        connect(group, &QMenu::aboutToShow, this, [mirrored] {
            for (const auto& [action, source] : mirrored) {
                action->setEnabled(source->isEnabled());
                action->setChecked(source->isChecked());
            }
        });
    }
    // A recent file not yet listed is there the first time the menu opens.
    fillRecent();
}

QStringList MainMenu::recentFiles() const
{
    return settings().value(SettingsKey).toStringList();
}

// Only observes: the event is passed on to the base class and still reaches the window. A window
// that names no file leaves the list untouched.
bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::WindowTitleChange && !window_.windowFilePath().isEmpty())
        remember(window_.windowFilePath());
    return QObject::eventFilter(watched, event);
}

void MainMenu::remember(const QString& path)
{
    // Made absolute so that one file reached through different relative paths is stored once. A
    // known path moves to the front; a new one added to a full list of 8 makes 9, and the oldest
    // is dropped.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > RecentCount)
        files.removeLast();
    settings().setValue(SettingsKey, files);
}

void MainMenu::fillRecent()
{
    // Clearing first keeps entries from piling up, as this runs once at construction and again at
    // each opening.
    recent_->clear();
    int shown = 0;
    // Missing files are skipped here but stay in the settings, so they show again once they are
    // back. The numbers count shown files: if the second of three is missing, the others are 1 and
    // 2.
    for (const QString& path : recentFiles()) {
        // A file moved or deleted since is not offered.
        if (!QFileInfo(path).isFile())
            continue;
        ++shown;
        QAction* a = recent_->addAction(QStringLiteral("&%1 %2").arg(shown).arg(QDir::toNativeSeparators(path)));
        // The path is copied into the handler, since the loop variable is gone by the time the
        // entry is chosen.
        connect(a, &QAction::triggered, this, [this, path] { open_(path); });
    }
    if (shown == 0)
        recent_->addAction(QStringLiteral("(keine)"))->setEnabled(false);
}

void MainMenu::showAbout()
{
    QMessageBox::about(&window_, QStringLiteral("Über Erreichbarkeitsanalyse"),
                       QStringLiteral("<p><b>Erreichbarkeitsanalyse</b> %1</p>"
                                      "<p>Netze zeichnen und für jedes Paar von Nodes eine Route suchen.</p>"
                                      "<p>Lizenz: GNU General Public License, Version 3 oder neuer "
                                      "(GPL-3.0-or-later). Ohne jede Gewährleistung.</p>")
                           .arg(QStringLiteral(EA_VERSION)));
}
