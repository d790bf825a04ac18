// Variables of the interpreter: the lists they live in, their lookup and the named accessors
// that the evaluator and the host's built-ins share.
#include "setup/script/c_interpreter.h"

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

// Maps the accessors' index -1 to slot 0 and passes any other index through, so GetInt(list, "n")
// and GetInt(list, "n", 0) read the same slot while GetInt(list, "n", 3) reads slot 3.
std::int64_t slotOf(std::int32_t index) { return index == -1 ? 0 : index; }

// What the machine has; an array larger than this could never be held.
std::size_t physicalMemoryBytes()
{
    // Multiplies the page count by the page size from sysconf; when either is unknown (0 or
    // negative) the result is SIZE_MAX, and resizeArray's size test then rejects nothing.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return SIZE_MAX;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

} // namespace

// Takes a record from spare_ when one is kept, else allocates one, and fills in value, name and
// symbol; next and declaredBy are already null, from construction or because freeVarList cleared
// them. The caller owns the returned record and must link it into a list.
TCVariable* TCInterpreterEx::newListed(std::int32_t symbol, const std::string& name, TCValue&& value)
{
    std::unique_ptr<TCVariable> record;
    if (spare_.empty()) {
        record = std::make_unique<TCVariable>();
    } else {
        record = std::move(spare_.back());
        spare_.pop_back();
    }
    static_cast<TCValue&>(*record) = std::move(value);
    record->name = name;
    record->symbol = symbol;
    return record.release();
}

