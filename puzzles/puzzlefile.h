#pragma once
// The puzzle file (".wbr") byte by byte: the 84-byte header, the puzzle records and the
// position-dependent scrambling of the puzzle texts. Pure functions on bytes, no file access
// and no message boxes, so that the store, the asset compiler, tests and fuzzers share them.
//
// All strings are Windows-1252 bytes, exactly as the file holds them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The largest value of the header's 16-bit record count; no store holds more records.
inline constexpr int MaxPuzzles = 65535;
// A puzzle text is the board row after row: 4 rows of 15 characters, blank-padded.
inline constexpr int PuzzleRows = 4;
inline constexpr int PuzzleColumns = 15;
inline constexpr int PuzzleTextLength = PuzzleRows * PuzzleColumns;
// "yyyymmddhhmmss"
inline constexpr std::size_t PuzzleTimestampLength = 14;

inline constexpr std::size_t PuzzleHeaderSize = 84;
inline constexpr std::size_t PuzzleRecordSize = 81;
// Where the header keeps the date of the last save (a short string of 10: 11 bytes).
inline constexpr std::size_t PuzzleHeaderDateOffset = 6 + 5;
inline constexpr std::size_t PuzzleHeaderDateBytes = 1 + 10;
// The 16-bit size fields count the text and its zero byte.
inline constexpr std::size_t MaxPuzzleFieldText = 0xFFFF - 1;
// The largest record a puzzle file can hold: the record bytes, a timestamp and two texts as
// long as their 16-bit sizes allow.
inline constexpr std::uint64_t LargestPuzzleRecord = PuzzleRecordSize + PuzzleTimestampLength + 2 * 0xFFFFull;
// The size limit of the format: a header and MaxPuzzles of the largest records. Nothing larger is
// read; whatever follows the counted records is measured, not kept.
inline constexpr std::uint64_t LargestPuzzleFile = PuzzleHeaderSize + MaxPuzzles * LargestPuzzleRecord;

// A length byte followed by N character bytes. The length byte is kept as read, so that a
// header survives load and save unchanged; text() never reads past the N characters.
template <std::size_t N>
struct ShortString {
    std::uint8_t length = 0;
    std::array<char, N> chars{};

    std::string text() const
    {
        return std::string(chars.data(), length < N ? length : N);
    }
    // Takes at most N characters; the rest of the field is filled with padding.
    void assign(std::string_view s, char padding = ' ')
    {
        const std::size_t n = s.size() < N ? s.size() : N;
        length = static_cast<std::uint8_t>(n);
        chars.fill(padding);
        for (std::size_t i = 0; i < n; ++i)
            chars[i] = s[i];
    }
    bool operator==(const ShortString&) const = default;
};

struct TPuzzleFileHeader {
    ShortString<5> Magic;
    ShortString<4> Version;
    ShortString<10> Date;
    ShortString<30> Reserved1;
    ShortString<20> Reserved2;
    std::uint16_t Count = 0;
    std::uint8_t Reserved3 = 0;
    std::uint8_t Reserved4 = 0;
    std::uint16_t Reserved5 = 0;
    std::uint32_t Reserved6 = 0;

    bool operator==(const TPuzzleFileHeader&) const = default;
};

struct TPuzzleRecord {
    std::string Text = std::string(PuzzleTextLength, ' '); // always 60 characters
    std::string Sachgebiet;
    std::string Kommentar;
    std::uint8_t Schwierigkeit = 2;
    std::uint8_t Played = 0;
    std::uint8_t Reserved8 = 0;
    std::uint16_t Reserved16 = 0;
    std::string Timestamp; // 14 characters, or empty when the record has none

    bool operator==(const TPuzzleRecord&) const = default;
};

inline constexpr std::string_view PuzzleMagic = "vkwbr";
inline constexpr std::string_view PuzzleVersionOld = "1.10";
inline constexpr std::string_view PuzzleVersionCurrent = "1.11";

// Header of a new store: magic, version "1.10", ten "_" as date, the two blank fields.
TPuzzleFileHeader newPuzzleFileHeader();

std::array<char, PuzzleHeaderSize> encodePuzzleHeader(const TPuzzleFileHeader& header);
// bytes must hold at least PuzzleHeaderSize bytes.
TPuzzleFileHeader decodePuzzleHeader(std::string_view bytes);

bool hasPuzzleMagic(const TPuzzleFileHeader& header);
bool isReadablePuzzleVersion(const TPuzzleFileHeader& header);

// Offset that the file adds to character charPos (1..60) of the text of the record at
// filePos (1-based position in the file).
std::uint8_t puzzleTextOffset(std::uint32_t filePos, int charPos);
std::string scramblePuzzleText(std::string_view plain, std::uint32_t filePos);
std::string unscramblePuzzleText(std::string_view stored, std::uint32_t filePos);

enum class PuzzleFileFault { None, TooShort, NoPuzzleFile, WrongVersion, Damaged };

// What follows the last record that the header counts. Nothing should; a file that holds more
// (a count that wrapped, bytes appended by another tool) keeps it out of the store.
struct PuzzleFileRest {
    std::size_t bytes = 0;   // every byte after the counted records
    std::size_t records = 0; // the whole records that those bytes begin with
    // Counting stopped at MaxPuzzles records, more than any store could take: more may follow.
    bool moreRecords = false;

    bool empty() const { return bytes == 0; }
};

struct PuzzleFileContent {
    PuzzleFileFault fault = PuzzleFileFault::None;
    TPuzzleFileHeader header;
    std::vector<TPuzzleRecord> records;
    PuzzleFileRest rest; // only for a file read without fault
};

// The bytes a record takes in the file before its texts: the record bytes and, in a "1.11"
// file, the timestamp.
constexpr std::size_t storedRecordStart(bool withTimestamp)
{
    return PuzzleRecordSize + (withTimestamp ? PuzzleTimestampLength : 0);
}
// The bytes the record takes in the file, its texts included, from its first
// storedRecordStart(withTimestamp) bytes.
std::size_t storedRecordSize(std::string_view recordStart, bool withTimestamp);
// One record from its storedRecordSize bytes, at its 1-based position in the file. A "1.10"
// record gets loadStamp as its timestamp.
TPuzzleRecord decodeStoredRecord(std::string_view stored, bool withTimestamp, std::uint32_t filePos,
                                 std::string_view loadStamp);
// The same into a record at hand, whose strings are reused: a new record is decoded in place.
void decodeStoredRecord(std::string_view stored, bool withTimestamp, std::uint32_t filePos,
                        std::string_view loadStamp, TPuzzleRecord& into);

// Reads a whole puzzle file. Every record is checked against the bytes present; only the
// first maxRecords are kept. Records of a "1.10" file get loadStamp as their timestamp.
// A file that ends before its last record is Damaged as a whole; what follows the last counted
// record is measured in `rest`, not read.
PuzzleFileContent decodePuzzleFile(std::string_view bytes, std::size_t maxRecords,
                                   std::string_view loadStamp);

// The whole file as a version "1.11" file holds it; the header is written as given apart
// from Magic, Version and Count, which is the number of records. Texts longer than their 16-bit size
// field allows are cut.
std::string encodePuzzleFile(const TPuzzleFileHeader& header,
                             const std::vector<TPuzzleRecord>& records);

} // namespace vk
