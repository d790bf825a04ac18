// Preparation of a parsed script, the function table, the pre-check and the calling of
// functions, script or built-in; also the limits that keep a run off the native stack's end.
#include "setup/script/c_interpreter.h"

#include "setup/script/c_interpreter_errors.h"
#include "setup/script/largestack.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace vk::script {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

// Room left above the deepest script evaluation for the host's own frames (a built-in that
// shows a dialog runs a whole message loop there).
constexpr std::uintptr_t StackReserve = 1u << 20;
// The same on a stack of the run's own: an eighth of it, at most this much.
constexpr std::uintptr_t MaxStackReserve = 8u << 20;
// More than one level of a plain recursion takes.
constexpr std::uintptr_t CallMargin = 64u << 10;
// Used when the thread's stack cannot be asked for.
constexpr std::uintptr_t FallbackStackBudget = 4u << 20;

// The lowest stack address that script evaluation may reach on this thread.
std::uintptr_t stackLimitBelow(std::uintptr_t here)
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* address = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attributes, &address, &size) == 0;
        pthread_attr_destroy(&attributes);
        const auto low = reinterpret_cast<std::uintptr_t>(address);
        if (known && here > low)
            return here - low > StackReserve ? low + StackReserve : here;
    }
    return here > FallbackStackBudget ? here - FallbackStackBudget : 0;
}

} // namespace

// Counts the calls from outside that are running, also when an error unwinds.
class TCInterpreterEx::Entry {
public:
    explicit Entry(TCInterpreterEx& interpreter) : interpreter_(interpreter) { ++interpreter_.entryDepth_; }
    ~Entry() { --interpreter_.entryDepth_; }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    TCInterpreterEx& interpreter_;
};

void TCInterpreterEx::runEntered(const std::function<void()>& body)
{
    // A call that re-enters from a dialog runs on the stack of the call below it.
    if (entryDepth_ > 0) {
        Entry entry(*this);
        body();
        return;
    }
    Entry entry(*this);
    steps_ = 0;
    // The outermost call moves to a stack of its own, so that recursion is bounded by memory
    // alone; the host's windows stay on their thread.
    runOnLargeStack(StackBytes, [this, &body](std::uintptr_t lowest) {
        const std::uintptr_t reserve = std::min<std::uintptr_t>(StackBytes / 8, MaxStackReserve);
        stackLimit_ = lowest ? lowest + reserve : stackLimitBelow(currentStackPosition());
        body();
    });
}

// Frees a list when it goes out of scope, also when an error unwinds.
class TCInterpreterEx::ListGuard {
public:
    ListGuard(TCInterpreterEx& interpreter, TCVariable* list) : interpreter_(interpreter), list(list) {}
    ~ListGuard() { interpreter_.freeVarList(list); }
    ListGuard(const ListGuard&) = delete;
    ListGuard& operator=(const ListGuard&) = delete;
    TCVariable* release() { return std::exchange(list, nullptr); }

private:
    TCInterpreterEx& interpreter_;

public:
    TCVariable* list;
};

TCParamDesc makeParam(std::string name, TCKind kind)
{
    TCParamDesc param;
    param.name = std::move(name);
    param.type = kind;
    return param;
}

TCInterpreterEx::TCInterpreterEx(MessageHook showMessage)
    : showMessage_(std::move(showMessage)), serial_(nextSerial++)
{
}

TCInterpreterEx::~TCInterpreterEx() { FreeGlobals(); }

void TCInterpreterEx::show(const std::string& caption, const std::string& text, BoxIcon icon)
{
    if (showMessage_)
        showMessage_(caption, text, icon);
}

std::int32_t TCInterpreterEx::internal(const std::string& name)
{
    const auto [it, inserted] = symbols_.try_emplace(name, static_cast<std::int32_t>(symbols_.size()));
    if (inserted) {
        globalBySymbol_.push_back(nullptr);
        functionBySymbol_.push_back(0);
    }
    return it->second;
}

