#include "puzzles/puzzlefile.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vk {

namespace {

// Reads little-endian fields and byte runs; every read is checked against the bytes present.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool has(std::size_t n) const { return n <= remaining(); }

    std::string_view peek(std::size_t n) const { return bytes_.substr(pos_, n); }
    std::string_view take(std::size_t n)
    {
        const std::string_view out = bytes_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(bytes_[pos_++]); }
    std::uint16_t u16()
    {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    template <std::size_t N>
    ShortString<N> shortString()
    {
        ShortString<N> s;
        s.length = u8();
        const std::string_view chars = take(N);
        std::copy(chars.begin(), chars.end(), s.chars.begin());
        return s;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void bytes(std::string_view s) { out_.append(s); }
    void zeros(std::size_t n) { out_.append(n, '\0'); }
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    template <std::size_t N>
    void shortString(const ShortString<N>& s)
    {
        u8(s.length);
        out_.append(s.chars.data(), N);
    }

private:
    std::string& out_;
};

// The record's fixed part and its timestamp; the two texts may be empty blocks.
constexpr std::size_t minimumStoredRecord(bool withTimestamp)
{
    return storedRecordStart(withTimestamp);
}

std::string_view cutToField(std::string_view text)
{
    return text.substr(0, std::min(text.size(), MaxPuzzleFieldText));
}

bool isAllZero(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '\0'; });
}

// Steps over one stored record: its fixed part, its timestamp and its two texts. False when the
// bytes end before the record does (the reader is then left anywhere).
bool skipStoredRecord(ByteReader& r, bool withTimestamp)
{
    if (!r.has(minimumStoredRecord(withTimestamp)))
        return false;
    r.take(PuzzleTextLength);
    const std::size_t sachgebietSize = r.u16();
    const std::size_t kommentarSize = r.u16();
    r.take(minimumStoredRecord(withTimestamp) - static_cast<std::size_t>(PuzzleTextLength) - 4);
    if (!r.has(sachgebietSize + kommentarSize))
        return false;
    r.take(sachgebietSize + kommentarSize);
    return true;
}

// The bytes after the counted records, and how many whole records they begin with.
PuzzleFileRest measureRest(ByteReader r, bool withTimestamp)
{
    PuzzleFileRest rest;
    rest.bytes = r.remaining();
    while (r.remaining() > 0 && !rest.moreRecords && skipStoredRecord(r, withTimestamp))
        rest.moreRecords = ++rest.records == static_cast<std::size_t>(MaxPuzzles) && r.remaining() > 0;
    return rest;
}

} // namespace

TPuzzleFileHeader newPuzzleFileHeader()
{
    TPuzzleFileHeader h;
    h.Magic.assign(PuzzleMagic);
    h.Version.assign(PuzzleVersionOld);
    h.Date.assign("__________");
    h.Reserved1.assign(std::string(30, ' '));
    h.Reserved2.assign(std::string(20, ' '));
    return h;
}

std::array<char, PuzzleHeaderSize> encodePuzzleHeader(const TPuzzleFileHeader& header)
{
    std::string out;
    out.reserve(PuzzleHeaderSize);
    ByteWriter w(out);
    w.shortString(header.Magic);
    w.shortString(header.Version);
    w.shortString(header.Date);
    w.shortString(header.Reserved1);
    w.shortString(header.Reserved2);
    w.u16(header.Count);
    w.u8(header.Reserved3);
    w.u8(header.Reserved4);
    w.u16(header.Reserved5);
    w.u32(header.Reserved6);
    std::array<char, PuzzleHeaderSize> bytes{};
    std::memcpy(bytes.data(), out.data(), PuzzleHeaderSize);
    return bytes;
}

TPuzzleFileHeader decodePuzzleHeader(std::string_view bytes)
{
    ByteReader r(bytes.substr(0, PuzzleHeaderSize));
    TPuzzleFileHeader h;
    h.Magic = r.shortString<5>();
    h.Version = r.shortString<4>();
    h.Date = r.shortString<10>();
    h.Reserved1 = r.shortString<30>();
    h.Reserved2 = r.shortString<20>();
    h.Count = r.u16();
    h.Reserved3 = r.u8();
    h.Reserved4 = r.u8();
    h.Reserved5 = r.u16();
    h.Reserved6 = r.u32();
    return h;
}

bool hasPuzzleMagic(const TPuzzleFileHeader& header)
{
    // The length byte counts: the right letters behind another length are no puzzle file.
    return header.Magic.length == PuzzleMagic.size() && header.Magic.text() == PuzzleMagic;
}

bool isReadablePuzzleVersion(const TPuzzleFileHeader& header)
{
    // As with the magic, the length byte counts: "1.0" behind another length is no known version.
    if (header.Version.length != PuzzleVersionCurrent.size())
        return false;
    const std::string v = header.Version.text();
    return v == PuzzleVersionOld || v == PuzzleVersionCurrent;
}

