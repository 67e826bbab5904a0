#pragma once
// The network a user draws: nodes in creation order, their links and the distance rule.
// All coordinates are integer pixels in the drawing panel's client coordinates;
// every fractional value becomes an integer by rounding halves to the even neighbour.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace graph {

// A node's side in pixels: a new node's, and the range the resize gesture keeps to.
constexpr int32_t DefaultSize = 20;
constexpr int32_t MinSize = 15;
constexpr int32_t MaxSize = 200;

// One adjacency entry. A link between a and b is one entry in each of them.
struct TEdge {
    int32_t Target = 0;     // index in Nodes of the neighbour
    int32_t Length = 0;     // pixels between the centres when linked; refreshed by flow-mode redraws
    double Strength = 0.0;  // flow strength, set by flow-mode redraws only
};

// Graph and search fields of one node. The node widget refers to one of these.
struct NodeRecord {
    int32_t F = 0;  // search estimate, G + H
    int32_t G = 0;  // route cost from the start
    int32_t H = 0;  // straight-line distance to the target
    int32_t Size = DefaultSize;  // side of the square bounds, MinSize..MaxSize
    std::vector<TEdge> Edges;     // in the order the links were made
    std::vector<int32_t> Results; // written by the analysis; last entry is the row sum
    bool Closed = false;
    NodeRecord* Predecessor = nullptr;
    int32_t CenterX = 0;
    int32_t CenterY = 0;
    int32_t Number = 0;  // always equal to the index in Nodes
    int32_t Left = 0;    // top-left corner of the square bounds
    int32_t Top = 0;
    std::string Label;  // the name a file gave the node (UTF-8), empty for one drawn here
};

// round(v) with halves to even, as every conversion in this program rounds.
int32_t roundHalfEven(double v);

// round(size / 2): the offset of a node's centre from its top-left corner.
inline int32_t halfOf(int32_t size) { return roundHalfEven(size / 2.0); }

// A node's centre in panel pixels.
struct Centre {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Centre&) const = default;
};

// The centre of a node's current bounds, whatever CenterX/CenterY hold.
inline Centre boundsCentre(const NodeRecord& node)
{
    return {node.Left + halfOf(node.Size), node.Top + halfOf(node.Size)};
}

// CenterX/CenterY from the current bounds.
void UpdateCenter(NodeRecord& node);

// Rounded Euclidean distance; exact for any 32-bit coordinates, saturating at INT32_MAX.
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// `Nodes`: all nodes in creation order. Addresses stay valid while nodes are appended.
class Nodes {
public:
    // Appends a node of size 20 with its top-left corner at (left, top); Number := index.
    NodeRecord& add(int32_t left, int32_t top);
    // Links a and b (a != b) with one entry in each; duplicates are allowed.
    void Connect(int32_t a, int32_t b);
    // Destroys every node, index 0 first; the next node added gets Number 0.
    void clear();

    int32_t count() const { return static_cast<int32_t>(list_.size()); }
    bool empty() const { return list_.empty(); }
    NodeRecord& operator[](int32_t i) { return *list_[static_cast<size_t>(i)]; }
    const NodeRecord& operator[](int32_t i) const { return *list_[static_cast<size_t>(i)]; }
    // Index of a node that lives in this list, or -1.
    int32_t indexOf(const NodeRecord* node) const;

    // Every link (a, b) as Connect was called, in that order, duplicates included:
    // replaying them gives every node's Edges in the same order.
    struct Link {
        int32_t a = 0;
        int32_t b = 0;
        bool operator==(const Link&) const = default;
    };
    const std::vector<Link>& links() const { return links_; }

    // What removing one node took out, in the indices from before the removal, so that
    // insert() can put everything back at the same places.
    struct RemovedNode {
        int32_t index = 0;
        std::unique_ptr<NodeRecord> record;  // its own Edges keep their targets and order
        struct Entry {
            int32_t node = 0;     // a neighbour
            size_t position = 0;  // place of the entry in the neighbour's Edges
            TEdge edge;
        };
        std::vector<Entry> entries;  // the neighbours' entries that pointed at it, by node and position
        struct LinkAt {
            size_t position = 0;  // place in links()
            Link link;
        };
        std::vector<LinkAt> links;  // ascending positions
    };
    // Removes node k with all its links; every node behind it moves up one place and takes
    // its new index as Number, every Target and links() entry follows, and every Edges keeps
    // its order. The search fields of the remaining nodes lose any reference to it.
    RemovedNode remove(int32_t k);
    // The exact inverse of the remove() that returned `removed`.
    void insert(RemovedNode removed);

    // What unlinking one link took out: its two entries and its place in links().
    struct RemovedLink {
        int32_t a = 0;
        int32_t b = 0;
        size_t positionInA = 0;
        size_t positionInB = 0;
        TEdge edgeInA;
        TEdge edgeInB;
        size_t positionInLinks = 0;
        Link link;
    };
    // Number of links between a and b.
    int32_t linkCount(int32_t a, int32_t b) const;
    // Removes the occurrence-th (from 0, in the order they were made) of the links between
    // a and b; the pair's n-th entry in a's Edges, in b's Edges and in links() is the same link.
    RemovedLink unlink(int32_t a, int32_t b, int32_t occurrence);
    // The exact inverse of the unlink() that returned `removed`.
    void relink(const RemovedLink& removed);

    // Every node and link taken out at once, in order, for putting back with restoreAll().
    struct Taken {
        std::vector<std::unique_ptr<NodeRecord>> records;
        std::vector<Link> links;
    };
    Taken takeAll();
    // Puts back what takeAll() took; the list must be empty.
    void restoreAll(Taken taken);

private:
    std::vector<std::unique_ptr<NodeRecord>> list_;
    std::vector<Link> links_;
};

}  // namespace graph
