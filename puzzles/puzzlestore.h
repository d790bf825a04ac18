#pragma once
// The puzzle store: the header and the records of one puzzle file. The program's start owns the
// one store of a run and hands it to the game, which draws its puzzles from it, and to the
// editor, which loads, appends, edits and saves files through it; both never use it at the same
// time.
//
// Records are addressed 1..GetPuzzleCount(). Every operation takes the store it works on; the
// program's one store is GameForms::PuzzleTable (app/forms.h).
#include "puzzles/puzzlefile.h"
#include "platform/msgbox.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Which file stands at a path, as far as a later look can tell a change: the file system's
// identity of the file and its size and time of the last change.
struct PuzzleFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const PuzzleFileIdentity&) const = default;
};
// The identity of the file at path (a link to it followed); nullopt when nothing can be found there.
std::optional<PuzzleFileIdentity> puzzleFileIdentity(const QString& path);

// A fingerprint of a puzzle file's bytes up to its last counted record, the date of its last
// save apart, taken as the bytes stream by: a save compares what it would write with it, so the
// file is neither read back nor kept in memory. Each 8-byte word goes through one of four lanes
// in turn; a step is a bijection of the lane for a given word and of the word for a given lane,
// so two contents that differ in one word, or in words of different lanes, never meet, and
// others meet only by a chance of about 2^-64.
class PuzzleFileDigest {
public:
    // The bytes that follow those added so far.
    void add(std::string_view bytes);
    // A whole file or its beginning: the header's date is left out.
    static PuzzleFileDigest ofFileApartFromDate(std::string_view bytes);

    bool operator==(const PuzzleFileDigest&) const = default;

private:
    // Odd factors and a rotation: for a given word a bijection of the lane, and the other way round.
    static std::uint64_t mix(std::uint64_t lane, std::uint64_t word)
    {
        const std::uint64_t scrambled = (lane ^ word) * 0x9E3779B97F4A7C15ull;
        return ((scrambled << 29) | (scrambled >> 35)) * 0xBF58476D1CE4E5B9ull;
    }
    void addWord(std::uint64_t word);

    std::array<std::uint64_t, 4> lanes_{0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                        0x082EFA98EC4E6C89ull};
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0; // the bytes of a word begun, little-endian
};

// What the store knows of the file it was last read from or written to: which file it was, and
// (after a load or a save) a fingerprint of its bytes up to the last counted record, so that a
// save can tell without reading the file again whether it would change anything.
struct KnownPuzzleFile {
    QString path; // empty: the store knows no file
    std::optional<PuzzleFileIdentity> identity;
    bool contentKnown = false; // `digest` is that of what the file holds
    PuzzleFileDigest digest;
    int counted = 0; // the records its header counts
    PuzzleFileRest rest; // what the file held after its counted records, which no load takes in
};

class PuzzleStore {
public:
    // A new store: fresh header and the editor's welcome puzzle as record 1.
    PuzzleStore();

    const TPuzzleFileHeader& header() const { return header_; }

    // n in 1..GetPuzzleCount(); anything else throws std::out_of_range.
    TPuzzleRecord& record(int n) { return records_.at(static_cast<std::size_t>(n) - 1); }
    const TPuzzleRecord& record(int n) const { return records_.at(static_cast<std::size_t>(n) - 1); }
    const std::vector<TPuzzleRecord>& records() const { return records_; }

    void replace(TPuzzleFileHeader header, std::vector<TPuzzleRecord> records);
    // Takes the records as far as MaxPuzzles allows; returns how many were taken.
    int append(std::vector<TPuzzleRecord> records);
    // Sets Magic, Version "1.11" and Date as a save writes them.
    void markSaved(std::string_view date);

