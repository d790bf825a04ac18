#pragma once
// The tree file: the top-level chain of a tree written in pre-order, node record by node
// record (42 bytes each), with the name and value blocks behind each record. Used by TXML.
#include "components/xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk::treefile {

constexpr std::size_t recordSize = 42;
constexpr std::size_t blockHeadSize = 8;

// Writes the chain that begins at first; each node written gets its link flags and the next
// serial. Null when a block is too long for the file's 32-bit length.
std::optional<std::string> write(TXMLNode* first, std::uint32_t& serial);

// Builds a new tree from the bytes: its first top-level node, or null when the bytes end
// early, a length cannot be satisfied, the nesting is deeper than maxDepth or bytes are left
// after the end of the chain. The tree's blocks point into bytes, which must outlive it.
TXMLNode* read(std::string_view bytes, int maxDepth);

// Whether the first bytes of a file of fileSize bytes may begin a whole tree file: false when
// they already show it damaged (the tree ends before the file, a length points past its end,
// the nesting is too deep), true when they do not or the tree goes on beyond them.
bool startFits(std::string_view start, std::uint64_t fileSize, int maxDepth);

// Releases node, everything below it and the nodes after it in its chain, without recursion.
void freeChain(TXMLNode* node);

} // namespace vk::treefile
