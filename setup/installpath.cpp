#include "setup/installpath.h"

#include "platform/text.h"

#include <QDir>

namespace vk::setup {

using namespace vk::literals;

namespace {

// Control characters, also those of the C1 range that Windows-1252 leaves unassigned.
bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::string withSlashes(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// "~" alone or before a separator: the home folder, as everywhere on Linux.
bool startsAtHome(std::string_view path)
{
    return path == "~" || path.starts_with("~/");
}

QString folderNameText(const QString& folder)
{
    return QStringLiteral("Der Ordner \u201E%1\u201C hat einen Namen mit Zeichen, die das Installationsskript nicht "
                          "darstellen kann. Unter einem anderen Namen wird dort nichts angelegt.")
        .arg(folder);
}

} // namespace

std::string withLineBreaksShown(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF is one break
        shown += text[i] == '\r' || text[i] == '\n' ? '\xB6' : text[i];
    }
    return shown;
}

FolderNameError::FolderNameError(const QString& folder) : Error(toAnsi(folderNameText(folder))), text_(folderNameText(folder))
{
}

bool holdsInScript(const QString& name)
{
    return fromAnsi(toAnsi(name)) == name;
}

std::string scriptFolderName(const QString& folder)
{
    if (holdsInScript(folder))
        return toAnsi(folder);
    // A home folder with such a name must not stop every install: below it the folder goes by
    // the "~/" form that every install path understands.
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString path = QDir::cleanPath(folder);
    if (home != u'/' && (path == home || path.startsWith(home + u'/'))) {
        const QString belowHome = u'~' + path.mid(home.size());
        if (holdsInScript(belowHome))
            return toAnsi(belowHome);
    }
    throw FolderNameError(folder);
}

std::string installPath(std::string_view scriptPath)
{
    std::string path = withSlashes(scriptPath);
    if (path == "~")
        path = "~/";
    const bool home = startsAtHome(path);
    if (path.empty())
        throw FileCreateError(scriptPath, "Der Pfad ist leer.");
    if (path.front() != '/' && !home)
        throw FileCreateError(scriptPath, "Der Pfad ist relativ; er muss mit „/“ oder „~/“ beginnen."_ansi);
    std::string out = home ? "~/" : "/";
    std::size_t start = home ? 2 : 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part == "." || part == "..")
            throw FileCreateError(scriptPath, std::string("Der Pfad enthält „"_ansi) + std::string(part)
                                                  + std::string("“ als Ordnernamen."_ansi));
        for (char c : part)
            if (isControl(static_cast<unsigned char>(c)))
                throw FileCreateError(scriptPath, std::string("Der Pfad enthält ein Steuerzeichen (Zeichencode "_ansi)
                                                      + std::to_string(static_cast<unsigned char>(c)) + ").");
        if (!part.empty()) {
            out += part;
            if (end < path.size())
                out += '/';
        }
        start = end + 1;
    }
    return out;
}

QString fileSystemPath(std::string_view scriptPath)
{
    const std::string path = withSlashes(scriptPath);
    if (startsAtHome(path))
        return QDir::homePath() + fromAnsi(std::string_view(path).substr(1));
    return fromAnsi(path);
}

std::string folderPart(std::string_view normalisedPath)
{
    const std::size_t slash = normalisedPath.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(normalisedPath.substr(0, slash + 1));
}

} // namespace vk::setup
