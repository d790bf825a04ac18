#pragma once
// The interpreter of the install scripts. It prepares a parsed script (its globals and functions
// in their tables, then OnInitialize, where the host defines its constants and registers its
// built-ins, each with the handler that carries out its calls), pre-checks the calls, and runs
// functions for the host. A call of a table entry without body runs that entry's handler; one
// without a handler (a built-in registered without one, or a name in no entry, such as a control's
// handler that names no function) goes to OnExecuteCustomFunction.
//
// Its parts are units of their own: the names' numbers (SymbolTable), the variables
// (VariableStore), the function table (FunctionTable), the controls of the script's dialogs
// (ControlTable) and the evaluator (Evaluator); this class joins them and keeps the operations
// that the host and the built-ins call.
//
// Control events of script dialogs re-enter the interpreter while a built-in of the script is
// still running below them; both levels share the globals, the function table and the limits.
#include "setup/script/c_controls.h"
#include "setup/script/c_evaluator.h"
#include "setup/script/c_functions.h"
#include "setup/script/c_limits.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_symbols.h"
#include "setup/script/c_variables.h"
#include "setup/script/script_host.h"
#include "setup/script/script_value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::script {

class TCInterpreterEx {
public:
    using InitializeEvent = std::function<void(TCInterpreterEx& sender)>;
    // name is the called name, localstack the argument list bound to the registered parameter
    // names (or nullptr); the result is the built-in's value, which the interpreter then owns,
    // or nullptr for none.
    using ExecuteCustomFunctionEvent = std::function<std::unique_ptr<TCVariable>(
        TCInterpreterEx& sender, const std::string& name, TCVariable* localstack)>;

    // The stack on which a run evaluates: recursion goes as deep as it allows, some 200,000
    // calls of a small function, and a recursion without end stops there soon and on little
    // memory. Only the part in use costs memory.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t DefaultStackBytes = std::size_t{4} << 30; // the sanitizer's frames are large
#else
    static constexpr std::size_t DefaultStackBytes = std::size_t{112} << 20;
#endif
    std::size_t StackBytes = DefaultStackBytes;

    // For runs that must end whatever the script does (fuzzing, damaged-input tests): a run-time
    // error after this many evaluated nodes. 0, the default, means no budget.
    std::uint64_t StepLimit = 0;

    explicit TCInterpreterEx(MessageHook showMessage = {});
    ~TCInterpreterEx();
    TCInterpreterEx(const TCInterpreterEx&) = delete;
    TCInterpreterEx& operator=(const TCInterpreterEx&) = delete;

    InitializeEvent OnInitialize;
    ExecuteCustomFunctionEvent OnExecuteCustomFunction;

    // The script's top-level declarations in source order, then the host's constants.
    TCVariable* Globals() const { return variables_.Globals(); }
    // Entries of the function table: script functions first, then built-ins.
    std::int32_t FunctionCount() const { return functions_.FunctionCount(); }
    // The controls that the script's dialogs are made of, by the script's names.
    ControlTable& controls() { return controls_; }

    // --- preparation and checks ---
    void Prepare(const TCNode* programRoot);
    void DefineConstant(const std::string& name, std::int32_t value) { variables_.DefineConstant(name, value); }
    // A built-in entry; handler, bound once here, carries out its calls. Without a handler the
    // calls go to OnExecuteCustomFunction.
    void registerFunction(const std::string& name, TCKind resultKind, std::vector<TCParamDesc> params = {},
                          BuiltInHandler handler = {})
    {
        functions_.enter(name, nullptr, std::move(params), resultKind, std::move(handler));
    }
    bool PreCheck();
    bool CheckCalls(const TCNode* node);
    const TCNode* FindFunction(const std::string& name) const;
    static const TCNode* findBody(const TCNode* function) { return FunctionTable::findBody(function); }
    std::int32_t functionIndex(const std::string& name) const { return functions_.functionIndex(name); } // 0: none

    // --- calls ---
    // node is a call node, or the ckFunction node of a function called without arguments.
    TCValue CallFunction(const TCNode* node, TCVariable* callerList, TCVariable*& outList);
    // What a control event does: calls the function named handler with the control's name as its
    // one argument and drops the value.
    void CallHandler(const std::string& handler, const std::string& controlName);
    // The one event handler of script controls: calls the handler of the control's entry, nothing
    // when the control is not in the table.
    void ControlEvent(const void* sender);
    void RemoveControl(std::int32_t index) { controls_.RemoveControl(index); }

    // --- variables: looked up in list first, then in Globals; index -1 is slot 0 ---
    void GetString(TCVariable* list, const std::string& name, std::string& out, std::int32_t index = -1)
    {
        variables_.GetString(list, name, out, index);
    }
    std::int32_t GetInt(TCVariable* list, const std::string& name, std::int32_t index = -1)
    {
        return variables_.GetInt(list, name, index);
    }
    bool GetBool(TCVariable* list, const std::string& name, std::int32_t index = -1)
    {
        return variables_.GetBool(list, name, index);
    }
    void SetString(TCVariable* list, const std::string& name, std::int32_t index, const std::string& value)
    {
        variables_.SetString(list, name, index, value);
    }
    void SetInt(TCVariable* list, const std::string& name, std::int32_t index, std::int32_t value)
    {
        variables_.SetInt(list, name, index, value);
    }
    void SetBool(TCVariable* list, const std::string& name, std::int32_t index, bool value)
    {
        variables_.SetBool(list, name, index, value);
    }
    std::int32_t GetArraySize(TCVariable* list, const std::string& name) { return variables_.GetArraySize(list, name); }
    void SetArraySize(TCVariable* list, const std::string& name, std::int32_t size);
    // The whole variable when index is -1, else element index; no value when it is missing.
    TCValue CopyVar(TCVariable* list, const std::string& name, std::int32_t index);
    TCVariable* AddOrReplaceVar(TCVariable* list, TCVariable* variable) { return variables_.AddOrReplaceVar(list, variable); }
    // The first variable of that name in list alone.
    static TCVariable* findVar(TCVariable* list, const std::string& name) { return VariableStore::findVar(list, name); }
    static TCVariable* LastVar(TCVariable* list) { return VariableStore::LastVar(list); }
    static Slots newValue(TCKind kind);
    static Slots NewInt(std::int32_t value);
    static Slots NewBool(bool value);
    static Slots NewString(const std::string& value);
    void freeVarList(TCVariable* list) { variables_.freeVarList(list); }
    void FreeGlobals() { variables_.FreeGlobals(); }
    void DumpVars(TCVariable* list) { variables_.DumpVars(list); }

    // --- statements and expressions ---
    TCValue Execute(const TCNode* node, TCVariable* list, TCVariable*& outList);

private:
    class Entry;

    // Runs body as a call from outside (see StackBytes).
    void runEntered(const std::function<void()>& body);
    void show(const std::string& caption, const std::string& text);

    MessageHook showMessage_;
    const TCNode* root_ = nullptr;
    SymbolTable symbols_;
    RunLimits limits_;
    VariableStore variables_;
    FunctionTable functions_;
    ControlTable controls_;
    Evaluator evaluator_;
    int entryDepth_ = 0;
};

} // namespace vk::script
