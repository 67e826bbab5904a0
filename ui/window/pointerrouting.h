#pragma once
// Sends the pointer events of the drawing panel to the control the program has always
// sent them to: the uppermost visible, enabled child under the pointer (nodes only inside
// their circle), except that a left press captures the pointer for the pressed control
// until the left release. Other buttons capture nothing, unlike Qt's implicit grab.
// A middle press on a node is the one exception: it starts the link drag of linkdrag.h.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class CellGrid;
class LinkDrag;
class QLabel;
class QMouseEvent;
class QWidget;
class TCell;
class TNode;

// The held keys and buttons of an event.
struct ShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    bool has(Qt::KeyboardModifier key) const { return keys.testFlag(key); }
};

// The window's handlers; X and Y are in the receiving control's client coordinates.
class PointerHandlers {
public:
    virtual ~PointerHandlers() = default;
    virtual void CellMouseMove(TCell& cell, ShiftState shift, int x, int y) = 0;
    virtual void CellMouseUp(TCell& cell, Qt::MouseButton button, ShiftState shift, int x, int y) = 0;
    virtual void NodeMouseDown(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) = 0;
    virtual void NodeMouseMove(TNode& node, ShiftState shift, int x, int y) = 0;
    virtual void NodeMouseUp(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) = 0;
    // A release that no node receives (on a cell, a label or off the panel).
    virtual void ReleasedOffNodes() = 0;
    // The middle-button link ended by another button's press, before that press is routed.
    virtual void LinkDragCancelled() = 0;
};

class PointerRouter : public QObject {
public:
    // `panel` is the drawing panel's client area; the router watches it and its children.
    PointerRouter(QWidget* panel, CellGrid* grid, PointerHandlers& handlers);
    ~PointerRouter() override;

    // Routes the events of a child created later (a node or a label).
    void watch(QWidget* widget);

    // What lies uppermost at a point of the panel: a node, a label, a cell, or nothing.
    struct Hit {
        TNode* node = nullptr;
        QLabel* label = nullptr;
        TCell* cell = nullptr;
    };
    Hit hitTest(QPoint panelPos) const;

    // The nodes left the panel without being destroyed: neither the capture nor a
    // middle-button link reaches them any more, as if they had been.
    void forgetNodes();

    // Routes one event given in global coordinates; what the filter does for Qt's events.
    void route(QEvent::Type type, Qt::MouseButton button, QPoint globalPos, ShiftState shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control holding the capture; a node that is destroyed releases it.
    struct Capture {
        bool active = false;
        QPointer<TNode> node;
        TCell* cell = nullptr;
        QPointer<QLabel> label;
    };
    void deliverPress(const Hit& hit, Qt::MouseButton button, QPoint panelPos, ShiftState shift);
    void deliverMove(const Hit& hit, QPoint panelPos, ShiftState shift);
    void deliverRelease(const Hit& hit, Qt::MouseButton button, QPoint panelPos, ShiftState shift);
    Hit captured() const;

    QWidget* panel_;
    CellGrid* grid_;
    PointerHandlers& handlers_;
    Capture capture_;
    // The middle-button link, which takes its events before the rule above.
    std::unique_ptr<LinkDrag> linkDrag_;
};
