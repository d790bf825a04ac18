#include "editor/editorstate.h"

#include "puzzles/puzzlestore.h"

#include <algorithm>

namespace vk {

std::int32_t CurrentPuzzle = 0;
bool EditorModified = false;
QString EditorFileName;

bool KeepOnePuzzle()
{
    if (GetPuzzleCount() > 0)
        return false;
    SetPuzzleCount(1);
    NewPuzzle(1);
    return true;
}

void RemovePuzzles(int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, GetPuzzleCount());
    if (first <= last) {
        const std::vector<TPuzzleRecord>& all = PuzzleTable.records();
        std::vector<TPuzzleRecord> kept;
        kept.reserve(all.size() - static_cast<std::size_t>(last - first + 1));
        kept.insert(kept.end(), all.begin(), all.begin() + (first - 1));
        kept.insert(kept.end(), all.begin() + last, all.end());
        PuzzleTable.replace(PuzzleTable.header(), std::move(kept));
    }
    KeepOnePuzzle();
}

} // namespace vk
