#include "text.h"

namespace vk {

namespace {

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
    out.resize(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[static_cast<qsizetype>(i)] = QChar(ansiToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string toAnsi(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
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
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ansiUpperTable[static_cast<unsigned char>(a[i])] != ansiUpperTable[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

} // namespace vk
