/*
 * Converts text between Windows-1252 bytes and Qt's UTF-16 strings, picks the byte form in which a
 * path is stored, and upper-cases or compares bytes through a 256-entry table built at compile
 * time. fromAnsi and toAnsi map one unit to one byte, except that toAnsi turns a surrogate pair
 * into a single '?'. pathToStored and pathFromStored agree through isUtf8BeyondAscii, so the byte
 * form that is written is also the form that is read back.
 */
#include "text.h"

#include "platform/errors.h"

namespace vk {

namespace {

// Starts from identity, so every byte without a rule, such as digits, capitals and 0xDF, maps to
// itself. Small letters sit 32 above their capitals in a–z and in 0xE0–0xFE, and the four
// remaining pairs are set one by one.
constexpr std::array<unsigned char, 256> makeAnsiUpper()
{
    std::array<unsigned char, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (unsigned c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 32);
    for (unsigned c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) // division sign
            t[c] = static_cast<unsigned char>(c - 32);
    t[0x9A] = 0x8A; // š
    t[0x9C] = 0x8C; // œ
    t[0x9E] = 0x8E; // ž
    t[0xFF] = 0x9F; // ÿ
    return t;
}

constexpr auto ansiUpperTable = makeAnsiUpper();

} // namespace

char16_t ansiToUnicode(unsigned char byte)
{
    // Only 0x80–0x9F differ from Latin-1; every other byte is its own code point, so 0x41 gives
    // U+0041.
    if (byte >= 0x80 && byte < 0xA0)
        return detail::cp1252High[byte - 0x80];
    return byte;
}

unsigned char unicodeToAnsi(char16_t ch)
{
    return detail::encode1252(ch);
}

QString fromAnsi(std::string_view bytes)
{
    QString out;
    // Each byte becomes exactly one UTF-16 unit, so the string is sized once and then filled by
    // index.
    out.resize(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[static_cast<qsizetype>(i)] = QChar(ansiToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

namespace {

// True for valid UTF-8 that holds at least one byte above 127.
bool isUtf8BeyondAscii(std::string_view bytes)
{
    bool beyond = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        beyond = true;
        std::size_t extra = 0;
        char32_t cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The lead byte and all of its continuation bytes must lie inside the view. With i=3,
        // extra=1 and size 4, the test 4>=4 rejects the sequence.
        if (i + extra >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond Unicode.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    // Pure ASCII gives false, so pathFromStored reads it through fromAnsi, which yields the same
    // text.
    return beyond;
}

} // namespace

QString errorText(const std::exception& failure)
{
    // An Error that carries a UTF-8 spelling wins; any other exception's what() is read as
    // Windows-1252.
    if (const auto* own = dynamic_cast<const Error*>(&failure); own && !own->spelled().empty())
        return QString::fromStdString(own->spelled());
    return fromAnsi(failure.what());
}

std::string pathToStored(const QString& path)
{
    std::string ansi = toAnsi(path);
    // Both tests are needed. A lossy conversion would turn characters into '?', and bytes that
    // happen to be valid UTF-8 would be read back as UTF-8 by pathFromStored.
    if (fromAnsi(ansi) == path && !isUtf8BeyondAscii(ansi))
        return ansi;
    return path.toStdString(); // UTF-8
}

bool holdsInAnsi(QStringView text)
{
    return outsideAnsi(text).isEmpty();
}

QString outsideAnsi(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        QStringView one = text.mid(i, 1);
        // A surrogate pair is always listed as one entry. A real '?' is skipped, because
        // unicodeToAnsi returns '?' for it too.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            one = text.mid(i++, 2);
        else if (ch == u'?' || unicodeToAnsi(ch.unicode()) != '?')
            continue;
        if (!out.contains(one))
            out += one;
    }
    return out;
}

QString pathFromStored(std::string_view stored)
{
    if (isUtf8BeyondAscii(stored))
        return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
    return fromAnsi(stored);
}

std::string toAnsi(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A lone surrogate falls through to unicodeToAnsi, which also gives '?'.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // no character outside the basic plane exists in the code page
            out.push_back('?');
            continue;
        }
        out.push_back(static_cast<char>(unicodeToAnsi(ch.unicode())));
    }
    return out;
}

unsigned char ansiUpper(unsigned char c)
{
    return ansiUpperTable[c];
}

std::string ansiUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(ansiUpperTable[static_cast<unsigned char>(c)]);
    return out;
}

unsigned char asciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

std::string asciiUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(asciiUpper(static_cast<unsigned char>(c)));
    return out;
}

bool ansiEqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Each byte maps to one byte, so texts of different lengths never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ansiUpperTable[static_cast<unsigned char>(a[i])] != ansiUpperTable[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

} // namespace vk
