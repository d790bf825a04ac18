/*
 * Keeps script variables as singly linked lists of records: the globals, with a tail pointer and
 * an index from symbol number to the first global of that number, and any list a caller passes in.
 * Every lookup scans the given list by number, then falls back to that index. Records come from
 * newListed and go back through freeVarList, which keeps up to 4096 of them for reuse. The named
 * accessors report a missing variable or a failed write through the message hook instead of
 * stopping the run.
 */
#include "setup/script/c_variables.h"

#include "setup/script/c_interpreter_errors.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace vk::script {

namespace {

// Freed records kept for reuse, so that calls need no heap once a run is warm.
constexpr std::size_t MaxSpareRecords = 4096;

// An access without an index passes -1, which means slot 0; other indices pass unchanged, and the
// slot accessors check their range.
std::int64_t slotOf(std::int32_t index) { return index == -1 ? 0 : index; }

// What the machine has; an array larger than this could never be held.
std::size_t physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // When the system does not report its memory, no array is refused for its size alone.
    if (pages <= 0 || pageSize <= 0)
        return SIZE_MAX;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

} // namespace

VariableStore::VariableStore(SymbolTable& symbols, RunLimits& limits, MessageHook showMessage)
    : symbols_(symbols), limits_(limits), showMessage_(std::move(showMessage))
{
    // freeVarList is noexcept and never keeps more than this many records, so its push_back never
    // has to reallocate.
    spare_.reserve(MaxSpareRecords); // freeing a list then never needs memory
}

VariableStore::~VariableStore() { FreeGlobals(); }

void VariableStore::show(const std::string& caption, const std::string& text)
{
    if (showMessage_)
        showMessage_(caption, text, BoxIcon::None);
}

TCVariable* VariableStore::newListed(std::int32_t symbol, const std::string& name, TCValue&& value)
{
    std::unique_ptr<TCVariable> record;
    if (spare_.empty()) {
        record = std::make_unique<TCVariable>();
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
    }
    // Assigns only the value part; name and symbol are set next, and ownership passes to whichever
    // list the caller links the record into.
    static_cast<TCValue&>(*record) = std::move(value);
    record->name = name;
    record->symbol = symbol;
    return record.release();
}

void VariableStore::freeVarList(TCVariable* list) noexcept
{
    while (list) {
        // Owning the record before stepping on deletes it at the end of the iteration when the
        // pool is full; a kept record has its value cleared, which frees array storage at once.
        std::unique_ptr<TCVariable> record(list);
        list = list->next;
        if (spare_.size() >= MaxSpareRecords)
            continue;
        static_cast<TCValue&>(*record) = TCValue();
        record->next = nullptr;
        record->declaredBy = nullptr;
        spare_.push_back(std::move(record));
    }
}

void VariableStore::FreeGlobals()
{
    freeVarList(globals_);
    globals_ = nullptr;
    globalsTail_ = nullptr;
    // Nulls the index instead of clearing it, so its size is kept and lookups by number simply
    // find no global.
    std::fill(globalBySymbol_.begin(), globalBySymbol_.end(), nullptr);
}

TCVariable* VariableStore::lookup(TCVariable* list, std::int32_t symbol) const
{
    for (TCVariable* v = list; v; v = v->next)
        if (v->symbol == symbol)
            return v;
    // A negative symbol becomes a huge size_t here (-1 gives SIZE_MAX), so it finds no global.
    const auto at = static_cast<std::size_t>(symbol);
    return at < globalBySymbol_.size() ? globalBySymbol_[at] : nullptr;
}

TCVariable* VariableStore::lookup(TCVariable* list, const std::string& name) const
{
    // known() adds no name, so reading an undeclared name does not grow the table; such a name can
    // have no variable.
    const std::int32_t symbol = symbols_.known(name);
    return symbol < 0 ? nullptr : lookup(list, symbol);
}

TCVariable* VariableStore::findVar(TCVariable* list, const std::string& name)
{
    for (TCVariable* v = list; v; v = v->next)
        if (v->name == name)
            return v;
    return nullptr;
}

TCVariable* VariableStore::LastVar(TCVariable* list)
{
    while (list && list->next)
        list = list->next;
    return list;
}

