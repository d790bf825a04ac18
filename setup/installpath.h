#pragma once
// Paths as install scripts write them: "\" and "/" both separate, the text is Windows-1252.
// Every path that the installer writes to or creates passes installPath(), the one gate that
// keeps a script's files where the script plainly names them.
#include "platform/errors.h"

#include <QString>
#include <string>
#include <string_view>

namespace vk::setup {

// The error of a file that cannot be created; it stops the running script.
class FileCreateError : public Error {
public:
    explicit FileCreateError(std::string_view path)
        : Error("Datei " + std::string(path) + " kann nicht erstellt werden")
    {
    }
    const char* className() const noexcept override { return "EFCreateError"; }
};

// The path with "/" for every "\" and doubled separators collapsed, when it is absolute and
// holds no "." or ".." component and no control character; else FileCreateError. A trailing
// "/" stays. The result is still Windows-1252 text.
std::string installPath(std::string_view scriptPath);

// The file-system form (Unicode) of a path in the script's text, "\" read as "/".
QString fileSystemPath(std::string_view scriptPath);

// The folder part of a normalised path, up to and including its last "/".
std::string folderPart(std::string_view normalisedPath);

} // namespace vk::setup
