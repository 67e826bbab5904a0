/*
 * Turns the panel's key events into cursor steps, new nodes and links. An event filter hands
 * unmodified keys to keyPressed, which moves the cursor or calls placeNode or chooseOrLink; both
 * look up the node below the cursor and make their changes through push_. source_ keeps the index
 * of the chosen node between key presses and falls back to -1 when the focus leaves or the nodes
 * are renumbered.
 */
#include "panelkeyboard.h"

#include "ui/editing/editcommands.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/cellcursor.h"
#include "ui/panel/edgeoverlay.h"
#include "ui/panel/node.h"

#include <QKeyEvent>
#include <QRect>
#include <QWidget>

PanelKeyboard::PanelKeyboard(QWidget& panel, QWidget& panelClient, int columns, int rows,
                             const graph::Nodes& nodes, NetworkDocument& document,
                             std::function<void(QUndoCommand*)> push, EdgeOverlay& overlay,
                             std::function<void()> redrawLinks)
    : QObject(&panel), panel_(panel), nodes_(nodes), document_(document), push_(std::move(push)), overlay_(overlay),
      redrawLinks_(std::move(redrawLinks)), cursor_(new CellCursor(panelClient, columns, rows))
{
    panel.installEventFilter(this);
    // A chosen node may be deleted or take another number.
    connect(&document.editor(), &NetworkEditor::nodesRenumbered, this, [this] { source_ = -1; });
}

bool PanelKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &panel_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Escape lets a chosen node go before the window's Escape cancels a drag.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt send Escape on as a key press, which then reaches
        // keyPressed. With no node chosen the shortcut keeps the key.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && source_ >= 0) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad comes with the keypad's modifier.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && keyPressed(key->key()))
            return true;
        break;
    }
    case QEvent::FocusOut:
        cursor_->hide();
        dropSource();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true if the key was used up. Only the arrow keys leave the switch by break and so reach
// showBand.
bool PanelKeyboard::keyPressed(int key)
{
    switch (key) {
    case Qt::Key_Left:
        cursor_->step(-1, 0);
        break;
    case Qt::Key_Right:
        cursor_->step(1, 0);
        break;
    case Qt::Key_Up:
        cursor_->step(0, -1);
        break;
    case Qt::Key_Down:
        cursor_->step(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        placeNode();
        return true;
    case Qt::Key_V:
        chooseOrLink();
        return true;
    case Qt::Key_Escape:
        // With nothing to let go, Escape passes on to the panel's own handling.
        if (source_ < 0)
            return false;
        dropSource();
        return true;
    default:
        return false;
    }
    showBand();
    return true;
}

int32_t PanelKeyboard::nodeUnderCursor() const
{
    const QPoint centre = cursor_->centre();
    // Runs from the end so that the later node wins where squares overlap: if nodes 2 and 5 both
    // hold the centre, 5 is returned.
    for (int32_t i = nodes_.count() - 1; i >= 0; --i) {
        const graph::NodeRecord& n = nodes_[i];
        if (QRect(n.Left, n.Top, n.Size, n.Size).contains(centre))
            return i;
    }
    return -1;
}

void PanelKeyboard::placeNode()
{
    // Shown where it will go, so the first Enter needs no arrow before it.
    cursor_->step(0, 0);
    // A click on a node makes none: the node takes it.
    if (nodeUnderCursor() >= 0)
        return;
    const int32_t size = graph::DefaultSize;
    const QPoint centre = cursor_->centre();
    // The position passed on is the square's top left corner, hence half the size is taken off the
    // centre.
    push_(new CreateNodeCommand(document_, centre.x() - graph::halfOf(size), centre.y() - graph::halfOf(size), size));
    cursor_->raise();
}

void PanelKeyboard::chooseOrLink()
{
    cursor_->step(0, 0);
    const int32_t node = nodeUnderCursor();
    if (node < 0)
        return;
    if (source_ < 0) {
        source_ = node;
        showBand();
        return;
    }
    // V on node 3 and then on node 5 links 3 to 5; V on node 3 twice only lets it go.
    if (node != source_)
        push_(new LinkCommand(document_, source_, node));
    source_ = -1;
    redrawLinks_();
}

void PanelKeyboard::dropSource()
{
    // Leaving the panel with no node chosen costs no redraw.
    if (source_ < 0)
        return;
    source_ = -1;
    redrawLinks_();
}

void PanelKeyboard::showBand()
{
    if (source_ < 0 || source_ >= nodes_.count())
        return;
    // Drawing the links anew first removes the band of the previous cursor place.
    redrawLinks_();
    overlay_.drawRubberBand(TNode::centreOf(nodes_[source_]), cursor_->centre());
}
