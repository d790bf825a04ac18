#include "setup/uninstalllist.h"

#include "platform/text.h"
#include "setup/installpath.h"

#include <algorithm>
#include <unordered_map>

namespace vk::setup {

using namespace vk::literals;

namespace {

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string lineBreakText(std::string_view section, std::string_view entry)
{
    const std::string where = holdsLineBreak(section) ? std::string("Der Abschnittsname „"_ansi) + withLineBreaksShown(section)
                                                            + std::string("“"_ansi)
                                                      : std::string("Der Eintrag „"_ansi) + withLineBreaksShown(entry)
                                                            + std::string("“ für den Abschnitt „"_ansi)
                                                            + std::string(section) + std::string("“"_ansi);
    return where + std::string(" enthält einen Zeilenumbruch (¶), der in der Deinstallationsliste eine eigene "
                               "Zeile begänne. Der Eintrag wird nicht aufgenommen."_ansi);
}

std::string textOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The lines of a saved list: CR LF ends a line, as does a lone LF of a file edited elsewhere.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

struct Section {
    std::string header; // "[name]"; empty for lines before the first header
    std::vector<std::string> entries;
};

bool isHeader(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The sections below the list's header lines; a repeated header is one section.
std::vector<Section> sectionsOf(const std::vector<std::string>& lines, std::size_t headerLines)
{
    std::vector<Section> sections;
    std::size_t current = 0;
    for (std::size_t i = headerLines; i < lines.size(); ++i) {
        if (isHeader(lines[i]) || sections.empty()) {
            const std::string header = isHeader(lines[i]) ? lines[i] : std::string();
            const auto same =
                std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.header == header; });
            current = static_cast<std::size_t>(same - sections.begin());
            if (same == sections.end())
                sections.push_back(Section{header, {}});
            if (isHeader(lines[i]))
                continue;
        }
        sections[current].entries.push_back(lines[i]);
    }
    return sections;
}

} // namespace

LineBreakError::LineBreakError(std::string_view section, std::string_view entry) : Error(lineBreakText(section, entry))
{
}

UninstallList::UninstallList()
    : head_{"// Informationen zur Deinstallation", "// Automatisch erzeugt von Vako-Setup 2.0", ""}
{
}

void UninstallList::KeptSection::insert(std::size_t at, std::string_view entry)
{
    const std::size_t begin = at == 0 ? 0 : ends[at - 1];
    bytes.insert(begin, entry);
    for (std::size_t i = at; i < ends.size(); ++i)
        ends[i] += entry.size();
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), begin + entry.size());
    if (isHeader(entry))
        ++headerLike;
}

void UninstallList::addEntry(std::string_view section, std::string_view entry)
{
    if (holdsLineBreak(section) || holdsLineBreak(entry))
        throw LineBreakError(section, entry);
    const std::string header = "[" + std::string(section) + "]";
    // Below the first line that reads "[section]": mostly a section's header, but an entry of an
    // earlier section may read so too. Entries are kept oldest first, so "directly below" a
    // line is just before it in the keeping order, and below a header at the end.
    for (KeptSection& s : sections_) {
        if (s.header == header) {
            s.insert(s.size(), entry);
            return;
        }
        for (std::size_t i = s.size(); s.headerLike > 0 && i-- > 0;)
            if (s.entry(i) == header) {
                s.insert(i, entry);
                return;
            }
    }
    sections_.push_back(KeptSection{header, {}, {}, 0});
    sections_.back().insert(0, entry);
}

template <typename Line>
void UninstallList::forEachLine(Line line) const
{
    for (const std::string& h : head_)
        line(std::string_view(h));
    for (const KeptSection& s : sections_) {
        line(std::string_view(s.header));
        for (std::size_t i = s.size(); i-- > 0;)
            line(s.entry(i));
    }
}

std::vector<std::string> UninstallList::lines() const
{
    std::vector<std::string> out;
    forEachLine([&](std::string_view l) { out.emplace_back(l); });
    return out;
}

std::string UninstallList::fileText() const
{
    std::string text;
    forEachLine([&](std::string_view l) {
        text += l;
        text += "\r\n";
    });
    return text;
}

std::optional<std::string> UninstallList::fileTextJoinedWith(std::string_view existing) const
{
    const std::vector<std::string> header = UninstallList().head_;
    // An editor may have put a byte-order mark in front: the list behind it is still ours.
    if (existing.starts_with("\xEF\xBB\xBF"))
        existing.remove_prefix(3);
    std::vector<std::string> theirs = linesOf(existing);
    if (theirs.size() < header.size() || !std::equal(header.begin(), header.end(), theirs.begin()))
        return std::nullopt;
    std::vector<Section> joined = sectionsOf(theirs, header.size());
    for (Section& ours : sectionsOf(lines(), header.size())) {
        const auto same = std::find_if(joined.begin(), joined.end(),
                                       [&](const Section& s) { return s.header == ours.header; });
        if (same == joined.end()) {
            joined.push_back(std::move(ours));
            continue;
        }
        // Each of our entries stands for one of theirs with the same text; the rest of theirs follow ours.
        std::unordered_map<std::string_view, std::size_t> unmatched;
        for (const std::string& entry : ours.entries)
            ++unmatched[entry];
        std::vector<std::string> rest;
        for (std::string& entry : same->entries) {
            const auto match = unmatched.find(entry);
            if (match != unmatched.end() && match->second > 0)
                --match->second;
            else
                rest.push_back(std::move(entry));
        }
        same->entries = std::move(ours.entries);
        same->entries.insert(same->entries.end(), std::make_move_iterator(rest.begin()),
                             std::make_move_iterator(rest.end()));
    }
    std::vector<std::string> lines = header;
    for (Section& section : joined) {
        if (!section.header.empty())
            lines.push_back(std::move(section.header));
        lines.insert(lines.end(), std::make_move_iterator(section.entries.begin()),
                     std::make_move_iterator(section.entries.end()));
    }
    return textOf(lines);
}

} // namespace vk::setup
