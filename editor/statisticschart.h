#pragma once
// The statistics chart of a puzzle store: one bar per category (puzzles without a category
// included) sorted by the number of puzzles, and the average number of letters per puzzle.
// The chart is drawn band by band, so a store with tens of thousands of categories never
// needs its whole picture in memory.
#include "puzzles/puzzlestore.h"

#include <QImage>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace vk {

struct CategoryCount {
    std::string name;
    int count = 0;
};

struct StatisticsChart {
    std::vector<CategoryCount> entries; // most puzzles first; equal counts in category order
    int maximum = 0;
    double average = 0; // letters per puzzle
};

inline constexpr int ChartTop = 35;
inline constexpr int ChartRowHeight = 39;
inline constexpr int ChartBarWidth = 350;

// Counts the categories through the overview records sorted by category (which makes the
// overview's order, when given, the one by category).
StatisticsChart makeStatisticsChart(const PuzzleStore& store, int* overviewMode = nullptr);
// "12,50": two decimals with a decimal comma.
QString averageLetters(double average);
int chartHeight(const StatisticsChart& chart);
// The bar length of an entry.
int barWidth(const StatisticsChart& chart, std::size_t entry);
// "Tiere - 3 Rätsel": the caption under an entry's bar.
QString barCaption(const CategoryCount& entry);
// Draws the rows top..top+band height of a chart of the given width into band: the background
// (the tile, or plain silver without one) and whatever text and bars reach into the band.
void drawChartBand(QImage& band, int top, int chartWidth, const StatisticsChart& chart, const QImage& tile);

} // namespace vk
