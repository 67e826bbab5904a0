// The window "Auswertung": its tool button after the bar's own, the figures of every analysis
// exactly as --summary writes them for the same network, emptied when the results are
// withdrawn, a per-node table sorted by its numbers, and the chart as PNG and SVG; every
// column and label readable at the window's first size, beside the main window; tables
// copied as the analysis table is; numbers written as the table writes them.

#include "uitest.h"
#include "graph/numbertext.h"
#include "tests/support/formnetwork.h"
#include "ui/results/analysisresults.h"
#include "ui/statistics/histogramchart.h"
#include "ui/statistics/statisticscommand.h"
#include "ui/statistics/statisticswindow.h"
#include "ui/statistics/windowplacement.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QValueAxis>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace uitest;

namespace {

// Finds the button by its object name anywhere below the form and returns null when there is none.
// The name goes through Latin-1, so it has to stay within that character set.
QToolButton* toolButton(TForm1& form, const char* name)
{
    return form.findChild<QToolButton*>(QString::fromLatin1(name));
}

// `count` nodes in rows across the panel, each linked to the next: hop counts 1 .. count - 1.
testsupport::NetworkPlan chainPlan(int count)
{
    // The rows run back and forth, so a link joins neighbours even where a row ends. Node 13 is
    // row 0, column 13, and node 14 is row 1, column 13 - 0 = 13, directly beneath it. Running
    // each row left to right would draw a link across the whole panel, through the nodes between.
    testsupport::NetworkPlan plan;
    const int perRow = 14;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = row % 2 == 0 ? i % perRow : perRow - 1 - i % perRow;
        plan.nodes.push_back({20 + 33 * column, 30 + 70 * row, 20});
        if (i > 0)
            plan.links.emplace_back(i - 1, i);
    }
    return plan;
}

// A hub linked to `leaves` nodes around it: (leaves)·(leaves - 1) pairs two hops apart.
testsupport::NetworkPlan starPlan(int leaves)
{
    // The hub is node 0 and leaf i is node i + 1. For 60 leaves that gives 60 · 59 = 3,540 ordered
    // pairs two hops apart and 120 pairs one hop apart, which makes the two-hop bar the tallest.
    testsupport::NetworkPlan plan;
    plan.nodes.push_back({248, 198, 20});
    for (int i = 0; i < leaves; ++i) {
        const double a = 2 * M_PI * i / leaves;
        plan.nodes.push_back({248 + static_cast<int>(std::lround(170 * std::cos(a))),
                              198 + static_cast<int>(std::lround(170 * std::sin(a))), 20});
        plan.links.emplace_back(0, i + 1);
    }
    return plan;
}

// Every text the chart shows: title, legend, axis titles and labels.
QStringList chartTexts(QChartView& view)
{
    // Walks the scene's items instead of asking the axes, so the texts are those really drawn,
    // including any the chart has shortened. Hidden items stay in the scene and are skipped here.
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

// Each column starts inside the viewport, ends inside it, and is as wide as its texts.
void verifyColumnsVisible(QTableView& view)
{
    // Positions are relative to the viewport, so a table scrolled sideways gives its first column
    // a negative left edge and fails. A failing QVERIFY2 leaves this helper, not the test that
    // called it; the failure is still recorded for that test.
    const QHeaderView& header = *view.horizontalHeader();
    for (int c = 0; c < header.count(); ++c) {
        const int left = header.sectionViewportPosition(c);
        const int width = header.sectionSize(c);
        QVERIFY2(left >= 0 && left + width <= view.viewport()->width(),
                 qPrintable(QStringLiteral("%1: column %2 at %3, %4 wide in %5")
                                .arg(view.objectName()).arg(c).arg(left).arg(width).arg(view.viewport()->width())));
        // A column has to satisfy both its header text and its widest cell. The cast is needed
        // because QTableView redeclares sizeHintForColumn as protected, while QAbstractItemView
        // has it public; the call is virtual and still reaches the table's own version.
        QVERIFY2(width >= std::max(header.sectionSizeHint(c), static_cast<QAbstractItemView&>(view).sizeHintForColumn(c)),
                 qPrintable(QStringLiteral("%1: column %2 cut").arg(view.objectName()).arg(c)));
    }
}

// "Auswertung", null until first opened.
StatisticsWindow* statisticsWindow(TForm1& form)
{
    // The window is asked of its command, which has to exist as a child of the form, since the
    // pointer found is used at once. The command exists before the window does, which lets tests
    // check that nothing is open yet.
    return form.findChild<StatisticsCommand*>()->statisticsWindow();
}

}  // namespace

