#pragma once
// The uninstall list: what an install created, in sections headed "[name]" ("ordner",
// "dateien", "registry" and any the script adds). Each new entry goes directly below its
// section's header, so the latest entry of a section comes first. The list only grows.
#include "platform/errors.h"

#include <optional>
#include <string>
#include <string_view>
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
    // The file form of this list joined with the uninstall list that a file already holds (one
    // that another install into the same target saved): every section and entry of both, the
    // file's sections in their order and then the new ones; within a section this list's entries
    // first, then the file's that this list lacks (a byte-order mark before the file's header is
    // dropped). Null when existing is no uninstall list.
    std::optional<std::string> fileTextJoinedWith(std::string_view existing) const;

private:
    // A section's entries, kept oldest first in one block of bytes, so that a new entry costs the
    // same however long the list has grown, and an entry costs little more than its text.
    struct KeptSection {
        std::string header; // "[name]"
        std::string bytes;
        std::vector<std::size_t> ends; // where each entry ends in bytes
        std::size_t headerLike = 0;    // entries that read like a header line

        std::size_t size() const { return ends.size(); }
        std::string_view entry(std::size_t i) const
        {
            const std::size_t begin = i == 0 ? 0 : ends[i - 1];
            return std::string_view(bytes).substr(begin, ends[i] - begin);
        }
        void insert(std::size_t at, std::string_view entry);
    };
    template <typename Line>
    void forEachLine(Line line) const;

    std::vector<std::string> head_;
    std::vector<KeptSection> sections_;
};

} // namespace vk::setup
