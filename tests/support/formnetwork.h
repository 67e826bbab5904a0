#pragma once
// Seeded networks built twice: into the window (real node widgets) and into a bare graph,
// with the same nodes and the same links made in the same order, so the two can be compared.

#include "graph/nodegraph.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/node.h"
#include "ui/window/tform1.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace testsupport {

struct NetworkPlan {
    struct Node {
        int32_t centreX, centreY, size;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<int32_t, int32_t>> links;  // in the order Connect is called
};

// `count` nodes over the panel, each linked to its `neighbours` nearest others until
// `linkCount` links exist (or every node has had its turn).
inline NetworkPlan planNetwork(int count, int linkCount, uint32_t seed, bool randomSizes = false)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> x(10, 485), y(10, 385), size(15, 60);
    NetworkPlan plan;
    for (int i = 0; i < count; ++i)
        plan.nodes.push_back({x(rng), y(rng), randomSizes ? size(rng) : 20});
    const int neighbours = count > 1 ? std::max(1, (linkCount + count - 1) / count) : 0;
    for (int i = 0; i < count && static_cast<int>(plan.links.size()) < linkCount; ++i) {
        std::vector<std::pair<int64_t, int32_t>> byDistance;
        for (int j = 0; j < count; ++j) {
            if (j == i)
                continue;
            const int64_t dx = plan.nodes[i].centreX - plan.nodes[j].centreX;
            const int64_t dy = plan.nodes[i].centreY - plan.nodes[j].centreY;
            byDistance.emplace_back(dx * dx + dy * dy, j);
        }
        std::sort(byDistance.begin(), byDistance.end());
        for (int k = 0; k < neighbours && k < static_cast<int>(byDistance.size())
             && static_cast<int>(plan.links.size()) < linkCount; ++k)
            plan.links.emplace_back(i, byDistance[static_cast<size_t>(k)].second);
    }
    return plan;
}

// Into a bare graph (cleared first).
inline void build(graph::Nodes& nodes, const NetworkPlan& plan)
{
    nodes.clear();
    for (const NetworkPlan::Node& n : plan.nodes) {
        graph::NodeRecord& r = nodes.add(n.centreX - 10, n.centreY - 10);
        r.Size = n.size;
        graph::UpdateCenter(r);
    }
    for (auto [a, b] : plan.links)
        nodes.Connect(a, b);
}

// Into the window (its nodes cleared first), each node created as a click on the grid creates it.
inline void build(TForm1& form, const NetworkPlan& plan)
{
    form.ToolButton1Click();
    for (const NetworkPlan::Node& n : plan.nodes) {
        form.parts().state.LastX = n.centreX;
        form.parts().state.LastY = n.centreY;
        form.CreateNode();
        TNode* node = form.document().editor().nodeWidget(form.document().nodes().count() - 1);
        graph::NodeRecord& r = node->record();
        r.Size = n.size;
        graph::UpdateCenter(r);
        node->applyBounds();
    }
    for (auto [a, b] : plan.links)
        form.document().nodes().Connect(a, b);
}

// Into the window as build() does, then each node moved so that its centre is exactly the
// plan's, whatever grid position a click would give it.
inline void buildAtCentres(TForm1& form, const NetworkPlan& plan)
{
    build(form, plan);
    for (int32_t i = 0; i < form.document().nodes().count(); ++i) {
        graph::NodeRecord& r = form.document().nodes()[i];
        r.Left = plan.nodes[static_cast<size_t>(i)].centreX - graph::halfOf(r.Size);
        r.Top = plan.nodes[static_cast<size_t>(i)].centreY - graph::halfOf(r.Size);
        graph::UpdateCenter(r);
        form.document().editor().nodeWidget(i)->applyBounds();
    }
}

}  // namespace testsupport
