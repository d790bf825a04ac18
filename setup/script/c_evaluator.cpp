// Statements and expressions: the run-time meaning of the language, with its value kinds and
// operators, the truth test, assignments, loops and the short reach of RETURN.
#include "setup/script/c_evaluator.h"

#include "setup/script/c_interpreter.h"

#include "setup/script/c_interpreter_errors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vk::script {

namespace {

bool isArithmetic(TCKind k)
{
    return k == ckPlus || k == ckMinus || k == ckStar || k == ckSlash || k == ckPercent;
}

constexpr std::array<bool, 64> TwoOperandOperators = [] {
    std::array<bool, 64> table{};
    for (TCKind k : {ckPlus, ckMinus, ckStar, ckSlash, ckPercent, ckLess, ckGreater, ckLessEqual,
                     ckGreaterEqual, ckEqual, ckNotEqual, ckAnd, ckOr})
        table[static_cast<std::size_t>(k)] = true;
    return table;
}();

bool isTwoOperandOperator(TCKind k)
{
    return static_cast<std::uint32_t>(k) < TwoOperandOperators.size() && TwoOperandOperators[static_cast<std::size_t>(k)];
}

// The operator that a compound assignment applies.
TCKind operatorOf(TCKind assignment)
{
    switch (assignment) {
    case ckPlusAssign: return ckPlus;
    case ckMinusAssign: return ckMinus;
    case ckStarAssign: return ckStar;
    case ckSlashAssign: return ckSlash;
    default: return ckPercent;
    }
}

// 32-bit integer arithmetic that never traps: sums, differences and products wrap; division
// truncates toward zero and the most negative number divided by -1 stays itself.
std::int32_t integerArithmetic(TCKind op, std::int32_t a, std::int32_t b)
{
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (op) {
    case ckPlus: return static_cast<std::int32_t>(ua + ub);
    case ckMinus: return static_cast<std::int32_t>(ua - ub);
    case ckStar: return static_cast<std::int32_t>(ua * ub);
    case ckSlash:
        if (b == 0) {
            if (a == 0)
                throw ScriptError("Ung\xFC" "ltige Gleitkommaoperation", "EInvalidOp"); // Ungültige
            throw ScriptError("Gleitkommadivision durch Null", "EZeroDivide");
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int64_t{a} / b));
    default:
        if (b == 0)
            throw ScriptError("Division durch Null", "EDivByZero");
        return static_cast<std::int32_t>(std::int64_t{a} % b);
    }
}

std::string concatenated(const TCValue& left, const TCValue& right)
{
    return std::string(cutToSlot(readString(left, 0) + readString(right, 0)));
}

// Holds the left spine of an operator chain; heap only for unusually long chains.
class NodeStack {
public:
    void push(const TCNode* node)
    {
        if (size_ < inline_.size())
            inline_[size_] = node;
        else
            overflow_.push_back(node);
        ++size_;
    }
    const TCNode* pop()
    {
        --size_;
        if (size_ < inline_.size())
            return inline_[size_];
        const TCNode* node = overflow_.back();
        overflow_.pop_back();
        return node;
    }
    bool empty() const { return size_ == 0; }

private:
    std::array<const TCNode*, 16> inline_;
    std::vector<const TCNode*> overflow_;
    std::size_t size_ = 0;
};

// More than one level of a plain recursion takes.
constexpr std::uintptr_t CallMargin = 64u << 10;

} // namespace

// Inlined so that an operand costs no frame of its own on the way down a recursion.
[[gnu::always_inline]] inline TCValue Evaluator::required(const TCNode* node, TCVariable*& locals)
{
    TCValue value = eval(node, locals);
    if (!value.hasValue())
        throw errors::noValue(node);
    return value;
}


