// The overlay with the links: transparent where nothing is drawn, maroon lines 2 pixels
// wide in plain mode, widths that follow the flow strength in flow mode.

#include "uitest.h"
#include "graph/flow.h"
#include "tests/support/formnetwork.h"

#include <QPainter>

#include <memory>

using namespace uitest;

namespace {

// qRgb sets full alpha, so a half-transparent or blended maroon pixel does not equal this value.
const QRgb Maroon = qRgb(128, 0, 0);

// A node of `size` whose centre (as UpdateCenter computes it) is `centre`.
TNode& placeNode(TForm1& form, QPoint centre, int32_t size)
{
    // The node is made first and its record overwritten afterwards. The order below matters: the
    // centre is computed from Left, Top and Size, and the widget takes its bounds from the
    // finished record. None of this goes through the history.
    TNode& node = addNode(form, centre);
    graph::NodeRecord& r = node.record();
    r.Size = size;
    r.Left = centre.x() - graph::halfOf(size);
    r.Top = centre.y() - graph::halfOf(size);
    graph::UpdateCenter(r);
    node.applyBounds();
    return node;
}

// The pixels of column x that are drawn (not transparent), all of which must be maroon.
int maroonInColumn(const QImage& pic, int x)
{
    // Counts drawn pixels wherever they lie in the column, so the result is a line's width only if
    // a single horizontal line crosses there. Any other colour, a smoothed edge included, gives
    // -1, which no expected width equals.
    int count = 0;
    for (int y = 0; y < pic.height(); ++y) {
        const QRgb p = pic.pixel(x, y);
        if (qAlpha(p) == 0)
            continue;
        if (p != Maroon)
            return -1;
        ++count;
    }
    return count;
}

// The same count along a row, for lines that run down the panel.
int maroonInRow(const QImage& pic, int y)
{
    int count = 0;
    for (int x = 0; x < pic.width(); ++x) {
        const QRgb p = pic.pixel(x, y);
        if (qAlpha(p) == 0)
            continue;
        if (p != Maroon)
            return -1;
        ++count;
    }
    return count;
}

// Looks at alpha alone. An image without pixels passes as well, so a caller who needs a real
// picture has to check its size separately.
bool fullyTransparent(const QImage& pic)
{
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (qAlpha(pic.pixel(x, y)) != 0)
                return false;
    return true;
}

}  // namespace

