#pragma once
// The uninstall list: what an install created, in sections headed "[name]" ("ordner",
// "dateien", "registry" and any the script adds). Each new entry goes directly below its
// section's header, so the latest entry of a section comes first. The list only grows.
#include <string>
#include <string_view>
#include <vector>

namespace vk::setup {

class UninstallList {
public:
    // The three header lines of every list.
    UninstallList();

    // Inserts entry below the first header "[section]", or appends header and entry at the end.
    // A section or entry holding a line break is refused (FileCreateError): it would break the
    // file into lines that mean something else.
    void addEntry(std::string_view section, std::string_view entry);

    const std::vector<std::string>& lines() const { return lines_; }
    // The file form: every line followed by CR LF, the bytes as they stand.
    std::string fileText() const;

private:
    std::vector<std::string> lines_;
};

} // namespace vk::setup