std::uint8_t puzzleTextOffset(std::uint32_t filePos, int charPos)
{
    // Any mix will do as long as reader and writer agree; this one changes with every
    // character and every record, so equal texts never look alike in the file.
    const std::uint32_t mix = filePos * 37u + (filePos >> 8) * 13u
                              + static_cast<std::uint32_t>(charPos) * 11u + 0x5Au;
    return static_cast<std::uint8_t>(mix & 0xFFu);
}

namespace {

// The text with each character's offset added (sign 1) or taken away (sign -1), written to out,
// which holds text.size() characters. The offsets of one record step by the same amount from
// character to character (puzzleTextOffset). Eight characters are shifted at once in a 64-bit
// word, each byte on its own: the low seven bits are added apart from the top bit, so that no
// carry crosses into the next character.
void shiftPuzzleText(std::string_view text, std::uint32_t filePos, int sign, char* out)
{
    const std::uint8_t first = puzzleTextOffset(filePos, 1);
    const auto step = static_cast<std::uint8_t>(puzzleTextOffset(filePos, 2) - first);
    const auto firstSigned = static_cast<std::uint8_t>(sign * first);
    const auto stepSigned = static_cast<std::uint8_t>(sign * step);
    const auto offsetAt = [&](std::size_t i) {
        return static_cast<std::uint8_t>(firstSigned + stepSigned * static_cast<std::uint8_t>(i));
    };
    constexpr std::uint64_t everyByte = 0x0101010101010101ull;
    constexpr std::uint64_t lowBits = 0x7F * everyByte;
    constexpr std::uint64_t topBits = 0x80 * everyByte;
    const auto addBytes = [](std::uint64_t a, std::uint64_t b) {
        return ((a & lowBits) + (b & lowBits)) ^ ((a ^ b) & topBits);
    };
    // The offsets of eight characters in a row from the first of them: 0, step, 2 step, ...
    std::uint64_t ramp = 0;
    for (unsigned k = 0; k < 8; ++k)
        ramp |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(stepSigned * k)) << (8 * k);
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chars = 0;
        std::memcpy(&chars, text.data() + i, 8);
        std::uint64_t offsets = addBytes(offsetAt(i) * everyByte, ramp);
        if constexpr (std::endian::native == std::endian::big)
            offsets = __builtin_bswap64(offsets);
        chars = addBytes(chars, offsets);
        std::memcpy(out + i, &chars, 8);
    }
    for (; i < text.size(); ++i)
        out[i] = static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(text[i]) + offsetAt(i)));
}

std::string shiftPuzzleText(std::string_view text, std::uint32_t filePos, int sign)
{
    std::string out(text.size(), '\0');
    shiftPuzzleText(text, filePos, sign, out.data());
    return out;
}

// A text block of the file ends at its first zero byte, at the end of the block at the latest.
void assignTextOfBlock(std::string_view block, std::string& out)
{
    const void* zero = std::memchr(block.data(), '\0', block.size());
    out.assign(block.data(), zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - block.data()) : block.size());
}

} // namespace

std::string scramblePuzzleText(std::string_view plain, std::uint32_t filePos)
{
    return shiftPuzzleText(plain, filePos, 1);
}

std::string unscramblePuzzleText(std::string_view stored, std::uint32_t filePos)
{
    return shiftPuzzleText(stored, filePos, -1);
}

std::size_t storedRecordSize(std::string_view recordStart, bool withTimestamp)
{
    ByteReader r(recordStart.substr(PuzzleTextLength, 4));
    const std::size_t sachgebietSize = r.u16();
    const std::size_t kommentarSize = r.u16();
    return minimumStoredRecord(withTimestamp) + sachgebietSize + kommentarSize;
}

void decodeStoredRecord(std::string_view stored, bool withTimestamp, std::uint32_t filePos,
                        std::string_view loadStamp, TPuzzleRecord& rec)
{
    ByteReader r(stored);
    const std::string_view text = r.take(PuzzleTextLength);
    const std::size_t sachgebietSize = r.u16();
    const std::size_t kommentarSize = r.u16();
    rec.Schwierigkeit = r.u8();
    rec.Played = r.u8();
    rec.Reserved8 = r.u8();
    rec.Reserved16 = r.u16();
    r.take(12); // three slots that nothing reads
    if (withTimestamp) {
        const std::string_view stamp = r.take(PuzzleTimestampLength);
        if (isAllZero(stamp))
            rec.Timestamp.clear();
        else
            rec.Timestamp.assign(stamp);
    } else {
        rec.Timestamp.assign(loadStamp);
    }
    // Into the text the record holds already: a record's text always has its 60 characters.
    rec.Text.resize(PuzzleTextLength);
    shiftPuzzleText(text, filePos, -1, rec.Text.data());
    assignTextOfBlock(r.take(sachgebietSize), rec.Sachgebiet);
    assignTextOfBlock(r.take(kommentarSize), rec.Kommentar);
}

