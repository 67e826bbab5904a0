/*
 * Joins the node records, the editor and the undo history, so that one object can be asked about
 * the network and listened to. A step enters through push, and its redo and undo are expected to
 * change the network by way of the editor, whose signals come back here and leave again as the
 * document's own. The selection is kept as node indices, so it is rewritten whenever nodes are
 * renumbered. Loading goes straight to the editor and then empties the history.
 */
#include "networkdocument.h"

#include "document/networkfile.h"
#include "editcommands.h"
#include "networkeditor.h"

#include <QUndoStack>

#include <algorithm>

NetworkDocument::NetworkDocument(QWidget& panel, CellGrid& grid, QObject* parent)
    : QObject(parent), editor_(std::make_unique<NetworkEditor>(nodes_, search_, panel, grid)),
      history_(std::make_unique<QUndoStack>())
{
    NetworkEditor* e = editor_.get();
    connect(e, &NetworkEditor::nodesMoved, this, &NetworkDocument::nodesMoved);
    connect(e, &NetworkEditor::nodesResized, this, &NetworkDocument::nodesResized);
    connect(e, &NetworkEditor::linksAdded, this, &NetworkDocument::linksAdded);
    connect(e, &NetworkEditor::linksRemoved, this, &NetworkDocument::linksRemoved);
    connect(e, &NetworkEditor::nodeInserted, this, &NetworkDocument::nodeInserted);
    connect(e, &NetworkEditor::nodeRemoved, this, &NetworkDocument::nodeRemoved);
    // Slots run in the order they were connected, so the selection already holds the new indices
    // when listeners of the forwarded signal read it.
    connect(e, &NetworkEditor::nodeIndicesChanged, this, &NetworkDocument::followRenumbering);
    connect(e, &NetworkEditor::nodeIndicesChanged, this, &NetworkDocument::nodeIndicesChanged);
    connect(e, &NetworkEditor::networkReset, this, &NetworkDocument::reset);
    connect(e, &NetworkEditor::cellsChanged, this, &NetworkDocument::cellsChanged);
    connect(e, &NetworkEditor::networkChanged, this, &NetworkDocument::changed);
}

NetworkDocument::~NetworkDocument()
{
    // Clearing the history reports its clean state to whoever shows it, while all is whole.
    history_.reset();
    editor_.reset();
}

uint64_t NetworkDocument::revision() const
{
    return editor_->revision();
}

void NetworkDocument::push(QUndoCommand* step)
{
    if (!dynamic_cast<ShadeCommand*>(step))
        endShadeStroke();
    // The stack takes ownership of the step and calls its redo at once, so a caller must not carry
    // out the edit itself.
    history_->push(step);
}

void NetworkDocument::undo()
{
    if (!history_->canUndo())
        return;
    endShadeStroke();
    history_->undo();
}

void NetworkDocument::redo()
{
    if (!history_->canRedo())
        return;
    endShadeStroke();
    history_->redo();
}

void NetworkDocument::deleteNode(int32_t k)
{
    push(new DeleteNodeCommand(*this, k));
}

void NetworkDocument::deleteLink(int32_t a, int32_t b)
{
    // Occurrences count from 0 in the order made: of three links, the last is number 2.
    push(new DeleteLinkCommand(*this, a, b, nodes_.linkCount(a, b) - 1));
}

void NetworkDocument::load(const document::Network& network)
{
    editor_->load(network);
    // Old steps name nodes by index in the network just replaced; clearing also leaves the history
    // clean.
    history_->clear();
}

void NetworkDocument::setCurrentFile(const QString& path, bool ownFile)
{
    currentFile_ = path;
    ownFile_ = ownFile;
    history_->setClean();
}

bool NetworkDocument::hasUnsavedChanges() const
{
    if (history_->isClean())
        return false;
    // An empty panel on untouched cells holds nothing worth keeping.
    if (!nodes_.empty())
        return true;
    const std::vector<int32_t> values = editor_->cellValues();
    return std::any_of(values.begin(), values.end(), [](int32_t v) { return v != document::CellStartValue; });
}

void NetworkDocument::setSelection(std::vector<int32_t> nodes)
{
    // Sorting comes first because unique drops only adjacent duplicates. With three nodes, {3, 1,
    // 3} becomes {1, 3} and then {1}, as 3 is out of range.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [this](int32_t k) { return k < 0 || k >= nodes_.count(); }),
                nodes.end());
    if (nodes == selection_)
        return;
    selection_ = std::move(nodes);
    emit selectionChanged(selection_);
}

void NetworkDocument::followRenumbering(const graph::Renumbering& renumbering)
{
    if (selection_.empty())
        return;
    std::vector<int32_t> now;
    // With five nodes and node 1 removed, newIndex is {0, -1, 1, 2, 3}, so a selection of {1, 4}
    // becomes {3}.
    for (int32_t k : selection_) {
        const size_t at = static_cast<size_t>(k);
        if (at < renumbering.newIndex.size() && renumbering.newIndex[at] >= 0)
            now.push_back(renumbering.newIndex[at]);
    }
    std::sort(now.begin(), now.end());
    if (now == selection_)
        return;
    selection_ = std::move(now);
    emit selectionChanged(selection_);
}
