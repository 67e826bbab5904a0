#pragma once
// The drawing panel without a pointer: with the panel focused (Tab), the arrow keys move a
// cell cursor, Enter places a node on the cursor's cell, and V on a node chooses it to link:
// V on another node links the two, Escape lets it go. Each node and link is one undo step,
// as the pointer's gestures make them.

#include "graph/nodegraph.h"

#include <QObject>

#include <functional>

class CellCursor;
class EdgeOverlay;
class NetworkDocument;
class QUndoCommand;
class QWidget;

class PanelKeyboard : public QObject {
public:
    // Keys reach `panel` (which takes the focus); the cursor lies on `panelClient`, over a
    // grid of `columns` × `rows` cells. `push` makes an edit of `document` an undo step, as a
    // gesture's; `redrawLinks` draws every link anew.
    PanelKeyboard(QWidget& panel, QWidget& panelClient, int columns, int rows, const graph::Nodes& nodes,
                  NetworkDocument& document, std::function<void(QUndoCommand*)> push, EdgeOverlay& overlay,
                  std::function<void()> redrawLinks);

    CellCursor& cursor() const { return *cursor_; }
    // The node chosen to link from, or -1.
    int32_t linkSource() const { return source_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(int key);
    // The last-created node whose square holds the cursor's centre, as a release finds it; -1.
    int32_t nodeUnderCursor() const;
    void placeNode();
    void chooseOrLink();
    void dropSource();
    // The rubber band from the chosen node to the cursor, as the Alt-drag draws it.
    void showBand();

    QWidget& panel_;
    const graph::Nodes& nodes_;
    NetworkDocument& document_;
    std::function<void(QUndoCommand*)> push_;
    EdgeOverlay& overlay_;
    std::function<void()> redrawLinks_;
    CellCursor* cursor_ = nullptr;
    int32_t source_ = -1;
};