TPuzzleRecord decodeStoredRecord(std::string_view stored, bool withTimestamp, std::uint32_t filePos,
                                 std::string_view loadStamp)
{
    TPuzzleRecord rec;
    decodeStoredRecord(stored, withTimestamp, filePos, loadStamp, rec);
    return rec;
}

PuzzleFileContent decodePuzzleFile(std::string_view bytes, std::size_t maxRecords,
                                   std::string_view loadStamp)
{
    PuzzleFileContent content;
    if (bytes.size() < PuzzleHeaderSize) {
        content.fault = PuzzleFileFault::TooShort;
        return content;
    }
    content.header = decodePuzzleHeader(bytes);
    if (!hasPuzzleMagic(content.header)) {
        content.fault = PuzzleFileFault::NoPuzzleFile;
        return content;
    }
    if (!isReadablePuzzleVersion(content.header)) {
        content.fault = PuzzleFileFault::WrongVersion;
        return content;
    }
    const bool withTimestamp = content.header.Version.text() == PuzzleVersionCurrent;
    const std::size_t count = content.header.Count;

    ByteReader r(bytes.substr(PuzzleHeaderSize));
    // Refuse an impossible count before reserving room for it.
    if (count > r.remaining() / minimumStoredRecord(withTimestamp)) {
        content.fault = PuzzleFileFault::Damaged;
        return content;
    }
    const std::size_t kept = std::min(count, maxRecords);
    content.records.reserve(kept);

    for (std::size_t i = 0; i < count; ++i) {
        if (!r.has(minimumStoredRecord(withTimestamp))) {
            content.fault = PuzzleFileFault::Damaged;
            break;
        }
        const std::size_t size = storedRecordSize(r.peek(minimumStoredRecord(withTimestamp)), withTimestamp);
        if (!r.has(size)) {
            content.fault = PuzzleFileFault::Damaged;
            break;
        }
        const std::string_view stored = r.take(size);
        if (i < kept)
            decodeStoredRecord(stored, withTimestamp, static_cast<std::uint32_t>(i + 1), loadStamp,
                               content.records.emplace_back());
    }
    if (content.fault != PuzzleFileFault::None)
        content.records.clear();
    else
        content.rest = measureRest(r, withTimestamp);
    return content;
}

std::string encodePuzzleFile(const TPuzzleFileHeader& header,
                             const std::vector<TPuzzleRecord>& records)
{
    TPuzzleFileHeader h = header;
    // Records carry timestamps, which only a "1.11" file has.
    h.Magic.assign(PuzzleMagic);
    h.Version.assign(PuzzleVersionCurrent);
    h.Count = static_cast<std::uint16_t>(std::min<std::size_t>(records.size(), MaxPuzzles));

    // The whole text is sized once, so that nothing is copied while it is built.
    std::size_t size = PuzzleHeaderSize;
    for (std::size_t i = 0; i < h.Count; ++i)
        size += minimumStoredRecord(true) + cutToField(records[i].Sachgebiet).size()
                + cutToField(records[i].Kommentar).size() + 2;
    std::string out(size, '\0');
    char* at = out.data();
    const auto put = [&at](std::string_view s) {
        std::memcpy(at, s.data(), s.size());
        at += s.size();
    };
    const auto put16 = [&at](std::size_t v) {
        *at++ = static_cast<char>(v & 0xFF);
        *at++ = static_cast<char>((v >> 8) & 0xFF);
    };
    const auto headerBytes = encodePuzzleHeader(h);
    put(std::string_view(headerBytes.data(), headerBytes.size()));

    std::string text;
    for (std::size_t i = 0; i < h.Count; ++i) {
        const TPuzzleRecord& rec = records[i];
        const std::string_view sachgebiet = cutToField(rec.Sachgebiet);
        const std::string_view kommentar = cutToField(rec.Kommentar);
        // The text as the board holds it: cut to its 60 characters, a short one padded with blanks.
        text.assign(rec.Text, 0, static_cast<std::size_t>(PuzzleTextLength));
        text.resize(static_cast<std::size_t>(PuzzleTextLength), ' ');
        put(scramblePuzzleText(text, static_cast<std::uint32_t>(i + 1)));
        put16(sachgebiet.size() + 1);
        put16(kommentar.size() + 1);
        *at++ = static_cast<char>(rec.Schwierigkeit);
        *at++ = static_cast<char>(rec.Played);
        *at++ = static_cast<char>(rec.Reserved8);
        put16(rec.Reserved16);
        at += 12; // three slots that nothing reads, left zero
        put(std::string_view(rec.Timestamp).substr(0, PuzzleTimestampLength));
        at += PuzzleTimestampLength - std::min(rec.Timestamp.size(), PuzzleTimestampLength); // zero-padded
        put(sachgebiet);
        ++at; // its zero byte
        put(kommentar);
        ++at;
    }
    return out;
}

} // namespace vk
