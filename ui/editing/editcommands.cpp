/*
 * Undoable edits that reach the network and the cells through the document's editor and send no
 * change notice of their own. Each command stores node or cell numbers with the values before and
 * after, or keeps what the editor handed back on removal, so redo() and undo() must alternate in
 * stack order. Moves, resizes and shading strokes merge while they carry the same drag or stroke
 * number, which makes one gesture one undo step.
 */
#include "editcommands.h"

#include "networkdocument.h"
#include "networkeditor.h"
#include "document/networkfile.h"

CreateNodeCommand::CreateNodeCommand(NetworkDocument& document, int32_t left, int32_t top, int32_t size)
    : document_(document), left_(left), top_(top), size_(size)
{
}

void CreateNodeCommand::redo()
{
    // Steps behind this one are undone, so the node is appended where it first was.
    index_ = document_.editor().nodes().count();
    // The count is read before the node is added: with three nodes index_ is 3, the number the new
    // node gets and undo() removes.
    document_.editor().addNode(left_, top_, size_);
}

void CreateNodeCommand::undo()
{
    document_.editor().removeNode(index_);
}

MoveNodeCommand::MoveNodeCommand(NetworkDocument& document, int32_t index, QPoint from, QPoint to, uint64_t drag)
    : document_(document), index_(index), from_(from), to_(to), drag_(drag)
{
}

void MoveNodeCommand::redo()
{
    document_.editor().moveNode(index_, to_.x(), to_.y());
}

void MoveNodeCommand::undo()
{
    document_.editor().moveNode(index_, from_.x(), from_.y());
}

bool MoveNodeCommand::mergeWith(const QUndoCommand* other)
{
    // Qt offers only commands with an equal id() for merging, so the cast holds as long as no
    // other class shares this one's id.
    const auto* next = static_cast<const MoveNodeCommand*>(other);
    // Two drags of the same node differ in their number and stay separate steps.
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    to_ = next->to_;
    return true;
}

ResizeNodeCommand::ResizeNodeCommand(NetworkDocument& document, int32_t index, int32_t from, int32_t to, uint64_t drag)
    : document_(document), index_(index), from_(from), to_(to), drag_(drag)
{
}

void ResizeNodeCommand::redo()
{
    document_.editor().resizeNode(index_, to_);
}

void ResizeNodeCommand::undo()
{
    document_.editor().resizeNode(index_, from_);
}

bool ResizeNodeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ResizeNodeCommand*>(other);
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    to_ = next->to_;
    return true;
}

LinkCommand::LinkCommand(NetworkDocument& document, int32_t a, int32_t b) : document_(document), a_(a), b_(b) {}

void LinkCommand::redo()
{
    // made_ stays true after the first run, so every later redo() restores the link kept by undo()
    // and doesn't make a new one.
    if (made_)
        document_.editor().relinkNodes(removed_);
    else
        document_.editor().connectNodes(a_, b_);
    made_ = true;
}

void LinkCommand::undo()
{
    // The link made last between the two: every later step is undone.
    removed_ = document_.editor().unlinkNodes(a_, b_, document_.editor().nodes().linkCount(a_, b_) - 1);
}

DeleteNodeCommand::DeleteNodeCommand(NetworkDocument& document, int32_t index) : document_(document), index_(index) {}

void DeleteNodeCommand::redo()
{
    removed_ = document_.editor().removeNode(index_);
}

void DeleteNodeCommand::undo()
{
    document_.editor().insertNode(std::move(removed_));
}

DeleteLinkCommand::DeleteLinkCommand(NetworkDocument& document, int32_t a, int32_t b, int32_t occurrence)
    : document_(document), a_(a), b_(b), occurrence_(occurrence)
{
}

void DeleteLinkCommand::redo()
{
    // occurrence_ picks one of several links between the two nodes; it was fixed at construction
    // and fits only the network as it was then.
    removed_ = document_.editor().unlinkNodes(a_, b_, occurrence_);
}

void DeleteLinkCommand::undo()
{
    document_.editor().relinkNodes(removed_);
}

ClearCommand::ClearCommand(NetworkDocument& document) : document_(document) {}

void ClearCommand::redo()
{
    parked_ = document_.editor().parkAllNodes();
}

void ClearCommand::undo()
{
    document_.editor().restoreAllNodes(std::move(parked_));
}

FitCommand::FitCommand(NetworkDocument& document, std::vector<QPoint> from, std::vector<QPoint> to,
                       std::vector<int32_t> fromSizes, std::vector<int32_t> toSizes)
    : document_(document), from_(std::move(from)), to_(std::move(to)), fromSizes_(std::move(fromSizes)),
      toSizes_(std::move(toSizes))
{
}

// Builds the step from the nodes' present places to those in `placed`, which must hold an entry
// for every node, in the same order. Returns null when nothing would change; otherwise the caller
// owns the command.
FitCommand* FitCommand::toPlaces(NetworkDocument& document, const document::Network& placed)
{
    const graph::Nodes& nodes = document.nodes();
    std::vector<QPoint> from, to;
    std::vector<int32_t> fromSizes, toSizes;
    for (int32_t k = 0; k < nodes.count(); ++k) {
        const document::Network::Node& n = placed.nodes[static_cast<size_t>(k)];
        from.emplace_back(nodes[k].Left, nodes[k].Top);
        fromSizes.push_back(nodes[k].Size);
        // Places are given as centres but nodes are moved by their top-left corner: a centre of
        // 100 with size 40 gives 80.
        to.emplace_back(n.x - graph::halfOf(n.size), n.y - graph::halfOf(n.size));
        toSizes.push_back(n.size);
    }
    // An empty network ends here too, as all four lists are empty.
    if (from == to && fromSizes == toSizes)
        return nullptr;
    return new FitCommand(document, std::move(from), std::move(to), std::move(fromSizes), std::move(toSizes));
}

void FitCommand::redo()
{
    document_.editor().moveNodes(to_, toSizes_);
}

void FitCommand::undo()
{
    document_.editor().moveNodes(from_, fromSizes_);
}

ShadeCommand::ShadeCommand(NetworkDocument& document, int cell, int32_t from, bool fromUnshaded, int32_t to, uint64_t stroke)
    : document_(document), changes_{{cell, from, fromUnshaded, to}}, stroke_(stroke)
{
}

void ShadeCommand::redo()
{
    for (const Change& c : changes_)
        document_.editor().setCellValue(c.cell, c.to);
}

void ShadeCommand::undo()
{
    // Newest change first: if a cell went from unshaded to 2 and then to 4, the reset must come
    // last, or the cell would end at 2.
    for (auto it = changes_.crbegin(); it != changes_.crend(); ++it) {
        // A cell first shaded in this stroke looks as it did before any shading.
        if (it->fromUnshaded)
            document_.editor().resetCell(it->cell);
        else
            document_.editor().setCellValue(it->cell, it->from);
    }
}

bool ShadeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ShadeCommand*>(other);
    if (next->stroke_ != stroke_)
        return false;
    // Appended in the order of the stroke, which redo() and the backward undo() rely on.
    changes_.insert(changes_.end(), next->changes_.begin(), next->changes_.end());
    return true;
}
