#include "setup/uninstalllist.h"

#include "platform/text.h"
#include "setup/installpath.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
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
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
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

std::uint32_t UninstallList::folderOf(std::string_view folder)
{
    // Entries come mostly one folder after another: the last one is looked at first.
    if (folderNames_.back() == folder)
        return static_cast<std::uint32_t>(folderNames_.size() - 1);
    const auto [known, added] = folderNumbers_.try_emplace(std::string(folder), static_cast<std::uint32_t>(folderNames_.size()));
    if (added)
        folderNames_.emplace_back(folder);
    return known->second;
}

void UninstallList::insert(KeptSection& section, std::size_t at, std::string_view entry)
{
    const std::size_t slash = entry.rfind('/');
    const std::size_t restFrom = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view rest = entry.substr(restFrom);
    if (section.rests.size() + rest.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Die Deinstallationsliste ist zu lang.");
    const std::uint32_t folder = folderOf(entry.substr(0, restFrom));
    const std::uint32_t begin = at == 0 ? 0 : section.ends[at - 1];
    section.rests.insert(begin, rest);
    for (std::size_t i = at; i < section.ends.size(); ++i)
        section.ends[i] += static_cast<std::uint32_t>(rest.size());
    section.ends.insert(section.ends.begin() + static_cast<std::ptrdiff_t>(at), begin + static_cast<std::uint32_t>(rest.size()));
    section.folders.insert(section.folders.begin() + static_cast<std::ptrdiff_t>(at), folder);
    if (isHeader(entry))
        ++section.headerLike;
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
            insert(s, s.size(), entry);
            return;
        }
        for (std::size_t i = s.size(); s.headerLike > 0 && i-- > 0;)
            if (this->entry(s, i) == header) {
                insert(s, i, entry);
                return;
            }
    }
    sections_.push_back(KeptSection{header, {}, {}, {}, 0});
    insert(sections_.back(), 0, entry);
}

// Calls line(folder, rest) for every line in the file's order; a line that is not an entry has
// no folder.
template <typename Line>
void UninstallList::forEachLine(Line line) const
{
    for (const std::string& h : head_)
        line(std::string_view(), std::string_view(h));
    for (const KeptSection& s : sections_) {
        line(std::string_view(), std::string_view(s.header));
        for (std::size_t i = s.size(); i-- > 0;) {
            const Entry e = entry(s, i);
            line(e.folder, e.rest);
        }
    }
}

std::vector<std::string> UninstallList::lines() const
{
    std::vector<std::string> out;
    forEachLine([&](std::string_view folder, std::string_view rest) {
        std::string& l = out.emplace_back();
        l.reserve(folder.size() + rest.size());
        l += folder;
        l += rest;
    });
    return out;
}

std::string UninstallList::fileText() const
{
    // Sized before it is built: the text of a long list is held once, not grown into.
    std::size_t size = 0;
    forEachLine([&](std::string_view folder, std::string_view rest) { size += folder.size() + rest.size() + 2; });
    std::string text;
    text.reserve(size);
    forEachLine([&](std::string_view folder, std::string_view rest) {
        text += folder;
        text += rest;
        text += "\r\n";
    });
    return text;
}

void UninstallList::writeFileText(const std::function<bool(std::string_view piece)>& sink) const
{
    constexpr std::size_t pieceSize = 64 * 1024;
    std::string piece;
    piece.reserve(pieceSize);
    bool going = true;
    forEachLine([&](std::string_view folder, std::string_view rest) {
        if (!going)
            return;
        if (!piece.empty() && piece.size() + folder.size() + rest.size() + 2 > pieceSize) {
            going = sink(piece);
            piece.clear();
        }
        piece += folder;
        piece += rest;
        piece += "\r\n";
    });
    if (going && !piece.empty())
        sink(piece);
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
