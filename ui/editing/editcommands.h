#pragma once
// One undo step per kind of edit. Each command holds the document and the data to redo and
// undo its edit, never the window or a widget; the document announces what changed. A gesture
// pushes its command, and the first redo does what the gesture did.

#include "graph/nodegraph.h"
#include "ui/panel/parkednodes.h"

#include <QPoint>
#include <QUndoCommand>

#include <cstdint>
#include <vector>

class NetworkDocument;
namespace document {
struct Network;
}

class CreateNodeCommand : public QUndoCommand {
public:
    CreateNodeCommand(NetworkDocument& document, int32_t left, int32_t top, int32_t size);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    int32_t left_, top_, size_;
    int32_t index_ = 0;
};

// The moves of one drag of one node fold into one step.
class MoveNodeCommand : public QUndoCommand {
public:
    MoveNodeCommand(NetworkDocument& document, int32_t index, QPoint from, QPoint to, uint64_t drag);
    void redo() override;
    void undo() override;
    enum { Id = 1 };
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;
    // The drag whose moves this step holds.
    uint64_t drag() const { return drag_; }

private:
    NetworkDocument& document_;
    int32_t index_;
    QPoint from_, to_;  // top-left corners
    uint64_t drag_;
};

// The size changes of one drag of one node fold into one step.
class ResizeNodeCommand : public QUndoCommand {
public:
    ResizeNodeCommand(NetworkDocument& document, int32_t index, int32_t from, int32_t to, uint64_t drag);
    void redo() override;
    void undo() override;
    enum { Id = 2 };
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;
    // The drag whose moves this step holds.
    uint64_t drag() const { return drag_; }

private:
    NetworkDocument& document_;
    int32_t index_;
    int32_t from_, to_;
    uint64_t drag_;
};

class LinkCommand : public QUndoCommand {
public:
    LinkCommand(NetworkDocument& document, int32_t a, int32_t b);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    int32_t a_, b_;
    bool made_ = false;
    // After the first undo, redo puts back the very entries, lengths and strengths included.
    graph::Nodes::RemovedLink removed_;
};

class DeleteNodeCommand : public QUndoCommand {
public:
    DeleteNodeCommand(NetworkDocument& document, int32_t index);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    int32_t index_;
    graph::Nodes::RemovedNode removed_;
};

class DeleteLinkCommand : public QUndoCommand {
public:
    DeleteLinkCommand(NetworkDocument& document, int32_t a, int32_t b, int32_t occurrence);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    int32_t a_, b_, occurrence_;
    graph::Nodes::RemovedLink removed_;
};

// The clear button: every node goes, and undo brings all back in their order.
class ClearCommand : public QUndoCommand {
public:
    explicit ClearCommand(NetworkDocument& document);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    ParkedNodes parked_;
};

// The fit, or a new layout: every node moved and sized at once, and back.
class FitCommand : public QUndoCommand {
public:
    // Top-left corners in Nodes order, before and after; sizes likewise.
    FitCommand(NetworkDocument& document, std::vector<QPoint> from, std::vector<QPoint> to,
               std::vector<int32_t> fromSizes = {}, std::vector<int32_t> toSizes = {});
    // The step that gives every node the centre and size of its node in `placed` (the same
    // nodes, placed anew); nullptr where nothing would change.
    static FitCommand* toPlaces(NetworkDocument& document, const document::Network& placed);
    void redo() override;
    void undo() override;

private:
    NetworkDocument& document_;
    std::vector<QPoint> from_, to_;
    std::vector<int32_t> fromSizes_, toSizes_;
};

// One Shift stroke over the grid: every shaded cell from the first until the stroke ends.
class ShadeCommand : public QUndoCommand {
public:
    // `fromUnshaded`: the cell looked unshaded before, as undo paints it again.
    ShadeCommand(NetworkDocument& document, int cell, int32_t from, bool fromUnshaded, int32_t to, uint64_t stroke);
    void redo() override;
    void undo() override;
    enum { Id = 3 };
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    struct Change {
        int cell;
        int32_t from;
        bool fromUnshaded;
        int32_t to;
    };
    NetworkDocument& document_;
    std::vector<Change> changes_;  // in the order they were made
    uint64_t stroke_;
};
