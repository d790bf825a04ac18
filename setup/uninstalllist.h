#pragma once
// The uninstall list: what an install created, in sections headed "[name]" ("ordner",
// "dateien", "registry" and any the script adds). Each new entry goes directly below its
// section's header, so the latest entry of a section comes first. The list only grows.
#include "platform/errors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk::setup {

// A section name or entry that holds a line break: in the file it would become lines of its own,
// read as further entries or sections. It stops the running script.
class LineBreakError : public Error {
public:
    LineBreakError(std::string_view section, std::string_view entry);
    const char* className() const noexcept override { return "ELineBreakError"; }
};

class UninstallList {
public:
    // The three header lines of every list.
    UninstallList();

    // Inserts entry below the first header "[section]", or appends header and entry at the end.
    // A section or entry holding a line break is refused (LineBreakError) and nothing is added.
    void addEntry(std::string_view section, std::string_view entry);

    std::vector<std::string> lines() const;
    // The file form: every line followed by CR LF, the bytes as they stand.
    std::string fileText() const;
    // The same handed to sink piece by piece (a piece holds whole lines), until sink returns false.
    void writeFileText(const std::function<bool(std::string_view piece)>& sink) const;
    // The file form of this list joined with the uninstall list that a file already holds (one
    // that another install into the same target saved): every section and entry of both, the
    // file's sections in their order and then the new ones; within a section this list's entries
    // first, then the file's that this list lacks (a byte-order mark before the file's header is
    // dropped). Null when existing is no uninstall list.
    std::optional<std::string> fileTextJoinedWith(std::string_view existing) const;

private:
    // A section's entries, kept oldest first, so that a new entry costs the same however long
    // the list has grown. An entry is kept as its folder (all up to its last "/", held once for
    // the whole list) and the rest, the rests back to back in one block of bytes: a list of many
    // files in a few folders costs little more than their names.
    struct KeptSection {
        std::string header; // "[name]"
        std::string rests;
        std::vector<std::uint32_t> ends;    // where each entry's rest ends in rests
        std::vector<std::uint32_t> folders; // each entry's folder in folders_
        std::size_t headerLike = 0;         // entries that read like a header line

        std::size_t size() const { return ends.size(); }
        std::string_view rest(std::size_t i) const
        {
            const std::size_t begin = i == 0 ? 0 : ends[i - 1];
            return std::string_view(rests).substr(begin, ends[i] - begin);
        }
    };
    struct Entry {
        std::string_view folder;
        std::string_view rest;
        std::size_t size() const { return folder.size() + rest.size(); }
        bool operator==(std::string_view line) const
        {
            return line.size() == size() && line.starts_with(folder) && line.ends_with(rest);
        }
    };
    Entry entry(const KeptSection& section, std::size_t i) const
    {
        return Entry{folderNames_[section.folders[i]], section.rest(i)};
    }
    void insert(KeptSection& section, std::size_t at, std::string_view entry);
    std::uint32_t folderOf(std::string_view folder);
    template <typename Line>
    void forEachLine(Line line) const;

    std::vector<std::string> head_;
    std::vector<KeptSection> sections_;
    // Every folder part of an entry once; the first is the empty one.
    std::vector<std::string> folderNames_{std::string()};
    std::unordered_map<std::string, std::uint32_t> folderNumbers_{{std::string(), 0}};
};

} // namespace vk::setup
