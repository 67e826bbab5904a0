// Thousands of seeded random pointer and key events and tool bar commands on the real
// window; after each one the graph must still be sound and the widgets match it.

#include "uitest.h"

#include "graph/analysis.h"

#include <QAbstractItemModel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>

#include <map>
#include <set>
#include <memory>
#include <random>

using namespace uitest;

namespace {

// Everything that must hold whatever the user did; empty when it all holds.
QString brokenInvariant(TForm1& form)
{
    const graph::Nodes& nodes = form.document().nodes();
    // Keyed by the ordered pair (from, to). A multiset, so that several links between the same two
    // nodes all count and their order does not.
    std::map<std::pair<int, int>, std::multiset<int32_t>> lengths;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const graph::NodeRecord& n = nodes[i];
        // Edges name their targets by index, so a deletion must renumber what follows: with node 1
        // of four gone, the former node 2 must carry Number 1.
        if (n.Number != i)
            return QStringLiteral("node %1 has Number %2").arg(i).arg(n.Number);
        if (n.Size < 15 || n.Size > 200)
            return QStringLiteral("node %1 has size %2").arg(i).arg(n.Size);
        TNode* widget = form.document().editor().nodeWidget(i);
        // Addresses are compared, not contents: a widget bound to a different record with equal
        // values fails too.
        if (&widget->record() != &n)
            return QStringLiteral("widget %1 shows another record").arg(i);
        if (widget->geometry() != QRect(n.Left, n.Top, n.Size, n.Size))
            return QStringLiteral("widget %1 is not at its record's bounds").arg(i);
        // The centre is stored beside the bounds, so each move or resize has to refresh it.
        if (n.CenterX != n.Left + graph::halfOf(n.Size) || n.CenterY != n.Top + graph::halfOf(n.Size))
            return QStringLiteral("node %1's centre is stale").arg(i);
        if (!n.Results.empty()) {
            QLabel* label = widget->SumLabel();
            if (label->text() != QString::number(n.Results.back()))
                return QStringLiteral("node %1's label shows %2").arg(i).arg(label->text());
            // QRect's bottomRight() is the last pixel inside, so label and node share one pixel.
            // For a node at (100, 100), a label 30 by 12 must start at (71, 89): 71 + 30 - 1 = 100
            // and 89 + 12 - 1 = 100.
            if (label->geometry().bottomRight() != widget->geometry().topLeft())
                return QStringLiteral("node %1's label is not at its corner").arg(i);
        }
        for (const graph::TEdge& e : n.Edges) {
            if (e.Target < 0 || e.Target >= nodes.count())
                return QStringLiteral("node %1 links to %2").arg(i).arg(e.Target);
            if (e.Target == i)
                return QStringLiteral("node %1 links to itself").arg(i);
            // A link of length 50 between 2 and 5 enters 50 under (2, 5) here and under (5, 2)
            // when node 5 has its turn; the two entries are compared further down.
            lengths[{i, e.Target}].insert(e.Length);
        }
    }
    // Replaying links() gives every node's Edges targets in their order.
    std::vector<std::vector<int32_t>> replayed(static_cast<size_t>(nodes.count()));
    for (const graph::Nodes::Link& l : nodes.links()) {
        // Checked before the indexing below, since `replayed` has exactly one list per node.
        if (l.a < 0 || l.b < 0 || l.a >= nodes.count() || l.b >= nodes.count())
            return QStringLiteral("links() names a missing node");
        // Each link is appended at both ends. Links 0-1 and 2-0 give node 0 the targets 1, 2 and
        // nodes 1 and 2 the target 0 each.
        replayed[static_cast<size_t>(l.a)].push_back(l.b);
        replayed[static_cast<size_t>(l.b)].push_back(l.a);
    }
    for (int32_t i = 0; i < nodes.count(); ++i) {
        std::vector<int32_t> targets;
        for (const graph::TEdge& e : nodes[i].Edges)
            targets.push_back(e.Target);
        // Compared as sequences: the right targets in the wrong order fail as well.
        if (targets != replayed[static_cast<size_t>(i)])
            return QStringLiteral("node %1's Edges disagree with links()").arg(i);
        if (form.document().editor().nodeWidget(i)->objectName() != QStringLiteral("Node%1").arg(i))
            return QStringLiteral("widget %1 is named %2").arg(i).arg(form.document().editor().nodeWidget(i)->objectName());
    }
    // TNode has no meta-object of its own, so findChildren would take every widget.
    int widgets = 0;
    // Counting the panel's children finds a widget left behind by a deleted node, which the loops
    // over the node indices cannot see.
    for (QObject* child : (&form.parts().panelClient)->children())
        widgets += dynamic_cast<TNode*>(child) != nullptr;
    if (widgets != nodes.count())
        return QStringLiteral("%1 node widgets for %2 nodes").arg(widgets).arg(nodes.count());
    for (const auto& [pair, set] : lengths) {
        // Both directions are keys of the map, so a link kept at only one end is found from that
        // end, where the reverse lookup fails.
        const auto back = lengths.find({pair.second, pair.first});
        if (back == lengths.end() || back->second != set)
            return QStringLiteral("link %1-%2 is not stored alike in both").arg(pair.first).arg(pair.second);
    }
    const QAbstractItemModel& m = *form.ui().DataView->model();
    if (m.rowCount() != static_cast<int>(form.parts().results.table().Rows.size())
        || m.columnCount() != static_cast<int>(form.parts().results.table().Columns.size()))
        return QStringLiteral("the list view does not show its table");
    return {};
}

