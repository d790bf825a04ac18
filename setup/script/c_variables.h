#pragma once
// The variables of a run: the records that serve as variable and as value, the lists they live
// in (the globals, the local list of each call, a built-in's arguments), their lookup by name, and
// the named accessors that the evaluator and the host's built-ins share. Every named access looks
// in the given list first, then in the globals; index -1 is slot 0.
#include "setup/script/c_limits.h"
#include "setup/script/c_symbols.h"
#include "setup/script/script_host.h"
#include "setup/script/script_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vk::script {

// One record serves as variable (in a list) and as value handed to and from built-ins.
struct TCVariable : TCValue {
    std::string name; // compared exactly, byte for byte
    TCVariable* next = nullptr;
    std::int32_t symbol = -1; // the interpreter's number for name, set when the record is listed
    const TCNode* declaredBy = nullptr; // the type node of the declaration that made it
};

class VariableStore {
public:
    VariableStore(SymbolTable& symbols, RunLimits& limits, MessageHook showMessage);
    ~VariableStore();
    VariableStore(const VariableStore&) = delete;
    VariableStore& operator=(const VariableStore&) = delete;

    // The script's top-level declarations in source order, then the host's constants.
    TCVariable* Globals() const { return globals_; }
    void DefineConstant(const std::string& name, std::int32_t value);
    // Makes the variables of one declaration at the end of list and returns the list's first
    // variable; intoGlobals when list is the globals.
    TCVariable* DeclareVars(TCVariable* list, const TCNode* typeNode, bool intoGlobals);
    TCVariable* AddOrReplaceVar(TCVariable* list, TCVariable* variable);
    // A list record the store owns until the list is freed.
    TCVariable* newListed(std::int32_t symbol, const std::string& name, TCValue&& value);
    void freeVarList(TCVariable* list) noexcept;
    void FreeGlobals();

    // The first variable of that name in list, else among the globals; nullptr when none.
    TCVariable* lookup(TCVariable* list, std::int32_t symbol) const;
    TCVariable* lookup(TCVariable* list, const std::string& name) const;
    // The first variable of that name in list alone.
    static TCVariable* findVar(TCVariable* list, const std::string& name);
    static TCVariable* LastVar(TCVariable* list);

    void GetString(TCVariable* list, const std::string& name, std::string& out, std::int32_t index);
    std::int32_t GetInt(TCVariable* list, const std::string& name, std::int32_t index);
    bool GetBool(TCVariable* list, const std::string& name, std::int32_t index);
    void SetString(TCVariable* list, const std::string& name, std::int32_t index, const std::string& value);
    void SetInt(TCVariable* list, const std::string& name, std::int32_t index, std::int32_t value);
    void SetBool(TCVariable* list, const std::string& name, std::int32_t index, bool value);
    // Writes value into slot index with the accessor of the value's kind.
    void setValue(TCVariable* list, std::int32_t symbol, const std::string& name, std::int32_t index,
                  const TCValue& value);
    std::int32_t GetArraySize(TCVariable* list, const std::string& name);
    TCVariable* resizeArray(TCVariable* list, std::int32_t symbol, const std::string& name, std::int32_t size);
    // The whole variable when index is -1, else element index; no value when it is missing.
    TCValue copyVar(TCVariable* list, std::int32_t symbol, const std::string& name, std::int32_t index);
    void DumpVars(TCVariable* list);

private:
    void appendGlobal(TCVariable* variable);
    void show(const std::string& caption, const std::string& text);

    SymbolTable& symbols_;
    RunLimits& limits_;
    MessageHook showMessage_;
    TCVariable* globals_ = nullptr;
    TCVariable* globalsTail_ = nullptr;
    std::vector<TCVariable*> globalBySymbol_;        // first global of each name
    std::vector<std::unique_ptr<TCVariable>> spare_; // freed records, reused
};

} // namespace vk::script
