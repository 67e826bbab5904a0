// "Menü" (≡, F10): after the last tool button, every command by group with its keys, each
// entry doing what its button does; the files opened last, kept across windows; and what
// the program is.

#include "dialoganswers.h"
#include "uitest.h"
#include "ui/results/analysisresults.h"
#include "ui/window/mainmenu.h"
#include "version.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace uitest;

namespace {

// The search runs through the submenus too, so an entry is found from the top menu whichever group
// holds it. No match gives null, which callers test or else dereference at once.
QAction* entry(const QMenu& menu, const QString& objectName)
{
    return menu.findChild<QAction*>(objectName);
}

QMenu* group(const QMenu& menu, const QString& title)
{
    // A title may carry a '&' that marks its mnemonic. It is taken out of a copy of the text, so
    // "&Datei" matches "Datei" and the action itself stays as it is.
    for (QAction* a : menu.actions())
        if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
            return a->menu();
    // Reached when no submenu has this title. Entries without a submenu are passed over, even if
    // their text matches.
    return nullptr;
}

}  // namespace

using Check = std::function<bool(TForm1&)>;
// Lets a check travel as a column of test data: addColumn and QFETCH handle a type only if Qt's
// meta-type system knows it.
Q_DECLARE_METATYPE(Check)

class MainMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Shared by all tests of the class: a file saved in one stays until the test object is
    // destroyed, so file names must not clash between tests.
    QTemporaryDir dir;

    // Looked up anew at each call, because a test may replace the form midway. A reference kept
    // from before form.reset() would dangle.
    MainMenu& mainMenu() { return *form->findChild<MainMenu*>(QStringLiteral("MainMenu")); }

    // Draws and saves in a window of its own, so the form under test keeps its document and its
    // undo history. A failed save gives an empty string, which the caller has to check.
    QString savedNetwork(const QString& name, int nodes)
    {
        TForm1 writer;
        for (int i = 0; i < nodes; ++i)
            addNode(writer, QPoint(40 + 30 * i, 60));
        const QString path = dir.filePath(name);
        return writer.saveFile(path) ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init() { QVERIFY(showNewForm(form)); }
    void cleanup() { form.reset(); }

    void itsButtonComesAfterTheLast()
    {
        const QToolButton& last = *form->findChild<QToolButton*>(QStringLiteral("TB_NeuAnordnen"));
        const QToolButton& button = mainMenu().button();
        QCOMPARE(button.y(), last.y());
        // QRect::right() is the last column inside the button, x + width - 1. One more is the
        // first column after it, so the two buttons touch without a gap.
        QCOMPARE(button.x(), last.geometry().right() + 1);
        QVERIFY(button.toolTip().contains(QStringLiteral("F10")));
        QCOMPARE(button.accessibleName(), QStringLiteral("TB_Menue"));
    }

    void f10OpensItsGroups()
    {
        form->activateWindow();
        // A window shortcut fires only in the active window; without this wait the key press could
        // come too early and open nothing.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QMenu& menu = mainMenu().menu();
        // The menu runs its own loop: it is looked at, then closed, from inside it.
        QStringList titles;
        // Has to be armed before the key press, which does not return while the menu is open. From
        // inside the menu's loop the timer notes the titles and closes it, and only then does the
        // test go on.
        QTimer::singleShot(100, &menu, [&] {
            for (QAction* a : menu.actions())
                if (a->menu())
                    titles << a->text().remove(QLatin1Char('&'));
            menu.close();
        });
        QTest::keyClick(form.get(), Qt::Key_F10);
        QCOMPARE(titles, (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"), QStringLiteral("Ansicht"),
                                      QStringLiteral("Analyse"), QStringLiteral("Hilfe")}));
    }

    void everyEntryNamesTheKeysOfItsButton()
    {
        const QMenu& menu = mainMenu().menu();
        // Counted so that the test cannot pass on a bar where the loop found no button to check.
        int entries = 0;
        const QWidget& bar = *form->ui().ToolButton1->parentWidget();
        for (QToolButton* button : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            // Two buttons have no entry of this kind: the menu's own, and the export button, whose
            // choices form a submenu compared at the end.
            if (button == &mainMenu().button() || button->objectName() == QStringLiteral("TB_Export"))
                continue;
            // Entries are found by a naming rule, the button's object name with "Menu" after it:
            // TB_findPath has the entry TB_findPathMenu. A new button on the bar needs an entry
            // named so, or this test fails.
            QAction* e = entry(menu, button->objectName() + QStringLiteral("Menu"));
            QVERIFY2(e, qPrintable(button->objectName()));
            ++entries;
            // The tooltip names the keys in parentheses; the menu names the first of them.
            const QString keys = e->text().section(QLatin1Char('\t'), 1);
            QVERIFY2(!keys.isEmpty() && button->toolTip().contains(keys),
                     qPrintable(button->objectName() + QStringLiteral(": ") + e->text()));
            QCOMPARE(e->isCheckable(), button->isCheckable());
        }
        // The bar's own eight at least.
        QVERIFY(entries >= 8);
        // The exports are the export button's own, with their keys.
        const QMenu* exports = menu.findChild<QMenu*>(QStringLiteral("Exportieren"));
        QVERIFY(exports);
        // The lists hold pointers, so equality means the very same QAction objects in the same
        // order, not copies with equal texts.
        QCOMPARE(exports->actions(), form->findChild<QToolButton*>(QStringLiteral("TB_Export"))->menu()->actions());
    }

    void entriesDoWhatTheirButtonsDo_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Check>("done");
        QTest::newRow("analysis") << QStringLiteral("TB_findPathMenu")
                                  << Check([](TForm1& f) { return f.parts().results.isCurrent(); });
        QTest::newRow("clear") << QStringLiteral("ToolButton1Menu") << Check([](TForm1& f) { return f.document().nodes().empty(); });
        // Undo takes back the last step only, the link drawn at the end of the setup. The check
        // asks for node 0 without edges, so its node must still be there.
        QTest::newRow("undo of the link") << QStringLiteral("TB_RueckgaengigMenu")
                                          << Check([](TForm1& f) { return f.document().nodes()[0].Edges.empty(); });
        QTest::newRow("heat map toggled") << QStringLiteral("TB_WaermebildMenu") << Check([](TForm1& f) {
            return f.findChild<QToolButton*>(QStringLiteral("TB_Waermebild"))->isChecked();
        });
        QTest::newRow("flow view toggled") << QStringLiteral("TB_StoemeMenu")
                                           << Check([](TForm1& f) { return f.ui().TB_Stoeme->isChecked(); });
    }

    void entriesDoWhatTheirButtonsDo()
    {
        QFETCH(QString, entry);
        QFETCH(Check, done);
        for (const QPoint& at : {QPoint(60, 60), QPoint(200, 120), QPoint(300, 250)})
            addNode(*form, at);
        // Links node 0 to node 1, and does so last, since the undo row counts on the link being
        // the newest step.
        drag(*form, Qt::LeftButton, {60, 60}, {{200, 120}}, Qt::AltModifier);
        // The fetched column is also called entry and hides the helper function; the leading ::
        // reaches the function.
        QAction* e = ::entry(mainMenu().menu(), entry);
        QVERIFY(e);
        // Read as the group opens: on or off, and whether it can be chosen.
        for (QMenu* g : mainMenu().menu().findChildren<QMenu*>())
            emit g->aboutToShow();
        QVERIFY(e->isEnabled());
        // Off to begin with, so that being on after the trigger proves a change. An entry that
        // cannot be checked reports false here as well.
        QVERIFY(!e->isChecked());
        e->trigger();
        QVERIFY(done(*form));
        for (QMenu* g : mainMenu().menu().findChildren<QMenu*>())
            emit g->aboutToShow();
        if (e->isCheckable())
            QVERIFY(e->isChecked());
    }

    void anEntryWhoseButtonIsOffIsOff()
    {
        // A new window has nothing to undo.
        QAction* undo = entry(mainMenu().menu(), QStringLiteral("TB_RueckgaengigMenu"));
        // The entry's state is brought up to date as its group opens. The signal is sent by hand
        // because no menu is opened here.
        emit group(mainMenu().menu(), QStringLiteral("Bearbeiten"))->aboutToShow();
        QVERIFY(!undo->isEnabled());
        // Even when triggered from code the entry must leave the history alone, with the index
        // still at 0.
        undo->trigger();
        QCOMPARE(form->document().history().index(), 0);
    }

    void recentFilesAreTheLastEightOpenedNewestFirst()
    {
        QStringList files;
        for (int i = 0; i < 10; ++i) {
            // Node counts run 1, 2, 3, 1, 2, 3 and so on, so the count tells which file was
            // loaded: netz-8 has 1 + 8 % 3 = 3 nodes.
            files << savedNetwork(QStringLiteral("netz-%1.graphml").arg(i), 1 + i % 3);
            QVERIFY(!files.last().isEmpty());
        }
        // Written by other windows: not yet opened here.
        QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()).clear();
        for (const QString& f : files)
            QVERIFY(form->openFile(f));
        // Opened again, it moves to the front and is listed once.
        QVERIFY(form->openFile(files[4]));
        // After files 0 to 9 the list is 9, 8, 7, 6, 5, 4, 3, 2. Opening 4 again only moves it: 4,
        // 9, 8, 7, 6, 5, 3, 2. Nothing drops off the end, as 4 was already among the eight.
        QStringList expected{files[4], files[9], files[8], files[7], files[6], files[5], files[3], files[2]};
        QCOMPARE(mainMenu().recentFiles(), expected);
        // A new window lists them as well, and a file gone since is left out.
        form.reset();
        QVERIFY(QFile::remove(files[9]));
        QVERIFY(showNewForm(form));
        QMenu& recent = *mainMenu().menu().findChild<QMenu*>(QStringLiteral("ZuletztGeoeffnet"));
        // Stands in for opening the submenu, which is when its entries are brought up to date.
        emit recent.aboutToShow();
        QStringList shown;
        for (QAction* a : recent.actions())
            shown << a->text().section(QLatin1Char(' '), 1);
        expected.removeAll(files[9]);
        QCOMPARE(shown, expected);
        // Chosen, it opens, asking first about changes that would be lost.
        addNode(*form, QPoint(100, 100));
        DialogAnswers answers;
        // Queued before the trigger, because the question appears while the trigger is still
        // running.
        answers.expect(DialogAnswers::clickText(QStringLiteral("Verwerfen")));
        // With file 9 gone the list starts 4, 8, so position 1 is file 8. The checks below name
        // that file and its three nodes, without the node just added.
        recent.actions().at(1)->trigger();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.unexpected(), 0);
        QCOMPARE(form->document().currentFile(), files[8]);
        QCOMPARE(form->document().nodes().count(), 1 + 8 % 3);
    }

    void aboutNamesTheVersionAndTheLicence()
    {
        DialogAnswers answers;
        QString text;
        // Runs while the box is open. The text is copied out before accept() closes it, and is
        // checked once the trigger has returned.
        answers.expect([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            text = box->text();
            box->accept();
        });
        entry(mainMenu().menu(), QStringLiteral("UeberMenu"))->trigger();
        QVERIFY(answers.allAnswered());
        QVERIFY(text.contains(QStringLiteral(EA_VERSION)));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
    }
};

UI_TEST_MAIN(MainMenuTest)
#include "mainmenu_test.moc"
