// "Live-Analyse" on networks of no, one, two and three nodes: every way a result reaches the
// window (the live result, "Erreichbarkeit analysieren", a withdrawal after a deletion, undo
// or a file) leaves the table, the nodes' Results, their sum labels and the figures exactly
// as the analysis of the same network by F5 does, and nothing crashes on a node that has
// no results to show.

#include "uitest.h"
#include "ui/results/analysisresults.h"
#include "ui/results/liveanalysis.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>
#include <random>

using namespace uitest;

namespace {

// What the window shows of an analysis, and what the next search reads.
struct Shown {
    graph::ResultTable table;
    std::vector<std::vector<int32_t>> results;
    std::vector<QString> sumLabels;  // empty where hidden
    std::optional<graph::Figures> figures;
    bool operator==(const Shown&) const = default;
};

using Step = std::function<void(TForm1&)>;

void place(TForm1& form, QPoint at)
{
    click(form, Qt::LeftButton, at);
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class LiveFewNodesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QTemporaryDir dir;

    QToolButton& toggle() { return *form->findChild<QToolButton*>(QStringLiteral("TB_LiveAnalyse")); }

    Shown shown() const
    {
        Shown s;
        s.table = form->parts().results.table();
        for (int32_t i = 0; i < form->document().nodes().count(); ++i) {
            s.results.push_back(form->document().nodes()[i].Results);
            TNode& node = *form->document().editor().nodeWidget(i);
            s.sumLabels.push_back(node.SumLabel()->isVisibleTo(form.get()) ? node.SumLabel()->text() : QString());
        }
        s.figures = form->parts().results.figures();
        return s;
    }

    // The live result for the network as it is, against what F5 then leaves on it.
    void compareWithF5(const QString& where)
    {
        QTRY_VERIFY2(form->parts().results.isCurrent(), qPrintable(where));
        const Shown live = shown();
        QCOMPARE(form->ui().DataView->model()->rowCount(), static_cast<int>(live.table.Rows.size()));
        QSignalSpy analysed(&form->parts().results, &AnalysisResults::resultsChanged);
        form->ui().TB_findPath->click();
        QCOMPARE(analysed.count(), 1);
        QVERIFY2(live == shown(), qPrintable(where));
        if (form->document().nodes().count() < 2) {
            QCOMPARE(live.table.Columns.size(), size_t{1});
            QVERIFY(live.table.Rows.empty());
        }
    }

    // A file of this program's own holding one node, written once.
    QString oneNodeFile()
    {
        const QString path = dir.filePath(QStringLiteral("ein-node.graphml"));
        if (QFileInfo::exists(path))
            return path;
        TForm1 writer;
        addNode(writer, QPoint(120, 80));
        if (!writer.saveFile(path))
            return {};
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init()
    {
        QVERIFY(showNewForm(form));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void smallNetworks_data()
    {
        QTest::addColumn<Step>("before");  // with live off
        QTest::addColumn<Step>("after");   // with live on
        const Step nothing = [](TForm1&) {};
        QTest::newRow("no node") << nothing << nothing;
        QTest::newRow("one node, then live on") << Step([](TForm1& f) { place(f, {100, 100}); }) << nothing;
        QTest::newRow("live on, then the first node") << nothing << Step([](TForm1& f) { place(f, {100, 100}); });
        QTest::newRow("two analysed, one deleted")
            << Step([](TForm1& f) {
                   place(f, {100, 100});
                   place(f, {300, 200});
                   drag(f, Qt::LeftButton, {100, 100}, {{300, 200}}, Qt::AltModifier);
                   QTest::keyClick(&f, Qt::Key_F5);
               })
            << Step([](TForm1& f) { f.document().deleteNode(0); });
        QTest::newRow("two, the second's creation undone")
            << Step([](TForm1& f) {
                   place(f, {100, 100});
                   place(f, {300, 200});
               })
            << Step([](TForm1& f) { f.document().undo(); });
        QTest::newRow("one, its creation undone and redone")
            << Step([](TForm1& f) { place(f, {100, 100}); })
            << Step([](TForm1& f) {
                   f.document().undo();
                   QTRY_VERIFY(f.parts().results.isCurrent());
                   f.document().redo();
               });
        QTest::newRow("three linked, cleared")
            << Step([](TForm1& f) {
                   place(f, {100, 100});
                   place(f, {300, 200});
                   place(f, {200, 300});
                   drag(f, Qt::LeftButton, {100, 100}, {{300, 200}}, Qt::AltModifier);
                   drag(f, Qt::LeftButton, {300, 200}, {{200, 300}}, Qt::AltModifier);
               })
            << Step([](TForm1& f) { f.ui().ToolButton1->click(); });
        QTest::newRow("two, deleted down to none")
            << Step([](TForm1& f) {
                   place(f, {100, 100});
                   place(f, {300, 200});
               })
            << Step([](TForm1& f) {
                   f.document().deleteNode(1);
                   f.document().deleteNode(0);
               });
    }

    void smallNetworks()
    {
        QFETCH(Step, before);
        QFETCH(Step, after);
        before(*form);
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(toggle().isChecked());
        compareWithF5(QStringLiteral("live turned on"));
        after(*form);
        compareWithF5(QStringLiteral("after the edit"));
    }

    void oneNodeFileOpened()
    {
        const QString file = oneNodeFile();
        QVERIFY(!file.isEmpty());
        place(*form, {100, 100});
        place(*form, {300, 200});
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        compareWithF5(QStringLiteral("two nodes"));
        QVERIFY(form->openFile(file));
        QCOMPARE(form->document().nodes().count(), 1);
        compareWithF5(QStringLiteral("the file opened"));
    }

    // Seeded gestures that keep the network at no to three nodes most of the time, with
    // the live table compared against F5 every few steps and left to race the rest.
    void randomGesturesOnFewNodes()
    {
        const QString file = oneNodeFile();
        QVERIFY(!file.isEmpty());
        std::mt19937 rng(20261218);
        std::uniform_int_distribution<int> x(15, 480), y(15, 380), percent(0, 99);
        const auto anyNode = [&]() {
            return std::uniform_int_distribution<int32_t>(0, form->document().nodes().count() - 1)(rng);
        };
        QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(toggle().isChecked());
        // Everything else that shows results follows along: the heat map, "Auswertung" and
        // the route of a selected hop count.
        form->findChild<QToolButton*>(QStringLiteral("TB_Waermebild"))->click();
        form->findChild<QToolButton*>(QStringLiteral("TB_Auswertung"))->click();
        QTableView& view = *form->ui().DataView;
        QString log;
        for (int step = 0; step < 300; ++step) {
            const int32_t count = form->document().nodes().count();
            const int roll = percent(rng);
            // Fewer nodes are placed the more there are: most steps stay at 0 to 3.
            if (roll < 40 - 10 * std::min(count, 4)) {
                place(*form, {x(rng), y(rng)});
                log += QStringLiteral(" place");
            } else if (roll < 55 && count > 0) {
                form->document().deleteNode(anyNode());
                log += QStringLiteral(" delete");
            } else if (roll < 68) {
                form->document().undo();
                log += QStringLiteral(" undo");
            } else if (roll < 78) {
                form->document().redo();
                log += QStringLiteral(" redo");
            } else if (roll < 82) {
                form->ui().ToolButton1->click();
                log += QStringLiteral(" clear");
            } else if (roll < 85) {
                QVERIFY(form->openFile(file));
                log += QStringLiteral(" open");
            } else if (roll < 93 && count >= 2) {
                const int32_t a = anyNode(), b = anyNode();
                drag(*form, Qt::LeftButton, centreOf(form->document().nodes()[a]), {centreOf(form->document().nodes()[b])}, Qt::AltModifier);
                log += QStringLiteral(" link");
            } else if (roll < 96 && view.model()->rowCount() > 0) {
                const int row = std::uniform_int_distribution<int>(0, view.model()->rowCount() - 1)(rng);
                const int column = std::uniform_int_distribution<int>(0, view.model()->columnCount() - 1)(rng);
                view.setCurrentIndex(view.model()->index(row, column));
                log += QStringLiteral(" select");
            } else if (count > 0) {
                const QPoint from = centreOf(form->document().nodes()[anyNode()]);
                drag(*form, Qt::LeftButton, from, {from + QPoint(5, 3), {x(rng), y(rng)}});
                log += QStringLiteral(" move");
            }
            if (step % 4 == 3)
                compareWithF5(QStringLiteral("step %1 (%2 nodes):%3").arg(step).arg(form->document().nodes().count()).arg(log));
            else
                QTest::qWait(step % 3);
        }
        compareWithF5(QStringLiteral("the end:") + log);
    }
};

UI_TEST_MAIN(LiveFewNodesTest)
#include "livefewnodes_test.moc"
