// "Netz neu anordnen": the network shown laid out anew by Graphviz and fitted into the panel,
// as one undo step, from a tool button after every other.

#include "uitest.h"

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"

#include <QUndoStack>

using namespace uitest;

class NetworkRelayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QToolButton* button() { return form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_NeuAnordnen")); }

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
        for (QToolButton* other : form->ui().ToolBar1->findChildren<QToolButton*>())
            if (other != relayout && other != menu && other->isVisible())
                QVERIFY2(other->geometry().right() < relayout->geometry().left(), qPrintable(other->objectName()));
    }

    // Nodes in a line on one another, linked in a ring: laid out apart, inside the panel.
    void laysTheNetworkOutAsOneUndoStep()
    {
        for (int k = 0; k < 8; ++k)
            addNode(*form, {100 + 5 * k, 100});
        for (int k = 0; k < 8; ++k)
            form->document().editor().connectNodes(k, (k + 1) % 8);
        const std::vector<QPoint> before = centres();
        const std::vector<graph::Nodes::Link> links = form->document().nodes().links();
        const int steps = form->document().history().count();
        button()->click();
        QCOMPARE(form->document().history().count(), steps + 1);
        QVERIFY(centres() != before);
        QVERIFY(everyNodeInsideThePanel(*form));
        QCOMPARE(form->document().nodes().links(), links);
        QCOMPARE(document::overlappingDiscs(document::asDrawing(document::fromGraph(form->document().nodes(), {}))), 0);
        const std::vector<QPoint> laidOut = centres();
        // The layout depends on the network alone: once more gives no new step.
        button()->click();
        QCOMPARE(form->document().history().count(), steps + 1);
        QCOMPARE(centres(), laidOut);
        form->document().undo();
        QCOMPARE(centres(), before);
        form->document().redo();
        QCOMPARE(centres(), laidOut);
    }

    void anEmptyPanelGivesNoStep()
    {
        button()->click();
        QCOMPARE(form->document().history().count(), 0);
    }
};

UI_TEST_MAIN(NetworkRelayoutTest)
#include "networkrelayout_test.moc"