void VariableStore::appendGlobal(TCVariable* variable)
{
    (globalsTail_ ? globalsTail_->next : globals_) = variable;
    globalsTail_ = variable;
    const auto symbol = static_cast<std::size_t>(variable->symbol);
    if (globalBySymbol_.size() <= symbol)
        globalBySymbol_.resize(symbol + 1, nullptr);
    // Only the first global of a number enters the index, so a later global of the same name never
    // hides it, just as a list scan would find the first.
    if (!globalBySymbol_[symbol])
        globalBySymbol_[symbol] = variable;
}

TCVariable* VariableStore::AddOrReplaceVar(TCVariable* list, TCVariable* variable)
{
    if (variable->symbol < 0)
        variable->symbol = symbols_.internal(variable->name);
    TCVariable* tail = nullptr;
    for (TCVariable* v = list; v; v = v->next) {
        if (v->symbol == variable->symbol) {
            // The existing record keeps its place, name and declaredBy and takes the new value;
            // the incoming record, cut off from whatever follows it, is freed.
            static_cast<TCValue&>(*v) = std::move(static_cast<TCValue&>(*variable));
            variable->next = nullptr;
            freeVarList(variable);
            return list;
        }
        tail = v;
    }
    if (!tail)
        return variable;
    tail->next = variable;
    return list;
}

void VariableStore::DefineConstant(const std::string& name, std::int32_t value)
{
    // The constant is an ordinary int global, created as 0 and then written through the named
    // setter into slot 0.
    appendGlobal(newListed(symbols_.internal(name), name, makeInt(0)));
    SetInt(globals_, name, -1, value);
}

// A declaration that runs again (in a loop) finds its variables already in the list and adds
// nothing: lookups keep finding the first anyway, and memory stays bounded.
TCVariable* VariableStore::DeclareVars(TCVariable* list, const TCNode* typeNode, bool intoGlobals)
{
    if (!typeNode)
        return list;
    // Only local lists are checked: a record made by this same type node means the declaration
    // already ran, and its variables keep their values.
    if (!intoGlobals)
        for (const TCVariable* v = list; v; v = v->next)
            if (v->declaredBy == typeNode)
                return list;
    const bool array = typeNode->child && typeNode->child->kind == ckArrayMarker;
    TCVariable* tail = intoGlobals ? globalsTail_ : LastVar(list);
    for (const TCNode* name = typeNode->next; name; name = name->next) {
        if (name->kind != ckIdent)
            continue;
        TCValue value = emptyValue(typeNode->kind);
        if (array) {
            value.isArray = 1;
            // Declared arrays hold elements 1..100 plus slot 0: an int array gets 101 * 4 = 404
            // bytes, a string array 101 * 256 = 25856.
            value.arraySize = DeclaredArraySize;
            value.value = Slots((DeclaredArraySize + 1) * slotSize(typeNode->kind));
        }
        TCVariable* variable = newListed(symbols_.of(name), name->text, std::move(value));
        variable->declaredBy = typeNode;
        if (intoGlobals) {
            appendGlobal(variable);
            list = globals_;
        } else {
            (tail ? tail->next : list) = variable;
            tail = variable;
        }
    }
    return list;
}

void VariableStore::GetString(TCVariable* list, const std::string& name, std::string& out, std::int32_t index)
{
    // A missing variable shows a box and leaves out unchanged; a slot outside the storage reads as
    // the empty string.
    if (const TCVariable* v = lookup(list, name))
        out = readString(*v, slotOf(index));
    else
        show("", "FEHLER: Konnte variable " + name + " nicht finden!");
}

std::int32_t VariableStore::GetInt(TCVariable* list, const std::string& name, std::int32_t index)
{
    if (const TCVariable* v = lookup(list, name))
        return readInt(*v, slotOf(index));
    show("", "FEHLER: Konnte variable " + name + " nicht finden!");
    return 0;
}

bool VariableStore::GetBool(TCVariable* list, const std::string& name, std::int32_t index)
{
    if (const TCVariable* v = lookup(list, name))
        return readByte(*v, slotOf(index)) != 0;
    show("", "FEHLER: Konnte variable " + name + " nicht finden!");
    return false;
}

