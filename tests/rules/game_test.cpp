// The game object without any window: what it asks of the screen through its display.
#include "rules/game.h"

#include "rules/puzzledraw.h"
#include "rules/settingsstore.h"
#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace vk;
using namespace vk::literals;

namespace {

// The steps of the turn flow are the game's own: a window, a test or a benchmark drives the game
// through its inputs and cannot take a step on its own.
template <class G>
concept TakesTurnSteps = requires(G& game) { game.NaechsterSpieler(); } || requires(G& game) { game.AktionenFreigeben(); }
    || requires(G& game) { game.RundenEnde(); };
static_assert(!TakesTurnSteps<Game>, "the steps of the turn flow are closed");
// Only the turn flow starts a spin: the key that the wheel's step takes is the game's to make.
static_assert(!std::is_default_constructible_v<TurnFlowKey>, "only the game starts a spin");

class GameWithoutWindow : public vk::testing::FreshStateInVirtualTime {
protected:
    // Made and shown as the main window makes and shows it.
    Game& started()
    {
        game.FormCreate(true);
        game.FormShow();
        return game;
    }
    // The game's state and settings as a test sets its situation up: through the probe.
    GameState& state() { return GameProbe::state(game); }
    GameSettings& settings() { return GameProbe::settings(game); }

