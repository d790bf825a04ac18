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

// Positions 0..Count-1 hold one record per puzzle; the last position holds the end record
// (Nr 0, empty texts), which is never sorted.
extern std::vector<TDGdata> OverviewRecords;
// The order of the last sort; kept for the whole run.
extern int OverviewMode;

// Record n's four rows, each trimmed, joined by one blank and trimmed again; " " when empty.
std::string OverviewText(int n, const PuzzleStore& store = PuzzleTable);
// The records of the store, unsorted, followed by the end record.
std::vector<TDGdata> makeOverviewRecords(const PuzzleStore& store);
// Sorts every record but the end record by the order of mode.
void sortOverviewRecords(std::vector<TDGdata>& records, int mode);

// The same on OverviewRecords; SortOverview also sets OverviewMode.
void BuildOverviewRecords(const PuzzleStore& store = PuzzleTable);
void SortOverview(int mode);

} // namespace vk