std::int32_t TCInterpreterEx::knownSymbol(const std::string& name) const
{
    const auto it = symbols_.find(name);
    return it == symbols_.end() ? -1 : it->second;
}

std::int32_t TCInterpreterEx::symbolOf(const TCNode* node)
{
    if (node->resolvedBy != serial_) {
        node->symbol = internal(node->text);
        node->resolvedBy = serial_;
    }
    return node->symbol;
}

// --- preparation and checks ---

void TCInterpreterEx::Prepare(const TCNode* programRoot)
{
    root_ = programRoot;
    FreeGlobals();
    FunctionTable.clear();
    std::fill(functionBySymbol_.begin(), functionBySymbol_.end(), 0);
    const TCNode* first = programRoot ? programRoot->child : nullptr;
    for (const TCNode* item = first; item; item = item->next)
        if (item->kind == ckDeclaration)
            Globals = DeclareVars(Globals, item->child, true);
    for (const TCNode* item = first; item; item = item->next) {
        if (item->kind != ckFunction || !item->child)
            continue;
        std::vector<TCParamDesc> params;
        const TCNode* list = item->child->next;
        if (list && list->kind == ckParamList)
            for (const TCNode* param = list->child; param; param = param->next)
                if (param->child && param->child->next)
                    params.push_back(makeParam(param->child->next->text, param->child->kind));
        enterFunction(item->text, item, std::move(params), item->child->kind);
    }
    if (OnInitialize)
        OnInitialize(*this);
}

void TCInterpreterEx::enterFunction(const std::string& name, const TCNode* definition,
                                    std::vector<TCParamDesc> params, TCKind returnType)
{
    TCFunctionEntry entry;
    entry.name = name;
    entry.definition = definition;
    entry.body = findBody(definition);
    entry.paramCount = static_cast<std::int32_t>(params.size());
    for (TCParamDesc& param : params)
        param.symbol = internal(param.name);
    entry.params = std::move(params);
    entry.returnType = returnType;
    const std::int32_t symbol = internal(name);
    FunctionTable.push_back(std::move(entry));
    if (functionBySymbol_[symbol] == 0)
        functionBySymbol_[symbol] = FunctionCount();
}

void TCInterpreterEx::DefineConstant(const std::string& name, std::int32_t value)
{
    appendVariable(Globals, newListed(internal(name), name, makeInt(0)), true);
    SetInt(Globals, name, -1, value);
}

void TCInterpreterEx::registerFunction(const std::string& name, TCKind resultKind,
                                       std::vector<TCParamDesc> params, BuiltInHandler handler)
{
    enterFunction(name, nullptr, std::move(params), resultKind);
    FunctionTable.back().handler = std::move(handler);
}

bool TCInterpreterEx::PreCheck() { return CheckCalls(root_ ? root_->child : nullptr); }

bool TCInterpreterEx::CheckCalls(const TCNode* node)
{
    // Node, its children, then its next sibling; with a stack of our own, as trees may be deep.
    std::vector<const TCNode*> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        const TCNode* n = pending.back();
        pending.pop_back();
        if (n->kind == ckCall && functionIndex(n->text) == 0) {
            show("Vorpr\xFC" "fung", "Funktion " + n->text + " nicht gefunden!"); // Vorprüfung
            return false;
        }
        if (n->next)
            pending.push_back(n->next);
        if (n->child)
            pending.push_back(n->child);
    }
    return true;
}

const TCNode* TCInterpreterEx::FindFunction(const std::string& name) const
{
    for (const TCNode* item = root_ ? root_->child : nullptr; item; item = item->next)
        if (item->kind == ckFunction && item->text == name)
            return item;
    return nullptr;
}

const TCNode* TCInterpreterEx::findBody(const TCNode* function)
{
    for (const TCNode* c = function ? function->child : nullptr; c; c = c->next)
        if (c->kind == ckBlock)
            return c;
    return nullptr;
}

