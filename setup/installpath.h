#pragma once
// Paths as install scripts write them: "\" and "/" both separate, the text is Windows-1252.
// Every path that the installer writes to or creates passes installPath(), the one gate that
// keeps a script's files where the script plainly names them.
#include "platform/errors.h"

#include <QString>
#include <string>
#include <string_view>

namespace vk::setup {

// The text in one line, each line break (CR LF, CR or LF) shown as a pilcrow.
std::string withLineBreaksShown(std::string_view text);

// The error of a file that cannot be created, with the reason when one is known (a German
// sentence, Windows-1252); it stops the running script. A line break in the path is shown as "¶".
class FileCreateError : public Error {
public:
    explicit FileCreateError(std::string_view path, std::string_view reason = {})
        : Error("Datei " + withLineBreaksShown(path) + " kann nicht erstellt werden"
                + (reason.empty() ? std::string() : ": " + std::string(reason)))
    {
    }
    const char* className() const noexcept override { return "EFCreateError"; }
};

// A folder whose real name Windows-1252 cannot hold: the script would get another name for it,
// so it is refused. text() names the folder as it really is.
class FolderNameError : public Error {
public:
    explicit FolderNameError(const QString& folder);
    const char* className() const noexcept override { return "EFolderNameError"; }
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The script's form (Windows-1252) of a real folder name. Below a home folder whose name
// Windows-1252 cannot hold, the "~/" form; FolderNameError when even that holds a character that
// Windows-1252 lacks.
std::string scriptFolderName(const QString& folder);
bool holdsInScript(const QString& name);

// The path with "/" for every "\" and doubled separators collapsed, when it is absolute (or
// starts with "~/", the home folder) and holds no "." or ".." component and no control
// character; else FileCreateError. A trailing "/" stays. The result is still Windows-1252 text.
std::string installPath(std::string_view scriptPath);

// The file-system form (Unicode) of a path in the script's text, "\" read as "/" and a leading
// "~/" as the home folder, whose real name is kept whatever characters it holds.
QString fileSystemPath(std::string_view scriptPath);

// The folder part of a normalised path, up to and including its last "/".
std::string folderPart(std::string_view normalisedPath);

} // namespace vk::setup
