// "Netz neu anordnen": the network shown laid out anew by Graphviz and fitted into the panel,
// as one undo step, from a tool button after every other.

#include "uitest.h"

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "tests/support/formnetwork.h"

#include <QUndoStack>

using namespace uitest;

// Lets a whole plan be a column of test data in discsLieApart.
Q_DECLARE_METATYPE(testsupport::NetworkPlan)

class NetworkRelayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Gives null if the toolbar has no such button. Only the first test checks for that; the
    // others click it directly.
    QToolButton* button() { return form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_NeuAnordnen")); }

    // Entry i is the centre of node i, so comparing two lists compares positions node by node, to
    // the pixel.
    std::vector<QPoint> centres()
    {
        std::vector<QPoint> list;
        for (int32_t i = 0; i < form->document().nodes().count(); ++i)
            list.push_back(centreOf(form->document().nodes()[i]));
        return list;
    }

private slots:
    void init() { QVERIFY(showNewForm(form)); }
    void cleanup() { form.reset(); }

    void buttonComesAfterEveryOther()
    {
        QToolButton* relayout = button();
        QVERIFY(relayout);
        QCOMPARE(relayout->toolTip(), QStringLiteral("Netz neu anordnen (Strg+R)"));
        // Only the menu, which lists every command, comes after it.
        const QToolButton* menu = form->findChild<QToolButton*>(QStringLiteral("TB_Menue"));
        QVERIFY(menu);
        QCOMPARE(menu->x(), relayout->geometry().right() + 1);
        // Hidden buttons are left out, since their geometry says nothing about the order on
        // screen.
        for (QToolButton* other : form->ui().ToolBar1->findChildren<QToolButton*>())
            if (other != relayout && other != menu && other->isVisible())
                QVERIFY2(other->geometry().right() < relayout->geometry().left(), qPrintable(other->objectName()));
    }

    // Nodes in a line on one another, linked in a ring: laid out apart, inside the panel.
    void laysTheNetworkOutAsOneUndoStep()
    {
        // Nodes are 20 pixels wide and only 5 apart here, so each lies on its neighbours and the
        // drawing starts with overlaps to resolve.
        for (int k = 0; k < 8; ++k)
            addNode(*form, {100 + 5 * k, 100});
        // The remainder closes the ring: node 7 is linked to node 0.
        for (int k = 0; k < 8; ++k)
            form->document().editor().connectNodes(k, (k + 1) % 8);
        const std::vector<QPoint> before = centres();
        const std::vector<graph::Nodes::Link> links = form->document().nodes().links();
        // Read rather than assumed to be 0, because drawing the nodes may have left steps of its
        // own.
        const int steps = form->document().history().count();
        button()->click();
        QCOMPARE(form->document().history().count(), steps + 1);
        QVERIFY(centres() != before);
        QVERIFY(everyNodeInsideThePanel(*form));
        // Only positions may change: the same links must remain, in the same order.
        QCOMPARE(form->document().nodes().links(), links);
        QCOMPARE(document::overlappingDiscs(document::asDrawing(document::fromGraph(form->document().nodes(), {}))), 0);
        const std::vector<QPoint> laidOut = centres();
        // Each press starts elsewhere: another layout, another step, undone in turn.
        button()->click();
        QCOMPARE(form->document().history().count(), steps + 2);
        const std::vector<QPoint> second = centres();
        QVERIFY(second != laidOut);
        QCOMPARE(document::overlappingDiscs(document::asDrawing(document::fromGraph(form->document().nodes(), {}))), 0);
        form->document().undo();
        QCOMPARE(centres(), laidOut);
        form->document().undo();
        QCOMPARE(centres(), before);
        // Redo must bring back the first layout exactly, not compute another one, although a fresh
        // press would give different positions.
        form->document().redo();
        QCOMPARE(centres(), laidOut);
    }

    // The layouts follow the press count alone: another window pressing as often gets the
    // same positions.
    void eachPressCountGivesItsOwnLayout()
    {
        // Made once and built into every window, so that the windows differ in nothing but the
        // number of presses.
        const testsupport::NetworkPlan plan = testsupport::planNetwork(12, 16, 7, true);
        // Each call opens a window of its own, where the presses start from none, and records the
        // centres after every press, not just the last.
        auto laidOutAfter = [&plan](int presses) {
            std::unique_ptr<TForm1> other;
            // QVERIFY cannot be used here, as it returns without a value. The empty list given
            // instead fails the size check below.
            if (!showNewForm(other))
                return std::vector<std::vector<QPoint>>{};
            testsupport::build(*other, plan);
            auto* button = other->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_NeuAnordnen"));
            std::vector<std::vector<QPoint>> layouts;
            for (int k = 0; k < presses; ++k) {
                button->click();
                std::vector<QPoint> list;
                for (int32_t i = 0; i < other->document().nodes().count(); ++i)
                    list.push_back(centreOf(other->document().nodes()[i]));
                layouts.push_back(list);
            }
            return layouts;
        };
        const auto first = laidOutAfter(4);
        QCOMPARE(first.size(), size_t(4));
        QCOMPARE(laidOutAfter(4), first);
        // Compares every pair, six for four layouts, so a layout that comes back after two or
        // three presses is caught, not only one repeated at once.
        for (size_t a = 0; a < first.size(); ++a)
            for (size_t b = a + 1; b < first.size(); ++b)
                QVERIFY2(first[a] != first[b], qPrintable(QStringLiteral("presses %1 and %2 alike").arg(a + 1).arg(b + 1)));
    }

    // Discs of every size laid out apart: a large one among small ones lies on none of them.
    void discsLieApart_data()
    {
        QTest::addColumn<testsupport::NetworkPlan>("plan");
        testsupport::NetworkPlan star;
        // The hub is node 0, so leaf k is node k + 1 and each link runs from 0 to it. With size 90
        // against 20, spacing meant for equal discs would let the hub cover leaves.
        star.nodes.push_back({248, 198, 90});
        for (int k = 0; k < 10; ++k) {
            star.nodes.push_back({100 + 30 * k, 100, 20});
            star.links.emplace_back(0, k + 1);
        }
        QTest::newRow("a large hub and ten small leaves") << star;
        QTest::newRow("20 nodes of sizes 15 to 60") << testsupport::planNetwork(20, 30, 11, true);
    }
    void discsLieApart()
    {
        QFETCH(testsupport::NetworkPlan, plan);
        testsupport::build(*form, plan);
        // Pressed three times because each press gives another layout, and every one of them has
        // to keep the discs apart and inside.
        for (int press = 1; press <= 3; ++press) {
            button()->click();
            QCOMPARE(document::overlappingDiscs(document::asDrawing(document::fromGraph(form->document().nodes(), {}))), 0);
            QVERIFY(everyNodeInsideThePanel(*form));
        }
    }

    void anEmptyPanelGivesNoStep()
    {
        button()->click();
        // With no nodes there is nothing to undo, so the press must not leave an empty step
        // behind.
        QCOMPARE(form->document().history().count(), 0);
    }
};

UI_TEST_MAIN(NetworkRelayoutTest)
#include "networkrelayout_test.moc"
