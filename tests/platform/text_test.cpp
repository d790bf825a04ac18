/*
 * Checks conversion between single-byte Windows-1252 text, called ANSI here, and Qt's Unicode
 * strings. It covers replacement of missing characters, the compile-time _ansi literal and ANSI
 * case handling. It also checks path storage: single bytes where they read back unambiguously,
 * otherwise UTF-8, and any stored value that is not valid UTF-8 read as Windows-1252.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

// All 256 byte values go to Unicode and back unchanged, so no byte is lost in either direction.
TEST(Text, EveryByteSurvivesARoundTripThroughUnicode)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(Text, WindowsCodePageCharactersMapToTheirUnicodeForms)
{
    // Each pair is checked both ways, byte to character and character to byte.
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {{0x80, 0x20AC}, {0x84, 0x201E}, {0x93, 0x201C}, {0x8A, 0x0160},
                          {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xFC, 0x00FC}, {'A', 'A'}};
    for (const auto& c : cases) {
        EXPECT_EQ(ansiToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(unicodeToAnsi(c.unicode), c.byte) << int(c.byte);
    }
}

TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toAnsi(QStringLiteral("a\u0394b")), "a?b");     // Greek Delta
    EXPECT_EQ(toAnsi(QString::fromUtf8("\xF0\x9F\x98\x80")), "?"); // one emoji, one byte
}

TEST(Text, CompileTimeLiteralIsWindows1252)
{
    // The static_assert proves at compile time that each character becomes one byte: nine
    // characters, nine bytes.
    constexpr std::string_view s = "VIEL SPAß"_ansi;
    static_assert(s.size() == 9);
    EXPECT_EQ(s, std::string_view("VIEL SPA\xDF"));
    EXPECT_EQ("Ä€ü"_ansi, std::string_view("\xC4\x80\xFC"));
    EXPECT_EQ(""_ansi, std::string_view());
}

TEST(Text, AnsiUpperCasingIncludesUmlautsButNotSharpS)
{
    EXPECT_EQ(ansiUpper("abc\xE4\xF6\xFC\xE9\xDF\xF7\xFF"), "ABC\xC4\xD6\xDC\xC9\xDF\xF7\x9F");
    EXPECT_EQ(ansiUpper(static_cast<unsigned char>(0xB5)), 0xB5); // micro sign stays
}

TEST(Text, AsciiUpperCasingTouchesOnlyAtoZ)
{
    EXPECT_EQ(asciiUpper("az\xE4{"), "AZ\xE4{");
}

TEST(Text, CaseBlindComparisonUsesAnsiRules)
{
    EXPECT_TRUE(ansiEqualsIgnoreCase("Version", "VERSION"));
    EXPECT_TRUE(ansiEqualsIgnoreCase("\xE4rger", "\xC4RGER"));
    // A longer string with the same start is not equal.
    EXPECT_FALSE(ansiEqualsIgnoreCase("abc", "abcd"));
    EXPECT_FALSE(ansiEqualsIgnoreCase("\xDF", "S"));
}

TEST(Text, PathsComeBackAsTheyWereStoredAndOldStoredPathsReadAsBefore)
{
    struct Case {
        QString path;
        std::string stored; // how it is kept
    };
    // Pure ASCII, and paths whose characters all fit the code page, are stored one byte per
    // character. Others are stored as UTF-8, as is a path whose single-byte form would itself read
    // as valid UTF-8, so reading back gives the same path.
    const std::vector<Case> cases = {
        {QStringLiteral("/home/anna/begriffe.wbr"), "/home/anna/begriffe.wbr"},
        {QStringLiteral("/home/jörg/Rätsel.wbr"), "/home/j\xF6rg/R\xE4tsel.wbr"},           // as always
        {QStringLiteral("/home/ola/Łódź/begriffe.wbr"), "/home/ola/\xC5\x81\xC3\xB3" "d\xC5\xBA/begriffe.wbr"}, // UTF-8
        {QStringLiteral("/tmp/Ã¤.wbr"), "/tmp/\xC3\x83\xC2\xA4.wbr"}, // would read as "ä" in Windows-1252: UTF-8
        {QStringLiteral("/tmp/音.ks"), "/tmp/\xE9\x9F\xB3.ks"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vk::pathToStored(c.path), c.stored) << c.path.toStdString();
        EXPECT_EQ(vk::pathFromStored(c.stored), c.path) << c.path.toStdString();
    }
    // A stored value that is no valid UTF-8 is Windows-1252, as every value stored before.
    EXPECT_EQ(vk::pathFromStored("C:\\Spiele\\\xC4rger\xE9.ks"), QStringLiteral("C:\\Spiele\\Ärgeré.ks"));
    EXPECT_EQ(vk::pathFromStored("\xC3"), QStringLiteral("Ã"));
    EXPECT_EQ(vk::pathFromStored("\xED\xA0\x80"), vk::fromAnsi("\xED\xA0\x80")); // a surrogate is no UTF-8
}
