#pragma once
// The evaluator: walks the syntax tree of a running script, computing values and carrying out
// statements, and calls functions, the script's own and the host's built-ins. It works on the
// variables and the function table of its interpreter and keeps within the run's limits.
#include "setup/script/c_functions.h"
#include "setup/script/c_limits.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_symbols.h"
#include "setup/script/c_variables.h"
#include "setup/script/script_host.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace vk::script {

class TCInterpreterEx;

class Evaluator {
public:
    Evaluator(TCInterpreterEx& owner, SymbolTable& symbols, VariableStore& variables, FunctionTable& functions,
              RunLimits& limits, MessageHook showMessage);

    // The node's value, or none; locals is the running call's local list, which declarations extend.
    TCValue eval(const TCNode* node, TCVariable*& locals);
    // A call node, or the ckFunction node of a function called without arguments.
    TCValue call(const TCNode* node, TCVariable* callerList);

    // The local lists of the script calls that are running, innermost last. An error passes the
    // calls' frames without stopping in each (which makes a deep recursion end soon); whoever
    // catches it frees the lists above the count it noted before.
    std::size_t runningCalls() const { return callLists_.size(); }
    void releaseCallsAbove(std::size_t count) noexcept;

private:
    class ListGuard;

    [[gnu::noinline]] TCValue callBuiltIn(const TCFunctionEntry* function, const std::string& name,
                                          TCVariable* arguments);

    // The argument list of a call, bound to the parameter names of the function it calls.
    TCVariable* EvalArguments(const TCNode* call, TCVariable* callerList, const std::string& name);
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
    void show(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::None);

    TCInterpreterEx& owner_; // the sender of the built-ins' calls
    SymbolTable& symbols_;
    VariableStore& variables_;
    FunctionTable& functions_;
    RunLimits& limits_;
    MessageHook showMessage_;
    std::deque<TCVariable*> callLists_; // a deque: each call's reference to its list stays valid
};

} // namespace vk::script
