// The owner of the analysis's results: it announces each new result with the revision of the
// network it describes, a cancelled run announces and changes nothing, and a withdrawal
// empties what the results put on the nodes and beside the table.

#include "uitest.h"
#include "tests/support/formnetwork.h"
#include "ui/results/analysisresults.h"

#include <QSignalSpy>

#include <atomic>
#include <memory>

using namespace uitest;

namespace {

struct NodeResults {
    std::vector<std::vector<int32_t>> results;
    std::vector<bool> sumShown;
    bool operator==(const NodeResults&) const = default;
};

NodeResults nodeResults(TForm1& form)
{
    NodeResults r;
    for (int32_t k = 0; k < form.document().nodes().count(); ++k) {
        r.results.push_back(form.document().nodes()[k].Results);
        const QWidget* label = form.document().editor().nodeWidget(k)->SumLabel();
        r.sumShown.push_back(label && label->isVisible());
    }
    return r;
}

}  // namespace

class AnalysisResultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        QVERIFY(showNewForm(form));
        testsupport::build(*form, testsupport::planNetwork(9, 12, 3));
    }
    void cleanup() { form.reset(); }

    void resultsAnnouncedWithTheRevisionTheyDescribe()
    {
        AnalysisResults& results = form->parts().results;
        QVERIFY(!results.has());
        QSignalSpy changed(&results, &AnalysisResults::resultsChanged);
        const uint64_t revision = form->document().editor().revision();
        QVERIFY(results.analyse());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().value<uint64_t>(), revision);
        QCOMPARE(results.revision(), revision);
        QVERIFY(results.isCurrent());
        QCOMPARE(results.figures()->nodes, 9);
        // The list view shows what the results hold.
        QVERIFY(&results.table() == &form->parts().results.table());
        QCOMPARE(form->parts().results.table().Rows.size(), size_t{10});
        // An edit by a gesture leaves the results of the network before it, no longer current.
        const QPoint centre = centreOf(form->document().nodes()[0]);
        drag(*form, Qt::LeftButton, centre, {centre + QPoint(5, 0)});
        QVERIFY(results.has());
        QVERIFY(!results.isCurrent());
        QCOMPARE(results.revision(), revision);
    }

    void cancelledRunChangesAndAnnouncesNothing_data()
    {
        QTest::addColumn<bool>("byCallersFlag");
        QTest::newRow("cancel() during the run") << false;
        QTest::newRow("the caller's own flag raised") << true;
    }
    void cancelledRunChangesAndAnnouncesNothing()
    {
        QFETCH(bool, byCallersFlag);
        AnalysisResults& results = form->parts().results;
        QVERIFY(results.analyse());
        // Another network, so that a run not cancelled would change the table.
        form->document().editor().addNode(200, 200, 20);
        const graph::ResultTable table = form->parts().results.table();
        const NodeResults before = nodeResults(*form);
        const uint64_t revision = results.revision();
        QSignalSpy changed(&results, &AnalysisResults::resultsChanged);
        QSignalSpy withdrawn(&results, &AnalysisResults::resultsWithdrawn);
        std::atomic<bool> flag{false};
        graph::AnalysisOptions options;
        options.cancel = &flag;
        bool wasRunning = false;
        options.progress = [&](int32_t, int32_t) {
            wasRunning = results.running();
            if (byCallersFlag)
                flag.store(true);
            else
                results.cancel();
        };
        QVERIFY(!results.analyse(options));
        QVERIFY(wasRunning);
        QVERIFY(!results.running());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(withdrawn.count(), 0);
        QVERIFY(form->parts().results.table() == table);
        QCOMPARE(results.revision(), revision);
        QCOMPARE(results.figures()->nodes, 9);
        QVERIFY(nodeResults(*form) == before);
        // A cancel of the run before does not reach the next one.
        QVERIFY(results.analyse());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(results.figures()->nodes, 10);
    }

    void withdrawalEmptiesTheNodesAndTheFigures()
    {
        AnalysisResults& results = form->parts().results;
        QVERIFY(results.analyse());
        QVERIFY(!form->document().nodes()[0].Results.empty());
        QSignalSpy withdrawn(&results, &AnalysisResults::resultsWithdrawn);
        results.withdraw();
        QCOMPARE(withdrawn.count(), 1);
        QVERIFY(!results.has());
        QVERIFY(!results.isCurrent());
        const NodeResults after = nodeResults(*form);
        for (size_t k = 0; k < after.results.size(); ++k) {
            QVERIFY(after.results[k].empty());
            QVERIFY(!after.sumShown[k]);
        }
        // The analysis table shown keeps its columns and loses its rows, as after a deletion.
        QVERIFY(form->parts().results.table().Rows.empty());
        QVERIFY(!form->parts().results.table().Columns.empty());
    }
};

UI_TEST_MAIN(AnalysisResultsTest)
#include "analysisresults_test.moc"
