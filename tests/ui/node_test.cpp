// The node control: where it is created, its round shape and how it paints, its number,
// stacking among nodes and sum labels, and where the sum label sits.

#include "uitest.h"

#include <QPainter>

#include <cmath>
#include <memory>

using namespace uitest;

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb ButtonFace = qRgb(240, 240, 240);

}  // namespace

class NodeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The node's square as the screen shows it.
    QImage shotOf(TNode& node)
    {
        const QImage shot = screenShot(*form);
        return shot.copy(QRect(node.mapTo(form.get(), QPoint(0, 0)), node.size()));
    }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
    }
    void cleanup() { form.reset(); }

    void createdCentredOnTheLastPosition()
    {
        move(*form, {237, 118});
        press(*form, Qt::LeftButton, {237, 118});
        release(*form, Qt::LeftButton, {237, 118});
        QCOMPARE(form->document().nodes().count(), 1);
        const graph::NodeRecord& n = form->document().nodes()[0];
        QCOMPARE(QRect(n.Left, n.Top, n.Size, n.Size), QRect(227, 108, 20, 20));
        QCOMPARE(QPoint(n.CenterX, n.CenterY), QPoint(237, 118));
        QCOMPARE(form->document().editor().nodeWidget(0)->geometry(), QRect(227, 108, 20, 20));
        QCOMPARE(form->document().editor().nodeWidget(0)->parentWidget(), (&form->parts().panelClient));
        QVERIFY(n.Edges.empty());
        QVERIFY(n.Results.empty());
    }

    // Near the edge it is not moved inside; the panel clips it.
    void createdNearTheEdgeSticksOut()
    {
        TNode& node = addNode(*form, {3, 390});
        QCOMPARE(node.geometry(), QRect(-7, 380, 20, 20));
    }

    void numbersFollowCreationOrder()
    {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(addNode(*form, QPoint(40 + 50 * i, 40)).record().Number, i);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(form->document().nodes()[i].Number, i);
    }

    void numberOrigin_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("size 20") << 20 << QPoint(5, 3);
        QTest::newRow("size 31: 15.5 rounds to 16") << 31 << QPoint(11, 9);
        QTest::newRow("size 15: 7.5 rounds to 8") << 15 << QPoint(3, 1);
        QTest::newRow("size 17: 8.5 rounds to 8") << 17 << QPoint(3, 1);
        QTest::newRow("size 200") << 200 << QPoint(95, 93);
    }
    void numberOrigin()
    {
        QFETCH(int, size);
        QFETCH(QPoint, origin);
        QCOMPARE(TNode::numberOrigin(size), origin);
        // The white glyph pixels lie right of and below the origin, on red.
        TNode& node = addNode(*form, {150, 150});
        resizeNode(node, size);
        const QImage img = shotOf(node);
        QRect whites;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (node.hitsShape({x, y}) && img.pixel(x, y) == White)
                    whites |= QRect(x, y, 1, 1);
        QVERIFY(!whites.isEmpty());
        QVERIFY2(whites.left() >= origin.x() && whites.top() >= origin.y(),
                 qPrintable(QStringLiteral("glyph at %1,%2").arg(whites.left()).arg(whites.top())));
        QVERIFY(whites.left() <= origin.x() + 3 && whites.top() <= origin.y() + 3);
    }

    // Numbers from 100 on, smaller where they must be, lie whole in every disc size: nothing
    // of them is cut by the round shape, and from size 20 on nothing crosses the outline.
    void wideNumbersDrawnWhole_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("size");
        for (int number : {100, 108, 591})
            for (int size : {15, 20, 31, 60})
                QTest::addRow("%d at size %d", number, size) << number << size;
        QTest::newRow("1999 at size 20") << 1999 << 20;
        QTest::newRow("1999 at size 200") << 1999 << 200;
    }
    void wideNumbersDrawnWhole()
    {
        QFETCH(int, number);
        QFETCH(int, size);
        TNode& node = addNode(*form, {150, 150});
        resizeNode(node, size);
        node.record().Number = number;
        node.renumbered();
        const QImage shot = shotOf(node);
        // The face unclipped, as the SVG draws it.
        QImage face(size, size, QImage::Format_RGB32);
        face.fill(Qt::black);
        {
            QPainter p(&face);
            node.paintShapes(p);
        }
        const double centre = (size - 1) / 2.0;
        // The smallest disc has room for three digits only over its outline.
        const double inside = (size - 3) / 2.0 - 0.5 + (size < 20 ? 1 : 0);
        int onScreen = 0, drawn = 0;
        QRect ink;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                drawn += face.pixel(x, y) == White;
                // Outside its round shape the screen shows the cells beneath.
                if (!node.hitsShape({x, y}) || shot.pixel(x, y) != White)
                    continue;
                ++onScreen;
                ink |= QRect(x, y, 1, 1);
                QVERIFY2(std::hypot(x - centre, y - centre) <= inside,
                         qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(onScreen > 0);
        QCOMPARE(onScreen, drawn);
        // Every digit has a column of its own at least.
        QVERIFY(ink.width() >= 2 * QString::number(number).size());
    }

    // Below 100 the number keeps its place and face: 99 starts at the origin as 0 does.
    void twoDigitNumbersKeepTheirPlace()
    {
        TNode& node = addNode(*form, {150, 150});
        node.record().Number = 99;
        node.renumbered();
        const QImage before = shotOf(node);
        QRect whites;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (node.hitsShape({x, y}) && before.pixel(x, y) == White)
                    whites |= QRect(x, y, 1, 1);
        const QPoint o = TNode::numberOrigin(20);
        QVERIFY(whites.left() >= o.x() && whites.left() <= o.x() + 3);
        QVERIFY(whites.top() >= o.y() && whites.top() <= o.y() + 3);
        // In the canvas font: as wide as two of its digits.
        QVERIFY(whites.width() > QFontMetrics(appearance::nodeCanvasFont()).horizontalAdvance(QStringLiteral("9")));
    }

    // The number stands white on red: its character cells hold nothing but the two colours.
    void numberIsWhiteOnRed_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("node 0") << 1;
        QTest::newRow("node 1") << 2;
        QTest::newRow("node 7") << 8;
    }
    void numberIsWhiteOnRed()
    {
        QFETCH(int, nodes);
        for (int i = 0; i < nodes; ++i)
            addNode(*form, QPoint(30 + 40 * i, 200));
        TNode& node = *form->document().editor().nodeWidget(nodes - 1);
        const QImage img = shotOf(node);
        const QPoint o = TNode::numberOrigin(20);
        int whites = 0;
        for (int y = o.y() + 1; y < o.y() + 10; ++y) {
            for (int x = o.x(); x < o.x() + 6; ++x) {
                const QRgb p = img.pixel(x, y);
                QVERIFY2(p == Red || p == White, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                whites += p == White;
            }
        }
        QVERIFY(whites >= 5);
    }

    // From each edge inwards: the ring of the button face, the black outline, the red fill.
    void ringOutlineAndFill_data()
    {
        QTest::addColumn<QPoint>("edge");
        QTest::addColumn<QPoint>("inwards");
        for (int along : {7, 9, 10, 12}) {
            const QByteArray at = " at " + QByteArray::number(along);
            QTest::newRow("from the left" + at) << QPoint(0, along) << QPoint(1, 0);
            QTest::newRow("from the right" + at) << QPoint(19, along) << QPoint(-1, 0);
            QTest::newRow("from the top" + at) << QPoint(along, 0) << QPoint(0, 1);
            QTest::newRow("from the bottom" + at) << QPoint(along, 19) << QPoint(0, -1);
        }
    }
    void ringOutlineAndFill()
    {
        QFETCH(QPoint, edge);
        QFETCH(QPoint, inwards);
        TNode& node = addNode(*form, {150, 150});
        const QImage img = shotOf(node);
        // Walk in from outside the round shape to its first pixel.
        QPoint p = edge;
        while (!node.hitsShape(p))
            p += inwards;
        QList<QRgb> seen;
        for (int i = 0; i < 4; ++i)
            seen << img.pixel(p + i * inwards);
        QCOMPARE(seen, (QList<QRgb>{ButtonFace, Black, Red, Red}));
    }

    void cornersOfTheSquareShowTheCells()
    {
        TNode& node = addNode(*form, {150, 150});
        const QImage img = shotOf(node);
        QVERIFY(!node.hitsShape({0, 0}));
        QVERIFY(!node.hitsShape({19, 19}));
        QVERIFY(node.hitsShape({10, 10}));
        QCOMPARE(img.pixel(1, 1), qRgb(255, 251, 240));
        QCOMPARE(img.pixel(18, 18), qRgb(255, 251, 240));
    }

    // A later node lies above an earlier one where they overlap.
    void laterNodesLieAbove()
    {
        addNode(*form, {100, 100});
        addNode(*form, {110, 100});
        addNode(*form, {105, 108});
        QCOMPARE(form->parts().router.hitTest({105, 100}).node, form->document().editor().nodeWidget(2));
        QCOMPARE(form->parts().router.hitTest({96, 96}).node, form->document().editor().nodeWidget(0));
        QCOMPARE(form->parts().router.hitTest({113, 96}).node, form->document().editor().nodeWidget(1));
        // On screen the outline of node 2 crosses the disc of node 1.
        const QImage shot = screenShot(*form);
        QCOMPARE(opaque(shot, (&form->parts().panelClient)->mapTo(form.get(), QPoint(105, 99))), Black);
    }

    // Sum labels lie above cells and overlay and below every node, old and new.
    void everyNodeLiesAboveEverySumLabel()
    {
        addNode(*form, {60, 60});
        addNode(*form, {72, 72});
        addNode(*form, {200, 200});
        form->document().nodes().Connect(0, 1);
        form->TB_findPathClick();
        addNode(*form, {300, 300});
        addNode(*form, {301, 301});
        form->document().nodes().Connect(3, 4);
        form->TB_findPathClick();
        int lastLabel = -1, firstNode = -1, overlay = -1;
        const QObjectList& children = (&form->parts().panelClient)->children();
        for (int i = 0; i < children.size(); ++i) {
            if (dynamic_cast<TNode*>(children[i]) && firstNode < 0)
                firstNode = i;
            if (qobject_cast<QLabel*>(children[i]))
                lastLabel = i;
            if (children[i] == &form->parts().overlay)
                overlay = i;
        }
        QVERIFY(overlay >= 0 && lastLabel > overlay);
        QVERIFY2(lastLabel < firstNode, "a sum label lies above a node");
        // Node 1's label overlaps node 0's disc; node 0 takes the pointer there.
        QLabel* label1 = form->document().editor().nodeWidget(1)->SumLabel();
        const QRect overlap = label1->geometry() & QRect(50, 50, 20, 20);
        QVERIFY(!overlap.isEmpty());
        QPoint inBoth;
        for (int y = overlap.top(); y <= overlap.bottom() && inBoth.isNull(); ++y)
            for (int x = overlap.left(); x <= overlap.right() && inBoth.isNull(); ++x)
                if (form->document().editor().nodeWidget(0)->hitsShape(QPoint(x, y) - QPoint(50, 50)))
                    inBoth = QPoint(x, y);
        QVERIFY(!inBoth.isNull());
        QCOMPARE(form->parts().router.hitTest(inBoth).node, form->document().editor().nodeWidget(0));
        // Wherever no node's circle covers the label, the label takes the pointer.
        const QRect lr = label1->geometry();
        for (int y = lr.top(); y <= lr.bottom(); ++y) {
            for (int x = lr.left(); x <= lr.right(); ++x) {
                const PointerRouter::Hit hit = form->parts().router.hitTest({x, y});
                QVERIFY(hit.label == label1 || (hit.node && hit.node->hitsShape(QPoint(x, y) - hit.node->pos())));
            }
        }
    }

    // The label's bottom-right pixel is the node's top-left pixel.
    void sumLabelOverlapsByOnePixel_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("size 20") << 20;
        QTest::newRow("size 47") << 47;
    }
    void sumLabelOverlapsByOnePixel()
    {
        QFETCH(int, size);
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        addNode(*form, {300, 100});
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(1, 2);
        resizeNode(*form->document().editor().nodeWidget(2), size);
        form->TB_findPathClick();
        TNode& node = *form->document().editor().nodeWidget(2);
        QLabel* label = node.SumLabel();
        QVERIFY(label->isVisible());
        QCOMPARE(label->parentWidget(), (&form->parts().panelClient));
        QCOMPARE(label->text(), QStringLiteral("3"));
        QCOMPARE(label->geometry().bottomRight(), node.geometry().topLeft());
        const QFontMetrics fm(form->font());
        QCOMPARE(label->width(), fm.horizontalAdvance(label->text()));
        // The window font's line height as the layout was made: 12 pixels for 10-pixel Tahoma.
        QCOMPARE(label->height(), 12);
        QCOMPARE(label->font().pixelSize(), 10);
    }

    void labelHiddenUntilTheFirstAnalysis()
    {
        TNode& a = addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        QVERIFY(!a.SumLabel()->isVisible());
        form->TB_findPathClick();
        QVERIFY(a.SumLabel()->isVisible());
        QCOMPARE(a.SumLabel()->text(), QStringLiteral("0"));
        TNode& late = addNode(*form, {300, 100});
        QVERIFY(!late.SumLabel()->isVisible());
        QVERIFY(late.record().Results.empty());
    }
};

UI_TEST_MAIN(NodeTest)
#include "node_test.moc"
