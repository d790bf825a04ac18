/*
 * Value helpers for script built-ins. The involved one is replaceText, which repeats replacement
 * until no occurrence is left. When the replacement text itself holds the search text, repeating
 * would never end, so each original occurrence is replaced only once instead. Otherwise the loop
 * stops at MaxReplacements or MaxWorkingLength, and every result is cut by cutToSlot.
 */
#include "setup/valuebuiltins.h"

#include "setup/script/script_value.h"

#include <QCryptographicHash>

namespace vk::setup {

namespace {

// Bounds of the repeated replacement, which some texts make grow without end.
constexpr std::size_t MaxWorkingLength = 1u << 16;
constexpr std::size_t MaxReplacements = 1u << 16;

std::string replaceEachOnce(std::string_view s1, std::string_view s2, std::string_view s3)
{
    std::string out;
    std::size_t from = 0;
    // Searching s1 rather than out means inserted text is never searched again: s1 "ab", s2 "a",
    // s3 "aa" gives "aab".
    for (std::size_t at = s1.find(s2); at != std::string_view::npos; at = s1.find(s2, from)) {
        out.append(s1.substr(from, at - from)).append(s3);
        from = at + s2.size();
        if (out.size() > script::MaxTextLength)
            break;
    }
    if (from <= s1.size())
        out.append(s1.substr(from));
    return out;
}

} // namespace

std::string chr(std::int32_t code)
{
    // Only the low byte is kept: 321 gives byte 65, and -1 gives 0xFF.
    return std::string(1, static_cast<char>(static_cast<std::uint32_t>(code) & 0xFF));
}

std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    // Red is the lowest byte: rgb(1,2,3) = 1 + 512 + 196608 = 197121.
    return (r & 255) + 256 * (g & 255) + 65536 * (b & 255);
}

std::string md5Hex(std::string_view text)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), QCryptographicHash::Md5);
    return digest.toHex().toUpper().toStdString();
}

std::string replaceText(std::string_view s1, std::string_view s2, std::string_view s3)
{
    std::string text(s1);
    if (!s2.empty()) {
        if (s3.find(s2) != std::string_view::npos) {
            text = replaceEachOnce(s1, s2, s3);
        } else {
            std::size_t replacements = 0;
            // Nothing before the replaced place held s2, so a new occurrence begins at most
            // s2's length before it.
            for (std::size_t at = text.find(s2); at != std::string::npos;
                 at = text.find(s2, at >= s2.size() ? at - s2.size() + 1 : 0)) {
                // Example: "aaa" with "aa"→"a" becomes "aa" after the first replacement, the
                // search resumes at 0, and the result is "a".
                text.replace(at, s2.size(), s3);
                if (++replacements >= MaxReplacements || text.size() > MaxWorkingLength)
                    break;
            }
        }
    }
    return std::string(script::cutToSlot(text));
}

} // namespace vk::setup