// Blocks, IF and RETURN hand their last step on in this loop instead of recursing: a script's
// call then costs the native stack only a few small frames, so that deep recursion needs little
// memory and a runaway one reaches its end soon.
TCValue Evaluator::eval(const TCNode* node, TCVariable*& locals)
{
    for (;;) {
        if (!node)
            return {};
        limits_.check();
        switch (node->kind) {
        case ckNumber:
            return makeInt(numberOf(node));
        case ckString:
            return makeString(node->text);
        case ckTrue:
            return makeBool(true);
        case ckFalse:
            return makeBool(false);
        case ckIdent: {
            const std::int32_t index = indexOf(node, locals);
            return variables_.copyVar(locals, symbols_.of(node), node->text, index);
        }
        case ckCall:
            return call(node, locals);
        case ckNot:
            return makeBool(!isTrue(required(node->child, locals)));
        case ckBlock: {
            // A block stops after a RETURN that stands directly in it; its value is that of the
            // last statement it ran. So RETURN ends only its own block.
            const TCNode* statement = node->child;
            while (statement && statement->next && statement->kind != ckReturn) {
                runStatement(statement, locals);
                statement = statement->next;
            }
            node = statement;
            continue;
        }
        case ckReturn:
            node = node->child;
            continue;
        case ckIfStatement: {
            const TCNode* condition = node->child;
            const TCNode* thenBlock = condition ? condition->next : nullptr;
            const TCNode* elseBlock = thenBlock ? thenBlock->next : nullptr;
            node = isTrue(required(condition, locals)) ? thenBlock : elseBlock;
            continue;
        }
        case ckDeclaration:
            locals = variables_.DeclareVars(locals, node->child, false);
            return {};
        case ckWhile:
            return runWhile(node, locals);
        case ckDo:
            return runDo(node, locals);
        case ckFor:
            runFor(node, locals);
            return {};
        case ckAssign:
            assign(node, locals);
            return {};
        case ckPlusAssign:
        case ckMinusAssign:
        case ckStarAssign:
        case ckSlashAssign:
        case ckPercentAssign:
            compoundAssign(node, locals);
            return {};
        case ckIncrement:
            stepBy(node, locals, 1);
            return {};
        case ckDecrement:
            stepBy(node, locals, -1);
            return {};
        default:
            if (isTwoOperandOperator(node->kind))
                return evalOperators(node, locals);
            return {}; // type nodes, parameter lists, functions: nothing to run
        }
    }
}

// A statement whose value the block drops. The common ones go to their own step from here, so
// that a recursion through them holds no frame of eval for them.
void Evaluator::runStatement(const TCNode* statement, TCVariable*& locals)
{
    switch (statement->kind) {
    case ckAssign:
        limits_.check();
        assign(statement, locals);
        return;
    case ckWhile:
        limits_.check();
        runWhile(statement, locals);
        return;
    case ckFor:
        limits_.check();
        runFor(statement, locals);
        return;
    default:
        eval(statement, locals);
    }
}

// The index of a variable node: its index expression as an int, or -1 without one.
std::int32_t Evaluator::indexOf(const TCNode* target, TCVariable*& locals)
{
    return target->child ? readInt(required(target->child, locals), 0) : -1;
}

std::int32_t Evaluator::numberOf(const TCNode* node)
{
    if (node->numberState == 0) {
        const std::string& text = node->text;
        const bool negative = !text.empty() && text[0] == '-';
        std::int64_t value = 0;
        bool valid = text.size() > (negative ? 1u : 0u);
        for (std::size_t i = negative ? 1 : 0; valid && i < text.size(); ++i) {
            valid = text[i] >= '0' && text[i] <= '9';
            value = value * 10 + (text[i] - '0');
            valid = valid && value <= std::int64_t{INT32_MAX} + (negative ? 1 : 0);
        }
        node->number = static_cast<std::int32_t>(negative ? -value : value);
        node->numberState = valid ? 1 : 2;
    }
    if (node->numberState == 2)
        throw ConvertError("'" + node->text + "' ist kein g\xFC" "ltiger Integerwert"); // gültiger
    return node->number;
}

// An operator over two plain operands, the common case, in a small frame: a recursion through
// an expression passes here.
TCValue Evaluator::evalOperators(const TCNode* node, TCVariable*& locals)
{
    if (node->child && !isTwoOperandOperator(node->child->kind)) {
        const TCValue left = required(node->child, locals);
        return applyOperator(node, left, required(node->child->next, locals));
    }
    return evalOperatorChain(node, locals);
}

// A chain of two-operand operators is evaluated along its left spine by a loop, so that a long
// sum does not recurse once per term.
TCValue Evaluator::evalOperatorChain(const TCNode* node, TCVariable*& locals)
{
    NodeStack spine;
    const TCNode* leftmost = node;
    while (isTwoOperandOperator(leftmost->kind)) {
        spine.push(leftmost);
        if (!leftmost->child)
            throw errors::noValue(leftmost);
        leftmost = leftmost->child;
        limits_.check();
    }
    TCValue result = required(leftmost, locals);
    while (!spine.empty()) {
        const TCNode* op = spine.pop();
        const TCValue right = required(op->child->next, locals);
        result = applyOperator(op, result, right);
    }
    return result;
}

