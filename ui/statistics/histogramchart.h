#pragma once
// The chart of the two hop histograms side by side: for every hop count, how many reached
// pairs the routes found and the shortest routes have.

#include "graph/figures.h"

class QChart;

namespace histogramchart {

// Captions of the two bar sets, in the order they stand.
inline constexpr const char* FoundCaption = "gefundene Routen";
inline constexpr const char* ShortestCaption = "kürzeste Routen";

// An empty chart with its title, for the window to fill.
QChart* create();
// Shows the histograms of `figures`, from 1 hop to the most; nothing when no pair is reached.
void show(QChart& chart, const graph::Figures& figures);
void clear(QChart& chart);

}  // namespace histogramchart
