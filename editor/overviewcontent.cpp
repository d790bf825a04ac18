#include "editor/overviewcontent.h"

#include "components/lighthtml.h"
#include "platform/text.h"

#include <algorithm>

namespace vk {

namespace {

using namespace vk::literals;

constexpr int IndexSize = 10;
constexpr int IndexIndent = 10;
constexpr int HeadingSize = 14;

std::string num(long n)
{
    return std::to_string(n);
}

void lineBreaks(TLightHTML& pane, int count)
{
    for (int i = 0; i < count; ++i)
        pane.AddLineBreak();
}

struct ModeTexts {
    std::string_view title;
    std::string_view firstLink, firstName;
    std::string_view secondLink, secondName;
};

ModeTexts modeTexts(int mode)
{
    switch (mode) {
    case ByCategory:
        return {"Sortiert nach Bereichen", "Einfach", "sort_nummer", "Alphabetisch", "sort_alpha"};
    case Alphabetical:
        return {"Alphabetisch sortiert", "Einfach", "sort_nummer", "Nach Bereichen", "sort_bereich"};
    default:
        return {"Einfache Sortierung", "Nach Bereichen", "sort_bereich", "Alphabetisch", "sort_alpha"};
    }
}

void indexHead(TLightHTML& pane, int mode)
{
    const ModeTexts t = modeTexts(mode);
    pane.AddRule();
    pane.AddText("name", t.title, false, IndexIndent, HeadingSize, false);
    pane.AddRule();
    pane.AddText(t.firstName, t.firstLink, false, IndexIndent, IndexSize, true);
    pane.AddText("", "|", false, IndexIndent, IndexSize, false);
    pane.AddText(t.secondName, t.secondLink, false, IndexIndent, IndexSize, true);
    lineBreaks(pane, 2);
    pane.AddRule();
    pane.AddLineBreak();
}

void shortcut(TLightHTML& pane, int group, std::string_view text, const std::string& separatorName)
{
    pane.AddText("shortcut_" + num(group), text, false, IndexIndent, IndexSize, true);
    pane.AddText(separatorName, "|", false, IndexIndent, IndexSize, false);
}

void heading(TLightHTML& pane, int group, std::string_view text, int before, int after)
{
    lineBreaks(pane, before);
    pane.AddText("bereich_" + num(group), text, false, 5, HeadingSize, false);
    lineBreaks(pane, after);
}

void fillByNumber(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records,
                  OverviewGroups& groups)
{
    const long count = static_cast<long>(records.size()) - 1;
    lineBreaks(listPane, 2);
    for (long i = 1; i <= count; ++i) {
        if ((i - 1) % 100 == 0) {
            const long hi = std::min(i + 99, count);
            groups.keys.push_back(num(i));
            const int g = static_cast<int>(groups.keys.size());
            shortcut(indexPane, g, num(i) + "-" + num(hi), "sc_" + num(i));
            heading(listPane, g, "Nr. " + num(i) + " bis " + num(hi), 5, 2);
        }
        const TDGdata& r = records[static_cast<std::size_t>(i - 1)];
        listPane.AddText("nr", num(i), false, 5, 8, false);
        listPane.AddText("rat_" + num(r.Nr), r.Text, true, 40, 8, true);
        listPane.AddText("name", "(" + shownCategory(r.Bereich) + ")", false, 40, 8, false);
        listPane.AddLineBreak();
    }
}

void fillByCategory(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records,
                    OverviewGroups& groups)
{
    // The view never draws its first item; puzzles without a category come first and have no
    // heading, so a line break goes before them lest the first one lose its number.
    listPane.AddLineBreak();
    std::string key;
    for (std::size_t p = 0; p + 1 < records.size(); ++p) {
        const TDGdata& r = records[p];
        if (r.Bereich != key) {
            key = r.Bereich;
            groups.keys.push_back(key);
            const int g = static_cast<int>(groups.keys.size());
            shortcut(indexPane, g, shownCategory(key), "sc_" + num(static_cast<long>(p) + 1));
            heading(listPane, g, shownCategory(key), 6, 3);
        }
        listPane.AddText("nr_" + num(r.Nr), num(r.Nr), false, 15, 8, false);
        listPane.AddText("rat_" + num(r.Nr), r.Text, true, 50, 8, true);
        listPane.AddLineBreak();
    }
}

void fillAlphabetical(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records,
                      OverviewGroups& groups)
{
    std::string key;
    for (std::size_t p = 0; p + 1 < records.size(); ++p) {
        const TDGdata& r = records[p];
        const std::string letter = r.Text.empty() ? std::string() : ansiUpper(r.Text.substr(0, 1));
        if (letter != key) {
            key = letter;
            groups.keys.push_back(key);
            const int g = static_cast<int>(groups.keys.size());
            shortcut(indexPane, g, key, "sc_" + num(static_cast<long>(p) + 1));
            heading(listPane, g, key, 6, 3);
        }
        listPane.AddText("nr_" + num(r.Nr), num(r.Nr), false, 15, 9, false);
        listPane.AddText("rat_" + num(r.Nr), r.Text, true, 55, 9, true);
        listPane.AddText("hyper_" + num(r.Nr), "(" + shownCategory(r.Bereich) + ")", false, 55, 7, true);
        listPane.AddLineBreak();
    }
}

} // namespace

int OverviewGroups::groupOf(const std::string& key) const
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? 0 : static_cast<int>(it - keys.begin()) + 1;
}

std::string shownCategory(const std::string& category)
{
    if (category.size() <= OverviewNameLength)
        return category;
    return category.substr(0, OverviewNameLength) + "...";
}

OverviewGroups fillOverviewPanes(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records,
                                 int mode)
{
    OverviewGroups groups;
    groups.mode = mode;
    indexHead(indexPane, mode);
    switch (mode) {
    case ByCategory: fillByCategory(indexPane, listPane, records, groups); break;
    case Alphabetical: fillAlphabetical(indexPane, listPane, records, groups); break;
    default: fillByNumber(indexPane, listPane, records, groups); break;
    }
    return groups;
}

} // namespace vk