// Walks the chain to its end, so it frees everything from list onward; clear a record's next to
// free it alone. A record is deleted when spare_ already holds MaxSpareRecords, otherwise it is
// emptied and kept for newListed.
void TCInterpreterEx::freeVarList(TCVariable* list)
{
    while (list) {
        // record owns the node before next is read; a record still held at continue is deleted
        // together with its contents.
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

// The tail and the per-symbol index point into the released records, so both are reset; otherwise
// appendVariable and lookup would keep reaching records that are freed or back in spare_.
void TCInterpreterEx::FreeGlobals()
{
    freeVarList(Globals);
    Globals = nullptr;
    globalsTail_ = nullptr;
    std::fill(globalBySymbol_.begin(), globalBySymbol_.end(), nullptr);
}

// Searches the local list by symbol first, then takes the first global of that symbol from
// globalBySymbol_; symbol is used as an index there without a range check.
TCVariable* TCInterpreterEx::lookup(TCVariable* list, std::int32_t symbol) const
{
    for (TCVariable* v = list; v; v = v->next)
        if (v->symbol == symbol)
            return v;
    return globalBySymbol_[static_cast<std::size_t>(symbol)];
}

// A name that knownSymbol does not know gives a negative symbol, which can be in no list, so the
// result is nullptr without a walk.
TCVariable* TCInterpreterEx::lookup(TCVariable* list, const std::string& name) const
{
    const std::int32_t symbol = knownSymbol(name);
    return symbol < 0 ? nullptr : lookup(list, symbol);
}

// Compares names, not symbols, and searches list alone; the globals are not consulted.
TCVariable* TCInterpreterEx::findVar(TCVariable* list, const std::string& name) const
{
    for (TCVariable* v = list; v; v = v->next)
        if (v->name == name)
            return v;
    return nullptr;
}

TCVariable* TCInterpreterEx::findVarRecord(TCVariable* list, const TCVariable* variable) const
{
    return variable ? findVar(list, variable->name) : nullptr;
}

// Walks the whole chain, so appending this way costs the list's length; an empty list gives
// nullptr.
TCVariable* TCInterpreterEx::LastVar(TCVariable* list)
{
    while (list && list->next)
        list = list->next;
    return list;
}

// Globals append in constant time through globalsTail_, and the list passed must then be the
// globals' head; globalBySymbol_ keeps the first global of a symbol, so a later duplicate is
// appended but lookup never finds it.
void TCInterpreterEx::appendVariable(TCVariable*& list, TCVariable* variable, bool global)
{
    TCVariable* tail = global ? globalsTail_ : LastVar(list);
    if (tail)
        tail->next = variable;
    else
        list = variable;
    if (global) {
        globalsTail_ = variable;
        TCVariable*& first = globalBySymbol_[static_cast<std::size_t>(variable->symbol)];
        if (!first)
            first = variable;
    }
}

// Interns a record that has no symbol yet, then moves its value into the first record of list with
// that symbol and frees the passed record, whose next is cleared so only it goes; with no match it
// is appended. The head comes back, the new record itself when list was empty. Only list is
// searched, not the globals.
TCVariable* TCInterpreterEx::AddOrReplaceVar(TCVariable* list, TCVariable* variable)
{
    if (variable->symbol < 0)
        variable->symbol = internal(variable->name);
    TCVariable* tail = nullptr;
    for (TCVariable* v = list; v; v = v->next) {
        if (v->symbol == variable->symbol) {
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

// A declaration that runs again (in a loop) finds its variables already in the list and adds
// nothing: lookups keep finding the first anyway, and memory stays bounded.
TCVariable* TCInterpreterEx::DeclareVars(TCVariable* list, const TCNode* typeNode, bool intoGlobals)
{
    if (!typeNode)
        return list;
    if (!intoGlobals)
        for (const TCVariable* v = list; v; v = v->next)
            if (v->declaredBy == typeNode)
                return list;
    // The array marker sits under the type node, so it applies to every name of the declaration;
    // each array starts with DeclaredArraySize + 1 slots, slot 0 plus elements
    // 1..DeclaredArraySize.
    const bool array = typeNode->child && typeNode->child->kind == ckArrayMarker;
    // Local appends keep their own tail, so a declaration of several names walks the list only
    // once.
    TCVariable* tail = intoGlobals ? globalsTail_ : LastVar(list);
    for (const TCNode* name = typeNode->next; name; name = name->next) {
        if (name->kind != ckIdent)
            continue;
        TCValue value = emptyValue(typeNode->kind);
        if (array) {
            value.isArray = 1;
            value.arraySize = DeclaredArraySize;
            value.value = Slots((DeclaredArraySize + 1) * slotSize(typeNode->kind));
        }
        TCVariable* variable = newListed(symbolOf(name), name->text, std::move(value));
        variable->declaredBy = typeNode;
        if (intoGlobals) {
            appendVariable(list, variable, true);
        } else {
            (tail ? tail->next : list) = variable;
            tail = variable;
        }
    }
    return list;
}

Slots TCInterpreterEx::newValue(TCKind kind) { return Slots(slotSize(kind)); }
Slots TCInterpreterEx::NewInt(std::int32_t value) { return makeInt(value).value; }
Slots TCInterpreterEx::NewBool(bool value) { return makeBool(value).value; }
Slots TCInterpreterEx::NewString(const std::string& value) { return makeString(value).value; }

// A missing variable shows a message and leaves out unchanged; GetInt and GetBool return 0 and
// false instead.
void TCInterpreterEx::GetString(TCVariable* list, const std::string& name, std::string& out, std::int32_t index)
{
    if (const TCVariable* v = lookup(list, name))
        out = readString(*v, slotOf(index));
    else
        show("", "FEHLER: Konnte variable " + name + " nicht finden!");
}

std::int32_t TCInterpreterEx::GetInt(TCVariable* list, const std::string& name, std::int32_t index)
{
    if (const TCVariable* v = lookup(list, name))
        return readInt(*v, slotOf(index));
    show("", "FEHLER: Konnte variable " + name + " nicht finden!");
    return 0;
}

bool TCInterpreterEx::GetBool(TCVariable* list, const std::string& name, std::int32_t index)
{
    if (const TCVariable* v = lookup(list, name))
        return readByte(*v, slotOf(index)) != 0;
    show("", "FEHLER: Konnte variable " + name + " nicht finden!");
    return false;
}

// The message covers both a missing variable and a write that writeString refuses.
void TCInterpreterEx::SetString(TCVariable* list, const std::string& name, std::int32_t index,
                                const std::string& value)
{
    TCVariable* v = lookup(list, name);
    if (!v || !writeString(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

void TCInterpreterEx::SetInt(TCVariable* list, const std::string& name, std::int32_t index, std::int32_t value)
{
    TCVariable* v = lookup(list, name);
    if (!v || !writeInt(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

void TCInterpreterEx::SetBool(TCVariable* list, const std::string& name, std::int32_t index, bool value)
{
    TCVariable* v = lookup(list, name);
    if (!v || !writeBool(*v, slotOf(index), value))
        show("", "Konnte Var " + name + " nicht setzen!");
}

// Takes the symbol the caller already has, so no name lookup is needed; name serves only the
// message.
void TCInterpreterEx::setValue(TCVariable* list, std::int32_t symbol, const std::string& name,
                               std::int32_t index, const TCValue& value)
{
    TCVariable* v = lookup(list, symbol);
    if (!v || !writeAsKindOf(*v, slotOf(index), value, 0))
        show("", "Konnte Var " + name + " nicht setzen!");
}

std::int32_t TCInterpreterEx::GetArraySize(TCVariable* list, const std::string& name)
{
    if (const TCVariable* v = lookup(list, name))
        return v->arraySize;
    show("getarraysize", "variable " + name + " nicht gefunden");
    return 0;
}

void TCInterpreterEx::SetArraySize(TCVariable* list, const std::string& name, std::int32_t size)
{
    resizeArray(list, internal(name), name, size);
}

// A string variable gets fresh, empty storage for size + 10 slots; an int or bool variable keeps
// its contents and grows when its storage would not hold elements 1..size. Any size works that
// memory holds; a size beyond it stops the run with a message that says so.
TCVariable* TCInterpreterEx::resizeArray(TCVariable* list, std::int32_t symbol, const std::string& name,
                                         std::int32_t size)
{
    TCVariable* v = lookup(list, symbol);
    if (!v) {
        show("setarraysize", "Variable " + name + " nicht gefunden!");
        DumpVars(list);
        DumpVars(Globals);
        return nullptr;
    }
    if (size < 0)
        throw errors::badArraySize(name, size);
    const std::size_t slot = slotSize(v->kind);
    const auto slots = static_cast<std::size_t>(size) + 1;
    // Example: size 5 gives 6 slots; a string variable gets 6 + 10 - 1 = 15 slots, an int or bool
    // variable 6, each times slotSize of its kind.
    const std::size_t bytes = (v->kind == ckStringType ? slots + 10 - 1 : slots) * slot;
    // Tested before any allocation, so a size that the machine's memory could not hold fails with
    // its own message.
    if (bytes > physicalMemoryBytes())
        throw errors::arrayTooLarge(name, size);
    // Charged before allocating, so a run under StepLimit stops here before it touches memory for
    // a huge array.
    chargeSlots(slots);
    try {
        // Growth only: an int or bool array set to a smaller size keeps its larger storage and its
        // contents.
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

TCValue TCInterpreterEx::CopyVar(TCVariable* list, const std::string& name, std::int32_t index)
{
    return copyVar(list, internal(name), name, index);
}

TCValue TCInterpreterEx::copyVar(TCVariable* list, std::int32_t symbol, const std::string& name,
                                 std::int32_t index)
{
    const TCVariable* v = lookup(list, symbol);
    if (!v) {
        show("", "Konnte Var " + name + " nicht kopieren!");
        return {};
    }
    // An element index gives that element alone; -1 on a scalar gives slot 0 with arraySize kept.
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
    // Copies no more than the storage holds: a string array sized 5 owns 15 slots, but only slots
    // 0..5, six of them, are copied.
    const std::size_t slots = std::min(static_cast<std::size_t>(v->arraySize) + 1, slotCount(*v));
    chargeSlots(slots);
    copy.value = Slots(slots * slotSize(v->kind));
    if (copy.value.size())
        std::memcpy(copy.value.data(), v->value.data(), copy.value.size());
    return copy;
}

// Counts one step per 16 slots, rounding down: 1000 slots add 62 steps, fewer than 16 add none.
// Without StepLimit nothing is counted.
void TCInterpreterEx::chargeSlots(std::size_t slots)
{
    constexpr std::size_t SlotsPerStep = 16;
    if (StepLimit && (steps_ += slots / SlotsPerStep) > StepLimit)
        throw errors::stepBudgetSpent();
}

void TCInterpreterEx::DumpVars(TCVariable* list)
{
    std::string text = "varStack-Dump\r\r";
    for (const TCVariable* v = list; v; v = v->next) {
        text += v->name + " (Wert: ";
        // String arrays show elements 1 to 10; a bool variable shows an empty value.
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
