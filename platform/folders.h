#pragma once
// Special folders (the user's XDG folders) and the program's own folder;
// each replaceable in tests.
#include <QString>

#include <string_view>

namespace vk {

enum class SpecialFolder {
    Documents,    // the user's documents folder
    ProgramFiles, // where installs go: data home or /opt
    StartMenu,    // the applications folder of desktop entries
    Desktop,
};

// The path of a special folder, without a trailing slash.
QString GetSpecialFolder(SpecialFolder folder);
// Tests: an empty path removes the override.
void setSpecialFolder(SpecialFolder folder, const QString& path);

// Folder of the running program (files beside the program live here), without a trailing
// slash, as every folder here; replaceable in tests.
QString programFolder();
void setProgramFolder(const QString& path);
// A file beside the program: relativePath (UTF-8, with '/') below programFolder().
QString programFile(std::string_view relativePath);

} // namespace vk
