#pragma once
// "Netz neu anordnen": the network shown laid out anew by Graphviz, as a file without
// positions is, and fitted into the panel, as one undo step. A feature of its own: it owns its
// tool button, put after the one it is given.

#include <QObject>

#include <functional>

class NetworkDocument;
class QToolButton;
class QUndoCommand;
class QWidget;

class NetworkRelayout : public QObject {
    Q_OBJECT

public:
    // Each step goes to `push`; a layout Graphviz refuses is reported over `window`.
    NetworkRelayout(QToolButton& before, NetworkDocument& document, std::function<void(QUndoCommand*)> push,
                    QWidget& window);

    QToolButton& button() const { return *button_; }
    // Lays the network out anew; nothing for a network without nodes. Each press starts
    // from another place, the first from the regular start a file without positions gets.
    void relayout();
    // The start of the `press`-th layout (1 for the first).
    static int seedOf(int press) { return press - 1; }

private:
    NetworkDocument& document_;
    std::function<void(QUndoCommand*)> push_;
    QWidget& window_;
    QToolButton* button_ = nullptr;
    int presses_ = 0;
};