TCValue Evaluator::applyOperator(const TCNode* op, const TCValue& left, const TCValue& right)
{
    // Logic has no short circuit and no kind check: both sides have run already.
    if (op->kind == ckAnd)
        return makeBool(isTrue(left) && isTrue(right));
    if (op->kind == ckOr)
        return makeBool(isTrue(left) || isTrue(right));

    if (isArithmetic(op->kind)) {
        if (left.kind != right.kind)
            throw errors::arithmetic(op);
        if (left.kind == ckInt)
            return makeInt(integerArithmetic(op->kind, readInt(left, 0), readInt(right, 0)));
        if (left.kind == ckStringType && op->kind == ckPlus)
            return makeString(concatenated(left, right));
        throw errors::arithmetic(op); // bools, and strings with "-", "*", "/", "%"
    }

    if (left.kind != right.kind)
        throw errors::comparison(op);
    const bool equality = op->kind == ckEqual || op->kind == ckNotEqual;
    bool equal = false;
    switch (left.kind) {
    case ckInt: {
        const std::int32_t a = readInt(left, 0);
        const std::int32_t b = readInt(right, 0);
        switch (op->kind) {
        case ckLess: return makeBool(a < b);
        case ckGreater: return makeBool(a > b);
        case ckLessEqual: return makeBool(a <= b);
        case ckGreaterEqual: return makeBool(a >= b);
        default: equal = a == b;
        }
        break;
    }
    case ckBool:
        if (!equality)
            throw errors::comparison(op);
        equal = readByte(left, 0) == readByte(right, 0);
        break;
    case ckStringType:
        if (!equality)
            throw errors::comparison(op);
        equal = readString(left, 0) == readString(right, 0);
        break;
    default:
        throw errors::comparison(op);
    }
    return makeBool(op->kind == ckEqual ? equal : !equal);
}

TCValue Evaluator::runWhile(const TCNode* node, TCVariable*& locals)
{
    const TCNode* condition = node->child;
    const TCNode* body = condition ? condition->next : nullptr;
    TCValue last;
    while (isTrue(required(condition, locals)))
        last = eval(body, locals);
    return last;
}

TCValue Evaluator::runDo(const TCNode* node, TCVariable*& locals)
{
    const TCNode* body = node->child;
    const TCNode* condition = body ? body->next : nullptr;
    TCValue last;
    do
        last = eval(body, locals);
    while (isTrue(required(condition, locals)));
    return last;
}

void Evaluator::runFor(const TCNode* node, TCVariable*& locals)
{
    const TCNode* start = node->child;
    const TCNode* condition = start ? start->next : nullptr;
    const TCNode* step = condition ? condition->next : nullptr;
    const TCNode* body = step ? step->next : nullptr;
    eval(start, locals);
    while (isTrue(required(condition, locals))) {
        eval(body, locals);
        eval(step, locals);
    }
}

void Evaluator::assign(const TCNode* node, TCVariable*& locals)
{
    const TCNode* target = node->child;
    if (!target)
        return;
    const TCValue value = required(target->next, locals);
    const std::int32_t index = indexOf(target, locals);
    if (value.isArray)
        assignArray(target, locals, value);
    else
        variables_.setValue(locals, symbols_.of(target), target->text, index, value);
}

// An array value gives the target its size and elements 1..size; slot 0 is not copied. A missing
// target is reported by the resize, and then, like every failed write, per element.
void Evaluator::assignArray(const TCNode* target, TCVariable*& locals, const TCValue& value)
{
    TCVariable* variable = variables_.resizeArray(locals, symbols_.of(target), target->text, value.arraySize);
    for (std::int32_t i = 1; i <= value.arraySize; ++i)
        if (!variable || !writeAsKindOf(*variable, i, value, i))
            show("", "Konnte Var " + target->text + " nicht setzen!");
}

// The current value of an assignment's target; its index expression runs once, here.
TCValue Evaluator::readTarget(const TCNode* target, TCVariable*& locals, std::int32_t& index)
{
    index = indexOf(target, locals);
    return variables_.copyVar(locals, symbols_.of(target), target->text, index);
}

void Evaluator::writeTarget(const TCNode* target, TCVariable* locals, std::int32_t index,
                                  const TCValue& value)
{
    variables_.setValue(locals, symbols_.of(target), target->text, index, value);
}

void Evaluator::compoundAssign(const TCNode* node, TCVariable*& locals)
{
    const TCNode* target = node->child;
    if (!target)
        return;
    std::int32_t index = -1;
    const TCValue current = readTarget(target, locals, index);
    const TCValue value = eval(target->next, locals);
    if (!current.hasValue())
        return; // the missing variable has been reported; the statement does nothing else
    if (!value.hasValue())
        throw errors::noValue(target->next);
    if (current.kind != value.kind)
        throw errors::arithmetic(node);
    if (current.kind == ckInt) {
        const std::int32_t result = integerArithmetic(operatorOf(node->kind), readInt(current, 0), readInt(value, 0));
        writeTarget(target, locals, index, makeInt(result));
    } else if (current.kind == ckStringType && node->kind == ckPlusAssign) {
        writeTarget(target, locals, index, makeString(concatenated(current, value)));
    }
    // Other operators on strings, and every one on bools, change nothing.
}

