// Which control gets the pointer: a left press captures it for the pressed control, other
// buttons capture nothing, nodes take it only inside their circle, sum labels swallow it.

#include "uitest.h"

#include <QAbstractItemModel>
#include <QMouseEvent>

#include <memory>

using namespace uitest;

class PointerRoutingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QString shownCellName()
    {
        const QAbstractItemModel& m = *form->ui().DataView->model();
        return m.rowCount() == 1 ? m.data(m.index(0, 0)).toString() : QString();
    }
    int value(int index) { return form->parts().grid.cell(index).Value; }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
    }
    void cleanup() { form.reset(); }

    // Shift held, left press on tc0, moves right across tc1 and tc2: only tc0 is shaded,
    // once per move, while the recorded position follows the pointer.
    void leftPressOnACellCapturesThePointer()
    {
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        move(*form, {5, 5}, shift);
        QCOMPARE(value(0), 245);
        press(*form, Qt::LeftButton, {5, 5}, shift);
        for (QPoint p : {QPoint(15, 6), QPoint(25, 7), QPoint(45, 8), QPoint(55, 9)}) {
            move(*form, p, shift, Qt::LeftButton);
            QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), p);
        }
        QCOMPARE(value(0), 205);
        QCOMPARE(value(1), 255);
        QCOMPARE(value(2), 255);
        release(*form, Qt::LeftButton, {55, 9}, shift);
        QCOMPARE(form->document().nodes().count(), 1);
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(55, 9));
        // The capture ends with the release.
        move(*form, {70, 8}, shift);
        QCOMPARE(value(3), 245);
    }

    // The position follows a captured pointer over nodes and out of the panel.
    void capturedPositionLeavesThePanel_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::newRow("left of the panel") << QPoint(-30, 100);
        QTest::newRow("below and right of the panel") << QPoint(560, 450);
        QTest::newRow("over a node's circle") << QPoint(300, 300);
    }
    void capturedPositionLeavesThePanel()
    {
        QFETCH(QPoint, to);
        addNode(*form, {300, 300});
        drag(*form, Qt::LeftButton, {100, 100}, {QPoint(200, 200), to});
        QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), to);
        QCOMPARE(form->document().nodes().count(), 2);
        QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), to);
        // The node passed over was not touched.
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(300, 300));
        QVERIFY(form->document().nodes()[0].Edges.empty());
    }

    // Only the left button captures: the other releases go to what lies under the pointer.
    void releaseOnAnotherCell_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("nodes");
        QTest::newRow("right button: shows tc1") << Qt::RightButton << "tc1" << 0;
        QTest::newRow("left button: tc0 creates a node") << Qt::LeftButton << "" << 1;
        QTest::newRow("middle button: nothing") << Qt::MiddleButton << "" << 0;
    }
    void releaseOnAnotherCell()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, shown);
        QFETCH(int, nodes);
        drag(*form, button, {10, 10}, {QPoint(30, 10)});
        QCOMPARE(shownCellName(), shown);
        QCOMPARE(form->document().nodes().count(), nodes);
    }

    // The corners of a node's square belong to the cells beneath.
    void clickInTheCornerOfANodeCreatesANode_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("top left") << QPoint(91, 91);
        QTest::newRow("bottom right") << QPoint(108, 108);
        QTest::newRow("top right") << QPoint(108, 91);
    }
    void clickInTheCornerOfANodeCreatesANode()
    {
        QFETCH(QPoint, corner);
        addNode(*form, {100, 100});
        QVERIFY(!form->parts().router.hitTest(corner).node);
        QVERIFY(form->parts().router.hitTest(corner).cell);
        click(*form, Qt::LeftButton, corner);
        QCOMPARE(form->document().nodes().count(), 2);
        QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), corner);
        QCOMPARE(form->parts().state.Dragging, false);
    }

    void clickInsideTheCircleGoesToTheNode()
    {
        addNode(*form, {100, 100});
        QCOMPARE(form->parts().router.hitTest({100, 100}).node, form->document().editor().nodeWidget(0));
        click(*form, Qt::LeftButton, {100, 100});
        QCOMPARE(form->document().nodes().count(), 1);
    }

    // Over a sum label no cell receives anything.
    void sumLabelSwallowsThePointer_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left click") << Qt::LeftButton;
        QTest::newRow("right click") << Qt::RightButton;
        QTest::newRow("middle click") << Qt::MiddleButton;
    }
    void sumLabelSwallowsThePointer()
    {
        QFETCH(Qt::MouseButton, button);
        addNode(*form, {200, 200});
        addNode(*form, {300, 200});
        form->TB_findPathClick();
        QLabel* label = form->document().editor().nodeWidget(1)->SumLabel();
        QVERIFY(label->isVisible());
        const QPoint on = label->geometry().topLeft() + QPoint(1, 2);
        QCOMPARE(form->parts().router.hitTest(on).label, label);
        TCell* beneath = form->parts().grid.cellAt(on);
        move(*form, {50, 50});
        const graph::ResultTable before = form->parts().results.table();
        for (int i = 0; i < 3; ++i)
            move(*form, on + QPoint(i % 2, 0), Qt::ShiftModifier);
        QCOMPARE(beneath->Value, 255);
        QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), QPoint(50, 50));
        press(*form, button, on);
        release(*form, button, on);
        QCOMPARE(form->document().nodes().count(), 2);
        QVERIFY(form->parts().results.table() == before);
        QCOMPARE(beneath->Value, 255);
    }

    // Qt grabs the pointer on every button; the program's routing keeps to its own rule.
    void realEventsFollowTheProgramsCapture_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right press on a node, release over tc25: shows tc25") << Qt::RightButton << "tc25";
        QTest::newRow("left press on a node, release over tc25: the node gets it") << Qt::LeftButton << "";
    }
    void realEventsFollowTheProgramsCapture()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, shown);
        TNode& node = addNode(*form, {100, 100});
        QTest::mousePress(&node, button, {}, QPoint(10, 10));
        QVERIFY(form->parts().state.Dragging);
        // tc25 is row 1, column 0: (5, 25) in panel coordinates.
        const QPoint overCell = node.mapFromGlobal(global(*form, QPoint(5, 25)));
        QTest::mouseRelease(&node, button, {}, overCell);
        QCOMPARE(shownCellName(), shown);
        QCOMPARE(form->document().nodes().count(), 1);
        QCOMPARE(form->parts().state.Dragging, false);
    }

    void realEventsOnTheGrid()
    {
        QWidget* grid = &form->parts().grid;
        // QTest moves warp the X pointer; send the move event itself through the widget.
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(237, 118), QPointF(grid->mapToGlobal(QPoint(237, 118))),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &moveEvent);
        QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), QPoint(237, 118));
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(237, 118));
        QCOMPARE(form->document().nodes().count(), 1);
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(237, 118));
        QTest::mousePress(grid, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(grid, Qt::RightButton, {}, QPoint(25, 5));
        QCOMPARE(shownCellName(), QStringLiteral("tc1"));
    }

    // A node destroyed while it holds the capture lets the next events go where they lie.
    void clearingDuringACapturedDragReleasesTheCapture()
    {
        addNode(*form, {100, 100});
        press(*form, Qt::LeftButton, {100, 100});
        move(*form, {120, 100}, {}, Qt::LeftButton);
        form->ToolButton1Click();
        QCOMPARE(form->parts().state.Dragging, false);
        move(*form, {150, 150}, Qt::ShiftModifier, Qt::LeftButton);
        QCOMPARE(form->parts().grid.cellAt({150, 150})->Value, 245);
        release(*form, Qt::LeftButton, {150, 150});
        QCOMPARE(form->document().nodes().count(), 1);
    }
};

UI_TEST_MAIN(PointerRoutingTest)
#include "pointerrouting_test.moc"
