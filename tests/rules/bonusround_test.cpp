// The bonus round without a window, in virtual time: the choice of five consonants and a vowel,
// their slow uncovering, and the solution typed into the grid against the clock.
#include "rules/game.h"
#include "rules/bonusround.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace vk;
using namespace vk::literals;

namespace {

class BonusRoundGame : public vk::testing::RulesInVirtualTime {
protected:
    void SetUp() override
    {
        RulesInVirtualTime::SetUp();
        settings().zeigeKommentare = false;
    }
    // A new game on a file of these puzzles, each with a comment.
    void newGame(const std::vector<std::string>& puzzle, int players) { startGame(puzzle, players, {}, 7, "Ein Kommentar"); }
    // Into the bonus round of a one-player game with this puzzle as the bonus puzzle.
    void toBonusRound(const std::string& puzzle)
    {
        newGame({puzzle}, 1);
        state().Rundenzaehler = 3;
        rundeGewonnen();
        ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    }
};

// ---- Bonus round ----------------------------------------------------------------------------------------------

TEST_F(BonusRoundGame, BonusLettersCountUpToFiveConsonantsAndOneVowelAndUmlautsMarkTheirPanel)
{
    toBonusRound("HALLO WELT");
    game.FormKeyPress('\xE4'); // ä marks the A panel
    EXPECT_EQ(state().BonusVokale, 1);
    EXPECT_EQ(game.letters().search().BonusPanelColours['A' - 'A'], PanelColour::Red);
    game.FormKeyPress('e'); // a second vowel changes nothing
    EXPECT_EQ(state().BonusVokale, 1);
    EXPECT_EQ(game.letters().search().BonusPanelColours['E' - 'A'], PanelColour::Yellow);
    game.FormKeyPress('\xDF'); // ß marks the S panel
    EXPECT_EQ(game.letters().search().BonusPanelColours['S' - 'A'], PanelColour::Red);
    game.FormKeyPress('s');
    EXPECT_EQ(state().BonusKonsonanten, 1);
    EXPECT_EQ(display.message, "Gib noch 4 Konsonanten ein, Anna!");
    tap("rtn");
    EXPECT_EQ(display.message, "Gib noch einen Konsonanten ein, Anna!");
    tap("l");
    // the letters are uncovered one by one, then the solution input starts
    EXPECT_EQ(state().Spielphase, PhaseBonusSolve);
    EXPECT_TRUE(display.bonusGridVisible);
    EXPECT_EQ(display.timeDigits, 2);
    EXPECT_EQ(game.bonusRound().input().BonusCursor, static_cast<int>(state().RaetselText.find('H')) + 1);
    EXPECT_TRUE(reported("Und ab jetzt hast Du 60 Sekunden Zeit, Anna!"));
}

TEST_F(BonusRoundGame, TheBonusGridUpperCasesOnlyAToZAndAnUmlautStillSolves)
{
    toBonusRound("\xC4RGER");
    tap("rstnla");
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    const std::size_t start = state().RaetselText.find('\xC4');
    ASSERT_NE(start, std::string::npos);
    tap("\xE4r"); // ä stays small in the grid, r becomes R
    EXPECT_EQ(game.bonusRound().input().BonusEingabe.substr(start, 2), "\xE4R");
    tap("ger");
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().Spieler[1].GewonneneRunden, 2);
}

TEST_F(BonusRoundGame, ARightBonusSolutionWinsTheBonusPrizeAndEndsTheGame)
{
    toBonusRound("HALLO WELT");
    const std::int32_t overall = state().Spieler[1].Gesamtgeld;
    tap("rstnla");
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    tap("HALO");
    game.FormKeyPress(8); // backspace: the cursor steps back onto the O, which stays until overwritten
    EXPECT_EQ(game.bonusRound().input().BonusCursor, static_cast<int>(state().RaetselText.find('H')) + 4);
    EXPECT_EQ(game.bonusRound().input().BonusEingabe.substr(state().RaetselText.find('H'), 4), "HALO");
    tap("LOWELT");
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().Spieler[1].Gesamtgeld, overall + settings().BonusBonus);
    EXPECT_EQ(lastLabel(), "Das Spiel ist beendet.");
    EXPECT_TRUE(reported("Das war's! Game over..."));
    EXPECT_EQ(display.round, "Runde 0");
    EXPECT_EQ(display.highscore, (std::vector<std::pair<std::string, std::int32_t>>{{"Anna", overall + settings().BonusBonus}}));
    EXPECT_EQ(display.highscoreShows, 1);
    EXPECT_FALSE(display.bonusGridVisible);
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
    EXPECT_FALSE(GameProbe::bonusEditorTimer(game).enabled());
}

