/*
 * Undoable edits of the network and of the shaded cells, each a command that works on the form
 * through its primitives. redo() carries out an edit and undo() reverses it, and both end by
 * telling the form that the network or the cells changed. Nodes are kept as indices and not as
 * pointers, so a command is valid only while steps are undone and redone in strict stack order.
 * What a deletion takes out stays in its command until undo() puts it back.
 */
#include "editcommands.h"

#include "tform1.h"

CreateNodeCommand::CreateNodeCommand(TForm1& form, int32_t left, int32_t top, int32_t size)
    : form_(form), left_(left), top_(top), size_(size)
{
}

void CreateNodeCommand::redo()
{
    // Steps behind this one are undone, so the node is appended where it first was.
    index_ = form_.Nodes.count();
    form_.addNode(left_, top_, size_);
    form_.networkChanged();
}

void CreateNodeCommand::undo()
{
    // index_ comes from the latest redo(); later steps are undone by now, so this is the last node
    // again.
    form_.removeNode(index_);
    form_.networkChanged();
}

MoveNodeCommand::MoveNodeCommand(TForm1& form, int32_t index, QPoint from, QPoint to, uint64_t drag)
    : form_(form), index_(index), from_(from), to_(to), drag_(drag)
{
}

void MoveNodeCommand::redo()
{
    form_.moveNode(index_, to_.x(), to_.y());
    form_.networkChanged();
}

void MoveNodeCommand::undo()
{
    form_.moveNode(index_, from_.x(), from_.y());
    form_.networkChanged();
}

bool MoveNodeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const MoveNodeCommand*>(other);
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    // Only the end point is taken over and from_ stays: moves from 10 to 12 and from 12 to 15
    // become one step that undoes to 10.
    to_ = next->to_;
    return true;
}

ResizeNodeCommand::ResizeNodeCommand(TForm1& form, int32_t index, int32_t from, int32_t to, uint64_t drag)
    : form_(form), index_(index), from_(from), to_(to), drag_(drag)
{
}

void ResizeNodeCommand::redo()
{
    form_.resizeNode(index_, to_);
    form_.networkChanged();
}

void ResizeNodeCommand::undo()
{
    form_.resizeNode(index_, from_);
    form_.networkChanged();
}

bool ResizeNodeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ResizeNodeCommand*>(other);
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    to_ = next->to_;
    return true;
}

LinkCommand::LinkCommand(TForm1& form, int32_t a, int32_t b) : form_(form), a_(a), b_(b) {}

void LinkCommand::redo()
{
    // The first redo() makes a new link; a later one puts back what undo() took out.
    if (made_)
        form_.relinkNodes(removed_);
    else
        form_.connectNodes(a_, b_);
    made_ = true;
    form_.networkChanged();
}

void LinkCommand::undo()
{
    // The link made last between the two: every later step is undone.
    removed_ = form_.unlinkNodes(a_, b_, form_.Nodes.linkCount(a_, b_) - 1);
    form_.networkChanged();
}

DeleteNodeCommand::DeleteNodeCommand(TForm1& form, int32_t index) : form_(form), index_(index) {}

void DeleteNodeCommand::redo()
{
    removed_ = form_.removeNode(index_);
    form_.networkChanged();
}

void DeleteNodeCommand::undo()
{
    // removed_ is given away here and filled again by the next redo(), so the two must alternate.
    form_.insertNode(std::move(removed_));
    form_.networkChanged();
}

DeleteLinkCommand::DeleteLinkCommand(TForm1& form, int32_t a, int32_t b, int32_t occurrence)
    : form_(form), a_(a), b_(b), occurrence_(occurrence)
{
}

void DeleteLinkCommand::redo()
{
    removed_ = form_.unlinkNodes(a_, b_, occurrence_);
    form_.networkChanged();
}

void DeleteLinkCommand::undo()
{
    form_.relinkNodes(removed_);
    form_.networkChanged();
}

ClearCommand::ClearCommand(TForm1& form) : form_(form) {}

void ClearCommand::redo()
{
    parked_ = form_.parkAllNodes();
    form_.networkChanged();
}

void ClearCommand::undo()
{
    form_.restoreAllNodes(std::move(parked_));
    form_.networkChanged();
}

ShadeCommand::ShadeCommand(TForm1& form, int cell, int32_t from, bool fromUnshaded, int32_t to, uint64_t stroke)
    : form_(form), changes_{{cell, from, fromUnshaded, to}}, stroke_(stroke)
{
}

void ShadeCommand::redo()
{
    for (const Change& c : changes_)
        form_.setCellValue(c.cell, c.to);
    form_.cellsChanged();
}

void ShadeCommand::undo()
{
    // Backwards, since a stroke may hold a cell twice: after 0 to 3 and 3 to 5, the value set last
    // must be 0.
    for (auto it = changes_.crbegin(); it != changes_.crend(); ++it) {
        // A cell first shaded in this stroke looks as it did before any shading.
        if (it->fromUnshaded)
            form_.resetCell(it->cell);
        else
            form_.setCellValue(it->cell, it->from);
    }
    form_.cellsChanged();
}

bool ShadeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ShadeCommand*>(other);
    if (next->stroke_ != stroke_)
        return false;
    changes_.insert(changes_.end(), next->changes_.begin(), next->changes_.end());
    return true;
}
