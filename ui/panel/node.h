#pragma once
// A node on the drawing panel: a round control showing its number white on a red disc,
// with a label beside it for its row sum after an analysis.

#include "graph/nodegraph.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QPainter;

class TNode : public QWidget {
public:
    // A node of the graph record `record` (which outlives it), placed on `panel`.
    TNode(QWidget* panel, graph::NodeRecord& record);
    ~TNode() override;

    graph::NodeRecord& record() { return record_; }
    const graph::NodeRecord& record() const { return record_; }

    // The record's Number or Label changed: names, the tooltip and the shown number follow.
    void renumbered();
    // Takes Left, Top and Size from the record and makes the round shape anew.
    void applyBounds();
    // True when a point in the node's own coordinates lies in its round shape.
    bool hitsShape(QPoint local) const;

    // The number as painting writes it, asked for after an analysis row.
    void DrawNumber();
    // Shows the row sum diagonally above and left of the node, one pixel overlapping.
    // Returns true when the label has just been put on the panel, for the pointer routing
    // to take it in.
    bool ShowSumLabel(QWidget* panel);
    // Hides the row sum, if it was ever shown.
    void hideSumLabel();
    // The node and its sum label leave the panel for `holder`, hidden; showing the node on
    // the panel again brings the label back with the next sum.
    void park(QWidget* holder);

    // Made the first time it is asked for: most nodes are drawn, cleared and brought back
    // without ever showing a sum.
    QLabel* SumLabel() const;

    // What the node shows, as shapes, in its own coordinates: its round shape in the
    // button colour, the red disc with its outline inside it, and the number.
    void paintShapes(QPainter& painter) const;

    // Where the number's text starts, in the node's coordinates, for numbers below WideNumber.
    static QPoint numberOrigin(int size);
    // From here on a number no longer fits the disc in the canvas font at numberOrigin: it is
    // written as large as the disc takes it whole, centred.
    static constexpr int32_t WideNumber = 100;
    // A node as texts name it: its number, and its name from the file beside it where it has
    // one that is not that number ("0 „Valjean“", but "0" for a node named 0). `shown` is the
    // number as the text writes it (digits grouped, say); plain digits where empty.
    static QString caption(int32_t number, const std::string& label, const QString& shown = {});
    // The centre of a node's bounds in panel coordinates, where its links and routes meet.
    static QPoint centreOf(const graph::NodeRecord& record)
    {
        const graph::Centre c = graph::boundsCentre(record);
        return QPoint(c.x, c.y);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace(QPainter& painter, int size) const;
    // The number white on the disc's red, its character cells filled.
    void paintNumber(QPainter& painter, int size) const;
    void paintWideNumber(QPainter& painter, int size, const QString& text) const;
    // The round shape of a node of `size`, as a region of its own coordinates.
    static const QRegion& discOf(int size);

    graph::NodeRecord& record_;
    QImage face_;  // the painted node, for its size and number
    int32_t faceNumber_ = -1;
    // Owned here; its parent is the panel once shown, or the holder of parked nodes, which
    // may destroy it first.
    mutable QPointer<QLabel> sumLabel_;
    QRegion shape_;
};
