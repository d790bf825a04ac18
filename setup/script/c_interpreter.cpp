// Preparation of a parsed script, the pre-check, the calls from outside and the limits that keep
// a run off the native stack's end.
#include "setup/script/c_interpreter.h"

#include "setup/script/c_interpreter_errors.h"
#include "setup/script/largestack.h"

#include <pthread.h>

#include <algorithm>
#include <utility>

namespace vk::script {

namespace {

// Room left above the deepest script evaluation for the host's own frames (a built-in that
// shows a dialog runs a whole message loop there).
constexpr std::uintptr_t StackReserve = 1u << 20;
// The same on a stack of the run's own: an eighth of it, at most this much.
constexpr std::uintptr_t MaxStackReserve = 8u << 20;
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

void TCInterpreterEx::runEntered(const std::function<void()>& work)
{
    // An error frees the local lists of the calls that it ended.
    const std::size_t running = evaluator_.runningCalls();
    const auto body = [this, &work, running] {
        try {
            work();
        } catch (...) {
            evaluator_.releaseCallsAbove(running);
            throw;
        }
    };
    // A call that re-enters from a dialog runs on the stack of the call below it.
    if (entryDepth_ > 0) {
        Entry entry(*this);
        body();
        return;
    }
    Entry entry(*this);
    limits_.stepLimit = StepLimit;
    limits_.steps = 0;
    // The outermost call moves to a stack of its own, so that recursion is bounded by memory
    // alone; the host's windows stay on their thread.
    runOnLargeStack(StackBytes, [this, &body](std::uintptr_t lowest) {
        const std::uintptr_t reserve = std::min<std::uintptr_t>(StackBytes / 8, MaxStackReserve);
        limits_.stackLimit = lowest ? lowest + reserve : stackLimitBelow(currentStackPosition());
        body();
    });
}

TCInterpreterEx::TCInterpreterEx(MessageHook showMessage)
    : showMessage_(std::move(showMessage)), variables_(symbols_, limits_, showMessage_), functions_(symbols_),
      evaluator_(*this, symbols_, variables_, functions_, limits_, showMessage_)
{
}

TCInterpreterEx::~TCInterpreterEx() = default;

void TCInterpreterEx::show(const std::string& caption, const std::string& text)
{
    if (showMessage_)
        showMessage_(caption, text, BoxIcon::None);
}

// --- preparation and checks ---

void TCInterpreterEx::Prepare(const TCNode* programRoot)
{
    root_ = programRoot;
    variables_.FreeGlobals();
    functions_.clear();
    const TCNode* first = programRoot ? programRoot->child : nullptr;
    for (const TCNode* item = first; item; item = item->next)
        if (item->kind == ckDeclaration)
            variables_.DeclareVars(variables_.Globals(), item->child, true);
    for (const TCNode* item = first; item; item = item->next) {
        if (item->kind != ckFunction || !item->child)
            continue;
        std::vector<TCParamDesc> params;
        const TCNode* list = item->child->next;
        if (list && list->kind == ckParamList)
            for (const TCNode* param = list->child; param; param = param->next)
                if (param->child && param->child->next)
                    params.push_back(makeParam(param->child->next->text, param->child->kind));
        functions_.enter(item->text, item, std::move(params), item->child->kind);
    }
    if (OnInitialize)
        OnInitialize(*this);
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
        if (n->kind == ckCall && functions_.functionIndex(n->text) == 0) {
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

// --- calls ---

TCValue TCInterpreterEx::CallFunction(const TCNode* node, TCVariable* callerList, TCVariable*& outList)
{
    outList = callerList;
    TCValue result;
    runEntered([&] { result = evaluator_.call(node, callerList); });
    return result;
}

void TCInterpreterEx::ControlEvent(const void* sender)
{
    const std::int32_t index = controls_.controlIndexOf(sender);
    if (index == 0)
        return;
    // Copies: the handler may free the control and with it its entry.
    const TCControlEntry entry = controls_.entry(index);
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
    runEntered([&] { result = evaluator_.eval(node, outList); });
    return result;
}

// --- variables ---

void TCInterpreterEx::SetArraySize(TCVariable* list, const std::string& name, std::int32_t size)
{
    variables_.resizeArray(list, symbols_.internal(name), name, size);
}

TCValue TCInterpreterEx::CopyVar(TCVariable* list, const std::string& name, std::int32_t index)
{
    return variables_.copyVar(list, symbols_.internal(name), name, index);
}

Slots TCInterpreterEx::newValue(TCKind kind) { return Slots(slotSize(kind)); }
Slots TCInterpreterEx::NewInt(std::int32_t value) { return makeInt(value).value; }
Slots TCInterpreterEx::NewBool(bool value) { return makeBool(value).value; }
Slots TCInterpreterEx::NewString(const std::string& value) { return makeString(value).value; }

} // namespace vk::script