// The network as drawn afresh from the records: same places, sizes and Edges.
graph::ResultTable freshAnalysis(const graph::Nodes& shown)
{
    graph::Nodes fresh;
    for (int32_t i = 0; i < shown.count(); ++i) {
        // Nodes are added in index order, which keeps the copied Edges' targets valid. Results are
        // not copied, so the analysis starts without any.
        graph::NodeRecord& n = fresh.add(shown[i].Left, shown[i].Top);
        n.Size = shown[i].Size;
        // Has to follow the assignment of Size, from which the centre is worked out.
        graph::UpdateCenter(n);
        n.Edges = shown[i].Edges;
    }
    graph::PathSearch search(fresh);
    graph::ResultTable table;
    graph::runAnalysis(fresh, search, table, ".", graph::AnalysisHooks{});
    return table;
}

// Drives one window with weighted random steps. The choices depend on the seed and on the nodes
// present at each step, so an extra or missing pick() changes everything after it. The standard
// leaves the distribution's algorithm open, so a seed repeats its session only with the same
// standard library.
class Monkey {
public:
    // With `history`, deletes, undos and redos join the steps.
    Monkey(TForm1& form, uint32_t seed, bool history = false) : form_(form), rng_(seed), history_(history) {}

    // One random step; returns what it did, for the failure message.
    QString step()
    {
        // Of 1000 numbers, 600 are moves, 160 presses, 160 releases, 15 analyses, 10 clears, 15
        // flow toggles, 10 deletions of entries and 30 keys. With history, 100 more numbers go to
        // historyStep().
        const int what = pick(0, history_ ? 1099 : 999);
        if (what >= 1000)
            return historyStep(what);
        if (what < 600)
            return pointer(QEvent::MouseMove);
        if (what < 760)
            return pointer(QEvent::MouseButtonPress);
        if (what < 920)
            return pointer(QEvent::MouseButtonRelease);
        if (what < 935) {
            form_.TB_findPathClick();
            return QStringLiteral("analysis");
        }
        if (what < 945) {
            form_.ToolButton1Click();
            return QStringLiteral("clear");
        }
        if (what < 960) {
            form_.ui().TB_Stoeme->click();
            return QStringLiteral("flow toggle");
        }
        if (what < 970) {
            form_.ui().B_DataDelete->click();
            return QStringLiteral("delete entries");
        }
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
        // The bounds are the first and last index of `keys` and must follow its length.
        const Qt::Key key = keys[pick(0, 5)];
        QTest::keyClick(form_.ui().sb_Zellen, key);
        return QStringLiteral("key %1").arg(key);
    }

private:
    QString historyStep(int what)
    {
        // Of the 100 numbers, 30 delete a node, 20 a link, 30 undo and 20 redo. Undo outweighs
        // redo, so sessions do go back.
        if (what < 1030) {
            if (form_.document().nodes().empty())
                return QStringLiteral("no node to delete");
            // The empty case has returned already: pick(0, -1) would break the distribution's
            // precondition.
            const int32_t k = pick(0, form_.document().nodes().count() - 1);
            if (pick(0, 9) == 0) {
                // Through the context menu, as a user deletes.
                const QPoint g = global(form_, centreOf(form_.document().nodes()[k]));
                // The press reports the right button as held and the release no longer does, as
                // Qt's own events would. The two cancel out, so held_ stays as it was; buttons
                // left down by earlier steps are still reported.
                form_.parts().router.route(QEvent::MouseButtonPress, Qt::RightButton, g,
                                           ShiftState{{}, held_ | Qt::RightButton});
                form_.parts().router.route(QEvent::MouseButtonRelease, Qt::RightButton, g, ShiftState{{}, held_});
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // A step that opens no menu is a valid outcome, not a failure.
                if (!menu)
                    return QStringLiteral("no menu");
                const QList<QAction*> entries = menu->actions();
                QAction* chosen = entries[pick(0, static_cast<int>(entries.size()) - 1)];
                // Read before the trigger, because the action may change what the menu was opened
                // on.
                const QString text = chosen->text();
                chosen->trigger();
                // trigger() does not close a menu, and an open one would be taken for the active
                // popup in a later step.
                menu->close();
                return QStringLiteral("menu of %1: %2").arg(k).arg(text);
            }
            form_.document().deleteNode(k);
            return QStringLiteral("delete node %1").arg(k);
        }
        if (what < 1050) {
            const int32_t k = form_.document().nodes().empty() ? -1 : pick(0, form_.document().nodes().count() - 1);
            // The test for -1 comes first, so an empty network is never indexed.
            if (k < 0 || form_.document().nodes()[k].Edges.empty())
                return QStringLiteral("no link to delete");
            // The target is copied out before deleteLink() changes the Edges it was read from.
            const int32_t t = form_.document().nodes()[k].Edges[static_cast<size_t>(pick(0, static_cast<int>(form_.document().nodes()[k].Edges.size()) - 1))].Target;
            form_.document().deleteLink(k, t);
            return QStringLiteral("delete link %1-%2").arg(k).arg(t);
        }
        if (what < 1080) {
            // canUndo() is not asked first, so undoing with nothing left is exercised too; redo
            // below likewise.
            form_.document().undo();
            return QStringLiteral("undo");
        }
        form_.document().redo();
        return QStringLiteral("redo");
    }

