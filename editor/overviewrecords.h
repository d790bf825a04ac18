#pragma once
// The overview records: one line per puzzle (number, category, text as one line) and their
// three orders. The overview window lists them; the statistics picture counts categories
// from them.
#include "puzzles/puzzlestore.h"

#include <string>
#include <vector>

namespace vk {

struct TDGdata {
    int Nr = 0;
    std::string Bereich;
    std::string Text;
};

// 0 by number, 1 by category then text, 2 alphabetical (a-z upper-cased) then category.
enum OverviewOrder : int { ByNumber = 0, ByCategory = 1, Alphabetical = 2 };

// Record n's four rows, each trimmed, joined by one blank and trimmed again; " " when empty.
std::string OverviewText(int n, const PuzzleStore& store);
// The records of the store, unsorted, followed by the end record.
std::vector<TDGdata> makeOverviewRecords(const PuzzleStore& store);
// Sorts every record but the end record by the order of mode.
void sortOverviewRecords(std::vector<TDGdata>& records, int mode);

} // namespace vk
