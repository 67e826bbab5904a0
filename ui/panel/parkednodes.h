#pragma once
// Every node of the window taken out at once by the clear button, for its undo: the records
// and links, and the node widgets, hidden in a holder that is never shown. Undoing the
// clear puts the very widgets back instead of making hundreds anew.

#include "graph/nodegraph.h"

#include <QWidget>

#include <memory>
#include <vector>

class TNode;

struct ParkedNodes {
    graph::Nodes::Taken taken;
    std::vector<TNode*> widgets;  // in Nodes order, children of the holder
    // Declared last, so it goes first: the widgets go before the records they show.
    std::unique_ptr<QWidget> holder;
};
