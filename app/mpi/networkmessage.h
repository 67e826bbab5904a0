#pragma once
// The network as one rank hands it to the others: whole numbers only, so that every rank
// builds exactly the nodes and links, in their order, that the first one read.

#include "document/networkfile.h"

#include <cstdint>
#include <optional>
#include <vector>

class NetworkMessage {
public:
    // Node count, each node's centre and size, link count, each link's two ends.
    static std::vector<int32_t> encode(const document::Network& network);
    // Nothing when `message` is not one that encode() gives.
    static std::optional<document::Network> decode(const std::vector<int32_t>& message);
};