// Lets a plan travel through QTest::addColumn and QFETCH. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(testsupport::NetworkPlan)

class StatisticsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Holds the saved network and the exported pictures of one test; the directory and its
    // contents go when this is reset.
    std::unique_ptr<QTemporaryDir> dir;

    // Opens the window the way a user does, with a click on its button. Tests may call it before
    // or after analyse(), and calling it again while the window is open clicks the button once
    // more and has to leave the window showing.
    StatisticsWindow& window()
    {
        QTest::mouseClick(toolButton(*form, "TB_Auswertung"), Qt::LeftButton);
        StatisticsWindow* w = statisticsWindow(*form);
        Q_ASSERT(w);
        return *w;
    }

    // Replaces the form's network with the plan and starts the analysis by its button. Callers
    // read the results straight afterwards without waiting, so the click has to carry the analysis
    // through before it returns. Changes to the nodes made before this call are lost in the
    // rebuild.
    void analyse(const testsupport::NetworkPlan& plan)
    {
        testsupport::build(*form, plan);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
    }

    // What `--analyse FILE --summary` writes for the network the window holds.
    QJsonObject summary()
    {
        // The network goes through a file into a second process, so the expected figures come from
        // the program's own command line and not from this form's results. A failed save, a
        // timeout after 60 seconds or a non-zero exit code gives an empty object, which the caller
        // has to check for.
        const QString file = dir->filePath(QStringLiteral("netz.graphml"));
        if (!form->saveFile(file))
            return {};
        QProcess program;
        program.start(QStringLiteral(EA_PROGRAM), {QStringLiteral("--analyse"), file, QStringLiteral("--summary")});
        if (!program.waitForFinished(60000) || program.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(program.readAllStandardOutput()).object();
    }

    // Picks the bar set by its caption, read as UTF-8, and copies its values in hop order. The
    // cast holds as long as the chart has bar series and no other kind. Without a matching set the
    // list is empty.
    static QList<qreal> bars(QChart& chart, const char* caption)
    {
        for (QAbstractSeries* series : chart.series())
            for (QBarSet* set : static_cast<QBarSeries*>(series)->barSets())
                if (set->label() == QString::fromUtf8(caption)) {
                    QList<qreal> values;
                    for (int i = 0; i < set->count(); ++i)
                        values << set->at(i);
                    return values;
                }
        return {};
    }
    // A histogram as the chart shows it: from 1 hop on.
    static QList<qreal> fromOneHop(const QJsonArray& counts)
    {
        // The array's index is the hop count, and the entry for 0 hops has no bar. Counts of [5,
        // 8, 4] become [8, 4], so bar 0 stands for one hop. An empty array gives an empty list.
        QList<qreal> values;
        for (qsizetype h = 1; h < counts.size(); ++h)
            values << counts[h].toDouble();
        return values;
    }

private slots:
    // Qt Test runs this before every test function and once for each data row, so each row starts
    // with a new form, an empty directory and no statistics window.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(showNewForm(form));
    }
    void cleanup()
    {
        // The form goes first, while the directory it may have saved into still exists.
        form.reset();
        dir.reset();
    }

    void buttonComesAfterTheFitButton()
    {
        // Position and focus order are checked apart: the two rectangles touch, 275 + 27 = 302,
        // and the Tab key has to go from one button straight to the other.
        QToolButton* fitButton = toolButton(*form, "TB_Einpassen");
        QToolButton* button = toolButton(*form, "TB_Auswertung");
        QVERIFY(fitButton && button);
        QCOMPARE(fitButton->geometry(), QRect(275, 2, 27, 26));
        QCOMPARE(button->geometry(), QRect(302, 2, 27, 26));
        QCOMPARE(fitButton->nextInFocusChain(), button);
        QVERIFY(button->toolTip().startsWith(QStringLiteral("Auswertung")));
        // Nothing opens before it is asked for.
        QVERIFY(!statisticsWindow(*form));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_I,
                        Qt::ControlModifier);
        StatisticsWindow* w = statisticsWindow(*form);
        QVERIFY(w && w->isVisible());
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        QCOMPARE(w->windowTitle(), QStringLiteral("Auswertung"));
    }

    void figuresEqualTheSummaryOfTheSameNetwork_data()
    {
        // 8 links can join 14 nodes into no fewer than 14 - 8 = 6 parts, so the first row is sure
        // to have pairs without a route. The second row has more links than nodes.
        QTest::addColumn<testsupport::NetworkPlan>("plan");
        // Few links: several parts and lone nodes.
        QTest::newRow("14 nodes, 8 links") << testsupport::planNetwork(14, 8, 3);
        QTest::newRow("20 nodes, 30 links, sizes of all kinds") << testsupport::planNetwork(20, 30, 11, true);
    }
    void figuresEqualTheSummaryOfTheSameNetwork()
    {
        QFETCH(testsupport::NetworkPlan, plan);
        StatisticsWindow& w = window();
        // Opened before the analysis, it follows it.
        analyse(plan);
        const QJsonObject expected = summary();
        QVERIFY(!expected.isEmpty());

        // Each row carries its summary key in KeyRole and its plain number in ValueRole. The test
        // follows those keys and not the captions shown, so the order of the rows may change but
        // their number may not.
        const QStandardItemModel& figures = w.figuresModel();
        QCOMPARE(figures.rowCount(), 13);
        const QLocale locale;
        for (int r = 0; r < figures.rowCount(); ++r) {
            const QString key = figures.item(r, 0)->data(StatisticsWindow::KeyRole).toString();
            // The key has to be checked first: a key missing from the summary would read as 0
            // below and would agree with any figure that happens to be 0.
            QVERIFY2(expected.contains(key), qPrintable(key));
            const QVariant value = figures.item(r, 1)->data(StatisticsWindow::ValueRole);
            QCOMPARE(value.toDouble(), expected[key].toDouble());
            // The key's beginning decides the form of the text: a key starting with "average" is
            // rounded to two places and written with the locale's decimal point, and any other is
            // a whole number. A new average under a differently named key would be compared as a
            // whole number here.
            const QString text = figures.item(r, 1)->text();
            // Averages as the analysis table writes them, counts with the locale's groups.
            QCOMPARE(text, key.startsWith(QStringLiteral("average"))
                               ? QString::fromStdString(graph::fractionText(graph::RoundTo2(value.toDouble()),
                                                                            locale.decimalPoint().toStdString()))
                               : locale.toString(value.toLongLong()));
            // The table's overall average, the same text.
            if (key == QStringLiteral("average_hops_found"))
                QCOMPARE(text, QString::fromStdString(form->parts().results.table().Rows.back().SubItems.back()));
        }
        // Row r of the model is matched with entry r of the array, so the model has to keep the
        // summary's node order. The model is read directly and not through the view, whose sorting
        // could put the rows in another order.
        const QJsonArray perNode = expected[QStringLiteral("per_node")].toArray();
        const QStandardItemModel& nodes = w.nodesModel();
        QCOMPARE(nodes.rowCount(), perNode.size());
        // The keys stand in the order of the table's columns; a column moved in the window has to
        // move here too.
        const char* keys[] = {"node", "eccentricity", "average_hops_shortest", "detours"};
        for (int r = 0; r < nodes.rowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(nodes.item(r, c)->data(StatisticsWindow::ValueRole).toDouble(),
                         perNode[r].toObject()[QString::fromLatin1(keys[c])].toDouble());

        // Found routes can be longer than the shortest ones, so their histogram may reach further.
        // Found [8, 4, 2] beside shortest [10, 4] means the chart holds [10, 4, 0] for the
        // shortest.
        QList<qreal> found = fromOneHop(expected[QStringLiteral("hop_counts_found")].toArray());
        QList<qreal> shortest = fromOneHop(expected[QStringLiteral("hop_counts_shortest")].toArray());
        // The chart shows both over the same hop counts.
        while (shortest.size() < found.size())
            shortest << 0;
        QCOMPARE(bars(w.chart(), histogramchart::FoundCaption), found);
        QCOMPARE(bars(w.chart(), histogramchart::ShortestCaption), shortest);
    }

    void withdrawnResultsEmptyTheWindow()
    {
        analyse(testsupport::planNetwork(8, 10, 5));
        // Opened after the analysis, it shows its figures.
        StatisticsWindow& w = window();
        QCOMPARE(w.nodesModel().rowCount(), 8);
        QVERIFY(!w.chart().series().isEmpty());
        // Changing the network is enough to withdraw the results. The window stays open and the
        // same reference is used throughout, so it has to empty itself and fill again without
        // being reopened.
        form->document().deleteNode(2);
        QCOMPARE(w.figuresModel().rowCount(), 0);
        QCOMPARE(w.nodesModel().rowCount(), 0);
        QVERIFY(w.chart().series().isEmpty());
        QVERIFY(!form->parts().results.figures());
        // The second analysis counts 8 - 1 = 7 nodes, which shows that the window took the new
        // results and did not bring back the old ones.
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QCOMPARE(w.nodesModel().rowCount(), 7);
        QCOMPARE(form->parts().results.figures()->nodes, 7);
    }

    void perNodeTableSortsByTheNumbers()
    {
        analyse(testsupport::planNetwork(12, 11, 7));
        StatisticsWindow& w = window();
        QTableView& view = w.nodesView();
        for (int column : {0, 1, 2, 3}) {
            // Setting the indicator is what a click on the header does, and it sorts the view.
            // With 12 nodes, sorting by text in descending order would put 9 ahead of 11 and 10,
            // which the comparison of numbers catches. Equal neighbours are allowed.
            view.horizontalHeader()->setSortIndicator(column, Qt::DescendingOrder);
            for (int r = 1; r < w.nodesModel().rowCount(); ++r)
                QVERIFY(view.model()->index(r - 1, column).data(StatisticsWindow::ValueRole).toDouble() >=
                        view.model()->index(r, column).data(StatisticsWindow::ValueRole).toDouble());
        }
    }

    void chartExportsAsPngAndSvg()
    {
        analyse(testsupport::planNetwork(10, 12, 9));
        StatisticsWindow& w = window();
        // The picture's size comes from the viewport, which has its final size once the window is
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString png = dir->filePath(QStringLiteral("verteilung.png"));
        const QString svg = dir->filePath(QStringLiteral("verteilung.svg"));
        QVERIFY(w.exportTo(StatisticsWindow::Picture::Png, png));
        QVERIFY(w.exportTo(StatisticsWindow::Picture::Svg, svg));
        // The viewport's size is in logical pixels and the file's in device pixels. On a screen
        // with a ratio of 2, a viewport of 400 × 300 has to give a picture of 800 × 600.
        const QImage picture(png);
        // The chart without the view's frame, as the SVG has it.
        QCOMPARE(picture.size(), w.chartView().viewport()->size() * w.chartView().devicePixelRatio());
        // No frame: the edge has the colour just inside it, and no corner the window's grey.
        QCOMPARE(picture.pixelColor(0, 0), picture.pixelColor(3, 3));
        // The width and height are counts, so the last pixel lies at one less. All four corners
        // are tested because a frame or a rounded background could show at just some of them.
        for (QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
                              QPoint(picture.width() - 1, picture.height() - 1)})
            QCOMPARE(picture.pixelColor(corner), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1),
                 picture.pixelColor(picture.width() - 4, picture.height() - 4));
        // The found routes' bars in their blue.
        bool blue = false;
        // One pixel of the exact blue is enough. Smoothed edges mix the colour with the
        // background, so a match comes from the inside of a bar. Both loops stop at the first one.
        for (int y = 0; y < picture.height() && !blue; ++y)
            for (int x = 0; x < picture.width() && !blue; ++x)
                blue = picture.pixel(x, y) == qRgb(0, 0, 255);
        QVERIFY(blue);
        QFile file(svg);
        // The SVG is read as text: a drawn chart keeps its words and colours as plain characters,
        // while a picture pasted into it would appear as an image element.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Shapes and texts, no picture of the screen inside.
        QVERIFY(!text.contains("<image"));
        QVERIFY(text.contains("Hops"));
        QVERIFY(text.contains("#0000ff"));
    }

    void placement_data()
    {
        // Each row gives the usable screen, the main window's frame and the rectangle expected.
        // The expected window is 480 wide and 900 high unless the screen is lower.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("placed");
        const QRect owner(0, 0, 800, 600);
        const QSize wanted = StatisticsWindow::FrameSize;
        // The fit is exact: 800 + 480 = 1,280, so a window ending at the screen's very edge still
        // counts as having room.
        QTest::newRow("room beside on a screen 1,280 wide")
            << QRect(0, 0, 1280, 1024) << owner << QRect(QPoint(800, 0), wanted);
        // Beside the owner it would end at 1,280, past 1,024. At the left edge it covers 0 to 480,
        // and the table begins at 522.
        QTest::newRow("a screen 1,024 wide: on the drawing panel, off the table")
            << QRect(0, 0, 1024, 1024) << owner << QRect(QPoint(0, 0), wanted);
        // The owner ends at 2,000, beyond the screen. Its table begins at 1,200 + 522 = 1,722, far
        // from a window at the left edge.
        QTest::newRow("no room beside on a wide screen: the left edge, off the table")
            << QRect(0, 0, 1920, 1080) << QRect(1200, 0, 800, 600) << QRect(QPoint(0, 0), wanted);
        // The table covers 22 to 289. A window at the left edge, 0 to 480, would hide all 267
        // pixels of it; at the right edge, 600 - 480 = 120, it hides 289 - 120 = 169.
        QTest::newRow("main window half off a narrow screen: the right edge hides less")
            << QRect(0, 0, 600, 1024) << QRect(-500, 0, 800, 600) << QRect(QPoint(120, 0), wanted);
        QTest::newRow("a low screen: as tall as it is")
            << QRect(0, 0, 1280, 720) << owner << QRect(800, 0, 480, 720);
        // Placed level with the owner it would end at 300 + 900 = 1,200, below the screen, so it
        // moves up to 1,080 - 900 = 180. The screen's own left edge at 1,280 shows that positions
        // are not measured from zero.
        QTest::newRow("a second screen to the right, owner low on it")
            << QRect(1280, 0, 1920, 1080) << QRect(1400, 300, 800, 600) << QRect(2200, 180, 480, 900);
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        // The table is given relative to the owner's corner, 522 to the right and 58 down, so it
        // moves with the owner from row to row.
        QFETCH(QRect, placed);
        // The table as the main window holds it.
        const QRect table(owner.topLeft() + QPoint(518 + 4, 32 + 26), QSize(267, 401));
        QCOMPARE(windowplacement::beside(screen, owner, table, StatisticsWindow::FrameSize), placed);
    }

    // On the test's screen of 1,280 × 1,024 beside the main window, every column whole.
    void opensBesideWithEveryColumnVisible()
    {
        analyse(testsupport::planNetwork(40, 60, 13));
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = w.screen()->availableGeometry();
        // On a narrower screen there may be no room beside the main window, and the position is
        // then not checked. The columns are checked on any screen.
        if (screen.width() >= 1280) {
            // right() is the last pixel inside the frame, so a window placed directly beside
            // begins one pixel further on.
            QVERIFY(w.frameGeometry().left() >= form->frameGeometry().right());
            QVERIFY(screen.contains(w.frameGeometry()));
        }
        verifyColumnsVisible(w.figuresView());
        verifyColumnsVisible(w.nodesView());
        // Wider, the tables widen with the window.
        const int before = w.nodesView().horizontalHeader()->length();
        // The short wait lets the new layout reach the headers before they are measured. Of the
        // 200 pixels added, at least 150 have to arrive in the columns.
        w.resize(w.width() + 200, w.height());
        QTest::qWait(50);
        QVERIFY(w.nodesView().horizontalHeader()->length() >= before + 150);
        verifyColumnsVisible(w.nodesView());
    }

    // At its first size the figures take the rows they have, the per-node table shows every
    // row of up to 12 nodes whole, the chart the rest.
    void tablesGetTheRoomTheirRowsTake_data()
    {
        QTest::addColumn<testsupport::NetworkPlan>("plan");
        QTest::addColumn<bool>("openedFirst");
        QTest::newRow("3 nodes, opened after the analysis") << chainPlan(3) << false;
        QTest::newRow("3 nodes, opened before") << chainPlan(3) << true;
        QTest::newRow("12 nodes") << testsupport::planNetwork(12, 14, 5) << false;
    }
    void tablesGetTheRoomTheirRowsTake()
    {
        QFETCH(testsupport::NetworkPlan, plan);
        QFETCH(bool, openedFirst);
        // Here the window is shown empty first and has to lay its tables out anew when the results
        // arrive. The later call to window() clicks the button again on the open window.
        if (openedFirst)
            QVERIFY(QTest::qWaitForWindowExposed(&window()));
        analyse(plan);
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        // On a screen lower than the window's first size the window is made shorter, and the rows
        // need not fit, so the test is skipped there.
        const QRect screen = w.screen()->availableGeometry();
        if (screen.height() < StatisticsWindow::FrameSize.height())
            QSKIP("a screen lower than the window's first size");
        for (QTableView* view : {&w.figuresView(), &w.nodesView()}) {
            const int rows = view->model()->rowCount();
            QVERIFY(rows > 0);
            for (int r = 0; r < rows; ++r)
                QVERIFY2(view->viewport()->rect().contains(view->visualRect(view->model()->index(r, 0))),
                         qPrintable(QStringLiteral("%1: row %2 of %3 not whole").arg(view->objectName()).arg(r).arg(rows)));
            // Below the last row less than a row of empty room.
            const QRect last = view->visualRect(view->model()->index(rows - 1, 0));
            // bottom() is the last pixel of the row, hence the 1 taken off. In a viewport 100 high
            // with a last row from 76 to 95, 100 - 95 - 1 = 4 pixels stay empty, less than the
            // row's 20.
            QVERIFY2(view->viewport()->height() - last.bottom() - 1 < last.height(),
                     qPrintable(QStringLiteral("%1: %2 pixels empty below %3 rows")
                                    .arg(view->objectName())
                                    .arg(view->viewport()->height() - last.bottom() - 1)
                                    .arg(rows)));
        }
        QVERIFY(w.chartView().height() >= w.chartView().minimumHeight());
    }

    // A node's name beside its number, where it is not that number.
    void namesBesideTheNumbers()
    {
        // The names have to be set between building and analysing, so analyse() cannot be used: it
        // would build the network again and drop them.
        testsupport::build(*form, chainPlan(3));
        form->document().nodes()[0].Label = "0";
        form->document().nodes()[1].Label = "Valjean";
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        StatisticsWindow& w = window();
        // Node 0 is named "0", the same as its number, and so shows the number alone; "Valjean"
        // differs from 1 and is added in quotation marks.
        QStringList shown;
        for (int r = 0; r < w.nodesModel().rowCount(); ++r)
            shown << w.nodesModel().item(r, 0)->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("0"), QStringLiteral("1 „Valjean“"), QStringLiteral("2")}));
    }

    // Every line the window adds reads through the accessibility bus as its words.
    void textsReadAsTheirWords()
    {
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* line = w.findChild<QLabel*>(QStringLiteral("NochKeineAuswertung"));
        QVERIFY(line);
        QVERIFY(line->text().contains(QStringLiteral("„Erreichbarkeit analysieren“, F5")));
        QVERIFY(!line->text().contains(QStringLiteral("fP")));
        // Covers every label below the window, so one added later is checked without a change
        // here.
        for (QLabel* label : w.findChildren<QLabel*>()) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name), label->text());
        }
        for (QWidget* part : std::initializer_list<QWidget*>{&w.figuresView(), &w.nodesView(), &w.chartView()}) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(part);
            QVERIFY(read);
            // A name with a space in it is taken as readable words; "Kennzahlen" is the one single
            // word accepted.
            const QString name = read->text(QAccessible::Name);
            QVERIFY2(name.contains(QLatin1Char(' ')) || name == QStringLiteral("Kennzahlen"), qPrintable(name));
            QVERIFY2(!name.contains(QStringLiteral("Knoten")), qPrintable(name));
        }
    }

    // The export buttons, off until there is a chart, look off: their text in the style's
    // grey, not black.
    void offExportButtonsLookOff()
    {
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Paints the button into a picture and returns its darkest grey, 0 for black to 255 for
        // white. On a light button that is the text, so the value tells grey writing from black
        // without knowing the style's exact colours.
        auto darkest = [](QWidget& button) {
            const QImage picture = button.grab().toImage();
            int least = 255;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    least = std::min(least, qGray(picture.pixel(x, y)));
            return least;
        };
        // The same button objects are kept across the analysis, so the second loop shows them
        // changing over and not being replaced. The limits of 100 and 60 leave a gap, and a text
        // that is merely a little lighter passes neither.
        const QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        for (QPushButton* b : buttons) {
            QVERIFY(!b->isEnabled());
            QVERIFY2(darkest(*b) > 100, qPrintable(QString::number(darkest(*b))));
        }
        analyse(testsupport::planNetwork(6, 6, 2));
        for (QPushButton* b : buttons) {
            QVERIFY(b->isEnabled());
            QVERIFY2(darkest(*b) < 60, qPrintable(QString::number(darkest(*b))));
        }
    }

    void nothingShownBeforeAnAnalysis()
    {
        StatisticsWindow& w = window();
        // isVisible() is false for any widget in a window not yet shown, so without this wait the
        // checks on the line would say nothing about the line itself.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* line = w.findChild<QLabel*>(QStringLiteral("NochKeineAuswertung"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), QString::fromUtf8(StatisticsWindow::NothingYet));
        // Counts the enabled buttons afresh at each call, so 0 and 2 mean that both export buttons
        // change together.
        auto exportOn = [&w] {
            int on = 0;
            for (QPushButton* b : w.findChildren<QPushButton*>())
                on += b->isEnabled();
            return on;
        };
        QCOMPARE(exportOn(), 0);
        QVERIFY(w.chart().title().isEmpty());
        analyse(testsupport::planNetwork(6, 6, 2));
        QVERIFY(!line->isVisible());
        QCOMPARE(exportOn(), 2);
        QCOMPARE(w.chart().title(), QString::fromUtf8(histogramchart::Title));
        // Withdrawn results: nothing to show again.
        form->document().deleteNode(0);
        QVERIFY(line->isVisible());
        QCOMPARE(exportOn(), 0);
    }

    void tablesCopyAsCaptionTabValue()
    {
        analyse(testsupport::planNetwork(5, 6, 4));
        StatisticsWindow& w = window();
        // setFocus() takes effect in the active window, so the window has to be active before the
        // keys are sent to its tables.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView& figures = w.figuresView();
        figures.setFocus();
        QTest::keyClick(&figures, Qt::Key_A, Qt::ControlModifier);
        // selectedRows() counts rows selected in all their columns, so 13 means that whole rows
        // were taken.
        QCOMPARE(figures.selectionModel()->selectedRows().size(), 13);
        QTest::keyClick(&figures, Qt::Key_C, Qt::ControlModifier);
        // Each line ends with a line break, the last one too, so splitting leaves an empty piece
        // at the end: 1 + 13 + 1 = 15.
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 13 + 1);  // header, rows, and the last line's end
        QCOMPARE(lines[0], QStringLiteral("Kennzahl\tWert"));
        QCOMPARE(lines[1], QStringLiteral("Nodes\t5"));
        QVERIFY(lines.back().isEmpty());
        // One row selected in the per-node table: that row, all four of its cells.
        QTableView& nodes = w.nodesView();
        nodes.setFocus();
        nodes.selectRow(2);
        QTest::keyClick(&nodes, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // The header is copied with a single row as well: header, row and the empty piece after
        // the last line break.
        QCOMPARE(copied.size(), 3);
        QCOMPARE(copied[1].split(QLatin1Char('\t')).size(), 4);
        // Compared with the view's own model, since row 2 means the third row as shown, whatever
        // the sorting.
        QCOMPARE(copied[1].split(QLatin1Char('\t'))[0], nodes.model()->index(2, 0).data().toString());
    }

    // With 69 hop counts the hop axis shows as many whole labels as fit; none is cut.
    void manyHopCountsLabelledWhole()
    {
        // A chain of 70 nodes has pairs at each distance from 1 to 69, so there are 69 groups of
        // bars and too many labels for the window's first width.
        analyse(chainPlan(70));
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        // Qt Charts shortens a label that lacks room and ends it with an ellipsis, the character
        // 0x2026, so finding none shows that no text was cut.
        const QStringList texts = chartTexts(w.chartView());
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        QValueAxis* hops = nullptr;
        for (QAbstractAxis* axis : w.chart().axes(Qt::Horizontal))
            if (auto* values = qobject_cast<QValueAxis*>(axis))
                hops = values;
        QVERIFY(hops);
        // A step of 1 would mean that all labels fit, and one of 69 that just the last is shown;
        // neither would test the thinning out.
        const int step = static_cast<int>(hops->tickInterval());
        QVERIFY2(step > 1 && step < 69, qPrintable(QString::number(step)));
        // Every step-th hop count labelled, the bars' own hop counts beneath them.
        QCOMPARE(hops->min(), 0.5);
        // The bars of hop count h are centred on h and take half a unit to each side, so the axis
        // runs from 1 - 0.5 to 69 + 0.5.
        QCOMPARE(hops->max(), 69.5);
        for (int h = step; h <= 69; h += step)
            QVERIFY2(texts.contains(QLocale().toString(h)), qPrintable(texts.join(QLatin1Char('|'))));
        // With a step of 5 the labels are 5, 10 and so on up to 65, and 6 has to be absent.
        QVERIFY(!texts.contains(QLocale().toString(step + 1)));
        // Wide enough, more of them.
        w.resize(1800, w.height());
        // The step is worked out again from the new width on the same axis object, so the pointer
        // found above stays in use.
        QTest::qWait(50);
        QVERIFY(static_cast<int>(hops->tickInterval()) < step);
    }

    void countAxisHasWholeGroupedTicks_data()
    {
        QTest::addColumn<testsupport::NetworkPlan>("plan");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qreal>("top");
        // Two linked nodes make two pairs, one in each direction, so the axis ends at 2. The
        // star's 3,540 pairs with steps of 1,000 need an axis up to 4,000, the next full step.
        QTest::newRow("two pairs: ticks 0, 1, 2") << chainPlan(2) << QStringLiteral("C") << 2.0;
        QTest::newRow("3,540 pairs of two hops, German: groups of a point")
            << starPlan(60) << QStringLiteral("de_DE") << 4000.0;
    }
    void countAxisHasWholeGroupedTicks()
    {
        QFETCH(testsupport::NetworkPlan, plan);
        QFETCH(QString, locale);
        QFETCH(qreal, top);
        // A QLocale made without arguments copies the default of that moment. This one keeps the
        // old default for the end of the test, and the one made further down holds the locale
        // under test.
        const QLocale before;
        // Set before the analysis and the opening of the window, so the axis labels and figures
        // are written with it.
        QLocale::setDefault(QLocale(locale));
        analyse(plan);
        StatisticsWindow& w = window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        auto* counts = qobject_cast<QValueAxis*>(w.chart().axes(Qt::Vertical).value(0));
        QVERIFY(counts);
        QCOMPARE(counts->min(), 0.0);
        QCOMPARE(counts->max(), top);
        const qreal interval = counts->tickInterval();
        QVERIFY(interval >= 1 && interval == std::floor(interval));
        // The top has to be a multiple of the step, or the highest tick would lie below the axis's
        // end.
        QVERIFY(std::fmod(top, interval) == 0);
        const QLocale shown;
        const QStringList texts = chartTexts(w.chartView());
        for (qreal v = 0; v <= top; v += interval)
            QVERIFY2(texts.contains(shown.toString(static_cast<qint64>(v))), qPrintable(texts.join(QLatin1Char('|'))));
        // Each label once: no tick between two whole numbers.
        QCOMPARE(texts.count(QStringLiteral("0")), 1);
        // The figures group their digits as the axis does.
        const QString pairs = w.figuresModel().item(3, 1)->text();
        // Row 3 holds the number of ordered pairs: the star's 61 nodes give 61 · 60 = 3,660,
        // written 3.660 in German.
        QCOMPARE(pairs, shown.toString(static_cast<qint64>(plan.nodes.size() * (plan.nodes.size() - 1))));
        QLocale::setDefault(before);
    }

    void hopAxisSteps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("labelWidth");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("step");
        QTest::newRow("all fit") << 10 << 20.0 << 400.0 << 1;
        // 20 labels of 20 pixels take exactly 400, which still fits; with 21 they need 420, and
        // every second leaves 10.
        QTest::newRow("room for exactly all") << 20 << 20.0 << 400.0 << 1;
        QTest::newRow("one too many: every second") << 21 << 20.0 << 400.0 << 2;
        // 380 pixels hold 15 labels of 24. Every second hop count would leave 34 labels, every
        // fifth leaves 13, which take 312.
        QTest::newRow("69 hops in 380 pixels: every fifth") << 69 << 24.0 << 380.0 << 5;
        // 200 pixels hold 8 labels. Every eighth would just fit too, but the step expected is the
        // round 10.
        QTest::newRow("narrower still: every tenth") << 69 << 24.0 << 200.0 << 10;
        QTest::newRow("room for one label: the last only") << 69 << 24.0 << 30.0 << 69;
        // A width of 0 is what the chart has before its first layout; the step is then 1 and not
        // the last label alone.
        QTest::newRow("no plot yet") << 69 << 24.0 << 0.0 << 1;
    }
    void hopAxisSteps()
    {
        QFETCH(int, count);
        QFETCH(qreal, labelWidth);
        QFETCH(qreal, width);
        QFETCH(int, step);
        QCOMPARE(histogramchart::labelStep(count, labelWidth, width), step);
    }

    void countSteps_data()
    {
        QTest::addColumn<qint64>("most");
        QTest::addColumn<qint64>("step");
        QTest::newRow("one pair") << qint64(1) << qint64(1);
        // With at most 5 steps, 5 pairs still allow steps of 1, while 6 pairs go on to 2, which
        // takes 3 steps.
        QTest::newRow("five pairs: still whole") << qint64(5) << qint64(1);
        QTest::newRow("six pairs: every second") << qint64(6) << qint64(2);
        // Steps of 50,000 would need 7 to reach 349,872, and steps of 100,000 need 4. In the same
        // way 3,540 skips 500, which would take 8, and gets 1,000.
        QTest::newRow("349,872 pairs") << qint64(349872) << qint64(100000);
        QTest::newRow("3,540 pairs") << qint64(3540) << qint64(1000);
    }
    void countSteps()
    {
        QFETCH(qint64, most);
        QFETCH(qint64, step);
        QCOMPARE(histogramchart::countStep(most, 5), step);
    }
};

// The test class is declared in this source file and not in a header, so the code moc generates
// for it has to be included below for its slots to be found.
UI_TEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
