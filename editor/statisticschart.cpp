/*
 * Turns the store's puzzles into category counts and draws them as bars. makeStatisticsChart
 * builds its own overview records, sorts them by category, counts each run of equal categories,
 * orders the categories by count and adds the average letter count. chartHeight, barWidth and
 * barCaption derive the layout from that. drawChartBand paints any horizontal band from its top,
 * so the screen and the bitmap file share one drawing path.
 */
#include "editor/statisticschart.h"

#include "editor/overviewrecords.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QPainter>
#include <algorithm>

namespace vk {

namespace {

QFont chartFont()
{
    FontSpec font; // the picture's default font, bold
    font.bold = true;
    return font.toFont();
}

} // namespace

StatisticsChart makeStatisticsChart(const PuzzleStore& store, int* overviewMode)
{
    // Own records: the overview may be filling its list from the shared ones right now.
    std::vector<TDGdata> records = makeOverviewRecords(store);
    sortOverviewRecords(records, ByCategory);
    if (overviewMode)
        *overviewMode = ByCategory;
    StatisticsChart chart;
    // The last record is the end record and is not counted.
    const std::size_t count = records.size() - 1;
    for (std::size_t p = 0; p < count; ++p) {
        // The records are sorted by category, so each run is one category: A, A, B gives A:2 and
        // B:1.
        if (p == 0 || records[p].Bereich != records[p - 1].Bereich)
            chart.entries.push_back({records[p].Bereich, 0});
        ++chart.entries.back().count;
    }
    // The largest count sets the scale of every bar.
    for (const auto& e : chart.entries)
        chart.maximum = std::max(chart.maximum, e.count);
    // Most puzzles first; equal numbers keep their category order.
    std::stable_sort(chart.entries.begin(), chart.entries.end(),
                     [](const CategoryCount& a, const CategoryCount& b) { return a.count > b.count; });
    long letters = 0;
    for (int n = 1; n <= GetPuzzleCount(store); ++n)
        letters += LetterCount(n, store);
    // An empty store gives an average of 0 instead of dividing by zero.
    chart.average = GetPuzzleCount(store) > 0 ? static_cast<double>(letters) / GetPuzzleCount(store) : 0.0;
    return chart;
}

QString averageLetters(double average)
{
    // For example, 7.5 becomes "  7.50", is trimmed to "7.50" and then shown as "7,50".
    return QString::asprintf("%6.2f", average).trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
}

int chartHeight(const StatisticsChart& chart)
{
    // One row per category below a top margin of ChartTop.
    return static_cast<int>(chart.entries.size()) * ChartRowHeight + ChartTop;
}

int barWidth(const StatisticsChart& chart, std::size_t entry)
{
    // Guards the division below when every count is 0.
    if (chart.maximum <= 0)
        return 0;
    // The result is truncated: a count of 3 against a maximum of 4 gives 75% of ChartBarWidth,
    // rounded down.
    return static_cast<int>(static_cast<double>(chart.entries[entry].count) / chart.maximum * ChartBarWidth);
}

QString barCaption(const CategoryCount& entry)
{
    // Both values in one call: a category holding "%1" or "%2" stays as it is.
    return QStringLiteral("%1 - %2 Rätsel").arg(fromAnsi(entry.name), QString::number(entry.count));
}

void drawChartBand(QImage& band, int top, int chartWidth, const StatisticsChart& chart, const QImage& tile)
{
    QPainter painter(&band);
    const int bandHeight = band.height();
    // A tile under 2 pixels would make a step of 0 below, so it is replaced by a silver fill.
    if (tile.isNull() || tile.width() < 2 || tile.height() < 2) {
        painter.fillRect(band.rect(), QColor(192, 192, 192));
    } else {
        // Copies overlap by one pixel; each later copy covers the row or column it shares.
        const int stepX = tile.width() - 1;
        const int stepY = tile.height() - 1;
        // This rounds up to the first copy whose bottom reaches the band. With a tile 101 high
        // (step 100) and top 250, it computes 249/100 = 2, so the first copy is at y = 200 and
        // covers 200..300.
        const int firstRow = std::max(0, (top - tile.height() + 1 + stepY - 1) / stepY);
        for (int y = firstRow * stepY; y <= chartHeight(chart) && y < top + bandHeight; y += stepY)
            for (int x = 0; x <= chartWidth; x += stepX)
                painter.drawImage(x, y - top, tile);
    }
    // From here on, chart coordinates land in the band's rows.
    painter.translate(0, -top);
    const QFont font = chartFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.setPen(Qt::black);
    // The average line lies in the top margin, so bands that start below ChartTop skip it.
    if (top < ChartTop)
        painter.drawText(5, 10 + metrics.ascent(),
                         QStringLiteral("Durchschnittlich %1 Buchstaben pro Rätsel").arg(averageLetters(chart.average)));
    // Only the rows that reach into the band.
    const int g0 = std::max(0, (top - ChartTop) / ChartRowHeight - 1);
    const int entries = static_cast<int>(chart.entries.size());
    for (int g = g0; g < entries; ++g) {
        const int y = ChartTop + g * ChartRowHeight;
        if (y > top + bandHeight)
            break;
        const int w = barWidth(chart, static_cast<std::size_t>(g));
        // The black shadow is offset 2 pixels down and right and lies behind the bar.
        painter.fillRect(QRect(QPoint(7, y + 2), QPoint(w + 6, y + 19)), Qt::black);
        // Green falls as the row index grows, from yellow toward red: with 4 rows it is 192, 128,
        // 64, 0.
        const QColor bar(255, 255 - static_cast<int>(static_cast<double>(g + 1) / entries * 255), 0);
        painter.fillRect(QRect(QPoint(5, y), QPoint(w + 4, y + 17)), bar);
        const CategoryCount& e = chart.entries[static_cast<std::size_t>(g)];
        // The caption sits just below its bar.
        painter.drawText(5, y + 20 + metrics.ascent(), barCaption(e));
    }
}

} // namespace vk