void Evaluator::stepBy(const TCNode* node, TCVariable*& locals, std::int32_t delta)
{
    const TCNode* target = node->child;
    if (!target)
        return;
    std::int32_t index = -1;
    const TCValue current = readTarget(target, locals, index);
    if (current.kind != ckInt)
        return; // missing (reported) or a bool or string: nothing changes
    writeTarget(target, locals, index, makeInt(integerArithmetic(ckPlus, readInt(current, 0), delta)));
}

// Frees a list when it goes out of scope, also when an error unwinds.
class Evaluator::ListGuard {
public:
    ListGuard(VariableStore& variables, TCVariable* list) : variables_(variables), list(list) {}
    ~ListGuard() { variables_.freeVarList(list); }
    ListGuard(const ListGuard&) = delete;
    ListGuard& operator=(const ListGuard&) = delete;
    TCVariable* release() { return std::exchange(list, nullptr); }

private:
    VariableStore& variables_;

public:
    TCVariable* list;
};

Evaluator::Evaluator(TCInterpreterEx& owner, SymbolTable& symbols, VariableStore& variables,
                     FunctionTable& functions, RunLimits& limits, MessageHook showMessage)
    : owner_(owner), symbols_(symbols), variables_(variables), functions_(functions), limits_(limits),
      showMessage_(std::move(showMessage))
{
}

void Evaluator::show(const std::string& caption, const std::string& text, BoxIcon icon)
{
    if (showMessage_)
        showMessage_(caption, text, icon);
}

TCValue Evaluator::call(const TCNode* node, TCVariable* callerList)
{
    const std::string& name = node->text;
    // No count of its own: nesting ends only where the stack would. A call stops a little
    // before evaluation would, so that recursion is named as what ends it.
    if (currentStackPosition() < limits_.stackLimit + CallMargin)
        throw errors::callsTooDeep(name);
    const std::int32_t entry = functions_.indexOf(symbols_.of(node));
    TCVariable* arguments = EvalArguments(node, callerList, name);
    const TCFunctionEntry* function = entry ? &functions_.entry(entry) : nullptr;
    if (!function || !function->body)
        return callBuiltIn(function, name, arguments);
    try {
        callLists_.push_back(arguments);
    } catch (...) {
        variables_.freeVarList(arguments);
        throw;
    }
    TCValue value = eval(function->body, callLists_.back());
    variables_.freeVarList(callLists_.back());
    callLists_.pop_back();
    return value;
}

TCValue Evaluator::callBuiltIn(const TCFunctionEntry* function, const std::string& name, TCVariable* arguments)
{
    ListGuard guard(variables_, arguments);
    std::unique_ptr<TCVariable> result;
    if (function && function->handler)
        result = function->handler(owner_, arguments);
    else if (owner_.OnExecuteCustomFunction)
        result = owner_.OnExecuteCustomFunction(owner_, name, arguments);
    if (!result)
        return {};
    return std::move(static_cast<TCValue&>(*result));
}

void Evaluator::releaseCallsAbove(std::size_t count) noexcept
{
    while (callLists_.size() > count) {
        variables_.freeVarList(callLists_.back());
        callLists_.pop_back();
    }
}

TCVariable* Evaluator::EvalArguments(const TCNode* call, TCVariable* callerList, const std::string& name)
{
    const std::int32_t entry = functions_.indexOf(symbols_.of(call));
    if (entry == 0)
        return nullptr; // a name without entry has no parameters
    const TCFunctionEntry& function = functions_.entry(entry);
    // A function definition stands for a call without arguments: how the host calls "main".
    const bool definition = call->kind == ckFunction;
    const TCNode* argument = definition ? nullptr : call->child;
    bool reported = definition;
    ListGuard list(variables_, nullptr);
    for (const TCParamDesc& param : function.params) {
        TCValue value;
        if (argument) {
            value = required(argument, callerList);
            argument = argument->next;
        } else {
            // Too few arguments: the missing parameters get empty values of their kinds.
            if (!reported)
                show("", "Anzahl der Parameter falsch! Funktionsname: " + name, BoxIcon::Error);
            reported = true;
            value = emptyValue(param.type);
        }
        list.list = variables_.AddOrReplaceVar(list.list, variables_.newListed(param.symbol, param.name, std::move(value)));
    }
    return list.release();
}

} // namespace vk::script
