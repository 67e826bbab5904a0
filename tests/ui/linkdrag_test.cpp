// Linking with the middle button: the same links, the same band and the same untouched
// cells as an Alt-drag with the left button; the other buttons keep their gestures.

#include "uitest.h"

#include <QMouseEvent>

#include <memory>

using namespace uitest;

namespace {

const QRgb Green = qRgb(0, 128, 0);

struct EdgeText {
    int32_t target;
    int32_t length;
    double strength;
    bool operator==(const EdgeText&) const = default;
};

std::vector<std::vector<EdgeText>> edgesOf(const graph::Nodes& nodes)
{
    std::vector<std::vector<EdgeText>> all;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        all.emplace_back();
        for (const graph::TEdge& e : nodes[i].Edges)
            all.back().push_back({e.Target, e.Length, e.Strength});
    }
    return all;
}

int linksBetween(const graph::Nodes& nodes, int a, int b)
{
    int n = 0;
    for (const graph::TEdge& e : nodes[a].Edges)
        n += e.Target == b;
    return n;
}

bool anyOf(const QImage& pic, QRgb colour)
{
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.pixel(x, y) == colour)
                return true;
    return false;
}

// What a drag leaves behind and shows on its way.
struct Trace {
    std::vector<QImage> bands;  // the overlay after every move
    std::vector<std::vector<EdgeText>> edges;
    std::vector<QRect> nodeBounds;
    std::vector<int32_t> cellValues;
    QPoint last;
    bool dragging = true;
    int nodes = 0;
};

// Node 0 and node 1 apart, node 1 linked to nothing yet; one earlier link 0-2 to be redrawn.
void buildNetwork(TForm1& form)
{
    addNode(form, {100, 110});
    addNode(form, {300, 110});
    addNode(form, {200, 300});
    form.document().nodes().Connect(0, 2);
}

Trace dragOn(TForm1& form, Qt::MouseButton button, Qt::KeyboardModifiers keys, const QList<QPoint>& path)
{
    Trace t;
    press(form, button, {100, 110}, keys);
    for (const QPoint& p : path) {
        move(form, p, keys, button);
        t.bands.push_back(form.parts().overlay.picture());
    }
    release(form, button, path.last(), keys);
    t.edges = edgesOf(form.document().nodes());
    for (int32_t i = 0; i < form.document().nodes().count(); ++i)
        t.nodeBounds.push_back(form.document().editor().nodeWidget(i)->geometry());
    for (int i = 0; i < form.parts().state.GridColumns * form.parts().state.GridRows; ++i)
        t.cellValues.push_back(form.parts().grid.cell(i).Value);
    t.last = QPoint(form.parts().state.LastX, form.parts().state.LastY);
    t.dragging = form.parts().state.Dragging;
    t.nodes = form.document().nodes().count();
    return t;
}

}  // namespace

class LinkDragTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
        buildNetwork(*form);
    }
    void cleanup() { form.reset(); }

    // The middle drag against a left drag with Alt held throughout, on a window of its own.
    void middleDragActsAsAnAltDrag_data()
    {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("links");
        const Qt::KeyboardModifiers none;
        QTest::newRow("over the grid onto node 1: linked")
            << QList<QPoint>{{150, 150}, {250, 150}, {300, 110}} << none << 1;
        QTest::newRow("onto a corner of node 1's square: linked")
            << QList<QPoint>{{200, 100}, {291, 101}} << none << 1;
        QTest::newRow("out of the panel and back onto node 1: linked")
            << QList<QPoint>{{100, -40}, {600, 110}, {300, 110}} << none << 1;
        QTest::newRow("released on empty ground: nothing")
            << QList<QPoint>{{150, 150}, {200, 250}} << none << 0;
        QTest::newRow("released just past node 1's square: nothing")
            << QList<QPoint>{{200, 110}, {310, 110}} << none << 0;
        QTest::newRow("released on the pressed node itself: nothing")
            << QList<QPoint>{{150, 150}, {103, 108}} << none << 0;
        QTest::newRow("released outside the panel: nothing")
            << QList<QPoint>{{300, 110}, {600, 110}} << none << 0;
        QTest::newRow("Shift held over the grid shades nothing: linked")
            << QList<QPoint>{{150, 150}, {170, 170}, {300, 110}} << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl held resizes nothing: linked")
            << QList<QPoint>{{100, 150}, {100, 160}, {300, 110}} << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
    }
    void middleDragActsAsAnAltDrag()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(int, links);
        std::unique_ptr<TForm1> altForm;
        QVERIFY(showNewForm(altForm));
        buildNetwork(*altForm);
        const Trace alt = dragOn(*altForm, Qt::LeftButton, keys | Qt::AltModifier, path);
        const Trace middle = dragOn(*form, Qt::MiddleButton, keys, path);

        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), links);
        QCOMPARE(linksBetween(form->document().nodes(), 1, 0), links);
        QVERIFY(middle.edges == alt.edges);
        QCOMPARE(middle.nodeBounds, alt.nodeBounds);
        QVERIFY(middle.cellValues == alt.cellValues);
        QCOMPARE(middle.last, alt.last);
        QCOMPARE(middle.dragging, false);
        QCOMPARE(middle.nodes, alt.nodes);
        // The same green band, pixel for pixel, after every move; gone at the release.
        QCOMPARE(middle.bands.size(), alt.bands.size());
        for (size_t i = 0; i < middle.bands.size(); ++i) {
            QVERIFY2(middle.bands[i] == alt.bands[i], qPrintable(QStringLiteral("move %1").arg(i)));
            QVERIFY(anyOf(middle.bands[i], Green));
        }
        QVERIFY(!anyOf(form->parts().overlay.picture(), Green));
        QVERIFY(form->parts().overlay.picture() == altForm->parts().overlay.picture());
    }

    // A press that lands on no node starts no link: moves and the release go where they lie.
    void middlePressOffNodesLinksNothing_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::newRow("pressed on a cell") << QPoint(200, 250);
        QTest::newRow("pressed on a sum label") << QPoint(-1, -1);
    }
    void middlePressOffNodesLinksNothing()
    {
        QFETCH(QPoint, pressAt);
        if (pressAt == QPoint(-1, -1)) {
            form->TB_findPathClick();
            const QLabel* label = form->document().editor().nodeWidget(0)->SumLabel();
            pressAt = label->geometry().center();
            QVERIFY(form->parts().router.hitTest(pressAt).label);
        }
        press(*form, Qt::MiddleButton, pressAt);
        move(*form, {250, 150}, {}, Qt::MiddleButton);
        QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), QPoint(250, 150));
        move(*form, {300, 110}, {}, Qt::MiddleButton);
        release(*form, Qt::MiddleButton, {300, 110});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 0);
        QCOMPARE(form->document().nodes().count(), 3);
        QCOMPARE(form->parts().state.Dragging, false);
    }

    // Another button while the middle one links ends the link without one; that button's
    // gesture then goes as it always has, and so does the middle release after it.
    void otherButtonsEndTheLink_data()
    {
        QTest::addColumn<Qt::MouseButton>("other");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<QString>("shownFirst");
        QTest::newRow("left click on the grid meanwhile: a node") << Qt::LeftButton << 4 << "0";
        QTest::newRow("right click on the grid meanwhile: the cell shown") << Qt::RightButton << 3 << "tc210";
    }
    void otherButtonsEndTheLink()
    {
        QFETCH(Qt::MouseButton, other);
        QFETCH(int, nodes);
        QFETCH(QString, shownFirst);
        form->TB_findPathClick();
        press(*form, Qt::MiddleButton, {100, 110});
        move(*form, {200, 170}, {}, Qt::MiddleButton);
        QVERIFY(anyOf(form->parts().overlay.picture(), Green));
        press(*form, other, {200, 170});
        QVERIFY(!anyOf(form->parts().overlay.picture(), Green));
        QCOMPARE(form->parts().state.Dragging, false);
        release(*form, other, {200, 170});
        move(*form, {300, 110}, {}, Qt::MiddleButton);
        release(*form, Qt::MiddleButton, {300, 110});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 0);
        QCOMPARE(form->document().nodes().count(), nodes);
        // The analysis table stays, or the right click's cell replaced it.
        QCOMPARE(QString::fromStdString(form->parts().results.table().Rows.front().Caption), shownFirst);
        QCOMPARE(form->parts().state.Dragging, false);
        QCOMPARE(form->document().nodes()[0].CenterX, 100);
    }

    // A middle press during a left drag belongs to the left drag, which goes on as before.
    void middlePressDuringALeftDrag()
    {
        press(*form, Qt::LeftButton, {100, 110});
        move(*form, {150, 200}, {}, Qt::LeftButton);
        press(*form, Qt::MiddleButton, {150, 200});
        move(*form, {160, 210}, {}, Qt::LeftButton | Qt::MiddleButton);
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(160, 210));
        release(*form, Qt::MiddleButton, {160, 210});
        QCOMPARE(form->parts().state.Dragging, false);
        release(*form, Qt::LeftButton, {160, 210});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 0);
        QCOMPARE(form->document().nodes().count(), 3);
    }

    // Clearing the nodes while the middle button is held ends the link with nothing to link.
    void clearingDuringTheLink()
    {
        press(*form, Qt::MiddleButton, {100, 110});
        move(*form, {200, 200}, {}, Qt::MiddleButton);
        form->ToolButton1Click();
        addNode(*form, {300, 110});
        addNode(*form, {100, 110});
        move(*form, {250, 150}, {}, Qt::MiddleButton);
        release(*form, Qt::MiddleButton, {300, 110});
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 0);
        QCOMPARE(form->parts().state.Dragging, false);
        QCOMPARE(form->document().nodes()[1].CenterX, 100);
    }

    // Qt's own events: the press grabs the pointer for the node widget, whose moves and
    // release the program routes by their screen position.
    void realEventsLink()
    {
        TNode& source = *form->document().editor().nodeWidget(0);
        QTest::mousePress(&source, Qt::MiddleButton, {}, QPoint(10, 10));
        QVERIFY(form->parts().state.Dragging);
        const QPoint onTarget = source.mapFromGlobal(global(*form, QPoint(300, 110)));
        const QPoint between = source.mapFromGlobal(global(*form, QPoint(200, 150)));
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(between), QPointF(source.mapToGlobal(between)),
                              Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(&source, &moveEvent);
        QVERIFY(anyOf(form->parts().overlay.picture(), Green));
        QCOMPARE(source.geometry(), QRect(90, 100, 20, 20));
        QTest::mouseRelease(&source, Qt::MiddleButton, {}, onTarget);
        QCOMPARE(linksBetween(form->document().nodes(), 0, 1), 1);
        QCOMPARE(linksBetween(form->document().nodes(), 1, 0), 1);
        QVERIFY(!anyOf(form->parts().overlay.picture(), Green));
    }
};

UI_TEST_MAIN(LinkDragTest)
#include "linkdrag_test.moc"
