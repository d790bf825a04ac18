/*
 * Implements the heap side of Slots and the slot accessors. Every accessor first checks that the
 * slot lies inside the storage, then addresses it at slot times the slot size of the value's own
 * kind, whichever accessor is used. Ints move byte by byte with the low byte first; strings move
 * as a length byte followed by their characters.
 */
#include "setup/script/script_value.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace vk::script {

// calloc: a large array costs memory only where the script writes to it.
void Slots::allocate()
{
    // calloc zero-fills, as the Slots constructor promises; on failure it throws bad_alloc, which
    // resizeArray turns into a script error.
    heap_ = static_cast<unsigned char*>(std::calloc(size_, 1));
    if (!heap_) {
        size_ = 0;
        throw std::bad_alloc();
    }
}

void Slots::freeHeap() noexcept { std::free(heap_); }

Slots::Slots(const Slots& other) : Slots(other.size_)
{
    if (size_)
        std::memcpy(data(), other.data(), size_);
}

Slots& Slots::operator=(const Slots& other)
{
    if (this != &other) {
        // Copies first and then moves, so a failed allocation leaves this value unchanged.
        Slots copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Slots::resize(std::size_t bytes)
{
    if (bytes == size_)
        return;
    // Added bytes are zero because the new storage starts zeroed: growing 404 bytes to 808 copies
    // 404 and leaves the rest zero, while shrinking drops the tail.
    Slots grown(bytes);
    std::memcpy(grown.data(), data(), std::min(bytes, size_));
    *this = std::move(grown);
}

TCValue makeString(std::string_view value)
{
    TCValue v = emptyValue(ckStringType);
    writeString(v, 0, value);
    return v;
}

std::size_t slotCount(const TCValue& v)
{
    const std::size_t size = slotSize(v.kind);
    // Kinds without slots give 0 and avoid a division by zero; 25856 string bytes give 101 slots.
    return size ? v.value.size() / size : 0;
}

bool hasSlot(const TCValue& v, std::int64_t slot)
{
    const std::size_t size = slotSize(v.kind);
    return slot >= 0 && size && static_cast<std::uint64_t>(slot) < v.value.size() / size;
}

namespace {

const unsigned char* slotBytes(const TCValue& v, std::int64_t slot)
{
    return v.value.data() + static_cast<std::size_t>(slot) * slotSize(v.kind);
}

unsigned char* slotBytes(TCValue& v, std::int64_t slot)
{
    return v.value.data() + static_cast<std::size_t>(slot) * slotSize(v.kind);
}

} // namespace

std::int32_t readIntOfAnyKind(const TCValue& v, std::int64_t slot)
{
    if (!hasSlot(v, slot))
        return 0;
    const unsigned char* p = slotBytes(v, slot);
    // From a smaller slot only its own bytes are read: a bool slot gives its single byte, and a
    // string slot puts its length byte in the low byte.
    const std::size_t n = std::min(IntSlotSize, slotSize(v.kind));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

unsigned char readByte(const TCValue& v, std::int64_t slot)
{
    return hasSlot(v, slot) ? slotBytes(v, slot)[0] : 0;
}

std::string readString(const TCValue& v, std::int64_t slot)
{
    if (!hasSlot(v, slot))
        return {};
    const unsigned char* p = slotBytes(v, slot);
    // The length is capped at the slot, so a length byte that another kind wrote never reads past
    // the slot.
    const std::size_t length = std::min<std::size_t>(p[0], slotSize(v.kind) - 1);
    return std::string(reinterpret_cast<const char*>(p + 1), length);
}

bool writeInt(TCValue& v, std::int64_t slot, std::int32_t value)
{
    if (!hasSlot(v, slot))
        return false;
    unsigned char* p = slotBytes(v, slot);
    const std::size_t n = std::min(IntSlotSize, slotSize(v.kind));
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(bits >> (8 * i));
    return true;
}

bool writeBool(TCValue& v, std::int64_t slot, bool value)
{
    if (!hasSlot(v, slot))
        return false;
    slotBytes(v, slot)[0] = value ? 1 : 0;
    return true;
}

bool writeString(TCValue& v, std::int64_t slot, std::string_view value)
{
    if (!hasSlot(v, slot))
        return false;
    // Cut to 255 characters first so that the length byte is exact; a smaller slot then takes only
    // part: "hello" written into an int slot stores length 5 and three characters.
    value = cutToSlot(value);
    unsigned char* p = slotBytes(v, slot);
    p[0] = static_cast<unsigned char>(value.size());
    const std::size_t fits = std::min(value.size(), slotSize(v.kind) - 1);
    std::memcpy(p + 1, value.data(), fits);
    return true;
}

bool writeAsKindOf(TCValue& target, std::int64_t to, const TCValue& source, std::int64_t from)
{
    switch (source.kind) {
    case ckInt: return writeInt(target, to, readInt(source, from));
    case ckBool: return writeBool(target, to, readByte(source, from) != 0);
    case ckStringType: return writeString(target, to, readString(source, from));
    // A source with no value writes nothing.
    default: return false;
    }
}

TCValue scalarOf(const TCValue& source, std::int64_t slot)
{
    TCValue v = emptyValue(source.kind);
    if (slot == 0 ? hasFirstSlot(source) : hasSlot(source, slot))
        std::memcpy(v.value.data(), slotBytes(source, slot), slotSize(source.kind));
    return v;
}

std::string_view cutToSlot(std::string_view s) { return s.substr(0, MaxTextLength); }

} // namespace vk::script