    vk::testing::RecordingDisplay display;
    PuzzleStore puzzles;
    Game game{display, puzzles};
    MessageBoxRecorder boxes;
};

TEST_F(GameWithoutWindow, MakingSetsTheMoneyDisplaysAndReadsTheSettingsOfCreation)
{
    WriteSettingString("TimBedenk", "25");
    WriteSettingString("VokalKosten", "999"); // read at the first show, not now
    game.FormCreate(false);
    EXPECT_EQ(display.money, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(settings().TimBedenk, 25);
    EXPECT_EQ(settings().VokalKosten, 300);
    EXPECT_FALSE(state().HoheFarbtiefe);
}

TEST_F(GameWithoutWindow, TheFirstShowPutsTheWelcomeOnTheBoardAndItTurnsLetterByLetter)
{
    started(); // no letter pictures beside the program: no box, the board is drawn
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(display.boardPaints, 1);
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W");
    EXPECT_TRUE(GameProbe::drehumtimer(game).enabled());

    // The display has every flip frame of the welcome's letters.
    for (char letter : "WILKOMENUDVSPASTRß"_ansi)
        for (int n = 1; n <= 9; ++n)
            display.flipPictures.insert({letter, n});
    advanceVirtualTime(9 * 40 + 20);
    // Nine frames of the first letter, each painted as it came.
    EXPECT_EQ(display.flipFrames, std::vector<int>(9, 3));
    EXPECT_TRUE(state().Tafel[3].Umgedreht);
    advanceVirtualTime(60 * 9 * 40);
    EXPECT_FALSE(GameProbe::drehumtimer(game).enabled()); // nothing left to turn: the timer sleeps
    for (const TFeld& cell : state().Tafel)
        EXPECT_TRUE(cell.Buchstabe.empty() || cell.Umgedreht);
}

TEST_F(GameWithoutWindow, ANewPuzzleShowsItsSubjectBoardAndOpeningSound)
{
    started();
    PuzzleStore store;
    SetPuzzleCount(1, store);
    SetPuzzleText(1, "straße (1998)"_ansi, store);
    SetSachgebiet(1, "Verkehr", store);
    SetKommentar(1, "Ein Kommentar", store);
    display.calls.clear();
    display.LetterPanelColoured(LetterPanels::Consonants, 'B', PanelColour::Red);
    display.LetterPanelColoured(LetterPanels::Bonus, 'Q', PanelColour::Silver);
    display.calls.clear();
    ASSERT_TRUE(game.NeuesRaetselAufTafel(store));
    // Every letter panel, bonus panels too, is yellow again before the puzzle comes.
    EXPECT_EQ(display.callsStartingWith("colour").size(), 52u);
    EXPECT_EQ(display.calls.front(), "colour A");
    EXPECT_EQ(display.panelColours[0][1], PanelColour::Yellow);
    EXPECT_EQ(display.panelColours[2]['Q' - 'A'], PanelColour::Yellow);
    std::erase_if(display.calls, [](const std::string& c) { return c.rfind("colour", 0) == 0; });
    EXPECT_EQ(display.calls, (std::vector<std::string>{"subject Verkehr", "board", "sound 2"}));
    EXPECT_EQ(state().RaetselText.substr(0, 13), "STRAßE (1998)"_ansi);
    EXPECT_EQ(state().RaetselKommentar, "Ein Kommentar");
    EXPECT_EQ(state().FeldStatus[1], FieldHidden);

    SetPuzzleCount(0, store);
    display.calls.clear();
    EXPECT_FALSE(game.NeuesRaetselAufTafel(store));
    EXPECT_TRUE(display.callsStartingWith("board").empty());
    EXPECT_TRUE(display.callsStartingWith("subject").empty());
    EXPECT_EQ(boxes.boxes().back().caption, "Fehler!");
}

TEST_F(GameWithoutWindow, ResettingTheRoundOffersNothingAndClearsTheMoney)
{
    started();
    for (int p = 1; p <= MaxPlayers; ++p)
        state().Spieler[p].Rundengeld = 100 * p;
    state().Spielphase = PhaseAction;
    state().EingabeErlaubt = true;
    display.ActionsOffered(true, true, true);
    display.LetterPanelsShown(LetterPanels::Bonus, true);
    GameProbe::Flashtimer(game).setEnabled(true);
    game.RundeZuruecksetzen();
    EXPECT_EQ(display.money, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(display.panels[static_cast<std::size_t>(LetterPanels::Bonus)]);
    EXPECT_EQ(state().Spielphase, PhaseBusy);
    EXPECT_FALSE(state().EingabeErlaubt);
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_EQ(state().Spieler[p].Rundengeld, 0);
}

TEST_F(GameWithoutWindow, UncoveringEverythingRepaintsEachHiddenCellOnce)
{
    started();
    placePuzzleOnBoard(state(), PadPuzzleText("AB 12"));
    state().Blinkfeld = 2;
    display.cellPaints.clear();
    game.DeckeAllesAuf();
    EXPECT_EQ(display.cellPaints, (std::vector<int>{1, 2}));
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_EQ(state().FeldStatus[1], FieldHidden); // the round's states stay
}

TEST_F(GameWithoutWindow, PausingTakesTheSameRoadFromKeysPanelsAndComputerPlayers)
{
    started();
    game.Pause1Click(); // without a game: a notice, no pause
    EXPECT_EQ(display.comments,
              std::vector<std::string>{std::string("Die Pause-Funktion steht nur während eines laufenden Spiels zur Verfügung."_ansi)});
    EXPECT_FALSE(state().Pausiert);

    state().SpielLaeuft = true;
    state().SpielerAnzahl = 2;
    state().AktuellerSpieler = 2;
    state().Spieler[2].IstComputer = true;
    state().Spielphase = PhaseAction;
    game.FormKeyPress('p'); // a person's key while the computer is on turn: ignored
    EXPECT_FALSE(state().Pausiert);
    game.VerarbeiteTaste('P'); // the computer player's own input
    EXPECT_TRUE(state().Pausiert);
    EXPECT_TRUE(display.paused);
    game.VKButton3Click();
    EXPECT_FALSE(state().Pausiert || display.paused);

    state().AktuellerSpieler = 1;
    state().Spielphase = PhaseConsonant;
    game.FormKeyPress('p'); // "p" pauses in phase 3 only
    EXPECT_FALSE(state().Pausiert);
    state().Spielphase = PhaseAction;
    game.Panel69Click('P');
    EXPECT_TRUE(state().Pausiert);
    game.FormKeyPress('p'); // keys are ignored while paused
    game.Panel69Click('P');
    EXPECT_TRUE(state().Pausiert);
}

} // namespace
