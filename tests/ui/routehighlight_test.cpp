// The route behind a number of the analysis table: selecting a hop-count cell draws the
// route the search reports for its pair in blue over the links, its tooltip names it, and
// neither touches the table, the results or the sum labels.

#include "uitest.h"
#include "tests/support/formnetwork.h"
#include "ui/results/routehighlight.h"

#include <QToolTip>

#include <memory>

using namespace uitest;
using testsupport::NetworkPlan;

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Maroon = qRgb(128, 0, 0);
const QRgb Orange = qRgb(230, 159, 0);

// S (0, 0), A (50, 80), B (30, 5), C (70, 5), T (100, 0), moved into the panel and linked
// S-A, A-T, S-B, B-C, C-T: from S the search reports T, C, B although S, A, T has 2 hops.
NetworkPlan detourPlan()
{
    NetworkPlan plan;
    plan.nodes = {{100, 100, 20}, {150, 180, 20}, {130, 105, 20}, {170, 105, 20}, {200, 100, 20}};
    plan.links = {{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}};
    return plan;
}

// S, B, A, C, T on one line, linked S-A, A-T, S-B, B-C, C-T: every candidate's F is 100,
// and the sort's order of equal entries leads the search through A.
NetworkPlan equalFPlan()
{
    NetworkPlan plan;
    plan.nodes = {{100, 100, 20}, {120, 100, 20}, {140, 100, 20}, {160, 100, 20}, {200, 100, 20}};
    plan.links = {{0, 2}, {2, 4}, {0, 1}, {1, 3}, {3, 4}};
    return plan;
}

// A chain 0-1-2 and, apart from it, the pair 3-4.
NetworkPlan chainAndPairPlan()
{
    NetworkPlan plan;
    plan.nodes = {{100, 100, 20}, {150, 100, 20}, {200, 100, 20}, {100, 300, 20}, {200, 300, 20}};
    plan.links = {{0, 1}, {1, 2}, {3, 4}};
    return plan;
}

// Where the route leaves each link in the open: three in-line nodes with a spur, the
// route 0 -> 2 along the line, the spur 1-3 not on it.
NetworkPlan spurPlan()
{
    NetworkPlan plan;
    plan.nodes = {{100, 200, 40}, {250, 200, 40}, {400, 200, 40}, {250, 330, 40}};
    plan.links = {{0, 1}, {1, 2}, {1, 3}};
    return plan;
}

}  // namespace

Q_DECLARE_METATYPE(testsupport::NetworkPlan)

class RouteHighlightTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QTableView& view() { return *form->ui().DataView; }
    const QImage& picture() { return form->parts().overlay.picture(); }
    QModelIndex cell(int row, int column) { return view().model()->index(row, column); }

    // The plan's nodes with their sizes about their centres, then the analysis by its button.
    void analyse(const NetworkPlan& plan)
    {
        testsupport::buildAtCentres(*form, plan);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
    }

    void clickCell(int row, int column)
    {
        const QModelIndex index = cell(row, column);
        view().scrollTo(index);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(index).center());
        QCOMPARE(view().currentIndex(), index);
    }

    // The tooltip the view shows for a cell when the pointer rests on it.
    QString toolTipShown(int row, int column)
    {
        const QModelIndex index = cell(row, column);
        view().scrollTo(index);
        const QPoint pos = view().visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, pos, view().viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(view().viewport(), &event);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    }

    QList<QPoint> centres(const QList<int>& nodes)
    {
        QList<QPoint> points;
        for (int n : nodes)
            points << centreOf(form->document().nodes()[n]);
        return points;
    }

    static int countInColumn(const QImage& pic, int x, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < pic.height(); ++y)
            count += pic.pixel(x, y) == colour;
        return count;
    }
    static int countInRow(const QImage& pic, int y, QRgb colour)
    {
        int count = 0;
        for (int x = 0; x < pic.width(); ++x)
            count += pic.pixel(x, y) == colour;
        return count;
    }
    static bool anyBlue(const QImage& pic)
    {
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if (pic.pixel(x, y) == Blue)
                    return true;
        return false;
    }

