#include "setup/uninstalllist.h"

#include "setup/installpath.h"

#include <algorithm>

namespace vk::setup {

UninstallList::UninstallList()
    : lines_{"// Informationen zur Deinstallation", "// Automatisch erzeugt von Vako-Setup 2.0", ""}
{
}

void UninstallList::addEntry(std::string_view section, std::string_view entry)
{
    for (std::string_view text : {section, entry})
        if (text.find_first_of("\r\n") != std::string_view::npos)
            throw FileCreateError(text);
    const std::string header = "[" + std::string(section) + "]";
    const auto at = std::find(lines_.begin(), lines_.end(), header);
    if (at == lines_.end()) {
        lines_.push_back(header);
        lines_.emplace_back(entry);
    } else {
        lines_.emplace(at + 1, entry);
    }
}

std::string UninstallList::fileText() const
{
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\r\n";
    return text;
}

} // namespace vk::setup