    // Both bounds are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Over cells, onto nodes and their square corners, onto labels, or out of the panel.
    QPoint somewhere()
    {
        // Four in ten points fall anywhere, three near a node's centre, two on a corner of its
        // square and one where its label would be. Without nodes, all of them fall anywhere.
        const int where = pick(0, 9);
        if (where < 4 || form_.document().nodes().empty())
            return QPoint(pick(-40, 540), pick(-40, 440));
        const graph::NodeRecord& n = form_.document().nodes()[pick(0, form_.document().nodes().count() - 1)];
        // The offset is at most 4.24 pixels, inside the circle of even the smallest node, whose
        // radius is 7.5.
        if (where < 7)
            return centreOf(n) + QPoint(pick(-3, 3), pick(-3, 3));
        // Size - 1 reaches the last pixel inside the square: a node 20 wide at Left 90 gives 90 or
        // 109.
        if (where < 9)
            return QPoint(n.Left + pick(0, 1) * (n.Size - 1), n.Top + pick(0, 1) * (n.Size - 1));
        // A label ends at its node's top left corner, so a few pixels up and left of there lie on
        // it when it is shown.
        return QPoint(n.Left - pick(0, 5), n.Top - pick(0, 8));
    }

    QString pointer(QEvent::Type type)
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        // A move carries no button of its own, as in Qt; the buttons held during it travel in
        // held_.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : buttons[pick(0, 2)];
        Qt::KeyboardModifiers keys;
        if (pick(0, 1))
            keys |= Qt::ShiftModifier;
        if (pick(0, 2) == 0)
            keys |= Qt::AltModifier;
        if (pick(0, 2) == 0)
            keys |= Qt::ControlModifier;
        // Nodes stay few enough for the analyses to stay quick.
        if (type == QEvent::MouseButtonRelease && button == Qt::LeftButton && form_.document().nodes().count() > 25)
            form_.ToolButton1Click();
        // held_ changes before the event goes out, since Qt's buttons() includes the button on its
        // press and leaves it out on its release. Presses and releases are drawn independently, so
        // a release may come without a press; clearing a bit that is not set does no harm.
        if (type == QEvent::MouseButtonPress)
            held_ |= button;
        if (type == QEvent::MouseButtonRelease)
            held_ &= ~Qt::MouseButtons(button);
        // Drawn only after a possible clear above, because it picks among the nodes that exist
        // now.
        const QPoint p = somewhere();
        const QPoint g = global(form_, p);
        // Some events go through Qt's own delivery into the grid's event filter.
        if (pick(0, 4) == 0) {
            QWidget* grid = &form_.parts().grid;
            QMouseEvent event(type, QPointF(grid->mapFromGlobal(g)), QPointF(g), button, held_, keys);
            // sendEvent() delivers at once, so the caller's invariant check already sees the
            // effect.
            QApplication::sendEvent(grid, &event);
        } else {
            form_.parts().router.route(type, button, g, ShiftState{keys, held_});
        }
        return QStringLiteral("event %1 button %2 keys %3 at %4,%5")
            .arg(type).arg(button).arg(keys.toInt()).arg(p.x()).arg(p.y());
    }

    TForm1& form_;
    std::mt19937 rng_;
    bool history_;
    Qt::MouseButtons held_;
};

}  // namespace

