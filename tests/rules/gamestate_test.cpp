/*
 * Checks a fresh GameState: its always-visible characters, the bounds of its 1-based tables and
 * its start values. It also checks two helpers, centredRow for a board row and wheelFieldKind for
 * a wheel field. The always-visible test asks the GameState member and the free function
 * isAlwaysVisible, and expects both to agree.
 */
#include "rules/gamestate.h"

#include "platform/text.h"
#include "puzzles/boardtext.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

TEST(GameStateTest, NeverHiddenAreTheSignsAccentsDigitsAndTheApostropheInTheirOrder)
{
    const GameState state;
    // The _ansi literal turns each character into one Windows-1252 byte, so the 35 counted here
    // are 24 signs and accents, 10 digits and the apostrophe. The whole string is compared at
    // once, so the order matters as well as the set.
    EXPECT_EQ(state.ImmerSichtbar, "[]\\=-!?\",;.@:*&%$§()/+´`0123456789'"_ansi);
    EXPECT_EQ(state.ImmerSichtbar.size(), 35u);
    // Letters of both cases, the sharp s, the blank and the underscore must stay hidden, whether
    // asked through the member or through the free function.
    for (char c : "AZaz#ß _"_ansi) {
        EXPECT_FALSE(state.IsAlwaysVisible(c)) << c;
        EXPECT_FALSE(isAlwaysVisible(c)) << c;
    }
    for (char c : state.ImmerSichtbar)
        EXPECT_TRUE(isAlwaysVisible(c)) << c;
}

TEST(GameStateTest, TablesCountFromOneAndRefuseEveryOtherIndex)
{
    GameState state;
    // Indices 0 and -1 fall below the 1-based start, and 61 is one past the board's 60 cells.
    for (int wrong : {0, -1, 61})
        EXPECT_THROW((void)state.Tafel[wrong], std::out_of_range) << wrong;
    EXPECT_THROW((void)state.Spieler[6], std::out_of_range);
    EXPECT_THROW((void)state.Radwerte[25], std::out_of_range);
    // Writing to index 60 and reading it back through end() shows that 60 is the last slot and not
    // one past it.
    state.Tafel[60].Buchstabe = "Z";
    EXPECT_EQ((*std::prev(state.Tafel.end())).Buchstabe, "Z");
}

TEST(GameStateTest, StartValuesOfANewGameState)
{
    const GameState state;
    EXPECT_EQ(state.Spielphase, PhaseBusy);
    EXPECT_EQ(state.Markerposition, 1);
    EXPECT_EQ(state.Fristende, 5000u);
    EXPECT_EQ(state.Restzeit, 5000);
    EXPECT_EQ(state.Radwerte[6], 5000);
    EXPECT_EQ(state.Radwerte[13], WheelBankrupt);
    EXPECT_EQ(state.Radwerte[2], WheelLoseTurn);
    // The puzzle text is sized from the start to one character per board cell.
    EXPECT_EQ(state.RaetselText.size(), 60u);
    EXPECT_EQ(state.FeldStatus[1], FieldEmpty);
    EXPECT_EQ(state.AktuellerSpieler, 1);
    EXPECT_EQ(state.Versionstext, "2.22");
}

TEST(BoardTextTest, ARowIsCentredWithTheOddBlankOnTheRight)
{
    // A row is 15 columns wide. "ABCD" leaves 11 blanks, split 5 on the left and 6 on the right;
    // "ABC" leaves 12, split 6 and 6. A full 15-letter row gets no padding.
    EXPECT_EQ(centredRow("ABCD"), "     ABCD      ");
    EXPECT_EQ(centredRow("ABC"), "      ABC      ");
    EXPECT_EQ(centredRow(""), std::string(15, ' '));
    EXPECT_EQ(centredRow("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
}

} // namespace

// The game and the wheel's painter read a field's value the same way.
TEST(GameStateTest, AWheelFieldsValueGivesWhatTheFieldDoes)
{
    // Each value is paired with the kind it must yield. A negative amount such as -250 counts as
    // bankrupt, like the named constant.
    const struct {
        std::int32_t value;
        WheelFieldKind kind;
    } cases[] = {
        {WheelBankrupt, WheelFieldKind::Bankrupt}, {-250, WheelFieldKind::Bankrupt},
        {WheelLoseTurn, WheelFieldKind::LoseTurn}, {100, WheelFieldKind::Money},
        {WheelTopValue, WheelFieldKind::Money},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wheelFieldKind(c.value), c.kind) << c.value;
    // The sixth entry of the field values (index 5) holds the wheel's top value.
    EXPECT_EQ(WheelFieldValues[5], WheelTopValue);
}
