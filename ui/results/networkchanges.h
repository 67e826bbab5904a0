#pragma once
// What the network's document announced since a point: the nodes whose centre or links
// changed, in the indices of the network now, where the nodes of the network at that point
// are now, and whether a new network replaced it. The live analysis hands this to the
// incremental analysis instead of letting it compare the whole network.

#include "graph/incrementalanalysis.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class NetworkDocument;

class NetworkChanges : public QObject {
    Q_OBJECT

public:
    // What happened between two networks, `from` nodes before.
    struct Since {
        int32_t from = 0;
        graph::IncrementalAnalysis::Change change;  // in the later network's indices
        std::optional<graph::Renumbering> renumbering;  // nullopt: every node kept its index
        bool reset = false;  // a new network: nothing carries over
    };

    explicit NetworkChanges(const NetworkDocument& document, QObject* parent = nullptr);

    // What was announced since the last take (or since construction), and from now on anew.
    Since take();
    // `first`, then `next` (which starts from first's later network).
    static Since then(const Since& first, const Since& next);

private:
    void mark(std::vector<char>& flags, const std::vector<int32_t>& nodes);
    void renumbered(const graph::Renumbering& renumbering);

    const NetworkDocument& document_;
    int32_t from_ = 0;
    std::vector<char> moved_;     // per node now
    std::vector<char> relinked_;  // per node now
    std::optional<graph::Renumbering> renumbering_;
    bool reset_ = false;
};
