// The heat-map toggle of the analysis table: off by default and then pixel for pixel the
// table as it always was; on, every hop count coloured by its count, the search's detours
// and the pairs that cannot reach each other marked apart from the diagonal.

#include "uitest.h"
#include "tests/support/formnetwork.h"
#include "ui/results/analysisresults.h"
#include "ui/results/heatmap.h"

#include <QHeaderView>
#include <QToolButton>

#include <memory>

using namespace uitest;

class HeatMapTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QTableView& view() { return *form->ui().DataView; }
    QToolButton& toggle() { return *form->findChild<QToolButton*>(QStringLiteral("TB_Waermebild")); }
    QVariant style(int row, int column, int role) { return view().model()->index(row, column).data(role); }

    // S (100, 100), A (150, 180), B (130, 105), C (170, 105), T (200, 100) linked S-A, A-T,
    // S-B, B-C, C-T, whose search from S to T takes 3 hops where 2 would do, and a lone node.
    void analyseDetourAndLoneNode()
    {
        testsupport::NetworkPlan plan;
        plan.nodes = {{100, 100, 20}, {150, 180, 20}, {130, 105, 20}, {170, 105, 20}, {200, 100, 20}, {300, 300, 20}};
        plan.links = {{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}};
        testsupport::buildAtCentres(*form, plan);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QCOMPARE(view().model()->index(0, 5).data().toString(), QStringLiteral("3"));
    }

    // S (20, 100) to T (470, 100) in ten hops along the straight line, found; and in two
    // through F far below, shortest: a two-digit detour.
    void analyseTenHopDetour()
    {
        testsupport::NetworkPlan plan;
        for (int i = 0; i <= 10; ++i)
            plan.nodes.push_back({20 + 45 * i, 100, 20});
        plan.nodes.push_back({245, 380, 20});
        for (int i = 0; i < 10; ++i)
            plan.links.emplace_back(i, i + 1);
        plan.links.emplace_back(0, 11);
        plan.links.emplace_back(11, 10);
        testsupport::buildAtCentres(*form, plan);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QCOMPARE(view().model()->index(0, 11).data().toString(), QStringLiteral("10"));
    }

    std::vector<int> widths()
    {
        std::vector<int> w;
        for (int c = 0; c < view().horizontalHeader()->count(); ++c)
            w.push_back(view().horizontalHeader()->sectionSize(c));
        return w;
    }

    QImage tablePixels()
    {
        QCoreApplication::processEvents();
        return view().grab().toImage();
    }

private slots:
    void init() { QVERIFY(showNewForm(form)); }
    void cleanup() { form.reset(); }

    void offByDefaultLeavesTheTableAsItIs()
    {
        QVERIFY(toggle().isCheckable());
        QVERIFY(!toggle().isChecked());
        QCOMPARE(toggle().geometry(), QRect(329, 2, 27, 26));
        analyseDetourAndLoneNode();
        const QImage untouched = tablePixels();
        for (int r = 0; r < view().model()->rowCount(); ++r)
            for (int c = 0; c < view().model()->columnCount(); ++c)
                for (int role : {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole})
                    QVERIFY(!style(r, c, role).isValid());
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QVERIFY(toggle().isChecked());
        QVERIFY(tablePixels() != untouched);
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        QVERIFY(!toggle().isChecked());
        QCOMPARE(tablePixels(), untouched);
    }

    void onColoursHopsAndMarksDetoursAndUnreachablePairs()
    {
        QTest::mouseClick(&toggle(), Qt::LeftButton);
        analyseDetourAndLoneNode();
        const int32_t longest = form->parts().results.figures()->longestRouteFound;
        QCOMPARE(longest, 3);
        // Six nodes: columns 1 to 6 the targets, 7 the sums, 8 the averages; row 6 the totals.
        for (int row = 0; row < 5; ++row)
            for (int target = 0; target < 5; ++target) {
                if (row == target)
                    continue;
                const int hops = style(row, target + 1, Qt::DisplayRole).toInt();
                QCOMPARE(style(row, target + 1, Qt::BackgroundRole).value<QBrush>().color(),
                         HeatMap::hopColour(hops, longest));
                const bool detour = (row == 0 && target == 4) || (row == 4 && target == 0);
                QCOMPARE(style(row, target + 1, Qt::FontRole).isValid(), detour);
                if (detour) {
                    QVERIFY(style(row, target + 1, Qt::FontRole).value<QFont>().bold());
                    QCOMPARE(style(row, target + 1, Qt::ForegroundRole).value<QBrush>().color(), HeatMap::DetourText);
                }
            }
        // The lone node's pairs, both ways, are hatched; the diagonal, sums and totals plain.
        for (auto [row, column] : {std::pair{5, 1}, std::pair{0, 6}, std::pair{5, 5}}) {
            QCOMPARE(style(row, column, Qt::BackgroundRole).value<QBrush>().style(), Qt::BDiagPattern);
            QCOMPARE(style(row, column, Qt::DisplayRole).toString(), QStringLiteral("0"));
        }
        for (auto [row, column] : {std::pair{0, 1}, std::pair{5, 6}, std::pair{0, 7}, std::pair{0, 8},
                                   std::pair{6, 2}, std::pair{0, 0}})
            QVERIFY(!style(row, column, Qt::BackgroundRole).isValid());
        // The scale runs light to darker with the hops.
        QVERIFY(HeatMap::hopColour(1, 3).lightness() > HeatMap::hopColour(3, 3).lightness());

        // A cell's values in the list view are no analysis table: nothing styled.
        click(*form, Qt::RightButton, {400, 300});
        QCOMPARE(view().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Objekt"));
        QVERIFY(!style(0, 1, Qt::BackgroundRole).isValid());
    }

    // The bold detours need more room than the plain texts: on, their columns give it, so
    // nothing is cut to "…"; off, every column has its width back.
    void detoursFitTheirColumns_data()
    {
        QTest::addColumn<bool>("onBeforeAnalysis");
        QTest::newRow("turned on after the analysis") << false;
        QTest::newRow("on while the analysis shows its table") << true;
    }
    void detoursFitTheirColumns()
    {
        QFETCH(bool, onBeforeAnalysis);
        if (onBeforeAnalysis)
            QTest::mouseClick(&toggle(), Qt::LeftButton);
        analyseTenHopDetour();
        if (!onBeforeAnalysis) {
            const std::vector<int> stored = widths();
            QTest::mouseClick(&toggle(), Qt::LeftButton);
            QVERIFY(style(0, 11, Qt::FontRole).value<QFont>().bold());
            for (int c = 1; c <= 12; ++c)
                QVERIFY2(view().horizontalHeader()->sectionSize(c) >= static_cast<QAbstractItemView&>(view()).sizeHintForColumn(c),
                         qPrintable(QString::number(c)));
            QVERIFY(widths() != stored);
            QTest::mouseClick(&toggle(), Qt::LeftButton);
            QCOMPARE(widths(), stored);
        } else {
            QVERIFY(style(0, 11, Qt::FontRole).value<QFont>().bold());
            for (int c = 1; c <= 12; ++c)
                QVERIFY2(view().horizontalHeader()->sectionSize(c) >= static_cast<QAbstractItemView&>(view()).sizeHintForColumn(c),
                         qPrintable(QString::number(c)));
        }
    }
};

UI_TEST_MAIN(HeatMapTest)
#include "heatmap_test.moc"
