// The program's identity and Qt's own texts in the user's language: the test runs once
// under a German and once under an English locale (EA_EXPECT_LANGUAGE names which).

#include "ui/window/appidentity.h"
#include "ui/window/tform1.h"
#include "version.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
bool expectGerman()
{
    return qEnvironmentVariable("EA_EXPECT_LANGUAGE") == QLatin1String("de");
}

// Qt puts a mnemonic ampersand into some button texts; the user reads them without it.
QString shown(const QString& text)
{
    return QString(text).remove(QLatin1Char('&'));
}
}  // namespace

class AppIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void namesAndVersion()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Erreichbarkeitsanalyse"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("erreichbarkeitsanalyse"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(EA_VERSION));
        QVERIFY(QGuiApplication::desktopFileName().endsWith(QLatin1String(".erreichbarkeitsanalyse")));
    }

    // The copy inside the program serves every size the theme has, even with no theme.
    void builtInIconAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void builtInIconAtEverySize()
    {
        QFETCH(int, size);
        const QImage image(QStringLiteral(":/icons/%1x%1/erreichbarkeitsanalyse.png").arg(size));
        QCOMPARE(image.size(), QSize(size, size));
        // The top node's red centre: the icon is the network image, not an empty square.
        QCOMPARE(image.pixelColor(size / 2, size * 62 / 256).rgb(), qRgb(255, 0, 0));
    }

    void windowIconIsSet()
    {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(QSize(32, 32)).isNull());
    }

    // The display name is the window's title: the platform adds it only to titles that
    // lack it, so the title the window manager shows stays the name alone.
    void titleOnScreenShowsTheNameOnce()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the title the window manager reads needs an X server");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form.winId()),
                                              QStringLiteral("_NET_WM_NAME")});
        QVERIFY(xprop.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(xprop.readAllStandardOutput()).trimmed(),
                 QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Erreichbarkeitsanalyse\""));
    }

    void standardButtonsInUsersLanguage_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << "Abbrechen" << "Cancel";
        QTest::newRow("open") << QDialogButtonBox::Open << "Öffnen" << "Open";
        QTest::newRow("save") << QDialogButtonBox::Save << "Speichern" << "Save";
        QTest::newRow("discard") << QDialogButtonBox::Discard << "Verwerfen" << "Discard";
        QTest::newRow("yes") << QDialogButtonBox::Yes << "Ja" << "Yes";
        QTest::newRow("no") << QDialogButtonBox::No << "Nein" << "No";
    }
    void standardButtonsInUsersLanguage()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QDialogButtonBox box(button);
        QCOMPARE(shown(box.button(button)->text()), expectGerman() ? german : english);
    }

    void messageBoxCancelInUsersLanguage()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Erreichbarkeitsanalyse"), QString(),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(shown(box.button(QMessageBox::Cancel)->text()),
                 expectGerman() ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }

    // Qt's own file dialog, as the program shows it (no desktop's native dialog here).
    void fileDialogInUsersLanguage()
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), expectGerman() ? QStringLiteral("Suchen in:") : QStringLiteral("Look in:"));
    }

    // A text field's context menu: the action's text, without its shortcut after the tab.
    void contextMenuInUsersLanguage()
    {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QVERIFY(!menu->actions().isEmpty());
        QCOMPARE(shown(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0)),
                 expectGerman() ? QStringLiteral("Rückgängig") : QStringLiteral("Undo"));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    appidentity::apply(app);
    AppIdentityTest tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "appidentity_test.moc"
