#pragma once
// The tree file: the top-level chain of a tree written in pre-order, node record by node
// record (42 bytes each), with the name and value blocks behind each record. Used by TXML.
#include "components/xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk::treefile {

constexpr std::size_t recordSize = 42;
constexpr std::size_t blockHeadSize = 8;

// Writes the chain that begins at first; the records are numbered from serial on, which
// ends one past the last record's number.
std::string write(const TXMLNodes& nodes, TXMLNodeRef first, std::uint32_t& serial);

// Builds a tree in the empty nodes from the file bytes they hold: its first top-level node,
// or none, with the nodes cleared, when the bytes end early, a length cannot be satisfied,
// the nesting is deeper than maxDepth or bytes are left after the end of the chain. The
// tree's blocks point into the file's bytes.
TXMLNodeRef read(TXMLNodes& nodes, int maxDepth);

// Whether the first bytes of a file of fileSize bytes may begin a whole tree file: false when
// they already show it damaged (the tree ends before the file, a length points past its end,
// the nesting is too deep), true when they do not or the tree goes on beyond them.
bool startFits(std::string_view start, std::uint64_t fileSize, int maxDepth);

// Visits the chain that begins at first in the order of the file (a node, its properties,
// its children, then the next node) with an explicit stack, never recursion. The links of a
// node are taken before it is visited, so the visit may release it.
template <typename Nodes, typename Visit>
void forEachInFileOrder(Nodes& nodes, TXMLNodeRef first, Visit visit)
{
    std::vector<TXMLNodeRef> toVisit;
    if (first != TXMLNodeRef::none)
        toVisit.push_back(first);
    while (!toVisit.empty()) {
        const TXMLNodeRef ref = toVisit.back();
        toVisit.pop_back();
        auto& node = *nodes.at(ref);
        for (TXMLNodeRef follower : {node.next, node.firstChild, node.firstProp})
            if (follower != TXMLNodeRef::none)
                toVisit.push_back(follower);
        visit(ref, node);
    }
}

} // namespace vk::treefile
