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

// The heading key of the record at position p (0-based) of records sorted by mode: a block's
// first number, a category, or an upper-cased first letter.
std::string groupKey(const std::vector<TDGdata>& records, std::size_t p, int mode)
{
    const TDGdata& r = records[p];
    switch (mode) {
    case ByCategory: return r.Bereich;
    case Alphabetical: return r.Text.empty() ? std::string() : ansiUpper(r.Text.substr(0, 1));
    default: return num(static_cast<long>(p) + 1);
    }
}

// Whether a new group starts at position p: every 100th record by number; a change of key in
// the other orders, the remembered key starting empty.
bool groupStarts(const std::vector<TDGdata>& records, std::size_t p, int mode, const std::string& key)
{
    if (mode == ByNumber)
        return p % 100 == 0;
    return groupKey(records, p, mode) != key;
}

void addByNumber(TLightHTML& listPane, const std::vector<TDGdata>& records, std::size_t p, int g)
{
    const long count = static_cast<long>(records.size()) - 1;
    const long i = static_cast<long>(p) + 1;
    if (i == 1)
        lineBreaks(listPane, 2);
    if ((i - 1) % 100 == 0) {
        const long hi = std::min(i + 99, count);
        heading(listPane, g, "Nr. " + num(i) + " bis " + num(hi), 5, 2);
    }
    const TDGdata& r = records[p];
    listPane.AddText("nr", num(i), false, 5, 8, false);
    listPane.AddText("rat_" + num(r.Nr), r.Text, true, 40, 8, true);
    listPane.AddText("name", "(" + r.Bereich + ")", false, 40, 8, false);
    listPane.AddLineBreak();
}

void addByCategory(TLightHTML& listPane, const TDGdata& r, bool first, bool starts, int g)
{
    // The view never draws its first item; puzzles without a category come first and have no
    // heading, so a line break goes before them lest the first one lose its number.
    if (first)
        listPane.AddLineBreak();
    if (starts)
        heading(listPane, g, r.Bereich, 6, 3);
    listPane.AddText("nr_" + num(r.Nr), num(r.Nr), false, 15, 8, false);
    listPane.AddText("rat_" + num(r.Nr), r.Text, true, 50, 8, true);
    listPane.AddLineBreak();
}

void addAlphabetical(TLightHTML& listPane, const TDGdata& r, const std::string& letter, bool starts, int g)
{
    if (starts)
        heading(listPane, g, letter, 6, 3);
    listPane.AddText("nr_" + num(r.Nr), num(r.Nr), false, 15, 9, false);
    listPane.AddText("rat_" + num(r.Nr), r.Text, true, 55, 9, true);
    listPane.AddText("hyper_" + num(r.Nr), "(" + r.Bereich + ")", false, 55, 7, true);
    listPane.AddLineBreak();
}

} // namespace

int OverviewGroups::groupOf(const std::string& key) const
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? 0 : static_cast<int>(it - keys.begin()) + 1;
}

OverviewFill::OverviewFill(TLightHTML& indexPane, TLightHTML& listPane, const std::vector<TDGdata>& records,
                           int mode)
    : listPane_(listPane), records_(records), mode_(mode)
{
    groups_.mode = mode;
    indexHead(indexPane, mode);
    // The groups are known before the list is filled: the index pane is complete at once, and
    // a jump to a group can be asked for while the list still fills.
    std::string key;
    const long count = static_cast<long>(records_.size()) - 1;
    for (std::size_t p = 0; p + 1 < records_.size(); ++p) {
        if (!groupStarts(records_, p, mode, key))
            continue;
        key = groupKey(records_, p, mode);
        groups_.keys.push_back(key);
        const int g = static_cast<int>(groups_.keys.size());
        if (mode == ByNumber) {
            const long i = static_cast<long>(p) + 1;
            shortcut(indexPane, g, num(i) + "-" + num(std::min(i + 99, count)), "sc_" + num(i));
        } else {
            shortcut(indexPane, g, key, "sc_" + num(static_cast<long>(p) + 1));
        }
    }
}

bool OverviewFill::fillSome(std::size_t count)
{
    const std::size_t end = std::min(records_.size() - 1, next_ + std::min(count, records_.size()));
    for (; next_ < end; ++next_) {
        const bool starts = groupStarts(records_, next_, mode_, key_);
        if (starts) {
            key_ = groupKey(records_, next_, mode_);
            ++group_;
        }
        switch (mode_) {
        case ByCategory: addByCategory(listPane_, records_[next_], next_ == 0, starts, group_); break;
        case Alphabetical: addAlphabetical(listPane_, records_[next_], key_, starts, group_); break;
        default: addByNumber(listPane_, records_, next_, group_); break;
        }
    }
    return done();
}

bool OverviewFill::done() const
{
    return next_ + 1 >= records_.size();
}

} // namespace vk