    // The file the store was last read from or written to (see KnownPuzzleFile).
    const KnownPuzzleFile& knownFile() const { return known_; }
    void setKnownFile(KnownPuzzleFile known) { known_ = std::move(known); }
    // Whether the file at path holds `bytes` already (the store's file as a save writes it), its
    // date apart: the store was read from or written to that file, the file is still the one it
    // was, and it held these bytes. A store left empty by an empty file holds one untouched blank
    // puzzle in the editor; that is still the empty file.
    bool fileHoldsAlready(const QString& path, std::string_view bytes) const;
    // Whether the file at path was changed by someone else since the store read it or wrote it
    // last: it is the file the store knows, and its identity is no longer the one seen then.
    bool fileChangedSinceKnown(const QString& path) const;

private:
    // The count changes one way only, through SetPuzzleCount.
    friend void SetPuzzleCount(int count, PuzzleStore& store);
    // 0..MaxPuzzles. Raising adds blank records, lowering releases the dropped ones.
    void setCount(int count);

    void syncCount() { header_.Count = static_cast<std::uint16_t>(records_.size()); }

    TPuzzleFileHeader header_;
    std::vector<TPuzzleRecord> records_;
    KnownPuzzleFile known_;
};


// The welcome puzzle of a new store and of a freshly opened editor (60 characters).
std::string defaultPuzzleText();
// "yyyymmddhhmmss" of the current local time.
std::string puzzleTimestampNow();

void InitPuzzleStore(PuzzleStore& store);
void FreePuzzleStore(PuzzleStore& store);

// The first 60 characters of text, padded with blanks.
std::string PadPuzzleText(std::string_view text);
// Record n becomes a blank puzzle stamped now; the caller raises the count first.
void NewPuzzle(int n, PuzzleStore& store);

std::string GetPuzzleText(int n, const PuzzleStore& store);
void SetPuzzleText(int n, std::string_view text, PuzzleStore& store);
std::string GetSachgebiet(int n, const PuzzleStore& store);
void SetSachgebiet(int n, std::string_view text, PuzzleStore& store);
std::string GetKommentar(int n, const PuzzleStore& store);
void SetKommentar(int n, std::string_view text, PuzzleStore& store);
int GetSchwierigkeit(int n, const PuzzleStore& store);
void SetSchwierigkeit(int n, int value, PuzzleStore& store);
std::string GetTimestampText(int n, const PuzzleStore& store);
void StampPuzzle(int n, PuzzleStore& store);
// Number of non-blank characters of the puzzle text.
int LetterCount(int n, const PuzzleStore& store);
int GetPuzzleCount(const PuzzleStore& store);
void SetPuzzleCount(int count, PuzzleStore& store);

// Header readers of a file on disk; they show nothing.
// The header of a regular file (nullopt: none, unreadable or too short), read once for all
// that is shown of it.
std::optional<TPuzzleFileHeader> ReadPuzzleFileHeader(const QString& path);
// Whether a header so read is that of a puzzle file this version loads.
bool IsPuzzleFileHeader(const std::optional<TPuzzleFileHeader>& header);
bool IsPuzzleFile(const QString& path);
int FilePuzzleCount(const QString& path);
std::string FileVersion(const QString& path);
std::string FileDate(const QString& path);

// Where a failed load says why: each box in turn (empty: the program's box service).
using LoadFailureBoxes = std::function<void(const MessageBoxRequest&)>;

// The box of a puzzle file that is there or was chosen but cannot be read (a missing file
// included): its path and the reason, as readFileLimited words it.
MessageBoxRequest unreadablePuzzleFileBox(const QString& path, const QString& reason);

// Replaces the store by the file. A file that cannot be read whole leaves the store as it
// was (with at least one record), shows why through showBox and returns false; `unreadable`,
// when given, then says whether the file could not be read (missing, no regular file, a read
// error) rather than read and found wrong. What the file holds after its counted records is
// not loaded; `rest`, when given, says how much that was.
bool LoadPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest = nullptr,
                    const LoadFailureBoxes& showBox = {}, bool* unreadable = nullptr);
// Adds the file's records after the store's, as far as MaxPuzzles allows. On failure the
// store stays as it was. `rest` as for LoadPuzzleFile.
bool AppendPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest = nullptr);
// Writes the store as a version "1.11" file through a temporary file that replaces the
// target only when complete. A failure is shown, leaves the old file whole and gives false.
bool SavePuzzleFile(const QString& path, PuzzleStore& store);
// The same with a given header date instead of today's (files made by the build stay byte-identical).
bool SavePuzzleFile(const QString& path, PuzzleStore& store, std::string_view headerDate);

} // namespace vk
