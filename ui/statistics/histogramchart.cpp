#include "histogramchart.h"

#include "ui/look/appearance.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace histogramchart {

namespace {

// Few enough ticks on the count axis to read each label at a glance.
constexpr int CountIntervals = 5;

// 1, 2, 5, 10, 20, 50, ...: the steps a reader counts in.
qint64 niceStepAtLeast(double wanted)
{
    for (qint64 power = 1;; power *= 10)
        for (qint64 factor : {1, 2, 5})
            if (static_cast<double>(factor * power) >= wanted)
                return factor * power;
}

QString hopText(int hops)
{
    return QLocale().toString(hops);
}

void fitHopLabels(QValueAxis& axis, int count, qreal width)
{
    const QFontMetricsF metrics(axis.labelsFont());
    // The widest label and as much room again as an "M" takes, so neighbours stay apart.
    const qreal labelWidth = metrics.horizontalAdvance(hopText(count)) + metrics.horizontalAdvance(QLatin1Char('M'));
    const int step = labelStep(count, labelWidth, width);
    if (axis.tickInterval() != step)
        axis.setTickInterval(step);
}

}  // namespace

qint64 countStep(qint64 most, int intervals)
{
    return niceStepAtLeast(static_cast<double>(std::max<qint64>(most, 1)) / std::max(intervals, 1));
}

int labelStep(int count, qreal labelWidth, qreal width)
{
    if (count <= 0 || width <= 0)
        return 1;
    const double fitting = std::max(1.0, std::floor(width / std::max<qreal>(labelWidth, 1)));
    return static_cast<int>(std::min<qint64>(niceStepAtLeast(count / fitting), std::max(count, 1)));
}

QChart* create()
{
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Still pictures: an animation would put half-drawn bars into an export.
    chart->setAnimationOptions(QChart::NoAnimation);
    // Counts grouped as the figures beside the chart are: 349.872, not 349872.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    return chart;
}

void clear(QChart& chart)
{
    chart.setTitle(QString());
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

void show(QChart& chart, const graph::Figures& figures)
{
    clear(chart);
    const size_t longest = std::max(figures.hopCountsFound.size(), figures.hopCountsShortest.size());
    if (longest < 2)
        return;
    chart.setTitle(QString::fromUtf8(Title));
    auto* found = new QBarSet(QString::fromUtf8(FoundCaption));
    auto* shortest = new QBarSet(QString::fromUtf8(ShortestCaption));
    for (auto [set, colour] : {std::pair{found, appearance::Route}, std::pair{shortest, appearance::ShortestRoute}}) {
        set->setColor(colour);
        // A border would cover a narrow bar's colour.
        set->setBorderColor(colour);
    }
    qint64 most = 0;
    // Entry 0 is always 0: the bars start at 1 hop.
    for (size_t h = 1; h < longest; ++h) {
        const qint64 f = h < figures.hopCountsFound.size() ? figures.hopCountsFound[h] : 0;
        const qint64 s = h < figures.hopCountsShortest.size() ? figures.hopCountsShortest[h] : 0;
        *found << static_cast<qreal>(f);
        *shortest << static_cast<qreal>(s);
        most = std::max({most, f, s});
    }
    auto* series = new QBarSeries;
    // Bars side by side filling most of their hop count's room: with many hop counts
    // narrower ones round away to nothing.
    series->setBarWidth(0.9);
    series->append(found);
    series->append(shortest);
    chart.addSeries(series);

    // The bars stand in their categories, one per hop count; the hop count is read off a
    // value axis over the same width, 0.5 .. count + 0.5, that labels as many as fit.
    const int count = static_cast<int>(longest - 1);
    auto* bars = new QBarCategoryAxis;
    for (int h = 1; h <= count; ++h)
        bars->append(hopText(h));
    bars->setLabelsVisible(false);
    bars->setGridLineVisible(false);
    bars->setLineVisible(false);
    auto* x = new QValueAxis;
    x->setRange(0.5, count + 0.5);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setTitleText(QStringLiteral("Hops"));
    x->setGridLineVisible(false);
    // Whole numbers only: a count of pairs has no halves.
    auto* y = new QValueAxis;
    const qint64 step = countStep(most, CountIntervals);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(static_cast<qreal>(step));
    y->setRange(0, static_cast<qreal>((most + step - 1) / step * step));
    // Localised labels take a format with a precision only.
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTitleText(QStringLiteral("Paare"));
    chart.addAxis(bars, Qt::AlignBottom);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(bars);
    series->attachAxis(y);
    // The plot's width is known once the chart is laid out, and changes with the window.
    QObject::connect(&chart, &QChart::plotAreaChanged, x,
                     [x, count](const QRectF& plot) { fitHopLabels(*x, count, plot.width()); });
    fitHopLabels(*x, count, chart.plotArea().width());
}

}  // namespace histogramchart
