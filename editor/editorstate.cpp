/*
 * Keeps a puzzle store from being left without records, and removes a range of its records by
 * rebuilding the record list without them.
 */
#include "editor/editorstate.h"

#include "puzzles/puzzlestore.h"

#include <algorithm>

namespace vk {

bool AddBlankPuzzleIfEmpty(PuzzleStore& store)
{
    if (GetPuzzleCount(store) > 0)
        return false;
    SetPuzzleCount(1, store);
    NewPuzzle(1, store);
    return true;
}

void RemovePuzzles(int first, int last, PuzzleStore& store)
{
    first = std::max(first, 1);
    last = std::min(last, GetPuzzleCount(store));
    if (first <= last) {
        const std::vector<TPuzzleRecord>& all = store.records();
        std::vector<TPuzzleRecord> kept;
        kept.reserve(all.size() - static_cast<std::size_t>(last - first + 1));
        // For five records and the range 2..3, kept takes record 1 and then records 4 and 5.
        kept.insert(kept.end(), all.begin(), all.begin() + (first - 1));
        kept.insert(kept.end(), all.begin() + last, all.end());
        store.replace(store.header(), std::move(kept));
    }
    // This runs even when the clamped range was empty, so a store that was already empty also gets
    // its blank puzzle.
    AddBlankPuzzleIfEmpty(store);
}

} // namespace vk
