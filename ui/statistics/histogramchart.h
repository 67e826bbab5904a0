#pragma once
// The chart of the two hop histograms side by side: for every hop count, how many reached
// pairs the routes found and the shortest routes have.

#include "graph/figures.h"

#include <QtGlobal>

class QChart;

namespace histogramchart {

// Captions of the two bar sets, in the order they stand.
inline constexpr const char* FoundCaption = "gefundene Routen";
inline constexpr const char* ShortestCaption = "kürzeste Routen";
inline constexpr const char* Title = "Paare je Zahl der Hops";

// An empty chart, for the window to fill; its numbers in the locale's format.
QChart* create();
// Shows the histograms of `figures`, from 1 hop to the most, under the chart's title;
// nothing, not even the title, when no pair is reached.
void show(QChart& chart, const graph::Figures& figures);
void clear(QChart& chart);

// The whole-number distance of the count axis' ticks for counts up to `most`: 1, 2 or 5
// times a power of ten, the smallest that needs no more than `intervals` of them.
qint64 countStep(qint64 most, int intervals);
// Every how many hops the hop axis is labelled: 1, 2 or 5 times a power of ten, the smallest
// at which `count` labels `labelWidth` wide (their room between them included) fit in `width`.
int labelStep(int count, qreal labelWidth, qreal width);

}  // namespace histogramchart
