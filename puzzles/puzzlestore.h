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
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class PuzzleStore {
public:
    // A new store: fresh header and the editor's welcome puzzle as record 1.
    PuzzleStore();

    const TPuzzleFileHeader& header() const { return header_; }
    int count() const { return static_cast<int>(records_.size()); }
    // 0..MaxPuzzles. Raising adds blank records, lowering releases the dropped ones.
    void setCount(int count);

    // n in 1..count(); anything else throws std::out_of_range.
    TPuzzleRecord& record(int n) { return records_.at(static_cast<std::size_t>(n) - 1); }
    const TPuzzleRecord& record(int n) const { return records_.at(static_cast<std::size_t>(n) - 1); }
    const std::vector<TPuzzleRecord>& records() const { return records_; }

    void replace(TPuzzleFileHeader header, std::vector<TPuzzleRecord> records);
    // Takes the records as far as MaxPuzzles allows; returns how many were taken.
    int append(std::vector<TPuzzleRecord> records);
    // Sets Magic, Version "1.11" and Date as a save writes them.
    void markSaved(std::string_view date);

private:
    void syncCount() { header_.Count = static_cast<std::uint16_t>(records_.size()); }

    TPuzzleFileHeader header_;
    std::vector<TPuzzleRecord> records_;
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

// What the file holds after the records its header counts (empty for a file that cannot be
// read or is no puzzle file); shows nothing.
PuzzleFileRest FileRest(const QString& path);

// Where a failed load says why: each box in turn (empty: the program's box service).
using LoadFailureBoxes = std::function<void(const MessageBoxRequest&)>;

// Replaces the store by the file. A file that cannot be read whole leaves the store as it
// was (with at least one record), shows why through showBox and returns false. What the file
// holds after its counted records is not loaded; `rest`, when given, says how much that was.
bool LoadPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest = nullptr,
                    const LoadFailureBoxes& showBox = {});
// Adds the file's records after the store's, as far as MaxPuzzles allows. On failure the
// store stays as it was. `rest` as for LoadPuzzleFile.
bool AppendPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest = nullptr);
// Writes the store as a version "1.11" file through a temporary file that replaces the
// target only when complete. A failure is shown, leaves the old file whole and gives false.
bool SavePuzzleFile(const QString& path, PuzzleStore& store);
// The same with a given header date instead of today's (files made by the build stay byte-identical).
bool SavePuzzleFile(const QString& path, PuzzleStore& store, std::string_view headerDate);

} // namespace vk
