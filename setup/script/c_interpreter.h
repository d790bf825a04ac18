#pragma once
// The interpreter of the install scripts. It holds the script's global variables and a function
// table in which the script's own functions and the host's built-ins stand side by side, runs
// the syntax tree, and calls back into the host through two events: OnInitialize, where the host
// defines its constants and registers its built-ins, and OnExecuteCustomFunction, which carries
// out each call of a built-in.
//
// Control events of script dialogs re-enter the interpreter while a built-in of the script is
// still running below them; both levels share the globals, the function table and the limits.
#include "setup/script/c_controls.h"
#include "setup/script/c_parser.h"
#include "setup/script/script_host.h"
#include "setup/script/script_value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vk::script {

// One record serves as variable (in a list) and as value handed to and from built-ins.
struct TCVariable : TCValue {
    std::string name; // compared exactly, byte for byte
    TCVariable* next = nullptr;
    std::int32_t symbol = -1; // the interpreter's number for name, set when the record is listed
    const TCNode* declaredBy = nullptr; // the type node of the declaration that made it
};

struct TCParamDesc {
    std::string name;
    TCKind type = ckNone;
    std::int32_t symbol = -1; // set when the function is entered in the table
};
TCParamDesc makeParam(std::string name, TCKind kind);

class TCInterpreterEx;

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

    explicit TCInterpreterEx(MessageHook showMessage = {});
    ~TCInterpreterEx();
    TCInterpreterEx(const TCInterpreterEx&) = delete;
    TCInterpreterEx& operator=(const TCInterpreterEx&) = delete;

    InitializeEvent OnInitialize;
    ExecuteCustomFunctionEvent OnExecuteCustomFunction;

    // The script's top-level declarations in source order, then the host's constants.
    TCVariable* Globals = nullptr;
    // Entry n (counted from 1) is FunctionTable[n - 1]: script functions first, then built-ins.
    std::vector<TCFunctionEntry> FunctionTable;
    std::int32_t FunctionCount() const { return static_cast<std::int32_t>(FunctionTable.size()); }

    // For runs that must end whatever the script does (fuzzing, damaged-input tests): a run-time
    // error after this many evaluated nodes. 0, the default, means no budget.
    std::uint64_t StepLimit = 0;

    // --- preparation and checks ---
    void Prepare(const TCNode* programRoot);
    void DefineConstant(const std::string& name, std::int32_t value);
    // A built-in entry; handler, bound once here, carries out its calls. Without a handler the
    // calls go to OnExecuteCustomFunction.
    void registerFunction(const std::string& name, TCKind resultKind,
                          std::vector<TCParamDesc> params = {}, BuiltInHandler handler = {});
    bool PreCheck();
    bool CheckCalls(const TCNode* node);
    const TCNode* FindFunction(const std::string& name) const;
    static const TCNode* findBody(const TCNode* function);
    std::int32_t functionIndex(const std::string& name) const; // 0 when none

    // --- calls ---
    // node is a call node, or the ckFunction node of a function called without arguments.
    TCValue CallFunction(const TCNode* node, TCVariable* callerList, TCVariable*& outList);
    // What a control event does: calls the function named handler with the control's name as its
    // one argument and drops the value.
    void CallHandler(const std::string& handler, const std::string& controlName);
    // The one event handler of script controls: calls the handler of the control's entry, nothing
    // when the control is not in the table.
    void ControlEvent(const void* sender);
    void RemoveControl(std::int32_t index) { Controls.RemoveControl(index); }

    // The controls that the script's dialogs are made of, by the script's names.
    ControlTable Controls;

    // --- variables: looked up in list first, then in Globals; index -1 is slot 0 ---
    void GetString(TCVariable* list, const std::string& name, std::string& out, std::int32_t index = -1);
    std::int32_t GetInt(TCVariable* list, const std::string& name, std::int32_t index = -1);
    bool GetBool(TCVariable* list, const std::string& name, std::int32_t index = -1);
    void SetString(TCVariable* list, const std::string& name, std::int32_t index, const std::string& value);
    void SetInt(TCVariable* list, const std::string& name, std::int32_t index, std::int32_t value);
    void SetBool(TCVariable* list, const std::string& name, std::int32_t index, bool value);
    std::int32_t GetArraySize(TCVariable* list, const std::string& name);
    void SetArraySize(TCVariable* list, const std::string& name, std::int32_t size);
    // The whole variable when index is -1, else element index; no value when it is missing.
    TCValue CopyVar(TCVariable* list, const std::string& name, std::int32_t index);
    TCVariable* AddOrReplaceVar(TCVariable* list, TCVariable* variable);
    // The first variable of that name in list alone.
    TCVariable* findVar(TCVariable* list, const std::string& name) const;
    TCVariable* findVarRecord(TCVariable* list, const TCVariable* variable) const;
    static TCVariable* LastVar(TCVariable* list);
    static Slots newValue(TCKind kind);
    static Slots NewInt(std::int32_t value);
    static Slots NewBool(bool value);
    static Slots NewString(const std::string& value);
    void freeVarList(TCVariable* list);
    void FreeGlobals();
    void DumpVars(TCVariable* list);

    // --- statements and expressions ---
    TCValue Execute(const TCNode* node, TCVariable* list, TCVariable*& outList);

