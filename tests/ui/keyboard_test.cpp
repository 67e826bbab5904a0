// The window with the keyboard: arrow keys on the shading scroll bar, Tab through the
// controls in the stored order, leaving the list view at once; on the drawing panel a cell
// cursor, nodes placed and linked without a pointer. Real key events to the focused widget.

#include "uitest.h"
#include "ui/panel/cellcursor.h"

#include <QFocusFrame>
#include <QScrollBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using namespace uitest;

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // Every tool button's key, pressed with the focus in the list view, does what the
    // button's click does; its tooltip names it.
    void toolKeysReachTheirActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("named");
        QTest::newRow("F5: the analysis") << "TB_findPath" << QKeySequence(Qt::Key_F5) << "(F5)";
        QTest::newRow("Ctrl+Delete: clear") << "ToolButton1" << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "(Strg+Entf)";
        QTest::newRow("Ctrl+F: the flow view") << "TB_Stoeme" << QKeySequence(Qt::CTRL | Qt::Key_F) << "(Strg+F)";
        QTest::newRow("Ctrl+E: fit") << "TB_Einpassen" << QKeySequence(Qt::CTRL | Qt::Key_E) << "(Strg+E)";
        QTest::newRow("Ctrl+M: the heat map") << "TB_Waermebild" << QKeySequence(Qt::CTRL | Qt::Key_M) << "(Strg+M)";
        QTest::newRow("Ctrl+I: Auswertung") << "TB_Auswertung" << QKeySequence(Qt::CTRL | Qt::Key_I) << "(Strg+I)";
        QTest::newRow("Ctrl+L: Live-Analyse") << "TB_LiveAnalyse" << QKeySequence(Qt::CTRL | Qt::Key_L) << "(Strg+L)";
        QTest::newRow("Ctrl+R: Netz neu anordnen") << "TB_NeuAnordnen" << QKeySequence(Qt::CTRL | Qt::Key_R) << "(Strg+R)";
    }
    void toolKeysReachTheirActions()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, named);
        auto* b = form->findChild<QToolButton*>(button);
        QVERIFY(b);
        QVERIFY2(b->toolTip().endsWith(named), qPrintable(b->toolTip()));
        // Two linked nodes, one of them dragged off the panel for the fit to bring back.
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        form->document().nodes().Connect(0, 1);
        form->document().editor().moveNode(1, 600, 100);
        int clicks = 0;
        connect(b, &QToolButton::clicked, this, [&clicks] { ++clicks; });
        const bool checked = b->isChecked();
        form->ui().DataView->setFocus();
        QTest::keySequence(QApplication::focusWidget(), keys);
        // The bar's own buttons are clicked; the later ones share their action with the key.
        if (!b->defaultAction())
            QCOMPARE(clicks, 1);
        QCOMPARE(b->isChecked(), b->isCheckable() ? !checked : false);
        if (button == QStringLiteral("TB_findPath"))
            QCOMPARE(form->parts().results.table().Rows.size(), size_t(3));
        else if (button == QStringLiteral("ToolButton1"))
            QCOMPARE(form->document().nodes().count(), 0);
        else if (button == QStringLiteral("TB_Einpassen") || button == QStringLiteral("TB_NeuAnordnen"))
            QVERIFY(form->document().nodes()[1].Left < 496);
        else if (button == QStringLiteral("TB_Auswertung"))
            QTRY_VERIFY(form->findChild<QWidget*>(QStringLiteral("Auswertung")) &&
                        form->findChild<QWidget*>(QStringLiteral("Auswertung"))->isVisible());
    }

    // Key by key on the focused panel: where nodes stand, which links were made, each one
    // undo step.
    void panelDrawnWithKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<QPoint>>("centres");
        QTest::addColumn<QList<QPoint>>("links");  // x links to y
        const int R = Qt::Key_Right, L = Qt::Key_Left, U = Qt::Key_Up, D = Qt::Key_Down, E = Qt::Key_Return,
                  V = Qt::Key_V, X = Qt::Key_Escape;
        QTest::newRow("Enter places a node on the first cell") << QList<int>{E} << QList<QPoint>{{10, 10}} << QList<QPoint>{};
        QTest::newRow("arrows move the cursor a cell at a time")
            << QList<int>{R, R, D, E} << QList<QPoint>{{50, 30}} << QList<QPoint>{};
        QTest::newRow("the cursor stays on the grid") << QList<int>{L, U, E} << QList<QPoint>{{10, 10}} << QList<QPoint>{};
        QTest::newRow("keypad Enter places one too") << QList<int>{D, Qt::Key_Enter} << QList<QPoint>{{10, 30}}
                                                     << QList<QPoint>{};
        QTest::newRow("Enter on a node places none") << QList<int>{E, E} << QList<QPoint>{{10, 10}} << QList<QPoint>{};
        QTest::newRow("V on a node, then V on another, links them")
            << QList<int>{E, R, R, R, E, V, L, L, L, V} << QList<QPoint>{{10, 10}, {70, 10}} << QList<QPoint>{{1, 0}};
        QTest::newRow("Escape lets the chosen node go")
            << QList<int>{E, R, R, R, E, V, X, L, L, L, V} << QList<QPoint>{{10, 10}, {70, 10}} << QList<QPoint>{};
        QTest::newRow("V twice on the same node links nothing")
            << QList<int>{E, V, V} << QList<QPoint>{{10, 10}} << QList<QPoint>{};
        QTest::newRow("V on an empty cell chooses nothing; a node placed meanwhile takes the link")
            << QList<int>{E, R, V, L, V, R, R, E, V} << QList<QPoint>{{10, 10}, {50, 10}} << QList<QPoint>{{0, 1}};
    }
    void panelDrawnWithKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<QPoint>, centres);
        QFETCH(QList<QPoint>, links);
        QWidget& panel = *form->ui().ZeichenPanel;
        auto* cursor = dynamic_cast<CellCursor*>(form->findChild<QWidget*>(QStringLiteral("Zellcursor")));
        QVERIFY(cursor && !cursor->isVisible());
        // Tab from the control before it in the stored order.
        form->ui().ToolBar1->setFocus();
        panel.setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), &panel);
        for (int key : keys)
            QTest::keyClick(&panel, static_cast<Qt::Key>(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(cursor->isVisible());
        QCOMPARE(form->document().nodes().count(), centres.size());
        for (int i = 0; i < centres.size(); ++i)
            QCOMPARE(QPoint(form->document().nodes()[i].CenterX, form->document().nodes()[i].CenterY), centres[i]);
        QCOMPARE(static_cast<int>(form->document().nodes().links().size()), links.size());
        for (int i = 0; i < links.size(); ++i) {
            QCOMPARE(form->document().nodes().links()[static_cast<size_t>(i)].a, links[i].x());
            QCOMPARE(form->document().nodes().links()[static_cast<size_t>(i)].b, links[i].y());
        }
        QCOMPARE(form->document().history().count(), centres.size() + links.size());
        // The frame lies over the nodes, in the selection's colour, around its cell.
        const QImage shot = screenShot(*form);
        const QPoint corner = cursor->mapTo(form.get(), QPoint(0, 0));
        QCOMPARE(shot.pixel(corner + QPoint(10, 0)), form->palette().color(QPalette::Highlight).rgb());
        // Leaving the panel takes the cursor away.
        form->ui().DataView->setFocus(Qt::TabFocusReason);
        QVERIFY(!cursor->isVisible());
    }

    // Focus the keyboard gives shows a ring in the selection's colour just outside the
    // control; focus a click gives shows none, nor does the window as it starts.
    void keyboardFocusShowsARing_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"ZeichenPanel", "DataView", "sb_Zellen", "B_DataDelete", "TB_findPath"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void keyboardFocusShowsARing()
    {
        QFETCH(QString, control);
        auto* w = form->findChild<QWidget*>(control);
        QVERIFY(w);
        const QRgb highlight = form->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        auto ring = [&] {
            const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            QList<QRgb> sides;
            for (QPoint p : {QPoint(r.center().x(), r.top() - 1), QPoint(r.center().x(), r.bottom() + 1),
                             QPoint(r.left() - 1, r.center().y()), QPoint(r.right() + 1, r.center().y())})
                sides << image.pixel(p);
            return sides;
        };
        const QImage before = form->grab().toImage();
        QVERIFY(!form->findChild<QFocusFrame*>() || !form->findChild<QFocusFrame*>()->isVisible());

        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!ring().contains(highlight));

        QWidget* other = w == form->ui().DataView ? static_cast<QWidget*>(form->ui().sb_Zellen) : form->ui().DataView;
        other->setFocus(Qt::MouseFocusReason);
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(ring(), QList<QRgb>(4, highlight));

        // A click anywhere in the window takes the ring away.
        QTest::mouseClick(form->ui().GB_Zellen, Qt::LeftButton, {}, QPoint(150, 10));
        QCoreApplication::processEvents();
        QVERIFY(!ring().contains(highlight));
    }

    void scrollBarKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("Right arrow raises") << int(Qt::Key_Right) << 61;
        QTest::newRow("Left arrow lowers") << int(Qt::Key_Left) << 59;
        QTest::newRow("Down arrow raises") << int(Qt::Key_Down) << 61;
        QTest::newRow("Up arrow lowers") << int(Qt::Key_Up) << 59;
        QTest::newRow("Page Down: up by the large change") << int(Qt::Key_PageDown) << 65;
        QTest::newRow("Page Up: down by the large change") << int(Qt::Key_PageUp) << 55;
    }
    void scrollBarKeys()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        QScrollBar& sb = *form->ui().sb_Zellen;
        sb.setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), QStringLiteral("sb_Zellen"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(sb.value(), value);
        QCOMPARE(form->ui().lbl_zM->text(), QString::number(value - 50));
    }

    void rightArrowReachesTheMaximumAndStops()
    {
        QScrollBar& sb = *form->ui().sb_Zellen;
        sb.setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 45; ++i)
            QTest::keyClick(&sb, Qt::Key_Right);
        QCOMPARE(sb.value(), 100);
        QCOMPARE(form->ui().lbl_zM->text(), QStringLiteral("50"));
    }

    void tabFollowsTheStoredOrder_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab, the other way round") << false;
    }
    void tabFollowsTheStoredOrder()
    {
        QFETCH(bool, forward);
        // A table with cells to walk: a cell's properties, its first cell current.
        click(*form, Qt::RightButton, {30, 10});
        QTableView& view = *form->ui().DataView;
        QCOMPARE(view.model()->rowCount(), 1);
        view.setCurrentIndex(view.model()->index(0, 0));

        // The panel, the list view, the scroll bar in "Zellen einstellen", the button in
        // "Eigenschaften" ("Nodes einstellen" holds only labels), then the tool bar's buttons.
        QStringList order{"ZeichenPanel", "DataView", "sb_Zellen", "B_DataDelete",
                          "ToolButton1", "TB_findPath", "TB_Stoeme"};
        // The buttons added after the stored ones follow them, left to right (undo and redo
        // are disabled with nothing to undo, and Tab passes them by).
        QList<QToolButton*> added;
        for (QToolButton* b : form->ui().ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (b->x() > form->ui().TB_Stoeme->x() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                added << b;
        std::sort(added.begin(), added.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
        for (QToolButton* b : added)
            order << b->objectName();
        if (!forward)
            std::reverse(order.begin(), order.end());
        form->findChild<QWidget*>(order.first())->setFocus(Qt::TabFocusReason);
        QStringList seen{focused()};
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            seen << focused();
        }
        QCOMPARE(seen, order + QStringList{order.first()});
        // Leaving the list view moved no cell.
        QCOMPARE(view.currentIndex(), view.model()->index(0, 0));
    }
};

UI_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
