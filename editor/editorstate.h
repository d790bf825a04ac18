#pragma once
// What the puzzle editor and its tools share while the program runs: the puzzle store they work
// on, the puzzle shown, whether the store was changed since the last load or save, the file the
// store came from, and the overview's records and order. The program's start owns one and hands
// it to the editor window and its tools; the editor works on the store itself, nothing is
// buffered.
#include "editor/overviewrecords.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vk {

struct EditorState {
    explicit EditorState(PuzzleStore& puzzles) : store(puzzles) {}

    PuzzleStore& store;
    // 1-based number of the record shown; 0 until the editor is first opened.
    std::int32_t CurrentPuzzle = 0;
    // The store was changed since the last load or save ("Geändert" in the status bar).
    bool EditorModified = false;
    // Full path of the current puzzle file; empty means no file.
    QString EditorFileName;
    // The overview's records: positions 0..Count-1 hold one record per puzzle, the last position
    // the end record (Nr 0, empty texts), which is never sorted.
    std::vector<TDGdata> OverviewRecords;
    // The order of the overview's last sort (an OverviewOrder); kept for the whole run.
    int OverviewMode = ByNumber;
};

// Every view of the editor shows one record, so a store left without puzzles (an empty file,
// a deletion of every puzzle) gets one blank puzzle. True when one was added.
bool AddBlankPuzzleIfEmpty(PuzzleStore& store);

// Removes the records first..last (1-based, inclusive) of the store; the records behind them
// move down. A range outside the store is cut to it. Keeps one puzzle (see AddBlankPuzzleIfEmpty).
void RemovePuzzles(int first, int last, PuzzleStore& store);

} // namespace vk