std::int32_t TCInterpreterEx::functionIndex(const std::string& name) const
{
    const std::int32_t symbol = knownSymbol(name);
    return symbol < 0 ? 0 : functionBySymbol_[static_cast<std::size_t>(symbol)];
}

// --- calls ---

TCValue TCInterpreterEx::CallFunction(const TCNode* node, TCVariable* callerList, TCVariable*& outList)
{
    outList = callerList;
    TCValue result;
    runEntered([&] { result = call(node, callerList); });
    return result;
}

void TCInterpreterEx::ControlEvent(const void* sender)
{
    const std::int32_t index = Controls.controlIndexOf(sender);
    if (index == 0)
        return;
    // Copies: the handler may free the control and with it its entry.
    const TCControlEntry entry = Controls.entry(index);
    CallHandler(entry.handler, entry.controlName);
}

void TCInterpreterEx::CallHandler(const std::string& handler, const std::string& controlName)
{
    TCNode argument;
    argument.kind = ckString;
    argument.text = controlName;
    TCNode event;
    event.kind = ckNone;
    event.text = handler;
    event.child = &argument;
    TCVariable* out = nullptr;
    CallFunction(&event, nullptr, out);
}

TCValue TCInterpreterEx::Execute(const TCNode* node, TCVariable* list, TCVariable*& outList)
{
    outList = list;
    TCValue result;
    runEntered([&] { result = eval(node, outList); });
    return result;
}

TCValue TCInterpreterEx::call(const TCNode* node, TCVariable* callerList)
{
    const std::string& name = node->text;
    // No count of its own: nesting ends only where the stack would. A call stops a little
    // before evaluation would, so that recursion is named as what ends it.
    if (currentStackPosition() < stackLimit_ + CallMargin)
        throw errors::callsTooDeep(name);
    const std::int32_t entry = functionBySymbol_[static_cast<std::size_t>(symbolOf(node))];
    ListGuard arguments(*this, EvalArguments(node, callerList, name));
    const TCFunctionEntry* function = entry ? &FunctionTable[static_cast<std::size_t>(entry - 1)] : nullptr;
    if (function && function->body)
        return eval(function->body, arguments.list);
    std::unique_ptr<TCVariable> result;
    if (function && function->handler)
        result = function->handler(*this, arguments.list);
    else if (OnExecuteCustomFunction)
        result = OnExecuteCustomFunction(*this, name, arguments.list);
    if (!result)
        return {};
    return std::move(static_cast<TCValue&>(*result));
}

TCVariable* TCInterpreterEx::EvalArguments(const TCNode* call, TCVariable* callerList, const std::string& name)
{
    const std::int32_t entry = functionBySymbol_[static_cast<std::size_t>(symbolOf(call))];
    if (entry == 0)
        return nullptr; // a name without entry has no parameters
    const auto function = static_cast<std::size_t>(entry - 1);
    // A function definition stands for a call without arguments: how the host calls "main".
    const bool definition = call->kind == ckFunction;
    const TCNode* argument = definition ? nullptr : call->child;
    bool reported = definition;
    ListGuard list(*this, nullptr);
    for (std::size_t i = 0; i < FunctionTable[function].params.size(); ++i) {
        TCValue value;
        if (argument) {
            value = eval(argument, callerList);
            if (!value.hasValue())
                throw errors::noValue(argument);
            argument = argument->next;
        } else {
            // Too few arguments: the missing parameters get empty values of their kinds.
            if (!reported)
                show("", "Anzahl der Parameter falsch! Funktionsname: " + name, BoxIcon::Error);
            reported = true;
            value = emptyValue(FunctionTable[function].params[i].type);
        }
        const TCParamDesc& param = FunctionTable[function].params[i];
        list.list = AddOrReplaceVar(list.list, newListed(param.symbol, param.name, std::move(value)));
    }
    return list.release();
}

} // namespace vk::script
