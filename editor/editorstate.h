#pragma once
// What the puzzle editor and its tools share while the program runs: the puzzle shown, whether
// the store was changed since the last load or save, and the file the store came from. The
// editor works on the process-wide puzzle store (PuzzleTable) itself; nothing is buffered.
#include <QString>

#include <cstdint>

namespace vk {

// 1-based number of the record shown; 0 until the editor is first opened.
extern std::int32_t CurrentPuzzle;
// The store was changed since the last load or save ("Geändert" in the status bar).
extern bool EditorModified;
// Full path of the current puzzle file; empty means no file.
extern QString EditorFileName;

// Every view of the editor shows one record, so a store left without puzzles (an empty file,
// a deletion of every puzzle) gets one blank puzzle. True when one was added.
bool KeepOnePuzzle();

// Removes the records first..last (1-based, inclusive) of PuzzleTable; the records behind them
// move down. A range outside the store is cut to it. Keeps one puzzle (see KeepOnePuzzle).
void RemovePuzzles(int first, int last);

} // namespace vk