TEST_F(BonusRoundGame, AWrongBonusSolutionEmptiesTheGridAndTheTimeRunsOutWithoutAPrize)
{
    toBonusRound("HALLO WELT");
    const std::int32_t overall = state().Spieler[1].Gesamtgeld;
    const std::int32_t rounds = state().Spieler[1].GewonneneRunden;
    tap("rstnla");
    advanceVirtualTime(20000);
    tap("HALLOWELD");
    EXPECT_TRUE(reported("Tut mir Leid, Anna, aber das war's noch nicht."));
    EXPECT_EQ(game.bonusRound().input().BonusEingabe, std::string(BoardCells, ' '));
    EXPECT_EQ(game.bonusRound().input().BonusCursor, static_cast<int>(state().RaetselText.find('H')) + 1);
    EXPECT_EQ(state().Spielphase, PhaseBonusSolve);
    // the limit is not renewed: 40 s are left
    ASSERT_TRUE(gamesUntil([this] { return !state().SpielLaeuft; }, 41000));
    EXPECT_TRUE(reported(std::string("Bedauerlich, Anna! Du hast´s nicht geschafft!"_ansi)));
    EXPECT_EQ(state().Spieler[1].Gesamtgeld, overall);
    EXPECT_EQ(state().Spieler[1].GewonneneRunden, rounds);
    EXPECT_EQ(lastLabel(), "Das Spiel ist beendet.");
    EXPECT_EQ(display.highscore.size(), 1u);
}

TEST_F(BonusRoundGame, SignsTheGridCannotTakeStandInItAndTheBonusRoundCanBeWon)
{
    toBonusRound("TEE (HEISS)");
    tap("rstnle");
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    const std::size_t bracket = state().RaetselText.find('(');
    ASSERT_NE(bracket, std::string::npos);
    EXPECT_EQ(game.bonusRound().input().BonusEingabe[bracket], '(');
    EXPECT_EQ(game.bonusRound().input().BonusEingabe[state().RaetselText.find(')')], ')');
    tap("TEEHEIS");
    EXPECT_EQ(game.bonusRound().input().BonusCursor, static_cast<int>(state().RaetselText.find(')'))); // on the last S
    tap("S");
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().Spieler[1].GewonneneRunden, 2);
}

// Five consonants are all a player gets: a sixth, typed or clicked before the vowel, leaves its
// panel as it was, and its letter stays hidden when the chosen ones are uncovered.
class SixthConsonant : public BonusRoundGame, public ::testing::WithParamInterface<bool> {
protected:
    void choose(char letter)
    {
        if (GetParam())
            game.Panel69Click(letter);
        else
            game.FormKeyPress(static_cast<char>(letter - 'A' + 'a'));
    }
};

TEST_P(SixthConsonant, ASixthConsonantIsNotTakenAndItsLetterStaysHidden)
{
    toBonusRound("HALLO WELT");
    for (const char letter : std::string_view("RSTNL"))
        choose(letter);
    EXPECT_EQ(state().BonusKonsonanten, 5);
    EXPECT_EQ(display.message, "Gib noch einen Vokal ein!");
    choose('H'); // on the board
    EXPECT_EQ(state().BonusKonsonanten, 5);
    EXPECT_EQ(game.letters().search().BonusPanelColours['H' - 'A'], PanelColour::Yellow);
    EXPECT_EQ(display.message, "Gib noch einen Vokal ein!");
    EXPECT_EQ(state().Spielphase, PhaseBonusChoice);
    choose('A');
    ASSERT_TRUE(gamesUntil([this] { return state().Spielphase == PhaseBonusSolve; }, 30000));
    int red = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        red += game.letters().search().BonusPanelColours[static_cast<std::size_t>(c - 'A')] == PanelColour::Red;
    EXPECT_EQ(red, 6);
    const auto h = static_cast<int>(state().RaetselText.find('H')) + 1;
    EXPECT_EQ(state().FeldStatus[h], FieldHidden);
    EXPECT_EQ(state().FeldStatus[static_cast<int>(state().RaetselText.find('W')) + 1], FieldHidden);
    EXPECT_EQ(state().FeldStatus[static_cast<int>(state().RaetselText.find('L')) + 1], FieldShown);
}

INSTANTIATE_TEST_SUITE_P(KeysAndPanels, SixthConsonant, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "Panel" : "Key"); });

TEST_F(BonusRoundGame, TheBonusRoundUncoversTheChosenLettersFromZBackwardsThenTheVowel)
{
    newGame({"ERNST LAUB"}, 1);
    state().Rundenzaehler = 3;
    game.testButtons().CheatRoundWon();
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    display.calls.clear();
    display.cellPaints.clear();
    for (const char k : std::string_view("ebrstn"))
        game.FormKeyPress(k);
    for (std::uint32_t t = 0; t < 60000 && state().Spielphase != PhaseBonusSolve; t += 100)
        advanceVirtualTime(100);
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    // Each cell's first repaint is its uncovering.
    std::vector<int> cells;
    for (const int nr : display.cellPaints)
        if (std::find(cells.begin(), cells.end(), nr) == cells.end())
            cells.push_back(nr);
    std::string order;
    for (const int nr : cells)
        order += state().RaetselText[static_cast<std::size_t>(nr - 1)];
    EXPECT_EQ(order, "TSRNBE");
}

} // namespace
