#include "heatmap.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// ColorBrewer's "Blues" from its lightest step to its middle one.
const QColor Lightest{222, 235, 247};
const QColor Middle{107, 174, 214};
const QColor UnreachableHatch{150, 150, 150};

}  // namespace

// ColorBrewer's "Oranges", darkest step but one: apart from the blues for every eye.
const QColor HeatMap::DetourText{166, 54, 3};

HeatMap::HeatMap(const graph::Nodes& nodes, ResultTableModel& model, QTableView& view)
    : QObject(&model), nodes_(nodes), model_(model), view_(view), shortest_(nodes), detourFont_(view.font())
{
    detourFont_.setBold(true);
    // A new table is not the analysis's until it says so; it brings widths of its own.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        analysisShown_ = false;
        storedWidths_.clear();
        apply();
    });
}

void HeatMap::setOn(bool on)
{
    on_ = on;
    apply();
}

void HeatMap::analysisShown(int32_t nodeCount, int32_t longestRoute)
{
    analysisShown_ = true;
    networkChanged_ = false;
    nodeCount_ = nodeCount;
    longest_ = longestRoute;
    shortest_.clear();
    apply();
}

void HeatMap::networkChanged()
{
    networkChanged_ = true;
    shortest_.clear();
}

void HeatMap::apply()
{
    const bool styled = on_ && analysisShown_;
    model_.setCellStyle(styled ? this : nullptr);
    fitColumns(styled);
}

void HeatMap::fitColumns(bool styled)
{
    QHeaderView& header = *view_.horizontalHeader();
    const graph::ResultTable* table = model_.table();
    const int columns = table ? static_cast<int>(table->Columns.size()) : 0;
    if (!styled) {
        if (static_cast<int>(storedWidths_.size()) == columns)
            for (int c = 0; c < columns; ++c)
                header.resizeSection(c, storedWidths_[static_cast<size_t>(c)]);
        storedWidths_.clear();
        return;
    }
    if (!table || !storedWidths_.empty())
        return;
    for (int c = 0; c < columns; ++c)
        storedWidths_.push_back(header.sectionSize(c));
    // Any hop may be a detour: each hop column as wide as its widest text in bold.
    const std::vector<int> bold = ResultTableModel::textWidths(view_, *table, detourFont_);
    for (int c = 1; c <= nodeCount_ && c < columns; ++c)
        header.resizeSection(c, std::max(header.sectionSize(c), bold[static_cast<size_t>(c)]));
}

QColor HeatMap::hopColour(int32_t hops, int32_t longest)
{
    const double t = longest > 1 ? static_cast<double>(hops - 1) / (longest - 1) : 0.0;
    auto mix = [t](int a, int b) { return a + static_cast<int>((b - a) * t + 0.5); };
    return QColor(mix(Lightest.red(), Middle.red()), mix(Lightest.green(), Middle.green()),
                  mix(Lightest.blue(), Middle.blue()));
}

QVariant HeatMap::style(int row, int column, int role) const
{
    // Rows 0 .. N-1 are the start nodes, columns 1 .. N their targets; the rest keep their look.
    const int32_t start = row;
    const int32_t target = column - 1;
    if (start >= nodeCount_ || target < 0 || target >= nodeCount_ || start == target ||
        nodes_.count() != nodeCount_)
        return {};
    const std::vector<int32_t>& found = nodes_[start].Results;
    const int32_t hops = static_cast<size_t>(target) < found.size() ? found[static_cast<size_t>(target)] : 0;
    if (hops <= 0)
        return role == Qt::BackgroundRole ? QVariant(QBrush(UnreachableHatch, Qt::BDiagPattern)) : QVariant();
    const bool detour = !networkChanged_ && hops > shortest_.hops(start, target);
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(hopColour(hops, longest_));
    case Qt::ForegroundRole:
        return detour ? QVariant(QBrush(DetourText)) : QVariant();
    case Qt::FontRole:
        return detour ? QVariant(detourFont_) : QVariant();
    default:
        return {};
    }
}
