// Dragging nodes: plain drags move, Alt-drags link, Ctrl-drags resize; the links follow
// one move behind and are final at the release.

#include "uitest.h"

#include <QMenu>
#include <QUndoStack>

#include <memory>

using namespace uitest;

namespace {

const QRgb Maroon = qRgb(128, 0, 0);
const QRgb Green = qRgb(0, 128, 0);

// True when a pixel of `colour` lies within one pixel of p on the overlay.
bool drawnNear(const QImage& pic, QPoint p, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pic.rect().contains(p + QPoint(dx, dy)) && pic.pixel(p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

bool anyOf(const QImage& pic, QRgb colour)
{
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.pixel(x, y) == colour)
                return true;
    return false;
}

int linksBetween(const graph::Nodes& nodes, int a, int b)
{
    int n = 0;
    for (const graph::TEdge& e : nodes[a].Edges)
        n += e.Target == b;
    return n;
}

}  // namespace

class NodeGesturesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    const QImage& overlay() { return form->parts().overlay.picture(); }

    // Window keys reach only the active window.
    bool activate()
    {
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
        // Node 0 and node 1, created in that order, apart.
        addNode(*form, {100, 110});
        addNode(*form, {300, 110});
    }
    void cleanup() { form.reset(); }

    void altDragLinks_data()
    {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("links");
        QTest::newRow("released over node 1: one link") << QPoint(300, 110) << 1;
        QTest::newRow("released in a corner of node 1's square") << QPoint(291, 101) << 1;
        QTest::newRow("released on the last pixel of node 1's square") << QPoint(309, 119) << 1;
        QTest::newRow("released just past node 1's square") << QPoint(310, 110) << 0;
        QTest::newRow("released over empty grid") << QPoint(200, 250) << 0;
        QTest::newRow("released over node 0 itself") << QPoint(103, 108) << 0;
        QTest::newRow("released outside the panel") << QPoint(600, 110) << 0;
    }
    void altDragLinks()
    {
        QFETCH(QPoint, releaseAt);
        QFETCH(int, links);
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        drag(*form, Qt::LeftButton, {100, 110}, {QPoint(150, 150), QPoint(250, 150), releaseAt}, alt);
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), links);
        QCOMPARE(linksBetween(form->document().nodes(), 1, 0), links);
        QVERIFY(linksBetween(form->document().nodes(), 0, 0) == 0);
        // An Alt-drag never moves the node.
        QCOMPARE(form->document().editor().nodeWidget(0)->geometry(), QRect(90, 100, 20, 20));
        QCOMPARE(form->parts().state.Dragging, false);
        // The rubber band is gone with the final redraw; a new link is drawn.
        QVERIFY(!anyOf(overlay(), Green));
        QCOMPARE(drawnNear(overlay(), {200, 110}, Maroon), links == 1);
        if (links == 1) {
            QCOMPARE(form->document().nodes()[0].Edges[0].Length, 200);
            QCOMPARE(form->document().nodes()[1].Edges[0].Length, 200);
        }
    }

    void rubberBandRunsFromTheCentreToThePointer()
    {
        press(*form, Qt::LeftButton, {100, 110}, Qt::AltModifier);
        move(*form, {100, 300}, Qt::AltModifier, Qt::LeftButton);
        QVERIFY(drawnNear(overlay(), {100, 200}, Green));
        QVERIFY(drawnNear(overlay(), {100, 295}, Green));
        // The next move draws the band anew; the old one is gone.
        move(*form, {300, 300}, Qt::AltModifier, Qt::LeftButton);
        QVERIFY(!drawnNear(overlay(), {100, 200}, Green));
        QVERIFY(drawnNear(overlay(), {200, 205}, Green));
        release(*form, Qt::LeftButton, {300, 300}, Qt::AltModifier);
        QVERIFY(!anyOf(overlay(), Green));
    }

    void twoAltDragsGiveTwoLinks()
    {
        for (int i = 0; i < 2; ++i)
            drag(*form, Qt::LeftButton, {100, 110}, {QPoint(200, 110), QPoint(300, 110)}, Qt::AltModifier);
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 2);
        QCOMPARE(linksBetween(form->document().nodes(), 1, 0), 2);
    }

    // The release looks for the last-created node whose square holds the pointer.
    void plainDragLinksOnlyOntoALaterNode_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("links");
        QTest::newRow("node 0 dropped on node 1, created later: linked") << 0 << QPoint(302, 112) << 1;
        QTest::newRow("node 1 dropped on node 0: finds itself, no link") << 1 << QPoint(102, 112) << 0;
    }
    void plainDragLinksOnlyOntoALaterNode()
    {
        QFETCH(int, dragged);
        QFETCH(QPoint, to);
        QFETCH(int, links);
        const QPoint from = centreOf(form->document().nodes()[dragged]);
        drag(*form, Qt::LeftButton, from, {QPoint(200, 200), to});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), links);
        const graph::NodeRecord& n = form->document().nodes()[dragged];
        QCOMPARE(QPoint(n.CenterX, n.CenterY), to);
        QCOMPARE(form->document().editor().nodeWidget(dragged)->geometry(), QRect(to - QPoint(10, 10), QSize(20, 20)));
    }

    // A click without a move on node 0 where node 1's square corner overlaps its disc.
    void clickOnAnOverlappedDiscLinksToTheLaterNode()
    {
        TNode& top = *form->document().editor().nodeWidget(1);
        graph::NodeRecord& r = top.record();
        r.Left = 104;
        r.Top = 114;
        graph::UpdateCenter(r);
        top.applyBounds();
        const QPoint p(106, 116);  // on node 0's disc, in node 1's square, outside its circle
        QCOMPARE(form->parts().router.hitTest(p).node, form->document().editor().nodeWidget(0));
        press(*form, Qt::LeftButton, p);
        release(*form, Qt::LeftButton, p);
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 1);
    }

    void ctrlResize_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("size");
        QTest::newRow("15 below the top: grows to 30") << 15 << 20 << 30;
        QTest::newRow("5 below the top: shrinks to 15") << 5 << 20 << 15;
        QTest::newRow("exactly 10 below the top of a size-20 node: stays") << 10 << 20 << 20;
        QTest::newRow("far below: stops at 200") << 400 << 190 << 200;
        QTest::newRow("above the node: stops at 15") << -30 << 18 << 15;
    }
    void ctrlResize()
    {
        QFETCH(int, below);
        QFETCH(int, start);
        QFETCH(int, size);
        TNode& node = *form->document().editor().nodeWidget(0);
        resizeNode(node, start);
        const QPoint topLeft(90, 100);
        press(*form, Qt::LeftButton, centreOf(node.record()), Qt::ControlModifier);
        // Sideways moves, the pointer at the same height relative to the node's top.
        for (int i = 0; i < 60; ++i) {
            move(*form, QPoint(80 + i % 30, topLeft.y() + below), Qt::ControlModifier, Qt::LeftButton);
            const graph::NodeRecord& n = node.record();
            QVERIFY(n.Size >= 15 && n.Size <= 200);
            QCOMPARE(node.geometry(), QRect(topLeft, QSize(n.Size, n.Size)));
            QCOMPARE(QPoint(n.CenterX, n.CenterY), topLeft + QPoint(graph::halfOf(n.Size), graph::halfOf(n.Size)));
        }
        QCOMPARE(node.record().Size, size);
        release(*form, Qt::LeftButton, QPoint(80, topLeft.y() + below), Qt::ControlModifier);
        QCOMPARE(node.record().Size, size);
        QCOMPARE(node.geometry(), QRect(topLeft, QSize(size, size)));
        // The round shape follows the size.
        QVERIFY(node.hitsShape({size / 2, size - 2}));
        QVERIFY(!node.hitsShape({size - 1, size - 1}));
    }

    // Alt wins over Ctrl; Shift alone counts as no key.
    void keysAreReadAtEveryMove_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<int>("size");
        QTest::newRow("no key: moves") << Qt::KeyboardModifiers() << true << 20;
        QTest::newRow("Shift alone: moves") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << 20;
        QTest::newRow("Ctrl: resizes") << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 21;
        QTest::newRow("Alt and Ctrl: rubber band only") << (Qt::AltModifier | Qt::ControlModifier) << false << 20;
    }
    void keysAreReadAtEveryMove()
    {
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, moves);
        QFETCH(int, size);
        press(*form, Qt::LeftButton, {100, 110});
        move(*form, {140, 160}, keys, Qt::LeftButton);
        const graph::NodeRecord& n = form->document().nodes()[0];
        QCOMPARE(QPoint(n.Left, n.Top), moves ? QPoint(130, 150) : QPoint(90, 100));
        QCOMPARE(n.Size, size);
        // Letting go of the keys in mid-drag turns it into a move.
        move(*form, {150, 170}, {}, Qt::LeftButton);
        QCOMPARE(QPoint(n.CenterX, n.CenterY), QPoint(150, 170));
        release(*form, Qt::LeftButton, {150, 170});
    }

    // Escape in mid-drag: the node is back as the press found it, the release links
    // nothing and opens no menu, and the history is as before the press.
    void escapeCancelsADrag_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QList<Qt::KeyboardModifiers>>("moves");
        using M = QList<Qt::KeyboardModifiers>;
        QTest::newRow("move") << Qt::LeftButton << M{{}, {}};
        QTest::newRow("move, resize, move again")
            << Qt::LeftButton << M{{}, Qt::ControlModifier, Qt::ControlModifier, {}, {}};
        QTest::newRow("resize") << Qt::LeftButton << M{Qt::ControlModifier, Qt::ControlModifier};
        QTest::newRow("Alt link") << Qt::LeftButton << M{Qt::AltModifier, Qt::AltModifier};
        QTest::newRow("middle-button link") << Qt::MiddleButton << M{{}, {}};
        QTest::newRow("right button") << Qt::RightButton << M{};
    }
    void escapeCancelsADrag()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QList<Qt::KeyboardModifiers>, moves);
        QVERIFY(activate());
        form->TB_findPathClick();
        const graph::NodeRecord& n = form->document().nodes()[1];
        const QRect before(n.Left, n.Top, n.Size, n.Size);
        const int steps = form->document().history().count();
        QLabel* label = form->document().editor().nodeWidget(1)->SumLabel();

        press(*form, button, {300, 110});
        QPoint p(300, 110);
        for (Qt::KeyboardModifiers keys : moves) {
            p += QPoint(-40, 60);
            move(*form, p, keys, button);
        }
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(QRect(n.Left, n.Top, n.Size, n.Size), before);
        QCOMPARE(QPoint(n.CenterX, n.CenterY), QPoint(300, 110));
        QCOMPARE(label->geometry().bottomRight(), form->document().editor().nodeWidget(1)->geometry().topLeft());
        QVERIFY(!anyOf(overlay(), Green));

        // Whatever follows until the release is not the drag's.
        move(*form, {100, 110}, Qt::AltModifier, button);
        release(*form, button, {100, 110}, Qt::AltModifier);
        QCOMPARE(QRect(n.Left, n.Top, n.Size, n.Size), before);
        QCOMPARE(form->document().nodes().links().size(), size_t{0});
        QCOMPARE(form->document().history().count(), steps);
        QVERIFY(!form->document().history().canRedo());
        QVERIFY(!form->findChild<QMenu*>(QStringLiteral("NodeMenu")));
        QVERIFY(label->isVisible());
    }

    // Escape after a drag, or without one, undoes nothing.
    void escapeAfterADragKeepsIt()
    {
        QVERIFY(activate());
        drag(*form, Qt::LeftButton, {300, 110}, {QPoint(320, 150)});
        const int steps = form->document().history().count();
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), QPoint(320, 150));
        QCOMPARE(form->document().history().count(), steps);
    }

    // During a drag the links meet the node where it was at the previous move.
    void linksTrailByOneMoveAndAreFinalAtRelease()
    {
        form->document().nodes().Connect(0, 1);
        press(*form, Qt::LeftButton, {300, 110});
        move(*form, {300, 210}, {}, Qt::LeftButton);
        QVERIFY(drawnNear(overlay(), {200, 110}, Maroon));   // still to (300, 110)
        QVERIFY(!drawnNear(overlay(), {200, 160}, Maroon));
        move(*form, {300, 310}, {}, Qt::LeftButton);
        QVERIFY(drawnNear(overlay(), {200, 160}, Maroon));   // to (300, 210)
        QVERIFY(!drawnNear(overlay(), {200, 110}, Maroon));
        QVERIFY(!drawnNear(overlay(), {200, 210}, Maroon));
        release(*form, Qt::LeftButton, {300, 310});
        QVERIFY(drawnNear(overlay(), {200, 210}, Maroon));   // to (300, 310)
        QVERIFY(!drawnNear(overlay(), {200, 160}, Maroon));
        // A plain drag does not refresh the measured length.
        QCOMPARE(form->document().nodes()[0].Edges[0].Length, 200);
    }

    void sumLabelFollowsTheNode()
    {
        form->document().nodes().Connect(0, 1);
        form->TB_findPathClick();
        TNode& node = *form->document().editor().nodeWidget(1);
        QLabel* label = node.SumLabel();
        QCOMPARE(label->text(), QStringLiteral("1"));
        press(*form, Qt::LeftButton, {300, 110});
        for (QPoint p : {QPoint(320, 150), QPoint(-5, 200), QPoint(250, 380)}) {
            move(*form, p, {}, Qt::LeftButton);
            QCOMPARE(label->geometry().bottomRight(), node.geometry().topLeft());
        }
        // A resize keeps the corner, and so the label.
        move(*form, {240, 400}, Qt::ControlModifier, Qt::LeftButton);
        QCOMPARE(node.record().Size, 21);
        QCOMPARE(label->geometry().bottomRight(), node.geometry().topLeft());
        release(*form, Qt::LeftButton, {240, 400});
        QVERIFY(label->isVisible());
    }

    // Nothing keeps a dragged node inside the panel.
    void dragPastTheEdge()
    {
        drag(*form, Qt::LeftButton, {100, 110}, {QPoint(-50, -40)});
        QCOMPARE(form->document().editor().nodeWidget(0)->geometry(), QRect(-60, -50, 20, 20));
    }

    // Right and middle drags end at any release; a release that no press on a node started
    // links nothing.
    void otherButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right button") << Qt::RightButton;
        QTest::newRow("middle button") << Qt::MiddleButton;
    }
    void otherButtons()
    {
        QFETCH(Qt::MouseButton, button);
        // Pressed on node 0, released over a cell: the drag ends there.
        press(*form, button, {100, 110});
        QVERIFY(form->parts().state.Dragging);
        move(*form, {200, 250}, {}, button);
        release(*form, button, {200, 250});
        QCOMPARE(form->parts().state.Dragging, false);
        // Later plain moves over node 1 do not act on it.
        move(*form, {300, 110});
        move(*form, {305, 115});
        QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), QPoint(300, 110));
        // Pressed on a cell and released on node 1: no link, although node 0 was pressed last.
        press(*form, button, {200, 250});
        move(*form, {300, 110}, {}, button);
        release(*form, button, {300, 110});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 0);
        QCOMPARE(form->parts().state.Dragging, false);
        // Pressed on node 0 and released on node 1 directly: they are linked.
        press(*form, button, {100, 110});
        release(*form, button, {300, 110});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 1);
    }

    void movesWithoutAPressDoNothing()
    {
        move(*form, {100, 110});
        move(*form, {110, 120});
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(100, 110));
        QVERIFY(overlay().isNull());
    }
};

UI_TEST_MAIN(NodeGesturesTest)
#include "nodegestures_test.moc"
