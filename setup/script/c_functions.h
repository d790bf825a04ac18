#pragma once
// The function table: the script's own functions and the host's built-ins side by side, entries
// numbered from 1, the script's first in source order, the built-ins after them in registration
// order. A name finds the first entry of that name, so a script function hides a built-in.
#include "setup/script/c_parser.h"
#include "setup/script/c_symbols.h"
#include "setup/script/script_value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::script {

struct TCVariable;
class TCInterpreterEx;

struct TCParamDesc {
    std::string name;
    TCKind type = ckNone;
    std::int32_t symbol = -1; // set when the function is entered in the table
};
TCParamDesc makeParam(std::string name, TCKind kind);

// Carries out one built-in: arguments is its argument list, bound to the registered parameter
// names (or nullptr); the result is its value, which the interpreter then owns, or nullptr.
using BuiltInHandler =
    std::function<std::unique_ptr<TCVariable>(TCInterpreterEx& sender, TCVariable* arguments)>;

struct TCFunctionEntry {
    std::string name;
    const TCNode* definition = nullptr; // the ckFunction node; none for a built-in
    const TCNode* body = nullptr;       // its ckBlock; none for a built-in
    std::int32_t paramCount = 0;
    std::vector<TCParamDesc> params;
    TCKind returnType = ckVoid;
    BuiltInHandler handler; // a built-in's own handler; without one OnExecuteCustomFunction answers
};

class FunctionTable {
public:
    explicit FunctionTable(SymbolTable& symbols) : symbols_(symbols) {}

    void clear();
    // Appends an entry: a script function (definition given) or a built-in (handler, if any).
    void enter(const std::string& name, const TCNode* definition, std::vector<TCParamDesc> params,
               TCKind returnType, BuiltInHandler handler = {});
    std::int32_t FunctionCount() const { return static_cast<std::int32_t>(entries_.size()); }
    // Number of the first entry of that name / of that symbol; 0 when none.
    std::int32_t functionIndex(const std::string& name) const;
    std::int32_t indexOf(std::int32_t symbol) const
    {
        const auto at = static_cast<std::size_t>(symbol);
        return at < bySymbol_.size() ? bySymbol_[at] : 0;
    }
    // Entry index (1 to FunctionCount()).
    const TCFunctionEntry& entry(std::int32_t index) const { return entries_[static_cast<std::size_t>(index - 1)]; }
    // The function node's first ckBlock child.
    static const TCNode* findBody(const TCNode* function);

private:
    SymbolTable& symbols_;
    std::vector<TCFunctionEntry> entries_;
    std::vector<std::int32_t> bySymbol_; // first entry of each symbol, 0 for none
};

} // namespace vk::script
