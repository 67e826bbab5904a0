#pragma once
// The cell the keyboard works on: a frame in the selection's colour around one cell of the
// drawing panel, above cells, links and nodes, that never takes the pointer. Hidden until
// a key moves it.

#include <QPoint>
#include <QWidget>

class CellCursor : public QWidget {
public:
    // On `panelClient`, over a grid of `columns` × `rows` cells; starts in the top-left cell.
    CellCursor(QWidget& panelClient, int columns, int rows);

    QPoint cell() const { return cell_; }
    // Moves by whole cells, staying on the grid, and shows the frame there.
    void step(int columns, int rows);
    // The centre of the cell in panel coordinates, where a click would create a node.
    QPoint centre() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    int columns_;
    int rows_;
    QPoint cell_;
};