private:
    class Entry;
    class ListGuard;

    // Runs body as a call from outside (see StackBytes).
    void runEntered(const std::function<void()>& body);

    void show(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::None);
    std::int32_t internal(const std::string& name);
    std::int32_t knownSymbol(const std::string& name) const; // -1 when never seen
    std::int32_t symbolOf(const TCNode* node);
    TCVariable* lookup(TCVariable* list, std::int32_t symbol) const;
    TCVariable* lookup(TCVariable* list, const std::string& name) const;
    void appendVariable(TCVariable*& list, TCVariable* variable, bool global);
    // Makes the variables of one declaration at the end of list and returns the list's first
    // variable; intoGlobals when list is Globals.
    TCVariable* DeclareVars(TCVariable* list, const TCNode* typeNode, bool intoGlobals);
    TCVariable* resizeArray(TCVariable* list, std::int32_t symbol, const std::string& name,
                            std::int32_t size);
    TCValue copyVar(TCVariable* list, std::int32_t symbol, const std::string& name, std::int32_t index);
    void setValue(TCVariable* list, std::int32_t symbol, const std::string& name, std::int32_t index,
                  const TCValue& value);
    void enterFunction(const std::string& name, const TCNode* definition, std::vector<TCParamDesc> params,
                       TCKind returnType);

    TCValue call(const TCNode* node, TCVariable* callerList);
    // The argument list of a call, bound to the parameter names of the function it calls.
    TCVariable* EvalArguments(const TCNode* call, TCVariable* callerList, const std::string& name);
    TCValue eval(const TCNode* node, TCVariable*& locals);
    TCValue required(const TCNode* node, TCVariable*& locals);
    std::int32_t indexOf(const TCNode* target, TCVariable*& locals);
    std::int32_t numberOf(const TCNode* node);
    // Kept out of eval's own frame, which every level of a recursion holds.
    [[gnu::noinline]] TCValue evalOperators(const TCNode* node, TCVariable*& locals);
    [[gnu::noinline]] TCValue evalOperatorChain(const TCNode* node, TCVariable*& locals);
    TCValue applyOperator(const TCNode* op, const TCValue& left, const TCValue& right);
    void runStatement(const TCNode* statement, TCVariable*& locals);
    TCValue runWhile(const TCNode* node, TCVariable*& locals);
    TCValue runDo(const TCNode* node, TCVariable*& locals);
    void runFor(const TCNode* node, TCVariable*& locals);
    void assign(const TCNode* node, TCVariable*& locals);
    [[gnu::noinline]] void assignArray(const TCNode* target, TCVariable*& locals, const TCValue& value);
    void compoundAssign(const TCNode* node, TCVariable*& locals);
    void stepBy(const TCNode* node, TCVariable*& locals, std::int32_t delta);
    TCValue readTarget(const TCNode* target, TCVariable*& locals, std::int32_t& index);
    void writeTarget(const TCNode* target, TCVariable* locals, std::int32_t index, const TCValue& value);
    void checkLimits();
    // Big array work counts against the step budget by the slots it touches.
    void chargeSlots(std::size_t slots);

    // A list record the interpreter owns until the list is freed.
    TCVariable* newListed(std::int32_t symbol, const std::string& name, TCValue&& value);

    MessageHook showMessage_;
    const std::uint64_t serial_; // marks the tree nodes whose names this interpreter resolved
    const TCNode* root_ = nullptr;
    TCVariable* globalsTail_ = nullptr;
    std::unordered_map<std::string, std::int32_t> symbols_;
    std::vector<TCVariable*> globalBySymbol_;     // first global of each name
    std::vector<std::int32_t> functionBySymbol_;  // first table entry of each name, 0 for none
    std::vector<std::unique_ptr<TCVariable>> spare_; // freed records, reused
    int entryDepth_ = 0;
    std::uint64_t steps_ = 0;
    std::uintptr_t stackLimit_ = 0;
};

} // namespace vk::script
