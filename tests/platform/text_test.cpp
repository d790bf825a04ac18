#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

TEST(Text, EveryByteSurvivesARoundTripThroughUnicode)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(Text, WindowsCodePageCharactersMapToTheirUnicodeForms)
{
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
    EXPECT_FALSE(ansiEqualsIgnoreCase("abc", "abcd"));
    EXPECT_FALSE(ansiEqualsIgnoreCase("\xDF", "S"));
}