// Most tests place nodes on a fresh form, link them directly with Connect, which does not draw,
// and then redraw with DrawEdges or by switching flow mode. They read the overlay's own image,
// where neither cells nor nodes appear, and turn to a screen shot when the stacking matters.
class EdgeOverlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Returns a reference, so a test that wants to keep a picture across a redraw takes a copy.
    const QImage& picture() { return form->parts().overlay.picture(); }
    // A click toggles, so it is sent only if the mode differs. The click itself redraws the
    // overlay; asking for the mode already shown does nothing and redraws nothing.
    void setFlow(bool on)
    {
        if (form->ui().TB_Stoeme->isChecked() != on)
            QTest::mouseClick(form->ui().TB_Stoeme, Qt::LeftButton);
        // On a mismatch this leaves only the helper: the test is marked as failed but runs on.
        QCOMPARE(form->ui().TB_Stoeme->isChecked(), on);
    }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
    }
    void cleanup() { form.reset(); }

    void showsNothingBeforeTheFirstRedraw()
    {
        // No image exists until the first redraw, which is a different state from a fully
        // transparent one.
        QVERIFY(picture().isNull());
        QCOMPARE(form->parts().overlay.size(), QSize(500, 400));
        QVERIFY(!form->parts().overlay.isEnabled());
        QCOMPARE(opaque(screenShot(*form), (&form->parts().panelClient)->mapTo(form.get(), QPoint(255, 205))),
                 qRgb(255, 251, 240));
    }

    void redrawWithoutLinksIsFullyTransparent_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<bool>("flow");
        QTest::newRow("no node, plain") << 0 << false;
        QTest::newRow("no node, flow toggled on") << 0 << true;
        QTest::newRow("unlinked nodes, plain") << 3 << false;
        QTest::newRow("unlinked nodes, flow") << 3 << true;
    }
    void redrawWithoutLinksIsFullyTransparent()
    {
        QFETCH(int, nodes);
        QFETCH(bool, flow);
        for (int i = 0; i < nodes; ++i)
            addNode(*form, QPoint(50 + 60 * i, 80));
        // Switching flow on redraws by itself; in plain mode the redraw has to be asked for.
        if (flow)
            setFlow(true);
        else
            form->DrawEdges();
        // The size comes first because a null image would pass the transparency check below.
        QCOMPARE(picture().size(), QSize(500, 400));
        QVERIFY(fullyTransparent(picture()));
    }

    void plainLinksAreMaroonTwoPixelsWide_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("horizontal") << QPoint(100, 100) << QPoint(300, 100);
        QTest::newRow("vertical") << QPoint(400, 50) << QPoint(400, 350);
    }
    void plainLinksAreMaroonTwoPixelsWide()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        placeNode(*form, from, 20);
        placeNode(*form, to, 40);
        form->document().nodes().Connect(0, 1);
        form->DrawEdges();
        // Halfway along, the count stays clear of the round line ends. From (100, 100) to (300,
        // 100) this is (200, 100), and column 200 crosses the line at a right angle.
        const QPoint mid = (from + to) / 2;
        if (from.y() == to.y())
            QCOMPARE(maroonInColumn(picture(), mid.x()), 2);
        else
            QCOMPARE(maroonInRow(picture(), mid.y()), 2);
        // A plain redraw computes no strength, so the entry still has its initial 0.
        QCOMPARE(form->document().nodes()[0].Edges[0].Strength, 0.0);
    }

    // The line lies over the cells and under the nodes.
    void linesShowAboveCellsAndBelowNodes()
    {
        // Off the cells' white lines, so that the colours tell what lies on top.
        placeNode(*form, {100, 110}, 20);
        placeNode(*form, {300, 110}, 20);
        form->document().nodes().Connect(0, 1);
        form->DrawEdges();
        const QImage shot = screenShot(*form);
        auto at = [&](QPoint p) { return opaque(shot, (&form->parts().panelClient)->mapTo(form.get(), p)); };
        QCOMPARE(at({205, 110}), Maroon);
        QCOMPARE(at({155, 109}), Maroon);
        QCOMPARE(at({205, 105}), qRgb(255, 251, 240));
        // Inside the node, right of its number, the disc covers the line's end.
        QCOMPARE(at({300 + 6, 110}), qRgb(255, 0, 0));
        // The overlay never takes the pointer.
        QVERIFY(form->parts().router.hitTest({205, 110}).cell);
    }

    void flowWidths_data()
    {
        QTest::addColumn<int>("sizeA");
        QTest::addColumn<int>("sizeB");
        QTest::addColumn<int>("distance");
        QTest::addColumn<double>("strength");
        QTest::addColumn<int>("width");
        // The strength is the product of the sizes over the distance, and the width is that
        // strength rounded, halves to even, plus 1. Here 20 * 20 / 100 = 4 gives 5; at 160 apart
        // 2.5 becomes 2 and gives 3; 30 * 25 / 100 = 7.5 becomes 8 and gives 9. The added 1 keeps
        // a line visible even at strength 0.4.
        QTest::newRow("two size-20 nodes 100 apart") << 20 << 20 << 100 << 4.0 << 5;
        QTest::newRow("160 apart: 2.5 rounds to even 2") << 20 << 20 << 160 << 2.5 << 3;
        QTest::newRow("sizes 200 and 15 at 50") << 200 << 15 << 50 << 60.0 << 61;
        QTest::newRow("1000 apart: 0.4 rounds to 0") << 20 << 20 << 1000 << 0.4 << 1;
        QTest::newRow("sizes 30 and 25 at 100: 7.5 rounds to even 8") << 30 << 25 << 100 << 7.5 << 9;
    }
    void flowWidths()
    {
        QFETCH(int, sizeA);
        QFETCH(int, sizeB);
        QFETCH(int, distance);
        QFETCH(double, strength);
        QFETCH(int, width);
        const int y = 200;
        // Centres the pair on x = 250. At distance 1000 the nodes lie at -250 and 750, both off
        // the panel, yet the line still crosses the column that is measured.
        const int ax = 250 - distance / 2;
        placeNode(*form, {ax, y}, sizeA);
        placeNode(*form, {ax + distance, y}, sizeB);
        form->document().nodes().Connect(0, 1);
        setFlow(true);
        // A link is stored as an entry in each of its nodes, and the redraw must refresh both.
        for (int i = 0; i < 2; ++i) {
            const graph::TEdge& e = form->document().nodes()[i].Edges[0];
            QCOMPARE(e.Length, distance);
            QCOMPARE(e.Strength, strength);
        }
        // Reading the overlay's image makes the size-200 node harmless here; on the screen its
        // disc would cover the line.
        QCOMPARE(maroonInColumn(picture(), ax + distance / 2), width);

        // Switching flow off draws 2 pixels again and keeps what the flow redraw measured.
        setFlow(false);
        QCOMPARE(maroonInColumn(picture(), ax + distance / 2), 2);
        QCOMPARE(form->document().nodes()[0].Edges[0].Strength, strength);
        QCOMPARE(form->document().nodes()[1].Edges[0].Length, distance);
    }

    void flowRedrawMeasuresNodesAfterTheyMoved()
    {
        TNode& a = placeNode(*form, {100, 200}, 20);
        placeNode(*form, {200, 200}, 20);
        form->document().nodes().Connect(0, 1);
        // In plain mode Length keeps what was measured when the link was made.
        a.record().Left -= 60;
        graph::UpdateCenter(a.record());
        a.applyBounds();
        // A is now at x = 40 and B at 200, but the plain redraw leaves the old Length of 100. Only
        // the flow redraw below measures 160, and 20 * 20 / 160 gives the strength 2.5.
        form->DrawEdges();
        QCOMPARE(form->document().nodes()[0].Edges[0].Length, 100);
        setFlow(true);
        QCOMPARE(form->document().nodes()[0].Edges[0].Length, 160);
        QCOMPARE(form->document().nodes()[1].Edges[0].Length, 160);
        QCOMPARE(form->document().nodes()[0].Edges[0].Strength, 2.5);
    }

    void zeroLengthKeepsTheLastStrength_data()
    {
        QTest::addColumn<bool>("drawnInFlowBefore");
        QTest::addColumn<double>("strength");
        QTest::newRow("drawn in flow mode before: keeps 4") << true << 4.0;
        QTest::newRow("never drawn in flow mode: stays 0") << false << 0.0;
    }
    void zeroLengthKeepsTheLastStrength()
    {
        QFETCH(bool, drawnInFlowBefore);
        QFETCH(double, strength);
        placeNode(*form, {100, 200}, 20);
        TNode& b = placeNode(*form, {200, 200}, 20);
        form->document().nodes().Connect(0, 1);
        // Going through flow mode once measures 20 * 20 / 100 = 4 while the nodes are still apart.
        if (drawnInFlowBefore) {
            setFlow(true);
            setFlow(false);
        }
        // Puts B exactly on A. With length 0 there is no quotient to compute, so both entries must
        // keep the strength they had.
        b.record().Left -= 100;
        graph::UpdateCenter(b.record());
        b.applyBounds();
        setFlow(true);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(form->document().nodes()[i].Edges[0].Length, 0);
            QCOMPARE(form->document().nodes()[i].Edges[0].Strength, strength);
        }
    }

    // A pair linked twice is stored twice in each node, and every entry is refreshed.
    void everyEntryIsRefreshed()
    {
        placeNode(*form, {100, 100}, 20);
        placeNode(*form, {100, 200}, 40);
        placeNode(*form, {300, 100}, 20);
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(2, 0);
        setFlow(true);
        for (int i = 0; i < 3; ++i) {
            for (const graph::TEdge& e : form->document().nodes()[i].Edges) {
                const graph::NodeRecord& p = form->document().nodes()[i];
                const graph::NodeRecord& r = form->document().nodes()[e.Target];
                QCOMPARE(e.Length, graph::Distance(p.CenterX, p.CenterY, r.CenterX, r.CenterY));
                // The product is widened before dividing, since integers would lose the fraction.
                // For the doubled pair it is 20 * 40 / 100 = 8, for the other link 20 * 20 / 200 =
                // 2.
                QCOMPARE(e.Strength, static_cast<double>(static_cast<long double>(p.Size * r.Size) / e.Length));
            }
        }
        // Two entries for the pair linked twice and one for the link made from node 2.
        QCOMPARE(form->document().nodes()[0].Edges.size(), size_t{3});
    }

    void everyEntryFromBothEndsGivesTheSamePicture_data()
    {
        QTest::addColumn<bool>("flow");
        QTest::addColumn<bool>("randomSizes");
        QTest::newRow("plain") << false << false;
        QTest::newRow("flow, equal sizes") << true << false;
        QTest::newRow("flow, mixed sizes") << true << true;
    }
    // The overlay draws each link once; drawing every stored entry, both ends and every
    // duplicate, in entry order must give the very same pixels.
    void everyEntryFromBothEndsGivesTheSamePicture()
    {
        QFETCH(bool, flow);
        QFETCH(bool, randomSizes);
        for (uint32_t seed : {3u, 17u, 99u}) {
            testsupport::NetworkPlan plan = testsupport::planNetwork(40, 90, seed, randomSizes);
            plan.links.push_back(plan.links.front());  // one pair linked twice
            testsupport::build(*form, plan);
            // Setting the state this way is not a click, so the redraw is called explicitly.
            form->ui().TB_Stoeme->setChecked(flow);
            form->DrawEdges();

            // Images of different formats compare as unequal, so the format must be that of the
            // overlay's picture.
            QImage expected(picture().size(), QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            QPainter p(&expected);
            // One opaque colour without smoothing: drawing a line again, or in another order,
            // changes no pixel. The caps and joins must match the overlay's pen too, or the line
            // ends would differ.
            QPen pen(QColor(Maroon), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            for (int32_t i = 0; i < form->document().nodes().count(); ++i) {
                graph::NodeRecord& from = form->document().nodes()[i];
                // Each entry is taken by value because RefreshFlow updates the edge it is given.
                // The document's own entries stay as the overlay's redraw left them.
                for (graph::TEdge edge : from.Edges) {
                    const graph::NodeRecord& to = form->document().nodes()[edge.Target];
                    if (flow)
                        pen.setWidth(graph::RefreshFlow(edge, from, to));
                    p.setPen(pen);
                    p.drawLine(QPoint(from.CenterX, from.CenterY), QPoint(to.CenterX, to.CenterY));
                }
            }
            // Painting has to be finished before the image is compared.
            p.end();
            QVERIFY2(picture() == expected, qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
        form->ui().TB_Stoeme->setChecked(false);
    }

    // Undo and redo come back to links drawn a few redraws before, and the overlay takes that
    // picture again: it must be the one those links give, in the mode shown, and without the
    // rubber band or route drawn over it since.
    void linksDrawnBeforeComeBackAsTheyAreDrawn()
    {
        testsupport::build(*form, testsupport::planNetwork(30, 60, 5, true));
        form->DrawEdges();
        // A real copy, since the overlay draws over its picture in the next lines.
        const QImage first = picture().copy();
        form->parts().overlay.drawRubberBand({10, 10}, {400, 300});
        form->parts().overlay.drawRoute({{20, 380}, {480, 20}});
        graph::NodeRecord& n = form->document().nodes()[0];
        const int32_t left = n.Left;
        // Moves node 0 without the history, keeping record, centre and widget in step. The
        // reference n stays good because the test adds and removes no nodes.
        auto place = [&](int32_t x) {
            n.Left = x;
            graph::UpdateCenter(n);
            form->document().editor().nodeWidget(0)->applyBounds();
        };
        // A shift of 7 pixels is enough to change the lines. Without a differing picture in
        // between, the return to the first one would prove nothing.
        place(left + 7);
        form->DrawEdges();
        QVERIFY(picture() != first);
        form->parts().overlay.drawRubberBand({10, 300}, {400, 10});
        place(left);
        form->DrawEdges();
        QCOMPARE(picture(), first);
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());

        // The same places in flow mode give other widths, and a picture of their own.
        TForm1 fresh;
        // The same arguments give the same network. This form has drawn it in flow mode only, so
        // its picture cannot be one kept from a plain redraw.
        testsupport::build(fresh, testsupport::planNetwork(30, 60, 5, true));
        fresh.ui().TB_Stoeme->setChecked(true);
        fresh.DrawEdges();
        setFlow(true);
        QVERIFY(picture() != first);
        QCOMPARE(picture(), fresh.parts().overlay.picture());
        setFlow(false);
        // Back in plain mode the first picture must return, although the flow picture of the same
        // places was drawn in between.
        QCOMPARE(picture(), first);
    }

    void clearingEmptiesTheOverlay()
    {
        placeNode(*form, {100, 110}, 20);
        placeNode(*form, {300, 110}, 20);
        form->document().nodes().Connect(0, 1);
        form->DrawEdges();
        // Makes sure there was a line to remove before the clear is judged.
        QVERIFY(!fullyTransparent(picture()));
        form->ToolButton1Click();
        QVERIFY(fullyTransparent(picture()));
        QCOMPARE(opaque(screenShot(*form), (&form->parts().panelClient)->mapTo(form.get(), QPoint(205, 110))),
                 qRgb(255, 251, 240));
    }
};

UI_TEST_MAIN(EdgeOverlayTest)
#include "edgeoverlay_test.moc"
