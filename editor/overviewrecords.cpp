/*
 * Turns the puzzles of a store into overview records, each with its number, category and a
 * one-line text, followed by one end record. OverviewText joins the trimmed rows of a puzzle's
 * text with spaces. makeOverviewRecords makes every record at once, and sortOverviewRecords orders
 * all but the end record in one of three orders.
 */
#include "editor/overviewrecords.h"

#include "platform/text.h"

#include <algorithm>
#include <tuple>

namespace vk {

namespace {

std::string_view trimmedView(std::string_view s)
{
    // Bytes up to 32, meaning spaces and control characters, are stripped from both ends.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string OverviewText(int n, const PuzzleStore& store)
{
    const std::string& text = store.record(n).Text;
    std::string line;
    for (int r = 0; r < PuzzleRows; ++r) {
        if (r > 0)
            line += ' ';
        const std::size_t from = static_cast<std::size_t>(r * PuzzleColumns);
        // Rows beyond a short text add only their separating space, and the final trim removes
        // those trailing spaces.
        if (from < text.size())
            line += trimmedView(std::string_view(text).substr(from, PuzzleColumns));
    }
    const std::string_view result = trimmedView(line);
    // A text made only of blanks gives a single space, never an empty line.
    return result.empty() ? std::string(" ") : std::string(result);
}

std::vector<TDGdata> makeOverviewRecords(const PuzzleStore& store)
{
    std::vector<TDGdata> records;
    records.reserve(static_cast<std::size_t>(GetPuzzleCount(store)) + 1);
    for (int k = 1; k <= GetPuzzleCount(store); ++k)
        records.push_back({k, store.record(k).Sachgebiet, OverviewText(k, store)});
    records.push_back({});
    return records;
}

void sortOverviewRecords(std::vector<TDGdata>& records, int mode)
{
    if (records.size() < 2)
        return;
    const auto end = records.end() - 1; // the end record stays last
    switch (mode) {
    case ByCategory:
        std::sort(records.begin(), end, [](const TDGdata& a, const TDGdata& b) {
            return std::tie(a.Bereich, a.Text) < std::tie(b.Bereich, b.Text);
        });
        break;
    case Alphabetical: {
        // The a-z upper-cased texts are made once, not in every comparison.
        std::vector<std::pair<std::string, TDGdata>> keyed;
        keyed.reserve(records.size() - 1);
        for (auto it = records.begin(); it != end; ++it)
            keyed.emplace_back(asciiUpper(it->Text), std::move(*it));
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.Bereich) < std::tie(b.first, b.second.Bereich);
        });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            records[i] = std::move(keyed[i].second);
        break;
    }
    default:
        std::sort(records.begin(), end, [](const TDGdata& a, const TDGdata& b) { return a.Nr < b.Nr; });
        break;
    }
}

} // namespace vk
