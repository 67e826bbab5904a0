#pragma once
// "Menü" (≡, F10): every command of the window by group, each with its keys, the files opened
// last, and what the program is. A feature of its own: its button goes after the one it is
// given. An entry is a click on its command's tool button, as the command's keys are, so the
// menu does exactly what the bar does; a command whose button is missing has no entry.

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;
class QToolButton;
class QWidget;

class MainMenu : public QObject {
    Q_OBJECT

public:
    // How many files "Zuletzt geöffnet" keeps.
    static constexpr int RecentCount = 8;

    // The commands are the tool buttons of `window`; a recent file is opened through `open`,
    // which asks about unsaved changes first. The files opened last follow the file the
    // window names (its windowFilePath) and are kept in the user's settings.
    MainMenu(QToolButton& before, QWidget& window, std::function<void(const QString&)> open);

    QToolButton& button() const { return *button_; }
    QMenu& menu() const { return *menu_; }
    // Newest first.
    QStringList recentFiles() const;

    // The window's title changes with the file it names.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCommands();
    void remember(const QString& path);
    void fillRecent();
    void showAbout();

    QWidget& window_;
    std::function<void(const QString&)> open_;
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* recent_ = nullptr;
};
