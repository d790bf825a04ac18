#pragma once
// Values of the install scripts: fixed slots of their kind (int 4 bytes, two's complement, low byte
// first; bool 1 byte; string 256 bytes: a length byte and up to 255 characters). An array holds
// its slots one after the other; accesses without an index use slot 0. Reading or writing a slot
// with another kind's accessor copies only what fits into the slot, and a slot that the storage
// does not hold reads as empty and cannot be written.
#include "setup/script/c_scanner.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vk::script {

inline constexpr std::size_t IntSlotSize = 4;
inline constexpr std::size_t BoolSlotSize = 1;
inline constexpr std::size_t StringSlotSize = 256;
inline constexpr std::int32_t DeclaredArraySize = 100;

// Bytes of one slot of a value kind; 0 for kinds that hold no value.
inline std::size_t slotSize(TCKind kind)
{
    switch (kind) {
    case ckInt: return IntSlotSize;
    case ckBool: return BoolSlotSize;
    case ckStringType: return StringSlotSize;
    default: return 0;
    }
}

// Owned bytes of a value; up to eight bytes live inline, so ints and bools need no heap.
class Slots {
public:
    Slots() noexcept {}
    explicit Slots(std::size_t bytes) : size_(bytes) // zero-filled
    {
        if (size_ > InlineBytes)
            allocate();
    }
    Slots(const Slots& other);
    Slots& operator=(const Slots& other);
    Slots(Slots&& other) noexcept : size_(other.size_) { take(other); }
    Slots& operator=(Slots&& other) noexcept
    {
        if (this != &other) {
            release();
            size_ = other.size_;
            take(other);
        }
        return *this;
    }
    ~Slots() { release(); }

    unsigned char* data() noexcept { return size_ <= InlineBytes ? inline_ : heap_; }
    const unsigned char* data() const noexcept { return size_ <= InlineBytes ? inline_ : heap_; }
    std::size_t size() const noexcept { return size_; }
    // Keeps the contents; added bytes are zero.
    void resize(std::size_t bytes);

private:
    static constexpr std::size_t InlineBytes = 8;
    void allocate();
    void freeHeap() noexcept;
    void release() noexcept
    {
        if (size_ > InlineBytes)
            freeHeap();
        size_ = 0;
    }
    void take(Slots& other) noexcept
    {
        if (size_ > InlineBytes)
            heap_ = other.heap_;
        else
            std::memcpy(inline_, other.inline_, InlineBytes);
        other.size_ = 0;
    }

    std::size_t size_ = 0;
    union {
        unsigned char inline_[InlineBytes] = {};
        unsigned char* heap_;
    };
};

// A value, or no value at all (kind ckNone): what a statement or a void function gives.
struct TCValue {
    TCKind kind = ckNone; // ckInt, ckBool or ckStringType
    std::uint8_t isArray = 0;
    std::int32_t arraySize = 0; // elements 1..arraySize of an array; 0 for a scalar
    Slots value;

    bool hasValue() const { return kind != ckNone; }
};

// A scalar holding 0, false or the empty string.
inline TCValue emptyValue(TCKind kind)
{
    TCValue v;
    v.kind = kind;
    v.value = Slots(slotSize(kind));
    return v;
}
inline TCValue makeInt(std::int32_t value)
{
    TCValue v = emptyValue(ckInt);
    unsigned char* p = v.value.data();
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < IntSlotSize; ++i)
        p[i] = static_cast<unsigned char>(bits >> (8 * i));
    return v;
}
inline TCValue makeBool(bool value)
{
    TCValue v = emptyValue(ckBool);
    v.value.data()[0] = value ? 1 : 0;
    return v;
}
TCValue makeString(std::string_view value);

// Number of slots that the value's storage holds.
std::size_t slotCount(const TCValue& v);
bool hasSlot(const TCValue& v, std::int64_t slot);
// Slot 0 of a scalar of its own kind, the common case, without a division.
inline bool hasFirstSlot(const TCValue& v) { return slotSize(v.kind) && v.value.size() >= slotSize(v.kind); }

// Readers: a missing slot reads as 0, false or the empty string.
std::int32_t readIntOfAnyKind(const TCValue& v, std::int64_t slot);
inline std::int32_t readInt(const TCValue& v, std::int64_t slot)
{
    if (v.kind != ckInt || slot < 0 || static_cast<std::uint64_t>(slot + 1) * IntSlotSize > v.value.size())
        return readIntOfAnyKind(v, slot);
    const unsigned char* p = v.value.data() + slot * IntSlotSize;
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}
unsigned char readByte(const TCValue& v, std::int64_t slot);
std::string readString(const TCValue& v, std::int64_t slot);

// Writers: false when the storage holds no such slot (nothing is written).
bool writeInt(TCValue& v, std::int64_t slot, std::int32_t value);
bool writeBool(TCValue& v, std::int64_t slot, bool value);
bool writeString(TCValue& v, std::int64_t slot, std::string_view value);
// Writes slot `from` of source into slot `to` of target with the accessor of source's kind.
bool writeAsKindOf(TCValue& target, std::int64_t to, const TCValue& source, std::int64_t from);

// Copies slot of source into a new scalar of source's kind (empty when the slot is missing).
TCValue scalarOf(const TCValue& source, std::int64_t slot);

// The truth test: the first byte of the storage is not zero.
inline bool isTrue(const TCValue& v) { return v.value.size() > 0 && v.value.data()[0] != 0; }

// A string cut to the 255 characters a string slot holds.
std::string_view cutToSlot(std::string_view s);

} // namespace vk::script
