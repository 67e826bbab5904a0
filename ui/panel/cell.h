#pragma once
// The cells of the drawing panel. One widget paints and hit-tests all of them; each cell
// keeps its name, its colour value and its own rePaint.

#include "document/cellvalues.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class CellGrid;
class QPainter;

class TCell {
public:
    static constexpr int Side = 20;

    TCell(CellGrid& grid, QString name, int left, int top);

    const QString& name() const { return name_; }
    int Left() const { return left_; }
    int Top() const { return top_; }

    // Paints the cell in the colour of Value inside its white outline.
    void rePaint();
    // Paints the cell as it looks before it was ever shaded: cream inside its outline.
    void paintUnshaded();
    // True while the cell looks unshaded: until its first rePaint, and after paintUnshaded.
    bool unshaded() const { return unshaded_; }
    // The colour inside its outline as last painted, which a later Value does not change.
    QColor shownFill() const { return shownFill_; }

    // Red and blue follow the value, green stays 200.
    static QColor colourOf(int32_t value) { return QColor(value, 200, value); }

    static constexpr int32_t StartValue = document::CellStartValue;
    int32_t Value = StartValue;  // CellMinValue..CellMaxValue

private:
    CellGrid& grid_;
    QString name_;
    int left_;
    int top_;
    bool unshaded_ = true;
    QColor shownFill_;
};

// The picture layer of all cells, at the panel's outer size, under the overlay.
class CellGrid : public QWidget {
public:
    CellGrid(QWidget* panel, int columns, int rows);

    // Creates the next cell, row by row: cream inside a white outline.
    TCell& addCell(const QString& name, int left, int top);

    // The cell under a point in panel coordinates, or nullptr off the grid.
    TCell* cellAt(QPoint panelPos);
    TCell& cell(int index) { return cells_[static_cast<size_t>(index)]; }
    // The cell's index, row by row.
    int indexOf(const TCell& cell) const { return cell.Top() / TCell::Side * columns_ + cell.Left() / TCell::Side; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int columns() const { return columns_; }

    // Cell pictures live in one image; a cell draws into its square of it.
    QImage& picture() { return picture_; }
    // What the grid shows, as shapes: its cream ground, and each cell a square of its colour
    // inside its white outline.
    void paintShapes(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columns_;
    int rows_;
    QImage picture_;
    std::vector<TCell> cells_;
};
