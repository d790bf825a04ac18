/*
 * Tests the letter classes on Windows-1252 bytes: which letters count as the same, which are
 * vowels or consonants, which may appear in a solution, and how accents fold away. The helper ch
 * turns a one-character UTF-8 literal into its single byte at compile time, so cases can be
 * written with readable accented letters. Failure output converts the bytes back with fromAnsi so
 * they print legibly.
 */
#include "rules/letterclasses.h"

#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// One Windows-1252 byte from a UTF-8 source character.
template <detail::Utf8Literal L>
char ch()
{
    // operator""_ansi is invoked by hand with the template argument, which yields the literal's
    // bytes as a constant.
    constexpr std::string_view bytes = operator""_ansi<L>();
    // Any literal that does not map to exactly one byte fails to compile, so no case can silently
    // test the wrong character.
    static_assert(bytes.size() == 1);
    return bytes[0];
}

} // namespace

TEST(LetterClasses, SameLetter)
{
    struct Case { char a, b; bool same; };
    // Umlauts and grave, acute and circumflex forms match their base letter in either case, and
    // the sharp s matches S and s. The diaeresis e, the tilde a and the cedilla c match only their
    // own other case, never a plain letter.
    const Case cases[] = {
        {ch<"ä">(), 'A', true},   {ch<"Ä">(), ch<"á">(), true}, {ch<"â">(), ch<"À">(), true},
        {ch<"ß">(), 'S', true},   {'s', ch<"ß">(), true},       {ch<"ü">(), 'U', true},
        {ch<"Ö">(), ch<"ô">(), true}, {ch<"é">(), 'E', true},   {ch<"Î">(), 'i', true},
        {ch<"ë">(), 'e', false},  {ch<"ä">(), ch<"ö">(), false}, {ch<"ß">(), 'z', false},
        {'a', 'e', false},        {' ', ' ', true},             {'1', '1', true},
        {'1', 'l', false},        {ch<"ç">(), ch<"Ç">(), true},  {ch<"ç">(), 'c', false},
        {ch<"ã">(), 'a', false},  {ch<"å">(), ch<"Å">(), true},
    };
    for (const auto& c : cases) {
        // Each pair is checked in both orders, so the relation must be symmetric. The pair is
        // printed as "a b" in UTF-8.
        EXPECT_EQ(GleicherBuchstabe(c.a, c.b), c.same) << fromAnsi(std::string{c.a, ' ', c.b}).toStdString();
        EXPECT_EQ(GleicherBuchstabe(c.b, c.a), c.same) << fromAnsi(std::string{c.b, ' ', c.a}).toStdString();
    }
}

TEST(LetterClasses, VowelsAndConsonantsInTheGamesSpelling)
{
    struct Case { char c; std::string_view vowel, consonant; };
    // A vowel or consonant comes back as its lower-case form in Windows-1252, or empty. Letters
    // outside the game's set, such as ë, å, ã, ç and ñ, are neither. So are blanks, digits, NUL
    // and byte 0xFF.
    const Case cases[] = {
        {'a', "a", ""},           {'E', "e", ""},          {ch<"Ö">(), "ö"_ansi, ""},
        {ch<"ä">(), "ä"_ansi, ""}, {ch<"Ú">(), "ú"_ansi, ""}, {ch<"ì">(), "ì"_ansi, ""},
        {'y', "", "y"},           {'B', "", "b"},          {ch<"ß">(), "", "ß"_ansi},
        {ch<"ë">(), "", ""},      {ch<"å">(), "", ""},      {ch<"ã">(), "", ""},
        {ch<"ç">(), "", ""},      {ch<"ñ">(), "", ""},      {' ', "", ""},
        {'7', "", ""},            {'\0', "", ""},          {static_cast<char>(0xFF), "", ""},
    };
    for (const auto& c : cases) {
        const std::string shown = fromAnsi(std::string(1, c.c)).toStdString();
        EXPECT_EQ(VokalVon(c.c), c.vowel) << shown;
        EXPECT_EQ(KonsonantVon(c.c), c.consonant) << shown;
        // IstBuchstabe must be true exactly when one of the two classes answered.
        EXPECT_EQ(IstBuchstabe(c.c), !c.vowel.empty() || !c.consonant.empty()) << shown;
    }
}

TEST(LetterClasses, ExactlyTheListedLettersInBothCasesAreLetters)
{
    // 23 vowels and 22 consonants, each in both cases, except the sharp s which has only one.
    int letters = 0, vowels = 0;
    // Every one of the 256 byte values is classified, so any extra letter would change the counts.
    for (int b = 0; b < 256; ++b) {
        letters += IstBuchstabe(static_cast<char>(b));
        vowels += !VokalVon(static_cast<char>(b)).empty();
    }
    // 23 vowels, each in two cases.
    EXPECT_EQ(vowels, 46);
    // 22 consonants in two cases would be 44, less one because the sharp s has no upper case.
    EXPECT_EQ(letters, 46 + 43);
}

TEST(LetterClasses, SolutionCharacters)
{
    // Digits, nine signs and letters of either case may stand in a solution.
    for (const char c : std::string_view("0123456789?!-.,:&/=aZ"))
        EXPECT_TRUE(IstLoesungsZeichen(c)) << c;
    for (const char c : {ch<"ß">(), ch<"Ü">()})
        EXPECT_TRUE(IstLoesungsZeichen(c));
    // The plus sign, apostrophe, parenthesis, blank, quote, semicolon and NUL are refused, and so
    // are letters outside the game's set.
    for (const char c : {'+', '\'', '(', ' ', '"', ';', '\0', ch<"Ç">(), ch<"ë">()})
        EXPECT_FALSE(IstLoesungsZeichen(c)) << c;
}

TEST(LetterClasses, FoldingAccentsAway)
{
    struct Case { char c, folded; };
    // Accented vowels fold to the lower-case plain vowel, and ß folds to 's'. Unaccented letters
    // keep their case, and letters outside the set stay as they are.
    const Case cases[] = {
        {ch<"Ä">(), 'a'}, {ch<"ä">(), 'a'}, {ch<"á">(), 'a'}, {ch<"Â">(), 'a'},
        {ch<"É">(), 'e'}, {ch<"ê">(), 'e'}, {ch<"Ì">(), 'i'}, {ch<"î">(), 'i'},
        {ch<"Ó">(), 'o'}, {ch<"ö">(), 'o'}, {ch<"Ù">(), 'u'}, {ch<"Ü">(), 'u'},
        {ch<"ß">(), 's'}, {'A', 'A'},       {'a', 'a'},       {'B', 'B'},
        {'b', 'b'},       {'S', 'S'},       {ch<"ë">(), ch<"ë">()}, {ch<"Ç">(), ch<"Ç">()},
        {' ', ' '},       {'7', '7'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OhneAkzent(c.c), c.folded) << fromAnsi(std::string(1, c.c)).toStdString();
}
