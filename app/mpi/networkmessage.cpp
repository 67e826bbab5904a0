/*
 * Flattens a network into one array of 32-bit integers and rebuilds it from such an array. Both
 * directions share one layout, so a change to one needs the same change in the other. Decoding
 * checks each count against the values left before it sizes a vector.
 */
#include "networkmessage.h"

std::vector<int32_t> NetworkMessage::encode(const document::Network& network)
{
    std::vector<int32_t> message;
    // Two counts, three values a node and two a link: 2 nodes and 1 link take 2 + 6 + 2 = 10.
    message.reserve(2 + 3 * network.nodes.size() + 2 * network.links.size());
    message.push_back(static_cast<int32_t>(network.nodes.size()));
    for (const document::Network::Node& node : network.nodes)
        message.insert(message.end(), {node.x, node.y, node.size});
    message.push_back(static_cast<int32_t>(network.links.size()));
    for (const graph::Nodes::Link& link : network.links)
        message.insert(message.end(), {link.a, link.b});
    return message;
}

std::optional<document::Network> NetworkMessage::decode(const std::vector<int32_t>& message)
{
    document::Network network;
    size_t at = 0;
    auto next = [&](int32_t& value) {
        if (at >= message.size())
            return false;
        value = message[at++];
        return true;
    };
    int32_t nodes = 0, links = 0;
    if (!next(nodes) || nodes < 0 || message.size() - at < 3 * static_cast<size_t>(nodes))
        return std::nullopt;
    network.nodes.resize(static_cast<size_t>(nodes));
    for (document::Network::Node& node : network.nodes)
        next(node.x), next(node.y), next(node.size);
    // Equality, unlike the node check, also refuses values left over after the last link.
    if (!next(links) || links < 0 || message.size() - at != 2 * static_cast<size_t>(links))
        return std::nullopt;
    network.links.resize(static_cast<size_t>(links));
    for (graph::Nodes::Link& link : network.links) {
        next(link.a), next(link.b);
        // Ends are node indices: with 2 nodes only 0 and 1 pass, and they must differ.
        if (link.a < 0 || link.b < 0 || link.a >= nodes || link.b >= nodes || link.a == link.b)
            return std::nullopt;
    }
    return network;
}
