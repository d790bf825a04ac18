/*
 * Implements the function table: entering script functions and built-ins, looking up a name
 * through its symbol, and finding a function's body block.
 */
#include "setup/script/c_functions.h"

#include <algorithm>
#include <utility>

namespace vk::script {

TCParamDesc makeParam(std::string name, TCKind kind)
{
    TCParamDesc param;
    param.name = std::move(name);
    param.type = kind;
    return param;
}

void FunctionTable::clear()
{
    entries_.clear();
    // Zeroes the map instead of shrinking it, so any symbol seen before now finds no entry.
    std::fill(bySymbol_.begin(), bySymbol_.end(), 0);
}

void FunctionTable::enter(const std::string& name, const TCNode* definition, std::vector<TCParamDesc> params,
                          TCKind returnType, BuiltInHandler handler)
{
    TCFunctionEntry entry;
    entry.name = name;
    entry.definition = definition;
    entry.body = findBody(definition);
    entry.paramCount = static_cast<std::int32_t>(params.size());
    for (TCParamDesc& param : params)
        param.symbol = symbols_.internal(param.name);
    entry.params = std::move(params);
    entry.returnType = returnType;
    entry.handler = std::move(handler);
    const auto symbol = static_cast<std::size_t>(symbols_.internal(name));
    entries_.push_back(std::move(entry));
    // FunctionCount() after the push is the new entry's 1-based number, e.g. 3 for the third
    // entry.
    if (bySymbol_.size() <= symbol)
        bySymbol_.resize(symbol + 1, 0);
    // Only a symbol's first entry is recorded; a later entry of the same name is never found by
    // name.
    if (bySymbol_[symbol] == 0)
        bySymbol_[symbol] = FunctionCount();
}

std::int32_t FunctionTable::functionIndex(const std::string& name) const
{
    const std::int32_t symbol = symbols_.known(name);
    // A negative symbol means the name has no symbol, and so no entry.
    return symbol < 0 ? 0 : indexOf(symbol);
}

const TCNode* FunctionTable::findBody(const TCNode* function)
{
    // A null function, as for a built-in, yields no body.
    for (const TCNode* c = function ? function->child : nullptr; c; c = c->next)
        if (c->kind == ckBlock)
            return c;
    return nullptr;
}

} // namespace vk::script
