#pragma once
// The numbers the interpreter gives names: variables, parameters and functions are found by
// number, and each name node of the syntax tree keeps its number once resolved.
#include "setup/script/c_parser.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vk::script {

class SymbolTable {
public:
    SymbolTable();

    // The name's number, a new one for a name not seen before.
    std::int32_t internal(const std::string& name);
    // -1 for a name never seen.
    std::int32_t known(const std::string& name) const;
    // The number of the node's text, kept in the node for the next time.
    std::int32_t of(const TCNode* node);

private:
    const std::uint64_t serial_; // marks the tree nodes whose names this table resolved
    std::unordered_map<std::string, std::int32_t> numbers_;
};

} // namespace vk::script
