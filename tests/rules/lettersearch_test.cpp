// The letter call without a window, in virtual time: a called letter marked, its hidden cells
// uncovered one by one, the money it brings or costs, and the notice that no consonant is left.
#include "rules/game.h"
#include "rules/lettercall.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace vk;
using namespace vk::literals;

namespace {

class LetterCallGame : public vk::testing::RulesInVirtualTime {};

// ---- Letter search -------------------------------------------------------------------------------

TEST_F(LetterCallGame, AConsonantThreeTimesPresentIsUncoveredStepByStepAndPaid)
{
    // "HALLO WELT" holds L three times. Each uncovered L is announced with the running sum at 500
    // per hit: 500, 1000, 1500.
    newGame("HALLO WELT");
    const int player = state().AktuellerSpieler;
    consonantExpected(500);
    game.FormKeyPress('l');
    // Panels are indexed by letter from A, so 'L' - 'A' is 11, L's panel.
    EXPECT_EQ(display.panelColours[0]['L' - 'A'], PanelColour::Silver); // markGehabte is on
    EXPECT_TRUE(state().GerufeneBuchstaben['L']);
    advanceVirtualTime(10);
    EXPECT_EQ(display.message, "1 mal vorhanden! Das sind 500 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "2 mal vorhanden! Das sind 1000 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "3 mal vorhanden! Das sind 1500 Euro!");
    // Of the nine letters in HALLO WELT, three L are now shown and six stay hidden.
    EXPECT_EQ(hiddenFields(), 6);
    advanceVirtualTime(500); // the evaluation waits 1.5 s inside
    // The credit notice is the second-to-last message, not the last.
    EXPECT_EQ(messages().at(messages().size() - 2), "Es werden Dir 1500 Euro gutgeschrieben!");
    EXPECT_EQ(state().Spieler[player].Rundengeld, 1500);
    // Display slots count from 0, while players count from 1.
    EXPECT_EQ(display.money[static_cast<std::size_t>(player - 1)], 1500);
    EXPECT_EQ(state().AktuellerSpieler, player); // the player goes on
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(std::count(display.sounds.begin(), display.sounds.end(), SoundPresent), 3);
}

TEST_F(LetterCallGame, ALetterCalledAgainIsNotPresentAndTheTurnPasses)
{
    newGame("HALLO WELT");
    const int player = state().AktuellerSpieler;
    consonantExpected(500);
    game.FormKeyPress('t');
    // The first T is found once and pays 500. Calling it again, in upper case, finds it already
    // called, so it counts as absent.
    advanceVirtualTime(4000);
    // The same player is put back at move so that the repeated call is theirs.
    state().AktuellerSpieler = player;
    consonantExpected(500);
    game.FormKeyPress('T');
    display.calls.clear();
    advanceVirtualTime(2200);
    EXPECT_TRUE(reported("Leider nicht vorhanden!"));
    EXPECT_NE(state().AktuellerSpieler, player);
    // The failed second call leaves the 500 from the first call unchanged.
    EXPECT_EQ(state().Spieler[player].Rundengeld, 500);
}

TEST_F(LetterCallGame, AVowelIsChargedOnceWhenFoundAndNotAtAllWhenAbsent)
{
    newGame("HALLO WELT EE");
    // Every player gets 1000 so that whoever is at move after the lost turn can pay for a vowel.
    for (int p = 1; p <= MaxPlayers; ++p)
        state().Spieler[p].Rundengeld = 1000;
    loseATurn();
    const int player = state().AktuellerSpieler;
    // The 'k' key opens the vowel choice, which shows panel 1.
    game.FormKeyPress('k');
    EXPECT_EQ(state().Spielphase, PhaseVowel);
    EXPECT_TRUE(display.panels[1]);
    game.FormKeyPress('e');
    // "HALLO WELT EE" has three E. The wait covers their three 500 ms steps plus a margin.
    advanceVirtualTime(3 * 500 + 100);
    // The vowel is charged 300 once, 1000 down to 700, however many cells it uncovers, and it
    // brings no money.
    EXPECT_EQ(state().Spieler[player].Rundengeld, 700);
    EXPECT_EQ(display.message.find("mal vorhanden"), std::string::npos);
    EXPECT_EQ(state().AktuellerSpieler, player);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_FALSE(display.panels[1]);

    game.KaufeVokal();
    game.FormKeyPress('i');
    advanceVirtualTime(2000);
    EXPECT_EQ(state().Spieler[player].Rundengeld, 700);
    EXPECT_NE(state().AktuellerSpieler, player);
}

TEST_F(LetterCallGame, TheLastHiddenCellEndsTheRoundForTheCaller)
{
    newGame("OHO");
    const int player = state().AktuellerSpieler;
    // In "OHO" the H is found once, at 300.
    consonantExpected(300);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    // The player at move gets 1000 so the vowel can be bought.
    atMove().Rundengeld = 1000;
    game.KaufeVokal();
    // O uncovers the last two hidden cells, which wins the round for the caller.
    game.FormKeyPress('o');
    advanceVirtualTime(2000);
    EXPECT_TRUE(state().RundeGewonnen);
    // the round end paid the caller and the second round began
    EXPECT_EQ(state().Spieler[player].GewonneneRunden, 1);
    EXPECT_EQ(display.standings.size(), 1u);
    EXPECT_EQ(display.round, "Runde 2");
}

TEST_F(LetterCallGame, TheNoticeThatNoConsonantIsLeftKeepsInputClosedUntilTheActionsOpen)
{
    newGame("HALLO AUA");
    const int player = state().AktuellerSpieler;
    consonantExpected(200);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    // In "HALLO AUA" only H and L are consonants. After H the same player is set to call L, the
    // last consonant.
    state().AktuellerSpieler = player;
    consonantExpected(200);
    // Looks at the game and presses keys while the notice waits.
    bool seen = false;
    // The observer polls every 100 ms of virtual time while the notice is shown.
    Timer observer{100, true};
    observer.onTimer = [&] {
        // The checks run once, at the first tick that finds the notice on display.
        if (seen || display.message != "Es sind keine weiteren Konsonanten mehr vorhanden!")
            return;
        seen = true;
        EXPECT_EQ(state().Spielphase, PhaseBusy);
        EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
        // Letter keys and a spin click during the notice must change nothing; the phase stays
        // busy.
        game.FormKeyPress('d');
        game.FormKeyPress('l');
        game.SpinClick();
        EXPECT_EQ(state().Spielphase, PhaseBusy);
    };
    game.FormKeyPress('l');
    advanceVirtualTime(5000);
    EXPECT_TRUE(seen);
    // After the notice the same player may go on, and all three actions are open again.
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(state().AktuellerSpieler, player);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
}


} // namespace
