#include "editcommands.h"

#include "networkeditor.h"
#include "document/networkfile.h"

CreateNodeCommand::CreateNodeCommand(NetworkEditor& editor, int32_t left, int32_t top, int32_t size)
    : editor_(editor), left_(left), top_(top), size_(size)
{
}

void CreateNodeCommand::redo()
{
    // Steps behind this one are undone, so the node is appended where it first was.
    index_ = editor_.nodes().count();
    editor_.addNode(left_, top_, size_);
}

void CreateNodeCommand::undo()
{
    editor_.removeNode(index_);
}

MoveNodeCommand::MoveNodeCommand(NetworkEditor& editor, int32_t index, QPoint from, QPoint to, uint64_t drag)
    : editor_(editor), index_(index), from_(from), to_(to), drag_(drag)
{
}

void MoveNodeCommand::redo()
{
    editor_.moveNode(index_, to_.x(), to_.y());
}

void MoveNodeCommand::undo()
{
    editor_.moveNode(index_, from_.x(), from_.y());
}

bool MoveNodeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const MoveNodeCommand*>(other);
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    to_ = next->to_;
    return true;
}

ResizeNodeCommand::ResizeNodeCommand(NetworkEditor& editor, int32_t index, int32_t from, int32_t to, uint64_t drag)
    : editor_(editor), index_(index), from_(from), to_(to), drag_(drag)
{
}

void ResizeNodeCommand::redo()
{
    editor_.resizeNode(index_, to_);
}

void ResizeNodeCommand::undo()
{
    editor_.resizeNode(index_, from_);
}

bool ResizeNodeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ResizeNodeCommand*>(other);
    if (next->drag_ != drag_ || next->index_ != index_)
        return false;
    to_ = next->to_;
    return true;
}

LinkCommand::LinkCommand(NetworkEditor& editor, int32_t a, int32_t b) : editor_(editor), a_(a), b_(b) {}

void LinkCommand::redo()
{
    if (made_)
        editor_.relinkNodes(removed_);
    else
        editor_.connectNodes(a_, b_);
    made_ = true;
}

void LinkCommand::undo()
{
    // The link made last between the two: every later step is undone.
    removed_ = editor_.unlinkNodes(a_, b_, editor_.nodes().linkCount(a_, b_) - 1);
}

DeleteNodeCommand::DeleteNodeCommand(NetworkEditor& editor, int32_t index) : editor_(editor), index_(index) {}

void DeleteNodeCommand::redo()
{
    removed_ = editor_.removeNode(index_);
}

void DeleteNodeCommand::undo()
{
    editor_.insertNode(std::move(removed_));
}

DeleteLinkCommand::DeleteLinkCommand(NetworkEditor& editor, int32_t a, int32_t b, int32_t occurrence)
    : editor_(editor), a_(a), b_(b), occurrence_(occurrence)
{
}

void DeleteLinkCommand::redo()
{
    removed_ = editor_.unlinkNodes(a_, b_, occurrence_);
}

void DeleteLinkCommand::undo()
{
    editor_.relinkNodes(removed_);
}

ClearCommand::ClearCommand(NetworkEditor& editor) : editor_(editor) {}

void ClearCommand::redo()
{
    parked_ = editor_.parkAllNodes();
}

void ClearCommand::undo()
{
    editor_.restoreAllNodes(std::move(parked_));
}

FitCommand::FitCommand(NetworkEditor& editor, std::vector<QPoint> from, std::vector<QPoint> to,
                       std::vector<int32_t> fromSizes, std::vector<int32_t> toSizes)
    : editor_(editor), from_(std::move(from)), to_(std::move(to)), fromSizes_(std::move(fromSizes)),
      toSizes_(std::move(toSizes))
{
}

FitCommand* FitCommand::toPlaces(NetworkEditor& editor, const document::Network& placed)
{
    const graph::Nodes& nodes = editor.nodes();
    std::vector<QPoint> from, to;
    std::vector<int32_t> fromSizes, toSizes;
    for (int32_t k = 0; k < nodes.count(); ++k) {
        const document::Network::Node& n = placed.nodes[static_cast<size_t>(k)];
        from.emplace_back(nodes[k].Left, nodes[k].Top);
        fromSizes.push_back(nodes[k].Size);
        to.emplace_back(n.x - graph::halfOf(n.size), n.y - graph::halfOf(n.size));
        toSizes.push_back(n.size);
    }
    if (from == to && fromSizes == toSizes)
        return nullptr;
    return new FitCommand(editor, std::move(from), std::move(to), std::move(fromSizes), std::move(toSizes));
}

void FitCommand::redo()
{
    editor_.moveNodes(to_, toSizes_);
}

void FitCommand::undo()
{
    editor_.moveNodes(from_, fromSizes_);
}

ShadeCommand::ShadeCommand(NetworkEditor& editor, int cell, int32_t from, bool fromUnshaded, int32_t to, uint64_t stroke)
    : editor_(editor), changes_{{cell, from, fromUnshaded, to}}, stroke_(stroke)
{
}

void ShadeCommand::redo()
{
    for (const Change& c : changes_)
        editor_.setCellValue(c.cell, c.to);
}

void ShadeCommand::undo()
{
    for (auto it = changes_.crbegin(); it != changes_.crend(); ++it) {
        // A cell first shaded in this stroke looks as it did before any shading.
        if (it->fromUnshaded)
            editor_.resetCell(it->cell);
        else
            editor_.setCellValue(it->cell, it->from);
    }
}

bool ShadeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ShadeCommand*>(other);
    if (next->stroke_ != stroke_)
        return false;
    changes_.insert(changes_.end(), next->changes_.begin(), next->changes_.end());
    return true;
}
