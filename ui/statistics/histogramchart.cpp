#include "histogramchart.h"

#include "ui/look/appearance.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

namespace histogramchart {

QChart* create()
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Paare je Zahl der Hops"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Still pictures: an animation would put half-drawn bars into an export.
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

void clear(QChart& chart)
{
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
    auto* found = new QBarSet(QString::fromUtf8(FoundCaption));
    auto* shortest = new QBarSet(QString::fromUtf8(ShortestCaption));
    found->setColor(appearance::Route);
    shortest->setColor(appearance::ShortestRoute);
    QStringList hops;
    qint64 most = 0;
    // Entry 0 is always 0: the bars start at 1 hop.
    for (size_t h = 1; h < longest; ++h) {
        const qint64 f = h < figures.hopCountsFound.size() ? figures.hopCountsFound[h] : 0;
        const qint64 s = h < figures.hopCountsShortest.size() ? figures.hopCountsShortest[h] : 0;
        *found << static_cast<qreal>(f);
        *shortest << static_cast<qreal>(s);
        most = std::max({most, f, s});
        hops << QLocale().toString(static_cast<qulonglong>(h));
    }
    auto* series = new QBarSeries;
    series->append(found);
    series->append(shortest);
    chart.addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->append(hops);
    x->setTitleText(QStringLiteral("Hops"));
    auto* y = new QValueAxis;
    y->setRange(0, static_cast<qreal>(most));
    y->setLabelFormat(QStringLiteral("%d"));
    y->applyNiceNumbers();
    y->setTitleText(QStringLiteral("Paare"));
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace histogramchart
