// The window "Auswertung": its tool button after the bar's own, the figures of every analysis
// exactly as --summary writes them for the same network, emptied when the results are
// withdrawn, a per-node table sorted by its numbers, and the chart as PNG and SVG.

#include "uitest.h"
#include "tests/support/formnetwork.h"
#include "ui/results/analysisresults.h"
#include "ui/statistics/histogramchart.h"
#include "ui/statistics/statisticscommand.h"
#include "ui/statistics/statisticswindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace uitest;

namespace {

QToolButton* toolButton(TForm1& form, const char* name)
{
    return form.findChild<QToolButton*>(QString::fromLatin1(name));
}

// "Auswertung", null until first opened.
StatisticsWindow* statisticsWindow(TForm1& form)
{
    return form.findChild<StatisticsCommand*>()->statisticsWindow();
}

}  // namespace

Q_DECLARE_METATYPE(testsupport::NetworkPlan)

class StatisticsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;

    StatisticsWindow& window()
    {
        QTest::mouseClick(toolButton(*form, "TB_Auswertung"), Qt::LeftButton);
        StatisticsWindow* w = statisticsWindow(*form);
        Q_ASSERT(w);
        return *w;
    }

    void analyse(const testsupport::NetworkPlan& plan)
    {
        testsupport::build(*form, plan);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
    }

    // What `--analyse FILE --summary` writes for the network the window holds.
    QJsonObject summary()
    {
        const QString file = dir->filePath(QStringLiteral("netz.graphml"));
        if (!form->saveFile(file))
            return {};
        QProcess program;
        program.start(QStringLiteral(EA_PROGRAM), {QStringLiteral("--analyse"), file, QStringLiteral("--summary")});
        if (!program.waitForFinished(60000) || program.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(program.readAllStandardOutput()).object();
    }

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
        QList<qreal> values;
        for (qsizetype h = 1; h < counts.size(); ++h)
            values << counts[h].toDouble();
        return values;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(showNewForm(form));
    }
    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    void buttonComesAfterTheFitButton()
    {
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

        const QStandardItemModel& figures = w.figuresModel();
        QCOMPARE(figures.rowCount(), 13);
        const QLocale locale;
        for (int r = 0; r < figures.rowCount(); ++r) {
            const QString key = figures.item(r, 0)->data(StatisticsWindow::KeyRole).toString();
            QVERIFY2(expected.contains(key), qPrintable(key));
            const QVariant value = figures.item(r, 1)->data(StatisticsWindow::ValueRole);
            QCOMPARE(value.toDouble(), expected[key].toDouble());
            const QString text = figures.item(r, 1)->text();
            QCOMPARE(text, key.startsWith(QStringLiteral("average"))
                               ? locale.toString(value.toDouble(), 'f', 2)
                               : locale.toString(value.toLongLong()));
        }
        const QJsonArray perNode = expected[QStringLiteral("per_node")].toArray();
        const QStandardItemModel& nodes = w.nodesModel();
        QCOMPARE(nodes.rowCount(), perNode.size());
        const char* keys[] = {"node", "eccentricity", "average_hops_shortest", "detours"};
        for (int r = 0; r < nodes.rowCount(); ++r)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(nodes.item(r, c)->data(StatisticsWindow::ValueRole).toDouble(),
                         perNode[r].toObject()[QString::fromLatin1(keys[c])].toDouble());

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
        form->deleteNode(2);
        QCOMPARE(w.figuresModel().rowCount(), 0);
        QCOMPARE(w.nodesModel().rowCount(), 0);
        QVERIFY(w.chart().series().isEmpty());
        QVERIFY(!form->results().figures());
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QCOMPARE(w.nodesModel().rowCount(), 7);
        QCOMPARE(form->results().figures()->nodes, 7);
    }

    void perNodeTableSortsByTheNumbers()
    {
        analyse(testsupport::planNetwork(12, 11, 7));
        StatisticsWindow& w = window();
        QTableView& view = w.nodesView();
        for (int column : {0, 1, 2, 3}) {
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
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString png = dir->filePath(QStringLiteral("verteilung.png"));
        const QString svg = dir->filePath(QStringLiteral("verteilung.svg"));
        QVERIFY(w.exportTo(StatisticsWindow::Picture::Png, png));
        QVERIFY(w.exportTo(StatisticsWindow::Picture::Svg, svg));
        const QImage picture(png);
        QCOMPARE(picture.size(), w.chartView().size() * w.chartView().devicePixelRatio());
        // The found routes' bars in their blue.
        bool blue = false;
        for (int y = 0; y < picture.height() && !blue; ++y)
            for (int x = 0; x < picture.width() && !blue; ++x)
                blue = picture.pixel(x, y) == qRgb(0, 0, 255);
        QVERIFY(blue);
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Shapes and texts, no picture of the screen inside.
        QVERIFY(!text.contains("<image"));
        QVERIFY(text.contains("Hops"));
        QVERIFY(text.contains("#0000ff"));
    }
};

UI_TEST_MAIN(StatisticsTest)
#include "statistics_test.moc"