// Each data row builds its own window, so no session inherits nodes, history or held buttons from
// another.
class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void randomSessions_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("seed 1") << 1u << 5000;
        QTest::newRow("seed 20240607") << 20240607u << 5000;
        QTest::newRow("seed 77") << 77u << 5000;
    }
    void randomSessions()
    {
        QFETCH(uint, seed);
        QFETCH(int, steps);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Monkey monkey(form, seed);
        int analyses = 0, links = 0, mostNodes = 0;
        for (int i = 0; i < steps; ++i) {
            const QString did = monkey.step();
            analyses += did == QLatin1String("analysis");
            const QString broken = brokenInvariant(form);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(did, broken)));
            // `links` ends up as the largest number of Edges seen at one node, not as a total.
            for (int32_t n = 0; n < form.document().nodes().count(); ++n)
                links = std::max<int>(links, static_cast<int>(form.document().nodes()[n].Edges.size()));
            mostNodes = std::max<int>(mostNodes, form.document().nodes().count());
            // Steps act synchronously; this lets queued work such as repaints run now and then.
            if (i % 200 == 0)
                QCoreApplication::processEvents();
        }
        // The session did reach the states worth checking.
        QVERIFY(analyses > 0);
        QVERIFY(links > 0);
        QVERIFY(mostNodes >= 10);
    }

    // Deletes, undos and redos among the gestures; then all of it undone and redone.
    void randomSessionsWithHistory_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("seed 5") << 5u << 4000;
        QTest::newRow("seed 31337") << 31337u << 4000;
    }
    void randomSessionsWithHistory()
    {
        QFETCH(uint, seed);
        QFETCH(int, steps);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Monkey monkey(form, seed, true);
        int deletes = 0, undos = 0;
        for (int i = 0; i < steps; ++i) {
            const QString did = monkey.step();
            deletes += did.startsWith(QLatin1String("delete")) || did.startsWith(QLatin1String("menu"));
            undos += did == QLatin1String("undo");
            const QString broken = brokenInvariant(form);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(did, broken)));
            if (i % 200 == 0)
                QCoreApplication::processEvents();
        }
        // About 4000 * 30 / 1100 = 109 steps draw a node deletion and as many an undo, so 20
        // leaves a wide margin for either.
        QVERIFY(deletes > 20);
        QVERIFY(undos > 20);
        // Up to the last step made, so that "everything" is the whole history.
        while (form.document().history().canRedo())
            form.document().redo();
        // The window's analysis is the one of the network drawn afresh.
        form.TB_findPathClick();
        // A copy, because the analysis at the end fills the window's table anew and is compared
        // with this one.
        const graph::ResultTable shown = form.parts().results.table();
        // Catches anything the edits, undos and redos left behind that changes an analysis.
        QVERIFY(shown == freshAnalysis(form.document().nodes()));
        const int nodes = form.document().nodes().count();
        // Copied too, since undoing everything empties the document's own links.
        const std::vector<graph::Nodes::Link> links = form.document().nodes().links();

        while (form.document().history().canUndo()) {
            form.document().undo();
            // Checked after each single undo, so the message gives the history index at which
            // things first went wrong.
            const QString broken = brokenInvariant(form);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("undo at %1: %2").arg(form.document().history().index()).arg(broken)));
        }
        QCOMPARE(form.document().nodes().count(), 0);
        QVERIFY(form.document().nodes().links().empty());
        // Undo has to bring back the cells' shading as well: 255 is the value of an untouched
        // cell.
        const std::vector<int32_t> cells = form.document().editor().cellValues();
        QVERIFY(std::all_of(cells.begin(), cells.end(), [](int32_t v) { return v == 255; }));

        while (form.document().history().canRedo()) {
            form.document().redo();
            const QString broken = brokenInvariant(form);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("redo at %1: %2").arg(form.document().history().index()).arg(broken)));
        }
        QCOMPARE(form.document().nodes().count(), nodes);
        // Compared in order, so redo must restore the sequence of the links, not just the same
        // set.
        QVERIFY(form.document().nodes().links() == links);
        // The table is computed again from the redone network, so equality shows that nothing an
        // analysis uses was lost on the way back and forth.
        form.TB_findPathClick();
        QVERIFY(form.parts().results.table() == shown);
    }
};

UI_TEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
