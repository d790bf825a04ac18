#pragma once
// Windows-1252 text: the byte form in which the programs store and exchange every text,
// its conversion to and from Unicode, and the two upper-casing rules.
#include <QString>
#include <exception>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vk {

// Unicode code point of a Windows-1252 byte. The five unassigned bytes map to the
// C1 control of the same number, so that every byte survives a round trip.
char16_t ansiToUnicode(unsigned char byte);
// Windows-1252 byte of a code point; characters the code page lacks become '?'.
unsigned char unicodeToAnsi(char16_t ch);

QString fromAnsi(std::string_view bytes);
std::string toAnsi(QStringView text);

// The text of a failure as a box shows it: the names in it as they are spelled (see Error),
// everything else as its Windows-1252 message reads.
QString errorText(const std::exception& failure);
// An error of class E whose message names files or folders: they keep their spelling in boxes.
template <typename E>
E errorNaming(const QString& text)
{
    return E(toAnsi(text), text.toStdString());
}

// True when Windows-1252 holds every character of the text, so toAnsi loses nothing.
bool holdsInAnsi(QStringView text);
// The characters of the text that Windows-1252 cannot hold, each once, in their order.
QString outsideAnsi(QStringView text);

// A path kept in a stored text (a setting). File names are not text of the files: a path that
// Windows-1252 holds exactly is stored in it, as it always was; any other path is stored as
// UTF-8, so that no character becomes '?'. Reading takes a value that is valid UTF-8 with a byte
// above 127 as UTF-8 and every other value as Windows-1252, so old stored values read as before
// (Windows-1252 text of real paths is practically never valid UTF-8). A path whose Windows-1252
// bytes would read as UTF-8 is stored as UTF-8 too, so every path comes back as it was given.
std::string pathToStored(const QString& path);
QString pathFromStored(std::string_view stored);

// ANSI upper-casing of code page 1252: a-z and the accented small letters, umlauts included.
// The sharp s has no capital and stays.
unsigned char ansiUpper(unsigned char c);
std::string ansiUpper(std::string_view s);
// Upper-casing of a-z only; every other byte stays.
unsigned char asciiUpper(unsigned char c);
std::string asciiUpper(std::string_view s);
bool ansiEqualsIgnoreCase(std::string_view a, std::string_view b);

namespace detail {

// Decodes UTF-8 at compile time and encodes it as Windows-1252.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char encode1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (unsigned i = 0; i < 32; ++i)
        if (cp1252High[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

template <std::size_t N>
struct AnsiBytes {
    char bytes[N]{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval AnsiBytes<N> utf8ToAnsi(const char (&s)[N])
{
    AnsiBytes<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else { cp = b & 0x07; extra = 3; }
        ++i;
        for (int k = 0; k < extra && i + 1 < N; ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.bytes[out.size++] = static_cast<char>(encode1252(cp));
    }
    return out;
}

template <Utf8Literal L>
struct AnsiLiteralStorage {
    static constexpr AnsiBytes<sizeof(L.text)> value = utf8ToAnsi(L.text);
};

} // namespace detail

namespace literals {
// "VIEL SPAß"_ansi is the Windows-1252 form of a UTF-8 source literal, made at compile time.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_ansi()
{
    return {detail::AnsiLiteralStorage<L>::value.bytes, detail::AnsiLiteralStorage<L>::value.size};
}
} // namespace literals

} // namespace vk
