/*
 * Tests the global game state: the set of characters that are never hidden, the bounds checks of
 * the Tafel, Spieler and Radwerte tables, and the start values that SpielstandGrundwerte sets.
 * Tests that write into these globals reset them with SpielstandGrundwerte.
 */
#include "game/spielstand.h"

#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

TEST(Spielstand, NeverHiddenAreTheSignsAccentsDigitsAndTheApostropheInTheirOrder)
{
    SpielstandGrundwerte();
    // Both the characters and their order are fixed, 35 in all.
    EXPECT_EQ(ImmerSichtbar, "[]\\=-!?\",;.@:*&%$§()/+´`0123456789'"_ansi);
    EXPECT_EQ(ImmerSichtbar.size(), 35u);
    for (char c : "AZaz#ß _"_ansi)
        EXPECT_FALSE(IstImmerSichtbar(c)) << c;
}

TEST(Spielstand, TablesCountFromOneAndRefuseEveryOtherIndex)
{
    // Tafel counts from 1, so 0, negative indices and 61 throw; 6 and 25 lie past the ends of the
    // other two tables.
    for (int falsch : {0, -1, 61})
        EXPECT_THROW((void)Tafel[falsch], std::out_of_range) << falsch;
    EXPECT_THROW((void)Spieler[6], std::out_of_range);
    EXPECT_THROW((void)Radwerte[25], std::out_of_range);
    Tafel[60].Buchstabe = "Z";
    // The cell just before end() is the one reached as Tafel[60], so iterating covers the same
    // cells as indexing.
    EXPECT_EQ((*std::prev(Tafel.end())).Buchstabe, "Z");
    SpielstandGrundwerte();
}

TEST(Spielstand, StartValuesOfAWindowNotMadeYet)
{
    Spielphase = PhaseDrehen;
    Markerposition = 9;
    Fristende = 1;
    SpielstandGrundwerte();
    EXPECT_EQ(Spielphase, PhaseBeschaeftigt);
    EXPECT_EQ(Markerposition, 1);
    // SpielstandGrundwerte resets Fristende and Restzeit to 5000 even though earlier values were
    // set.
    EXPECT_EQ(Fristende, 5000u);
    EXPECT_EQ(Restzeit, 5000);
    EXPECT_EQ(Radwerte[6], 5000);
    EXPECT_EQ(Radwerte[13], RadBankrott);
    EXPECT_EQ(Radwerte[2], RadAussetzen);
    EXPECT_EQ(RaetselText.size(), 60u);
}

} // namespace
