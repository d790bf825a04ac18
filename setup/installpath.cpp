#include "setup/installpath.h"

#include "platform/text.h"

namespace vk::setup {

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

} // namespace

std::string installPath(std::string_view scriptPath)
{
    const std::string path = withSlashes(scriptPath);
    if (path.empty() || path.front() != '/')
        throw FileCreateError(scriptPath);
    std::string out = "/";
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part == "." || part == "..")
            throw FileCreateError(scriptPath);
        for (char c : part)
            if (isControl(static_cast<unsigned char>(c)))
                throw FileCreateError(scriptPath);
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
    return fromAnsi(withSlashes(scriptPath));
}

std::string folderPart(std::string_view normalisedPath)
{
    const std::size_t slash = normalisedPath.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(normalisedPath.substr(0, slash + 1));
}

} // namespace vk::setup
