// Undo and redo of every kind of edit, deleting from a node's context menu and with the
// Delete key, and the modified mark following the history's clean state.

#include "uitest.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>
#include <tuple>
#include <vector>

using namespace uitest;

namespace {

// Everything an undo must bring back: records, links, widgets and cells.
struct State {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> nodes;  // Number, Left, Top, Size, CenterX, CenterY
    // Target, Length and Strength of each entry in stored order. An undo that restores the same
    // entries in another order counts as different.
    std::vector<std::vector<std::tuple<int32_t, int32_t, double>>> edges;
    std::vector<graph::Nodes::Link> links;
    std::vector<std::tuple<QRect, QString, bool>> widgets;  // geometry, name, shown
    std::vector<int32_t> cells;
    QImage panel;  // cells, links, nodes and sum labels as the panel shows them
    // Compares member by member and strengths exactly, without tolerance.
    bool operator==(const State&) const = default;
};

// Everything is copied out, so a state stays comparable after the nodes and widgets it describes
// are gone. Node i and its widget are read under the same index, so the two lists also show
// whether the numbering agrees.
State stateOf(TForm1& form)
{
    State s;
    for (int32_t i = 0; i < form.document().nodes().count(); ++i) {
        const graph::NodeRecord& n = form.document().nodes()[i];
        s.nodes.emplace_back(n.Number, n.Left, n.Top, n.Size, n.CenterX, n.CenterY);
        s.edges.emplace_back();
        for (const graph::TEdge& e : n.Edges)
            s.edges.back().emplace_back(e.Target, e.Length, e.Strength);
        s.widgets.emplace_back(form.document().editor().nodeWidget(i)->geometry(), form.document().editor().nodeWidget(i)->objectName(),
                               form.document().editor().nodeWidget(i)->isVisible());
    }
    s.links = form.document().nodes().links();
    s.cells = form.document().editor().cellValues();
    s.panel = (&form.parts().panelClient)->grab().toImage();
    return s;
}

// Null if no popup is open or the popup is not a menu; tests use that to prove that no menu came
// up.
QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList entriesOf(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

// The first entry with this text, or null. Callers use the result at once, so they compare the
// list of entries beforehand.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}  // namespace

// Every test starts from the three linked nodes and the shaded cell that drawThree makes with real
// pointer gestures. The history is therefore never empty at the start, and tests compare step
// counts relative to that point or undo into it.
class EditCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Nodes 0, 1, 2 in a row, 0-1 linked twice and 0-2, 1-2 once; a cell shaded.
    void drawThree()
    {
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        addNode(*form, {300, 100});
        // The order of these drags matters later: the second link between 0 and 1 is made last,
        // from the other end, and the shading comes after all links. Tests that undo twice expect
        // the shading to go first and then that link.
        drag(*form, Qt::LeftButton, {100, 100}, {{150, 100}, {200, 100}}, Qt::AltModifier);
        drag(*form, Qt::LeftButton, {100, 100}, {{300, 100}}, Qt::AltModifier);
        drag(*form, Qt::LeftButton, {200, 100}, {{300, 100}}, Qt::AltModifier);
        drag(*form, Qt::LeftButton, {200, 100}, {{100, 100}}, Qt::AltModifier);
        move(*form, {30, 330}, Qt::ShiftModifier);
        // A move without Shift ends the stroke, so a later shading starts a step of its own.
        move(*form, {60, 330});
    }

    void gesture(const QString& which)
    {
        // Each name stands for one edit that must give exactly one history step. An unknown name
        // does nothing, which the test of every edit would report as a missing change.
        if (which == "create")
            click(*form, Qt::LeftButton, {400, 300});
        else if (which == "move")
            drag(*form, Qt::LeftButton, {200, 100}, {{210, 120}, {230, 150}, {250, 200}});
        else if (which == "resize")
            drag(*form, Qt::LeftButton, {300, 100}, {{300, 105}, {301, 106}, {302, 107}}, Qt::ControlModifier);
        else if (which == "link")
            drag(*form, Qt::LeftButton, {300, 100}, {{100, 100}}, Qt::AltModifier);
        else if (which == "delete node")
            form->document().deleteNode(1);
        else if (which == "delete first node")
            form->document().deleteNode(0);
        else if (which == "delete link")
            form->document().deleteLink(1, 0);
        else if (which == "clear")
            QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        else if (which == "shade stroke") {
            // Eleven moves with Shift held, from x = 100 to 200, form one stroke. The move without
            // Shift that follows closes it.
            for (int x = 100; x <= 200; x += 10)
                move(*form, {x, 250}, Qt::ShiftModifier);
            move(*form, {210, 250});
        }
    }

    // Keys go to the active window only.
    void activate()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Puts the focus on the table, which tests then use as the target of their key presses.
        form->ui().DataView->setFocus();
    }

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
        drawThree();
    }
    void cleanup() { form.reset(); }

    void everyEditIsOneStepUndoneAndRedoneExactly_data()
    {
        QTest::addColumn<QString>("which");
        for (const char* w : {"create", "move", "resize", "link", "delete node", "delete first node",
                              "delete link", "clear", "shade stroke"})
            QTest::newRow(w) << QString(w);
    }
    void everyEditIsOneStepUndoneAndRedoneExactly()
    {
        QFETCH(QString, which);
        // Flow redraws give the entries lengths and strengths that undo must keep.
        form->ui().TB_Stoeme->click();
        // Taken after flow mode is on, so the entries already hold measured lengths and strengths.
        // Taken earlier, the change of mode itself would count as a difference.
        const State before = stateOf(*form);
        const int steps = form->document().history().count();
        gesture(which);
        const State after = stateOf(*form);
        // Guards the comparisons below: an edit without effect would be undone perfectly.
        QVERIFY(!(after == before));
        QCOMPARE(form->document().history().count(), steps + 1);
        form->document().undo();
        QVERIFY(stateOf(*form) == before);
        form->document().redo();
        QVERIFY(stateOf(*form) == after);
        // Undoing a second time shows that redo leaves the command able to go back again, not just
        // forward.
        form->document().undo();
        QVERIFY(stateOf(*form) == before);
    }

    void deletingRenumbersTheNodesBehind()
    {
        // Old nodes 1 and 2 become 0 and 1. The node at (200, 100) loses both entries to the
        // deleted node and keeps the one to its other neighbour, whose target changes from 2 to 1.
        form->document().deleteNode(0);
        QCOMPARE(form->document().nodes().count(), 2);
        QCOMPARE(form->document().editor().nodeWidget(0)->objectName(), QStringLiteral("Node0"));
        QCOMPARE(form->document().editor().nodeWidget(1)->objectName(), QStringLiteral("Node1"));
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(200, 100));
        QCOMPARE(form->document().nodes()[0].Edges.size(), size_t{1});
        QCOMPARE(form->document().nodes()[0].Edges[0].Target, 1);
        // The number drawn on the node is its new one.
        const QImage shown = form->document().editor().nodeWidget(0)->grab().toImage();
        // Declared outside the block so that the picture outlives the form it is taken from. That
        // form's first node has number 0 by creation, which is how the renumbered node must look.
        QImage fresh(20, 20, QImage::Format_RGB32);
        {
            TForm1 other;
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            addNode(other, {200, 100});
            fresh = other.document().editor().nodeWidget(0)->grab().toImage();
        }
        QCOMPARE(shown, fresh);
    }

    // Each step of a gesture from its first change to its end is one step, however many moves.
    void strokeEndsWhenShiftGoesOrThePointerLeavesTheGrid_data()
    {
        // Two shaded moves come before the interruption and two after it. Without one, all four
        // belong to a single step; each kind of interruption must split them into two.
        QTest::addColumn<QString>("between");
        QTest::addColumn<int>("steps");
        QTest::newRow("Shift held throughout: one step") << "nothing" << 1;
        QTest::newRow("Shift released between: two") << "move without Shift" << 2;
        QTest::newRow("Shift key released between: two") << "Shift key released" << 2;
        QTest::newRow("over a node between: two") << "over a node" << 2;
        QTest::newRow("off the grid between: two") << "leave the grid" << 2;
    }
    void strokeEndsWhenShiftGoesOrThePointerLeavesTheGrid()
    {
        // Counted from a starting value, because drawThree has already filled the history. The
        // text "nothing" matches no branch, so the stroke simply goes on.
        QFETCH(QString, between);
        QFETCH(int, steps);
        const int before = form->document().history().count();
        move(*form, {110, 300}, Qt::ShiftModifier);
        move(*form, {130, 300}, Qt::ShiftModifier);
        if (between == "move without Shift") {
            move(*form, {150, 300});
        } else if (between == "Shift key released") {
            // No pointer movement comes with the key, so the release alone has to end the stroke.
            QTest::keyRelease(form.get(), Qt::Key_Shift);
        } else if (between == "over a node") {
            move(*form, {200, 100}, Qt::ShiftModifier);
        } else if (between == "leave the grid") {
            // Sent straight to the grid, since the simulated moves do not take the pointer out of
            // it.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&form->parts().grid, &leave);
        }
        move(*form, {170, 300}, Qt::ShiftModifier);
        move(*form, {190, 300}, Qt::ShiftModifier);
        QCOMPARE(form->document().history().count(), before + steps);
    }

    void menuOffersTheNodeAndOneEntryPerNeighbour()
    {
        click(*form, Qt::RightButton, {100, 100});
        QMenu* menu = openMenu();
        QVERIFY(menu);
        // Node 0 has three entries, two of them to node 1, but each neighbour is offered once.
        QCOMPARE(entriesOf(menu), (QStringList{"Node löschen", "Verbindung zu 1 löschen", "Verbindung zu 2 löschen"}));
        // Of the two links to 1 one goes at a time, the one made last.
        entry(menu, "Verbindung zu 1 löschen")->trigger();
        // Triggering an entry from code does not close the menu, and an open popup would get in
        // the way of the next click.
        menu->close();
        QCOMPARE(form->document().nodes().linkCount(0, 1), 1);
        QCOMPARE(form->document().nodes()[0].Edges.size(), size_t{2});
        QCOMPARE(form->document().nodes()[0].Edges[0].Target, 1);
        QCOMPARE(form->document().nodes()[0].Edges[1].Target, 2);
        QCOMPARE(form->document().nodes().links(), (std::vector<graph::Nodes::Link>{{0, 1}, {0, 2}, {1, 2}}));
        // Handles what is still pending from the first menu before the next right click opens
        // another.
        QCoreApplication::processEvents();
        click(*form, Qt::RightButton, {200, 100});
        menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(entriesOf(menu), (QStringList{"Node löschen", "Verbindung zu 0 löschen", "Verbindung zu 2 löschen"}));
        entry(menu, "Node löschen")->trigger();
        menu->close();
        QCOMPARE(form->document().nodes().count(), 2);
        // Node 1 is gone and old node 2 has taken its number, so this is the former link between 0
        // and 2.
        QCOMPARE(form->document().nodes().linkCount(0, 1), 1);
    }

    void rightDragOntoAnotherNodeLinksAndOpensNoMenu()
    {
        press(*form, Qt::RightButton, {300, 100});
        release(*form, Qt::RightButton, {100, 100});
        // drawThree linked this pair once, so the drag makes the second link.
        QCOMPARE(form->document().nodes().linkCount(0, 2), 2);
        QVERIFY(!openMenu());
        // A right click on a cell still shows the cell.
        click(*form, Qt::RightButton, {400, 300});
        QVERIFY(!openMenu());
        QCOMPARE(form->parts().results.table().Rows.size(), size_t{1});
    }

    void deleteKeyDeletesTheNodeUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("nodes");
        // The last row's point is 9 left of and 9 above the centre (200, 100), about 12.7 away:
        // inside the node's square but beyond its circle.
        QTest::newRow("over node 1") << QPoint(203, 98) << 2;
        QTest::newRow("over a cell") << QPoint(250, 250) << 3;
        QTest::newRow("in a corner of node 1's square, off its circle") << QPoint(191, 91) << 3;
    }
    void deleteKeyDeletesTheNodeUnderThePointer()
    {
        QFETCH(QPoint, pointer);
        QFETCH(int, nodes);
        // A key press carries no position, so the real cursor has to be placed. The window system
        // may take a while to follow, hence the waiting comparison below.
        QCursor::setPos(global(*form, pointer));
        QTRY_COMPARE(QCursor::pos(), global(*form, pointer));
        activate();
        QTest::keyClick(form->ui().DataView, Qt::Key_Delete);
        QCOMPARE(form->document().nodes().count(), nodes);
        // The count alone does not say which node went. With node 1 deleted, its number belongs to
        // the node at (300, 100).
        if (nodes == 2)
            QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), QPoint(300, 100));
    }

    // Results of the network before a deletion or an undo do not stay up as current.
    void resultsFromBeforeAreWithdrawn_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("node deleted") << "delete node";
        QTest::newRow("link deleted") << "delete link";
        QTest::newRow("a link undone, after a shading undone") << "undo";
    }
    void resultsFromBeforeAreWithdrawn()
    {
        QFETCH(QString, which);
        form->TB_findPathClick();
        // Rows and a visible sum label must exist first, or their absence afterwards would prove
        // nothing.
        QVERIFY(!form->parts().results.table().Rows.empty());
        QVERIFY(form->document().editor().nodeWidget(0)->SumLabel()->isVisible());
        if (which == "undo") {
            // The shading comes off first; cells do not change the results.
            form->document().undo();
            QVERIFY(!form->parts().results.table().Rows.empty());
            QVERIFY(form->document().editor().nodeWidget(0)->SumLabel()->isVisible());
            // This second undo takes back the last link, which does change the results.
            form->document().undo();
        } else
            gesture(which);
        QVERIFY(form->parts().results.table().Rows.empty());
        // Only the rows are withdrawn; the table keeps its columns.
        QVERIFY(!form->parts().results.table().Columns.empty());
        // Holds for every node that is left, both for the label on the panel and for the stored
        // results.
        for (int32_t i = 0; i < form->document().nodes().count(); ++i) {
            QVERIFY(!form->document().editor().nodeWidget(i)->SumLabel()->isVisible());
            QVERIFY(form->document().nodes()[i].Results.empty());
        }
    }

    // Clearing keeps the table as it always did; bringing the nodes back does not.
    // Clearing and its undo make or destroy every node at once behind the panel's back; the
    // panel shows again, the focus stays where it was, and the pointer finds the nodes.
    void clearAndItsUndoLeaveTheFocusAndThePointerAlone()
    {
        activate();
        QWidget* focus = QApplication::focusWidget();
        // Without a focused widget, comparing null with null below would pass.
        QVERIFY(focus);
        // The pointer rests on node 1 while the clear removes it and the undo brings it back.
        move(*form, {200, 100});
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);  // the shading
        QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        QCOMPARE(form->document().nodes().count(), 0);
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->document().nodes().count(), 3);
        QVERIFY((&form->parts().panelClient)->isVisible());
        QCOMPARE(QApplication::focusWidget(), focus);
        // Dragging is the proof that the pointer finds the restored node: node 1 has to follow to
        // (220, 140).
        drag(*form, Qt::LeftButton, {200, 100}, {{220, 140}});
        QCOMPARE(QPoint(form->document().nodes()[1].CenterX, form->document().nodes()[1].CenterY), QPoint(220, 140));
    }

    // Undoing a clear puts back the very widgets it hid: overlapping nodes lie in their
    // order again, and the panel shows what it showed.
    void clearOfOverlappingNodesIsUndoneExactly()
    {
        // Neighbours are 8 and 5 pixels apart, less than a node's width, so all six overlap and
        // their stacking shows in the picture.
        for (int i = 0; i < 6; ++i)
            addNode(*form, {350 + 8 * i, 250 + 5 * i});
        const State before = stateOf(*form);
        QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        form->document().undo();
        QVERIFY(stateOf(*form) == before);
        // A widget's children are listed from the bottom of the stack to the top, so this list
        // gives the drawing order. The three nodes of drawThree and the six new ones must appear
        // by number.
        std::vector<TNode*> stacked;
        for (QObject* child : (&form->parts().panelClient)->children())
            if (auto* node = dynamic_cast<TNode*>(child))
                stacked.push_back(node);
        QCOMPARE(stacked.size(), size_t{9});
        for (int32_t i = 0; i < 9; ++i)
            QCOMPARE(stacked[static_cast<size_t>(i)], form->document().editor().nodeWidget(i));
    }

    // A clear redone while a button is held on a node: the nodes are gone to the pointer as
    // if destroyed. The moves go to the cells, and the release on a cell ends the drag; the
    // left button's release there makes a node, as a click on a cell does.
    void clearRedoneDuringADragEndsIt_data()
    {
        // The last column counts the nodes made by the release on a cell: one for the left button,
        // with or without Alt, none for the middle one.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("made");
        QTest::newRow("moving") << Qt::LeftButton << Qt::KeyboardModifiers{} << 1;
        QTest::newRow("linking with Alt") << Qt::LeftButton << Qt::KeyboardModifiers{Qt::AltModifier} << 1;
        QTest::newRow("linking with the middle button") << Qt::MiddleButton << Qt::KeyboardModifiers{} << 0;
    }
    void clearRedoneDuringADragEndsIt()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(int, made);
        // Clearing and undoing leaves the clear waiting as a redo, so it can strike later while
        // the button is down.
        QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        form->document().undo();
        // The count includes the undone clear. Redoing it adds nothing; only a node made by the
        // release adds a step.
        const int steps = form->document().history().count();
        press(*form, button, {100, 100}, keys);
        form->document().redo();
        move(*form, {150, 120}, keys, button);
        move(*form, {200, 140}, keys, button);
        release(*form, button, {200, 140}, keys);
        QVERIFY(!form->parts().state.Dragging);
        QCOMPARE(form->document().nodes().count(), made);
        QCOMPARE(form->document().history().count(), steps + made);
        if (made)
            QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(200, 140));
        // One undo more than the nodes made: first the new node if there is one, then the clear.
        for (int i = 0; i <= made; ++i)
            form->document().undo();
        QCOMPARE(form->document().nodes().count(), 3);
        // Neither the press nor the moves may have shifted node 0, and its three entries, two to
        // node 1 and one to node 2, are back.
        QCOMPARE(QPoint(form->document().nodes()[0].CenterX, form->document().nodes()[0].CenterY), QPoint(100, 100));
        QCOMPARE(form->document().nodes()[0].Edges.size(), size_t{3});
    }

    void clearingKeepsTheTableItsUndoDoesNot()
    {
        form->TB_findPathClick();
        const size_t rows = form->parts().results.table().Rows.size();
        form->ToolButton1Click();
        QCOMPARE(form->parts().results.table().Rows.size(), rows);
        // Undoing brings back the nodes and withdraws the table. Redoing the clear keeps the table
        // as it then is, which is empty, and does not restore the earlier rows.
        form->document().undo();
        form->document().redo();
        QCOMPARE(form->document().nodes().count(), 0);
        QVERIFY(form->parts().results.table().Rows.empty());
    }

    void keysAndButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("nodes");
        QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 3;
        QTest::newRow("Ctrl+Y redoes") << int(Qt::Key_Y) << int(Qt::ControlModifier) << 4;
        QTest::newRow("Ctrl+Shift+Z redoes") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << 4;
    }
    void keysAndButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, nodes);
        // Makes the fourth node. Undo must then give 3; for the redo rows, recognised by their
        // expected 4, the node is first taken away so that the key can bring it back.
        click(*form, Qt::LeftButton, {400, 300});
        if (nodes == 4)
            form->document().undo();
        activate();
        // The columns hold plain integers, so they are turned back into key and modifiers here.
        QTest::keyClick(form->ui().DataView, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->document().nodes().count(), nodes);
    }

    void toolButtonsComeAfterTheOthers()
    {
        // The buttons adjoin without a gap: 194 + 27 = 221.
        QCOMPARE(form->ui().TB_Rueckgaengig->geometry(), QRect(194, 2, 27, 26));
        QCOMPARE(form->ui().TB_Wiederholen->geometry(), QRect(221, 2, 27, 26));
        QCOMPARE(form->ui().TB_Rueckgaengig->toolTip(), QStringLiteral("Rückgängig (Strg+Z)"));
        QCOMPARE(form->ui().TB_Wiederholen->toolTip(), QStringLiteral("Wiederholen (Strg+Y)"));
        // The steps of drawThree can be undone, but nothing has been undone yet, so there is
        // nothing to redo.
        QVERIFY(form->ui().TB_Rueckgaengig->isEnabled());
        QVERIFY(!form->ui().TB_Wiederholen->isEnabled());
        QTest::mouseClick(form->ui().TB_Rueckgaengig, Qt::LeftButton);
        QVERIFY(form->ui().TB_Wiederholen->isEnabled());
        QTest::mouseClick(form->ui().TB_Wiederholen, Qt::LeftButton);
        QVERIFY(!form->ui().TB_Wiederholen->isEnabled());
    }

    // The mark follows the history: undoing back to the saved state clears it, opening a
    // file starts a history of its own.
    void modifiedMarkFollowsTheCleanState()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("netz.graphml"));
        // Saving makes the current step the clean one, in the middle of a history that can still
        // be undone past it.
        QVERIFY(form->saveFile(file));
        QVERIFY(!form->isWindowModified());
        form->document().deleteNode(2);
        QVERIFY(form->isWindowModified());
        form->document().undo();
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->document().hasUnsavedChanges());
        // One step before the saved state differs from the file just as one step after it does, so
        // the mark must return.
        form->document().undo();
        QVERIFY(form->isWindowModified());
        form->document().redo();
        QVERIFY(!form->isWindowModified());
        QVERIFY(form->openFile(file));
        // The steps from before belong to another network and could not be undone on the opened
        // one.
        QCOMPARE(form->document().history().count(), 0);
        QVERIFY(!form->isWindowModified());
    }
};

UI_TEST_MAIN(EditCommandsTest)
#include "editcommands_test.moc"