void VariableStore::SetString(TCVariable* list, const std::string& name, std::int32_t index,
                                const std::string& value)
{
    TCVariable* v = lookup(list, name);
    // A missing variable and a slot outside the storage both write nothing and show the same box.
    if (!v || !writeString(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

void VariableStore::SetInt(TCVariable* list, const std::string& name, std::int32_t index, std::int32_t value)
{
    TCVariable* v = lookup(list, name);
    if (!v || !writeInt(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

void VariableStore::SetBool(TCVariable* list, const std::string& name, std::int32_t index, bool value)
{
    TCVariable* v = lookup(list, name);
    if (!v || !writeBool(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

void VariableStore::setValue(TCVariable* list, std::int32_t symbol, const std::string& name,
                               std::int32_t index, const TCValue& value)
{
    TCVariable* v = lookup(list, symbol);
    // Slot 0 of value is written with the accessor of its own kind into the target's slot size: an
    // int 300 written into a bool variable stores only its low byte, 44.
    if (!v || !writeAsKindOf(*v, slotOf(index), value, 0))
        show("", "Konnte Var " + name + " nicht setzen!");
}

std::int32_t VariableStore::GetArraySize(TCVariable* list, const std::string& name)
{
    if (const TCVariable* v = lookup(list, name))
        return v->arraySize;
    show("getarraysize", "variable " + name + " nicht gefunden");
    return 0;
}

// A string variable gets fresh, empty storage for size + 10 slots; an int or bool variable keeps
// its contents and grows when its storage would not hold elements 1..size. Any size works that
// memory holds; a size beyond it stops the run with a message that says so.
TCVariable* VariableStore::resizeArray(TCVariable* list, std::int32_t symbol, const std::string& name,
                                         std::int32_t size)
{
    TCVariable* v = lookup(list, symbol);
    if (!v) {
        show("setarraysize", "Variable " + name + " nicht gefunden!");
        DumpVars(list);
        DumpVars(globals_);
        return nullptr;
    }
    if (size < 0)
        throw errors::badArraySize(name, size);
    const std::size_t slot = slotSize(v->kind);
    const auto slots = static_cast<std::size_t>(size) + 1;
    // Slot 0 plus elements 1..size, and nine more for strings: size 5 gives 15 * 256 = 3840 bytes
    // for a string and 6 * 4 = 24 for an int.
    const std::size_t bytes = (v->kind == ckStringType ? slots + 10 - 1 : slots) * slot;
    // Checked before charging or allocating, so an impossible size fails at once.
    if (bytes > physicalMemoryBytes())
        throw errors::arrayTooLarge(name, size);
    limits_.chargeSlots(slots);
    try {
        // A string array loses its old contents; int and bool storage only grows, so lowering the
        // size keeps the bytes and changes only arraySize.
        if (v->kind == ckStringType)
            v->value = Slots(bytes);
        else if (v->value.size() < bytes)
            v->value.resize(bytes);
    } catch (const std::bad_alloc&) {
        throw errors::arrayTooLarge(name, size);
    }
    v->arraySize = size;
    return v;
}

TCValue VariableStore::copyVar(TCVariable* list, std::int32_t symbol, const std::string& name,
                                 std::int32_t index)
{
    const TCVariable* v = lookup(list, symbol);
    if (!v) {
        show("", "Konnte Var " + name + " nicht kopieren!");
        return {};
    }
    // An explicit index copies just that element, as an empty scalar when the slot is missing.
    if (index != -1)
        return scalarOf(*v, index);
    if (!v->isArray) {
        TCValue copy = scalarOf(*v, 0);
        copy.arraySize = v->arraySize;
        return copy;
    }
    TCValue copy;
    copy.kind = v->kind;
    copy.isArray = 1;
    copy.arraySize = v->arraySize;
    // Copies arraySize + 1 slots, or fewer when the storage holds fewer: a string array of size 5
    // has 15 slots, of which 6 are copied.
    const std::size_t slots = std::min(static_cast<std::size_t>(v->arraySize) + 1, slotCount(*v));
    limits_.chargeSlots(slots);
    copy.value = Slots(slots * slotSize(v->kind));
    if (copy.value.size())
        std::memcpy(copy.value.data(), v->value.data(), copy.value.size());
    return copy;
}

void VariableStore::DumpVars(TCVariable* list)
{
    std::string text = "varStack-Dump\r\r";
    for (const TCVariable* v = list; v; v = v->next) {
        text += v->name + " (Wert: ";
        // String arrays show elements 1..10 only, separated by carriage returns; bool variables
        // show nothing between the parentheses.
        if (v->kind == ckStringType && v->isArray)
            for (int i = 1; i <= 10; ++i)
                text += readString(*v, i) + "\r";
        else if (v->kind == ckStringType)
            text += readString(*v, 0);
        else if (v->kind == ckInt)
            text += std::to_string(readInt(*v, 0));
        text += ")\r";
    }
    show("Dump", text);
}

} // namespace vk::script
