/*
 * Numbers names from 0 in order of first use; of() caches a name's number in its syntax node,
 * stamped with this table's serial so that a node resolved by another table is numbered again.
 */
#include "setup/script/c_symbols.h"

#include <atomic>

namespace vk::script {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

} // namespace

SymbolTable::SymbolTable() : serial_(nextSerial++) {}

std::int32_t SymbolTable::internal(const std::string& name)
{
    // The size is read before the insert, so the first name gets 0 and the next 1, while a
    // repeated name keeps its number.
    return numbers_.try_emplace(name, static_cast<std::int32_t>(numbers_.size())).first->second;
}

std::int32_t SymbolTable::known(const std::string& name) const
{
    const auto it = numbers_.find(name);
    return it == numbers_.end() ? -1 : it->second;
}

std::int32_t SymbolTable::of(const TCNode* node)
{
    if (node->resolvedBy != serial_) {
        node->symbol = internal(node->text);
        node->resolvedBy = serial_;
    }
    return node->symbol;
}

} // namespace vk::script