private slots:
    void init() { QVERIFY(showNewForm(form)); }
    void cleanup()
    {
        QToolTip::hideText();
        form.reset();
    }

    void selectedCellDrawsAndNamesItsRoute_data()
    {
        QTest::addColumn<NetworkPlan>("plan");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("route");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("3 hops through B and C although S, A, T has 2")
            << detourPlan() << 0 << 4 << QList<int>{0, 2, 3, 4}
            << QStringLiteral("0 → 2 → 3 → 4 (3 Hops); kürzeste Route: 0 → 1 → 4 (2 Hops)");
        QTest::newRow("and back from T: 3 hops through C and B")
            << detourPlan() << 4 << 0 << QList<int>{4, 3, 2, 0}
            << QStringLiteral("4 → 3 → 2 → 0 (3 Hops); kürzeste Route: 4 → 1 → 0 (2 Hops)");
        QTest::newRow("a shortest route found: named alone")
            << detourPlan() << 0 << 3 << QList<int>{0, 2, 3} << QStringLiteral("0 → 2 → 3 (2 Hops)");
        QTest::newRow("all F 100: through A, as the sort leaves it last")
            << equalFPlan() << 0 << 4 << QList<int>{0, 2, 4} << QStringLiteral("0 → 2 → 4 (2 Hops)");
        QTest::newRow("directly linked: one hop, whatever else is linked")
            << detourPlan() << 1 << 4 << QList<int>{1, 4} << QStringLiteral("1 → 4 (1 Hop)");
        QTest::newRow("start after target: start still first")
            << chainAndPairPlan() << 2 << 0 << QList<int>{2, 1, 0} << QStringLiteral("2 → 1 → 0 (2 Hops)");
        QTest::newRow("target out of reach: nothing drawn")
            << chainAndPairPlan() << 0 << 4 << QList<int>{} << QStringLiteral("keine Route");
    }
    void selectedCellDrawsAndNamesItsRoute()
    {
        QFETCH(NetworkPlan, plan);
        QFETCH(int, start);
        QFETCH(int, target);
        QFETCH(QList<int>, route);
        QFETCH(QString, toolTip);
        analyse(plan);
        // The route is the one the table counted.
        const int hops = route.isEmpty() ? 0 : static_cast<int>(route.size()) - 1;
        QCOMPARE(cell(start, target + 1).data().toString(), QString::number(hops));

        clickCell(start, target + 1);
        QCOMPARE(form->parts().overlay.shownRoute(), centres(route));
        QCOMPARE(anyBlue(picture()), !route.isEmpty());
        const QImage drawn = picture().copy();
        QCOMPARE(toolTipShown(start, target + 1), toolTip);
        // The tooltip only names the route.
        QCOMPARE(picture(), drawn);
        QCOMPARE(form->parts().overlay.shownRoute(), centres(route));
    }

    void changedNetworkShowsNoRoute_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a node moved") << QStringLiteral("move");
        QTest::newRow("a node resized") << QStringLiteral("resize");
        QTest::newRow("a link made") << QStringLiteral("link");
        QTest::newRow("a node created") << QStringLiteral("create");
        QTest::newRow("all nodes cleared") << QStringLiteral("clear");
    }
    void changedNetworkShowsNoRoute()
    {
        QFETCH(QString, change);
        analyse(detourPlan());
        // A route shown before the change, which the change's redraw takes away.
        clickCell(0, 5);
        QVERIFY(!form->parts().overlay.shownRoute().isEmpty());
        const QPoint a = centreOf(form->document().nodes()[1]);
        if (change == "move")
            drag(*form, Qt::LeftButton, a, {a + QPoint(0, 30)});
        else if (change == "resize")
            drag(*form, Qt::LeftButton, a, {a + QPoint(0, 8), a + QPoint(0, 9)}, Qt::ControlModifier);
        else if (change == "link")
            drag(*form, Qt::LeftButton, a, {centreOf(form->document().nodes()[2])}, Qt::AltModifier);
        else if (change == "create")
            click(*form, Qt::LeftButton, {400, 300});
        else
            QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        const graph::NodeRecord* start = form->document().search().StartNode;
        const graph::NodeRecord* target = form->document().search().TargetNode;
        const QImage before = picture().copy();

        for (int column : {5, 3}) {
            clickCell(0, column);
            QVERIFY(form->parts().overlay.shownRoute().isEmpty());
            QVERIFY(!anyBlue(picture()));
            QCOMPARE(toolTipShown(0, column), QStringLiteral("Netz seit der Analyse geändert"));
        }
        // No search ran.
        QCOMPARE(form->document().search().StartNode, start);
        QCOMPARE(form->document().search().TargetNode, target);
        if (change != "create")
            QCOMPARE(picture(), before);
    }

    void cellsWithoutRouteDrawNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Five nodes: columns 1 to 5 are the targets, 6 the sums, 7 the averages; row 5 the totals.
        QTest::newRow("row caption") << 0 << 0;
        QTest::newRow("diagonal") << 2 << 3;
        QTest::newRow("row sum") << 0 << 6;
        QTest::newRow("row average") << 0 << 7;
        QTest::newRow("totals row caption") << 5 << 0;
        QTest::newRow("totals row under a target") << 5 << 2;
        QTest::newRow("totals row sum") << 5 << 6;
        QTest::newRow("totals row average") << 5 << 7;
    }
    void cellsWithoutRouteDrawNothing()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        analyse(detourPlan());
        const QImage links = picture().copy();
        graph::NodeRecord* start = form->document().search().StartNode;
        graph::NodeRecord* target = form->document().search().TargetNode;

        clickCell(row, column);
        QCOMPARE(picture(), links);
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());
        QCOMPARE(toolTipShown(row, column), QString());
        QCOMPARE(form->parts().routes.toolTip(cell(row, column)), QString());
        // Nothing was searched: the search still ends on the analysis's last pair.
        QCOMPARE(form->document().search().StartNode, start);
        QCOMPARE(form->document().search().TargetNode, target);

        // Selected after a route, such a cell takes the route away and leaves the links.
        clickCell(0, 5);
        QVERIFY(picture() != links);
        clickCell(row, column);
        QCOMPARE(picture(), links);
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());
    }

    // The current cell moves by the keyboard as by a click; the whole row stays selected.
    void keyboardMovesShowTheCurrentCellsRoute()
    {
        analyse(detourPlan());
        clickCell(0, 0);
        view().setFocus();
        struct Step {
            Qt::Key key;
            int row, column;
            QList<int> route;
        };
        const QList<Step> steps = {
            {Qt::Key_Right, 0, 1, {}},            // diagonal
            {Qt::Key_Right, 0, 2, {0, 1}},        // S-A, linked
            {Qt::Key_Down, 1, 2, {}},             // diagonal
            {Qt::Key_Left, 1, 1, {1, 0}},         // A-S
            {Qt::Key_Down, 2, 1, {2, 0}},         // B-S
            {Qt::Key_End, 2, 7, {}},              // average
        };
        for (const Step& step : steps) {
            QTest::keyClick(&view(), step.key);
            QCOMPARE(view().currentIndex(), cell(step.row, step.column));
            QCOMPARE(form->parts().overlay.shownRoute(), centres(step.route));
            QVERIFY(view().selectionModel()->isRowSelected(step.row, {}));
            QCOMPARE(view().selectionModel()->selectedRows().size(), 1);
        }
    }

    // A redraw takes the route away; a click on the same cell shows it again.
    void redrawTakesTheRouteAwayAndAClickBringsItBack()
    {
        analyse(detourPlan());
        clickCell(0, 5);
        QVERIFY(anyBlue(picture()));
        QTest::mouseClick(form->ui().TB_Stoeme, Qt::LeftButton);
        QVERIFY(!anyBlue(picture()));
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());
        clickCell(0, 5);
        QCOMPARE(form->parts().overlay.shownRoute(), centres({0, 2, 3, 4}));
        QVERIFY(anyBlue(picture()));
        // Clearing the overlay takes it away too.
        QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());
    }

    void routeLeavesTheAnalysisResults_data()
    {
        QTest::addColumn<bool>("flow");
        QTest::newRow("plain") << false;
        QTest::newRow("flow") << true;
    }
    void routeLeavesTheAnalysisResults()
    {
        QFETCH(bool, flow);
        if (flow)
            QTest::mouseClick(form->ui().TB_Stoeme, Qt::LeftButton);
        analyse(testsupport::planNetwork(9, 14, 7, true));
        const int32_t n = form->document().nodes().count();
        QCOMPARE(form->document().search().StartNode, &form->document().nodes()[n - 1]);
        QCOMPARE(form->document().search().TargetNode, &form->document().nodes()[n - 2]);
        const graph::ResultTable table = form->parts().results.table();
        std::vector<std::vector<int32_t>> results;
        std::vector<std::vector<graph::TEdge>> edges;
        QStringList sums;
        QList<QRect> sumPlaces;
        for (int32_t i = 0; i < n; ++i) {
            results.push_back(form->document().nodes()[i].Results);
            edges.push_back(form->document().nodes()[i].Edges);
            sums << form->document().editor().nodeWidget(i)->SumLabel()->text();
            sumPlaces << form->document().editor().nodeWidget(i)->SumLabel()->geometry();
        }
        QList<int> widths;
        for (int c = 0; c < view().model()->columnCount(); ++c)
            widths << view().columnWidth(c);

        // A hovered tooltip, then the route from start 0 to the first target it reaches.
        int target = 1;
        while (target < n && table.Rows[0].SubItems[static_cast<size_t>(target)] == "0")
            ++target;
        QVERIFY(target < n);
        QVERIFY(!toolTipShown(3, 1).isEmpty());
        // The tooltip's search leaves the state of its own search, as showing a route does.
        QCOMPARE(form->document().search().StartNode, &form->document().nodes()[3]);
        QCOMPARE(form->document().search().TargetNode, &form->document().nodes()[0]);
        clickCell(0, target + 1);
        QVERIFY(!form->parts().overlay.shownRoute().isEmpty());

        QVERIFY(form->parts().results.table() == table);
        for (int32_t i = 0; i < n; ++i) {
            QCOMPARE(form->document().nodes()[i].Results, results[static_cast<size_t>(i)]);
            for (size_t e = 0; e < edges[static_cast<size_t>(i)].size(); ++e) {
                QCOMPARE(form->document().nodes()[i].Edges[e].Length, edges[static_cast<size_t>(i)][e].Length);
                QCOMPARE(form->document().nodes()[i].Edges[e].Strength, edges[static_cast<size_t>(i)][e].Strength);
            }
            QCOMPARE(form->document().editor().nodeWidget(i)->SumLabel()->text(), sums[i]);
            QCOMPARE(form->document().editor().nodeWidget(i)->SumLabel()->geometry(), sumPlaces[i]);
        }
        for (int c = 0; c < view().model()->columnCount(); ++c)
            QCOMPARE(view().columnWidth(c), widths[c]);
        // The search state is that of the route's search.
        QCOMPARE(form->document().search().StartNode, &form->document().nodes()[0]);
        QCOMPARE(form->document().search().TargetNode, &form->document().nodes()[target]);
        QVERIFY(form->document().search().PathFound);
        QCOMPARE(QString::number(form->document().search().PathList.size()),
                 QString::fromStdString(table.Rows[0].SubItems[static_cast<size_t>(target)]));

        // A later analysis is unaffected, and its table is an analysis table again.
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QVERIFY(form->parts().results.table() == table);
        for (int32_t i = 0; i < n; ++i)
            QCOMPARE(form->document().nodes()[i].Results, results[static_cast<size_t>(i)]);
        QCOMPARE(form->document().search().StartNode, &form->document().nodes()[n - 1]);
        QCOMPARE(form->document().search().TargetNode, &form->document().nodes()[n - 2]);
        clickCell(0, target + 1);
        QVERIFY(!form->parts().overlay.shownRoute().isEmpty());
    }

    // Only the analysis's own table names routes: a cell's property table does not, nor an
    // analysis table whose rows "Einträge löschen" removed.
    void otherTablesNameNoRoutes()
    {
        analyse(detourPlan());
        clickCell(0, 5);
        QTest::mouseClick(form->ui().B_DataDelete, Qt::LeftButton);
        QCOMPARE(view().model()->rowCount(), 0);
        // The selected cell went with its row, and so did its route.
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());

        analyse(detourPlan());
        clickCell(0, 5);
        click(*form, Qt::RightButton, {300, 300});
        // The route went with the table it was selected in.
        QVERIFY(form->parts().overlay.shownRoute().isEmpty());
        QVERIFY(!anyBlue(picture()));
        QCOMPARE(view().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Objekt"));
        QCOMPARE(view().model()->rowCount(), 1);
        for (int column : {1, 2}) {
            clickCell(0, column);
            QVERIFY(form->parts().overlay.shownRoute().isEmpty());
            QCOMPARE(toolTipShown(0, column), QString());
        }
    }

    // The hop cell whose route is shown stands unselected, framed in the selection's colour,
    // within its selected row; cells that name no pair are drawn as the row is.
    void currentHopCellStandsOutOfItsRow()
    {
        analyse(detourPlan());
        view().setFocus();
        const QRgb highlight = view().palette().color(QPalette::Active, QPalette::Highlight).rgb();
        auto shot = [&] { return view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // Unselected text is dark on white; selected text is white on the selection's blue.
        auto plainText = [&](const QImage& image, int row, int column) {
            const QRect r = view().visualRect(cell(row, column));
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qMax(qRed(image.pixel(x, y)), qMax(qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y)))) < 100)
                        return true;
            return false;
        };
        auto rim = [&](const QImage& image, int row, int column) {
            const QRect r = view().visualRect(cell(row, column));
            return image.pixel(r.left(), r.center().y());
        };

        clickCell(0, 4);
        QImage image = shot();
        QVERIFY(plainText(image, 0, 4));
        QCOMPARE(rim(image, 0, 4), highlight);
        for (int column : {0, 3, 5})
            QVERIFY(!plainText(image, 0, column));
        QVERIFY(plainText(image, 1, 4));

        // The row caption and the diagonal name no pair.
        for (int column : {0, 1}) {
            clickCell(0, column);
            image = shot();
            QVERIFY(!plainText(image, 0, column));
            QVERIFY(!plainText(image, 0, 4));
        }

        // Nor does a cell's property table.
        click(*form, Qt::RightButton, {300, 300});
        clickCell(0, 2);
        QVERIFY(!plainText(shot(), 0, 2));
    }

    // Beside the blue route found, the shortest one in orange: over S-A and A-T, which the
    // route found does not take, and not at all where the route found is shortest. Solid and
    // wider than the links, in a white outline: no maroon shows through it.
    void detourDrawsTheShortestRouteOutlined()
    {
        analyse(detourPlan());
        clickCell(0, 5);
        QCOMPARE(form->parts().overlay.shownRoute(), centres({0, 2, 3, 4}));
        QCOMPARE(form->parts().overlay.shownShortestRoute(), centres({0, 1, 4}));
        // Along S (100, 100) to A (150, 180): the orange core, white on either side of it.
        int orange = 0, maroon = 0, white = 0;
        for (int y = 110; y <= 170; ++y) {
            const int x = 100 + (y - 100) * 50 / 80;
            for (int dx = -2; dx <= 2; ++dx) {
                orange += picture().pixel(x + dx, y) == Orange;
                maroon += picture().pixel(x + dx, y) == Maroon;
            }
            for (int dx : {-4, 4})
                white += picture().pixel(x + dx, y) == qRgb(255, 255, 255);
        }
        QVERIFY2(orange >= 5 * 61 - 10, qPrintable(QString::number(orange)));
        QCOMPARE(maroon, 0);
        QVERIFY2(white > 61, qPrintable(QString::number(white)));
        // The blue route stays blue between B (130, 105) and C (170, 105).
        QCOMPARE(picture().pixel(150, 105), Blue);
        const QImage shot = screenShot(*form);
        QVERIFY(opaque(shot, (&form->parts().panelClient)->mapTo(form.get(), QPoint(150, 105))) == Blue);

        // A cell whose route found is a shortest one draws no second route.
        clickCell(0, 4);
        QCOMPARE(form->parts().overlay.shownRoute(), centres({0, 2, 3}));
        QVERIFY(form->parts().overlay.shownShortestRoute().isEmpty());
        for (int y = 0; y < picture().height(); ++y)
            for (int x = 0; x < picture().width(); ++x)
                QVERIFY(picture().pixel(x, y) != Orange);
        // A redraw takes both away.
        clickCell(0, 5);
        QTest::mouseClick(form->ui().TB_Stoeme, Qt::LeftButton);
        QVERIFY(form->parts().overlay.shownShortestRoute().isEmpty());
    }

    void routeIsBlueOverMaroonLinks_data()
    {
        QTest::addColumn<bool>("flow");
        QTest::addColumn<int>("linkWidth");
        QTest::newRow("plain: 2 pixels of maroon under 3 of blue") << false << 2;
        // 40 * 40 / 150 = 10.67 rounds to 11, so the link is 12 pixels wide.
        QTest::newRow("flow: maroon beside the blue on both sides") << true << 12;
    }
    void routeIsBlueOverMaroonLinks()
    {
        QFETCH(bool, flow);
        QFETCH(int, linkWidth);
        if (flow)
            QTest::mouseClick(form->ui().TB_Stoeme, Qt::LeftButton);
        analyse(spurPlan());
        QCOMPARE(centreOf(form->document().nodes()[1]), QPoint(250, 200));
        clickCell(0, 3);
        QCOMPARE(form->parts().overlay.shownRoute(), (QList<QPoint>{{100, 200}, {250, 200}, {400, 200}}));

        // Across each link of the route: 3 blue pixels on the line, the rest of the link maroon.
        for (int x : {175, 325}) {
            QCOMPARE(countInColumn(picture(), x, Blue), 3);
            QCOMPARE(picture().pixel(x, 200), Blue);
            QCOMPARE(countInColumn(picture(), x, Blue) + countInColumn(picture(), x, Maroon), std::max(linkWidth, 3));
        }
        // Round ends at the nodes' centres, and the spur, off the route, stays maroon.
        QCOMPARE(picture().pixel(250, 200), Blue);
        QCOMPARE(picture().pixel(250, 199), Blue);
        QCOMPARE(countInRow(picture(), 265, Blue), 0);
        QVERIFY(countInRow(picture(), 265, Maroon) >= 2);
        // And so the window shows it, over the cells.
        const QImage shot = screenShot(*form);
        QCOMPARE(opaque(shot, (&form->parts().panelClient)->mapTo(form.get(), QPoint(175, 200))), Blue);
        QCOMPARE(opaque(shot, (&form->parts().panelClient)->mapTo(form.get(), QPoint(250, 265))), Maroon);
    }
};

UI_TEST_MAIN(RouteHighlightTest)
#include "routehighlight_test.moc"
