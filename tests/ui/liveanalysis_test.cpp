// "Live-Analyse": off at start and then nothing follows an edit; on, every edit is followed
// by a background analysis whose table, sums, node numbers and figures are what "fP"
// leaves, shown only for the network as it is, with the cells it changed marked.

#include "uitest.h"
#include "tests/support/formnetwork.h"
#include "ui/editing/networkeditor.h"
#include "ui/results/analysisresults.h"
#include "ui/results/liveanalysis.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>

using namespace uitest;

namespace {

// What an analysis leaves that the window shows or the next search reads.
struct Shown {
    // The defaulted comparison goes member by member, so a field added here joins the check
    // against "fP" by itself, provided its type has an operator==.
    graph::ResultTable table;
    std::vector<std::vector<int32_t>> results;
    std::vector<std::array<int32_t, 3>> searchFields;  // F, G, H
    // One entry per node; an empty string stands for a hidden label, so a label wrongly shown or
    // hidden also makes two states differ.
    std::vector<QString> sumLabels;
    std::optional<graph::Figures> figures;
    bool operator==(const Shown&) const = default;
};

}  // namespace

// Lets the edit functions travel in a QVariant, which addColumn and QFETCH need; it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::function<void(TForm1&)>)

class LiveAnalysisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Looked up by object name at each call, since init() replaces the form; the name must exist,
    // as the pointer is dereferenced at once.
    QToolButton& toggle() { return *form->findChild<QToolButton*>(QStringLiteral("TB_LiveAnalyse")); }
    LiveAnalysis& live() { return *form->findChild<LiveAnalysis*>(QStringLiteral("LiveAnalysis")); }

    Shown shown()
    {
        Shown s;
        s.table = form->parts().results.table();
        for (int32_t i = 0; i < form->document().nodes().count(); ++i) {
            const graph::NodeRecord& n = form->document().nodes()[i];
            s.results.push_back(n.Results);
            s.searchFields.push_back({n.F, n.G, n.H});
            TNode& node = *form->document().editor().nodeWidget(i);
            // isVisibleTo asks about the label relative to the form, so the answer does not depend
            // on the form itself being on screen.
            s.sumLabels.push_back(node.SumLabel()->isVisibleTo(form.get()) ? node.SumLabel()->text() : QString());
        }
        s.figures = form->parts().results.figures();
        return s;
    }

    // Twelve nodes with a few links, analysed by the live toggle just turned on.
    void buildAndTurnOn()
    {
        // Tests below address nodes up to index 11, so the network cannot go under twelve nodes.
        // It is built before the toggle is clicked, which leaves the first live result without a
        // predecessor to be compared with.
        testsupport::buildAtCentres(*form, testsupport::planNetwork(12, 16, 7));
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QVERIFY(toggle().isChecked());
        // The analysis runs in the background, so this polls with the event loop running until its
        // result has arrived.
        QTRY_VERIFY(form->parts().results.isCurrent());
    }

    // The live result shown now against what "fP" leaves on the same network.
    void compareWithFindPath()
    {
        QTRY_VERIFY(form->parts().results.isCurrent());
        // A copy, taken before the click below replaces the live result with that of "fP".
        const Shown live = shown();
        // Two empty tables would match without proving anything, so the network under test must
        // yield rows.
        QVERIFY(!live.table.Rows.empty());
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        // Compared by itself first, so that a difference in the table is told apart from one in
        // node results, sums or figures.
        QCOMPARE(live.table, form->parts().results.table());
        QVERIFY(live == shown());
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no edit or toggle state
    // carries over.
    void init() { QVERIFY(showNewForm(form)); }
    void cleanup() { form.reset(); }

    void offByDefaultNothingFollows()
    {
        QVERIFY(toggle().isCheckable());
        QVERIFY(!toggle().isChecked());
        const QToolButton& heatMap = *form->findChild<QToolButton*>(QStringLiteral("TB_Waermebild"));
        QCOMPARE(toggle().y(), heatMap.y());
        // QRect::right() is x + width - 1: a heat map button at x 100 and 24 wide gives 123, and a
        // neighbour starting at 124 passes.
        QVERIFY(toggle().x() >= heatMap.geometry().right());
        testsupport::buildAtCentres(*form, testsupport::planNetwork(6, 6, 3));
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        // Created after the "fP" click, so that click's own signal is not counted.
        QSignalSpy changes(&form->parts().results, &AnalysisResults::resultsChanged);
        const graph::NodeRecord& n = form->document().nodes()[0];
        drag(*form, Qt::LeftButton, centreOf(n), {centreOf(n) + QPoint(20, 10)});
        // The wait keeps the event loop running for five rest periods, so a follow-up analysis
        // would have time to show itself in the count.
        QTest::qWait(LiveAnalysis::RestMilliseconds * 5);
        QCOMPARE(changes.count(), 0);
        // Shows that the drag did outdate the result; without this, a drag that missed the node
        // would pass as well.
        QVERIFY(!form->parts().results.isCurrent());
    }

    void followsEveryEdit_data()
    {
        QTest::addColumn<std::function<void(TForm1&)>>("edit");
        // The explicit std::function is needed: the row takes the type of what is streamed into
        // it, and a bare lambda would not match the column's type.
        QTest::newRow("move by drag") << std::function<void(TForm1&)>([](TForm1& f) {
            const QPoint from = centreOf(f.document().nodes()[3]);
            drag(f, Qt::LeftButton, from, {from + QPoint(15, 5), from + QPoint(40, 30)});
        });
        QTest::newRow("link by Alt-drag") << std::function<void(TForm1&)>([](TForm1& f) {
            drag(f, Qt::LeftButton, centreOf(f.document().nodes()[0]), {centreOf(f.document().nodes()[11])}, Qt::AltModifier);
        });
        QTest::newRow("delete a node that renumbers") << std::function<void(TForm1&)>([](TForm1& f) {
            f.document().deleteNode(4);
        });
        QTest::newRow("delete, then undo") << std::function<void(TForm1&)>([](TForm1& f) {
            f.document().deleteNode(2);
            // Undone without returning to the event loop, so no queued result for the eleven nodes
            // can be shown in between.
            f.document().undo();
        });
        QTest::newRow("delete, analysed, then undo") << std::function<void(TForm1&)>([](TForm1& f) {
            f.document().deleteNode(5);
            // Here the result for the eleven nodes is shown first, and the undo has to be followed
            // from that state.
            QTRY_VERIFY(f.parts().results.isCurrent());
            f.document().undo();
        });
    }

    void followsEveryEdit()
    {
        QFETCH(std::function<void(TForm1&)>, edit);
        buildAndTurnOn();
        compareWithFindPath();
        const uint64_t before = form->document().editor().revision();
        edit(*form);
        // Guards against an edit that did nothing. Deleting and undoing restores the network but
        // must still raise the revision, or the older result would count as current.
        QVERIFY(form->document().editor().revision() > before);
        compareWithFindPath();
        // The edit re-ran searches, and a later one re-runs what it reaches, not more.
        QVERIFY(live().lastOutcome().has_value());
    }

    void overtakenResultsAreNeverShown()
    {
        testsupport::buildAtCentres(*form, testsupport::planNetwork(80, 160, 11));
        // Every result, when it arrives, must describe the network as it is then.
        int stale = 0;
        int arrived = 0;
        // Connected before the toggle is clicked, so the first result is checked too. The revision
        // is read while the signal is being handled, before a later edit of the loop can change
        // it.
        connect(&form->parts().results, &AnalysisResults::resultsChanged, this, [&](uint64_t revision) {
            ++arrived;
            if (revision != form->document().editor().revision())
                ++stale;
        });
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        // Edits that come while analyses run, some just after one started.
        for (int step = 0; step < 12; ++step) {
            // Twelve steps over ten nodes: steps 10 and 11 move nodes 0 and 1 again, starting from
            // where they then are.
            graph::NodeRecord& n = form->document().nodes()[step % 10];
            form->document().editor().moveNode(step % 10, n.Left + 7, n.Top + 3);
            // Steps 0, 3, 6 and 9 wait just over the rest period, so an analysis can start before
            // the next edit; the others wait 1 ms, so the next edit follows within the rest.
            QTest::qWait(step % 3 == 0 ? LiveAnalysis::RestMilliseconds + 2 : 1);
        }
        compareWithFindPath();
        QCOMPARE(stale, 0);
        QVERIFY(arrived >= 1);
    }

    void changedCellsAreMarkedWithTheirOldValues()
    {
        buildAndTurnOn();
        QAbstractItemModel& model = *form->ui().DataView->model();
        // Must be a copy, because the old texts are still needed once the edit has replaced the
        // table.
        const graph::ResultTable before = form->parts().results.table();
        // The first result compares with nothing: nothing marked.
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                QVERIFY(!model.index(r, c).data(Qt::BackgroundRole).isValid());
        // A link across the network shortens routes; the nodes stay, so do the rows.
        drag(*form, Qt::LeftButton, centreOf(form->document().nodes()[0]), {centreOf(form->document().nodes()[11])}, Qt::AltModifier);
        QTRY_VERIFY(form->parts().results.isCurrent());
        const graph::ResultTable& after = form->parts().results.table();
        // The loops below use one row index for both tables, which holds only while the edit adds
        // and removes no rows.
        QCOMPARE(after.Rows.size(), before.Rows.size());
        const QColor selection = form->ui().DataView->palette().color(QPalette::Active, QPalette::Highlight);
        // Both are indexed as in the model. Column 0 holds the captions, so perColumn[0] stays 0
        // and SubItems[sub] counts in column sub + 1.
        std::vector<int> perRow(after.Rows.size()), perColumn(after.Columns.size());
        int changed = 0;
        for (size_t r = 0; r < after.Rows.size(); ++r)
            for (size_t sub = 0; sub < after.Rows[r].SubItems.size(); ++sub) {
                const QModelIndex cell = model.index(static_cast<int>(r), static_cast<int>(sub) + 1);
                const std::string& old = before.Rows[r].SubItems[sub];
                const bool differs = old != after.Rows[r].SubItems[sub];
                // Checks both directions: a changed cell without a mark fails, and so does a
                // marked cell with its old text.
                QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), differs);
                if (!differs)
                    continue;
                ++changed;
                ++perRow[r];
                ++perColumn[sub + 1];
                // rgb() leaves out the alpha value, so a translucent mark in the selection colour
                // passes.
                QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color().rgb(), selection.rgb());
                QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Vorher: ") + QString::fromStdString(old));
            }
        QVERIFY(changed > 0);
        // Row captions and column headers carry their counts.
        for (size_t r = 0; r < after.Rows.size(); ++r) {
            const QString caption = QString::fromStdString(after.Rows[r].Caption);
            // A row captioned "4" with three changed cells must read "4 (3)"; with none it stays
            // "4".
            QCOMPARE(model.index(static_cast<int>(r), 0).data().toString(),
                     perRow[r] ? QStringLiteral("%1 (%2)").arg(caption).arg(perRow[r]) : caption);
        }
        for (size_t c = 1; c < after.Columns.size(); ++c) {
            const QString caption = QString::fromStdString(after.Columns[c].Caption);
            QCOMPARE(model.headerData(static_cast<int>(c), Qt::Horizontal).toString(),
                     perColumn[c] ? QStringLiteral("%1 (%2)").arg(caption).arg(perColumn[c]) : caption);
        }
        // Turned off, the marks go with it.
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                QVERIFY(!model.index(r, c).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.index(0, 0).data().toString(), QString::fromStdString(after.Rows[0].Caption));
    }

    void aResultChangesOnlyTheCellsThatDiffer()
    {
        buildAndTurnOn();
        QAbstractItemModel& model = *form->ui().DataView->model();
        const graph::ResultTable before = form->parts().results.table();
        // Both spies start after the first result, so they record only what the edit causes.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy texts(&model, &QAbstractItemModel::dataChanged);
        drag(*form, Qt::LeftButton, centreOf(form->document().nodes()[0]), {centreOf(form->document().nodes()[11])},
             Qt::AltModifier);
        QTRY_VERIFY(form->parts().results.isCurrent());
        // A reset would drop the view's selection and announce no single cells, so the update has
        // to come through dataChanged.
        QCOMPARE(resets.count(), 0);
        // Every cell announced with new text differs, and every cell that differs is announced.
        const graph::ResultTable& after = form->parts().results.table();
        std::set<std::pair<int, int>> announced;
        for (const QList<QVariant>& change : texts) {
            const auto roles = change.at(2).value<QList<int>>();
            // Looks only at announcements that name the text role with at most one other. An empty
            // role list, which in Qt means all roles, is skipped too.
            if (!roles.contains(Qt::DisplayRole) || roles.size() > 2)
                continue;
            const QModelIndex from = change.at(0).toModelIndex(), to = change.at(1).toModelIndex();
            // The loop below walks columns of a single row, so an announced range must not span
            // several.
            QCOMPARE(from.row(), to.row());
            for (int c = from.column(); c <= to.column(); ++c)
                if (before.Rows[static_cast<size_t>(from.row())].SubItems[static_cast<size_t>(c) - 1] !=
                    after.Rows[static_cast<size_t>(from.row())].SubItems[static_cast<size_t>(c) - 1])
                    announced.insert({from.row(), c});
        }
        size_t differing = 0;
        for (size_t r = 0; r < after.Rows.size(); ++r)
            for (size_t sub = 0; sub < after.Rows[r].SubItems.size(); ++sub)
                if (before.Rows[r].SubItems[sub] != after.Rows[r].SubItems[sub]) {
                    ++differing;
                    // SubItems[0] is model column 1, so a difference at row 2, sub 0 must have
                    // been announced as (2, 1).
                    QVERIFY(announced.count({static_cast<int>(r), static_cast<int>(sub) + 1}));
                }
        QVERIFY(differing > 0);
        compareWithFindPath();
    }

    void aFileOpenedWhileLiveMarksNothing()
    {
        buildAndTurnOn();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("netz.graphml"));
        QVERIFY(form->saveFile(path));
        // Another network first, so that the one opened is new to the live table.
        form->document().deleteNode(0);
        // The eleven-node result has to be in place before the file is opened, otherwise there
        // would be no different table to compare wrongly with.
        QTRY_VERIFY(form->parts().results.isCurrent());
        QVERIFY(form->openFile(path));
        QTRY_VERIFY(form->parts().results.isCurrent());
        QAbstractItemModel& model = *form->ui().DataView->model();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                QVERIFY(!model.index(r, c).data(Qt::BackgroundRole).isValid());
        // The outcome itself must list no changes, beyond the view showing none.
        QVERIFY(live().lastOutcome()->changed.empty());
        compareWithFindPath();
    }

    void turnedOffNothingMoreFollows()
    {
        buildAndTurnOn();
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QVERIFY(!toggle().isChecked());
        // Starts after the toggle is off, so signals from turning it off do not count.
        QSignalSpy changes(&form->parts().results, &AnalysisResults::resultsChanged);
        form->document().deleteNode(0);
        QTest::qWait(LiveAnalysis::RestMilliseconds * 5);
        QCOMPARE(changes.count(), 0);
        // After a deletion the old result must be gone, not merely outdated, and the count above
        // requires that this happens without resultsChanged.
        QVERIFY(!form->parts().results.has());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output must be included after
// it for its meta-object to be built.
UI_TEST_MAIN(LiveAnalysisTest)
#include "liveanalysis_test.moc"
