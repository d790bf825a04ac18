// The rules of a round without a window, in virtual time: new game, turns, key input by phase,
// the money displays, solving, pause and abort.
#include "rules/game.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace vk;
using namespace vk::literals;

namespace {

class GameFlow : public vk::testing::RulesInVirtualTime {};

// ---- New game and turns ---------------------------------------------------------------------------

TEST_F(GameFlow, ANewGameShowsThePlayersAndOffersTheActionsToThePlayerAfterTheDrawnOne)
{
    newGame("HALLO WELT", 3);
    EXPECT_EQ(display.names[0], "Anna");
    EXPECT_EQ(display.names[2], "Cleo");
    EXPECT_EQ(display.playerCount, 3);
    EXPECT_EQ(display.round, "Runde 1");
    EXPECT_EQ(display.currentPlayer, state().AktuellerSpieler);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, false, true})); // no money for a vowel
    EXPECT_TRUE(GameProbe::zeittimer(game).enabled());
    EXPECT_EQ(hiddenFields(), 9);
    EXPECT_NE(display.message.find(atMove().Name), std::string::npos);
}

TEST_F(GameFlow, OnePlayerAlwaysFollowsHimselfAndAVowelIsOfferedAtExactlyItsPrice)
{
    newGame("HALLO WELT", 1);
    EXPECT_EQ(state().AktuellerSpieler, 1);
    state().Spieler[1].Rundengeld = settings().VokalKosten;
    loseATurn();
    EXPECT_EQ(state().AktuellerSpieler, 1);
    EXPECT_TRUE(display.actions[1]);
    state().Spieler[1].Rundengeld = settings().VokalKosten - 1;
    loseATurn();
    EXPECT_FALSE(display.actions[1]);
}

TEST_F(GameFlow, ANewGameThatIsNotConfirmedChangesNothing)
{
    game.AskNewGame = [] { return std::optional<NewGameAnswer>(); };
    display.calls.clear();
    game.NewGame();
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_TRUE(display.callsStartingWith("name").empty());
    EXPECT_TRUE(display.callsStartingWith("actions").empty());
    EXPECT_TRUE(display.callsStartingWith("message").empty());
}

// Sees every box the game raises, as a recorder of whole games does.
class BoxWatch : public GameDisplayObserver {
public:
    std::vector<MessageBoxRequest> seen;
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override
    {
        seen.push_back(request);
        return defaultAnswer(request);
    }
};

// A puzzle file the game cannot play: what is at its place, and whether the file could be read.
struct UnloadableCase {
    const char* name;
    const char* bytes;   // nullptr: nothing there
    bool folder = false; // a folder in its place
};

class UnloadablePuzzleFile : public GameFlow, public ::testing::WithParamInterface<UnloadableCase> {};

TEST_P(UnloadablePuzzleFile, StartsNoGameAndEveryBoxPassesTheDisplay)
{
    const QString path = programDir() + QStringLiteral("/kaputt.rat");
    if (GetParam().bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }
    if (GetParam().folder) {
        ASSERT_TRUE(QDir().mkpath(path));
    }
    game.AskNewGame = [path]() -> std::optional<NewGameAnswer> {
        NewGameAnswer answer;
        answer.SpielerAnzahl = 2;
        answer.PuzzleFile = path;
        return answer;
    };
    BoxWatch watch;
    game.setDisplayObserver(&watch);
    game.NewGame();
    game.setDisplayObserver(nullptr);
    EXPECT_FALSE(state().SpielLaeuft);
    if (GetParam().bytes) {
        // Bytes found wrong: the puzzle store names what it found wrong first, then the game
        // says it cannot play the file.
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.boxes()[0].caption, "Fehler beim Laden einer Rätseldatei");
        EXPECT_EQ(boxes.boxes()[0].text, "Falsches Format der Rätseldatei oder defekte Datei");
        EXPECT_EQ(boxes.boxes().back().caption, "Fehler!");
        EXPECT_EQ(boxes.boxes().back().text, QStringLiteral("Fehler beim Laden der Rätseldatei!\r\nDie Datei ist entweder "
                                                            "ungültig oder manipuliert!\r\nBitte wählen Sie eine andere Datei aus!"));
    } else {
        // A file that could not be read is neither invalid nor tampered with: its reason, once.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, "Fehler beim Laden einer Rätseldatei");
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: %2")
                      .arg(path, GetParam().folder ? QStringLiteral("An der Stelle der Datei steht ein Ordner.")
                                                   : QStringLiteral("Die Datei existiert nicht.")));
    }
    // The observer saw the same boxes in the same order.
    ASSERT_EQ(watch.seen.size(), boxes.count());
    for (std::size_t i = 0; i < watch.seen.size(); ++i) {
        EXPECT_EQ(watch.seen[i].caption, boxes.boxes()[i].caption) << i;
        EXPECT_EQ(watch.seen[i].text, boxes.boxes()[i].text) << i;
        EXPECT_EQ(watch.seen[i].icon, boxes.boxes()[i].icon) << i;
    }
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
}

// A missing file, a folder in its place, and a file that is no puzzle file.
INSTANTIATE_TEST_SUITE_P(Files, UnloadablePuzzleFile,
                         ::testing::Values(UnloadableCase{"missing", nullptr}, UnloadableCase{"folder", nullptr, true},
                                           UnloadableCase{"text", "Dies ist keine Rätseldatei, nur ein Text."}),
                         [](const ::testing::TestParamInfo<UnloadableCase>& file) { return std::string(file.param.name); });

// ---- Key dispatch by phase -------------------------------------------------------------------------------

// Which time limit a key starts: none checked, the thinking, input or solving limit.
enum class Limit { Unchecked, Thinking, Input, Solving };

struct KeyCase {
    std::uint8_t phase;
    bool eingabeErlaubt;
    char keyCode;
    std::uint8_t phaseAfter; // the phase right after the key
    bool inputAfter;
    std::int32_t cash = 0;   // the player's round money when the actions are offered
    Limit limit = Limit::Unchecked;
};

class KeyDispatch : public GameFlow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDispatch, TheKeyActsOnlyInItsPhaseAndOnlyOnce)
{
    newGame("HALLO WELT");
    const KeyCase c = GetParam();
    // Three limits of their own length, so that the one running tells which it is.
    settings().TimBedenk = 11;
    settings().TimEingabe = 13;
    settings().TimLoesen = 17;
    if (c.cash != 0) {
        for (int p = 1; p <= MaxPlayers; ++p)
            state().Spieler[p].Rundengeld = c.cash;
        loseATurn();
    }
    state().Drehwert = 300;
    state().Spielphase = c.phase;
    state().EingabeErlaubt = c.eingabeErlaubt;
    if (c.phase == PhaseSolve)
        state().LoesungsPosition = static_cast<int>(state().RaetselText.find('H')) + 1;
    game.FormKeyPress(c.keyCode);
    EXPECT_EQ(state().Spielphase, c.phaseAfter);
    EXPECT_EQ(state().EingabeErlaubt, c.inputAfter);
    if (c.limit != Limit::Unchecked) {
        const std::int32_t seconds = c.limit == Limit::Thinking ? settings().TimBedenk
            : c.limit == Limit::Input                           ? settings().TimEingabe
                                                                   : settings().TimLoesen;
        EXPECT_EQ(static_cast<std::int32_t>(state().Fristende - tickCount()), seconds * 1000);
        EXPECT_TRUE(GameProbe::zeittimer(game).enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, KeyDispatch,
    ::testing::Values(
        // consonant awaited: a consonant starts the search and closes input; a vowel or digit does nothing
        KeyCase{PhaseConsonant, true, 'l', PhaseBusy, false},
        KeyCase{PhaseConsonant, true, 'D', PhaseBusy, false},
        KeyCase{PhaseConsonant, true, 'a', PhaseConsonant, true},
        KeyCase{PhaseConsonant, true, '7', PhaseConsonant, true},
        KeyCase{PhaseConsonant, false, 'l', PhaseConsonant, false}, // a second key before the game acted
        // vowel awaited
        KeyCase{PhaseVowel, true, 'o', PhaseBusy, false},
        KeyCase{PhaseVowel, true, '\xC4', PhaseBusy, false}, // Ä
        KeyCase{PhaseVowel, true, 'l', PhaseVowel, true},
        // solving: letters take a step, other keys change nothing
        KeyCase{PhaseSolve, true, 'h', PhaseSolve, true},
        KeyCase{PhaseSolve, true, '!', PhaseSolve, true},
        KeyCase{PhaseSolve, false, 'h', PhaseSolve, false},
        // choose an action: "d" spins (the spin button is on), "k" buys only when offered, "p" pauses
        KeyCase{PhaseAction, false, 'd', PhaseSpin, false},
        KeyCase{PhaseAction, false, 'k', PhaseAction, false},
        // with the price at hand "k" asks for a vowel under the input limit, "l" solves under the
        // solving limit
        KeyCase{PhaseAction, false, 'k', PhaseVowel, true, 300, Limit::Input},
        KeyCase{PhaseAction, false, 'L', PhaseSolve, true, 0, Limit::Solving},
        KeyCase{PhaseAction, false, 'x', PhaseAction, false},
        // busy and spinning take nothing
        KeyCase{PhaseBusy, true, 'l', PhaseBusy, true},
        KeyCase{PhaseSpin, true, 'd', PhaseSpin, true}));

TEST_F(GameFlow, PauseKeyWorksInPhaseThreeOnlyAndPausedKeysAreIgnored)
{
    newGame("HALLO WELT");
    consonantExpected(300);
    game.FormKeyPress('p'); // an ordinary character here: not a consonant of the board, searched all the same
    EXPECT_FALSE(state().Pausiert);
    advanceVirtualTime(6000);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    game.FormKeyPress('P');
    EXPECT_TRUE(state().Pausiert);
    EXPECT_TRUE(display.paused);
    game.FormKeyPress('d');
    EXPECT_EQ(state().Spielphase, PhaseAction);
    game.SpinClick();
    EXPECT_EQ(state().Spielphase, PhaseAction);
    game.VKButton3Click();
    EXPECT_FALSE(display.paused);
    game.FormKeyPress('d');
    EXPECT_EQ(state().Spielphase, PhaseSpin);
}

TEST_F(GameFlow, AComputerPlayersTurnTakesNoKeysOrPanelClicks)
{
    newGame("HALLO WELT");
    atMove().IstComputer = true;
    game.FormKeyPress('d');
    game.Panel69Click('D');
    EXPECT_EQ(state().Spielphase, PhaseAction);
}

TEST_F(GameFlow, TheActionButtonsGiveTheirHintsWithTheNoticeSound)
{
    game.SpinClick();
    game.VowelClick();
    game.SolveClick();
    game.Pause1Click();
    ASSERT_EQ(display.comments.size(), 4u);
    EXPECT_EQ(display.comments[0].substr(0, 41), "Drehen können Sie nur im laufenden Spiel."_ansi);
    EXPECT_EQ(display.comments[3], "Die Pause-Funktion steht nur während eines laufenden Spiels zur Verfügung."_ansi);
    EXPECT_EQ(std::count(display.sounds.begin(), display.sounds.end(), SoundError), 3);

    newGame("HALLO WELT");
    display.comments.clear();
    consonantExpected(300);
    game.SpinClick();
    game.VowelClick();
    game.SolveClick();
    EXPECT_EQ(display.comments,
              (std::vector<std::string>{std::string("Sie haben bereits am Rad gedreht. Nun müssen Sie einen Konsonanten eingeben!"_ansi),
                                        std::string("Sie haben sich bereits zum Drehen entschlossen, deshalb müssen Sie nun einen Konsonanten eingeben!"_ansi),
                                        std::string("Sie haben sich bereits zum Drehen entschieden - also geben Sie nun bitte einen Konsonanten ein!"_ansi)}));
    EXPECT_EQ(state().Spielphase, PhaseConsonant);

    display.comments.clear();
    state().Spielphase = PhaseAction;
    game.VowelClick();
    EXPECT_EQ(display.comments,
              (std::vector<std::string>{std::string("Ein Vokal kostet 300 Euro. Das können Sie sich zurzeit nicht leisten!"_ansi)}));
}

// ---- Money displays -----------------------------------------------------------------------------------

TEST_F(GameFlow, TheMoneyCountsUpInAHundredStepsWithSloMo)
{
    GameProbe::money(game).ZaehleGuthabenHoch(2, 1000, 0);
    EXPECT_EQ(display.money[1], 1000);
    settings().SloMo = true;
    GameProbe::money(game).ZaehleGuthabenHoch(2, 1000, 1000);
    EXPECT_FALSE(GameProbe::wertanspringtimer(game).enabled());
    display.calls.clear();
    GameProbe::money(game).ZaehleGuthabenHoch(2, 0, 1000); // a count-down runs the same way
    advanceVirtualTime(10);
    EXPECT_EQ(display.money[1], 990);
    advanceVirtualTime(500);
    EXPECT_EQ(display.money[1], 490);
    advanceVirtualTime(600);
    EXPECT_EQ(display.money[1], 0);
    EXPECT_FALSE(state().ZaehlerAktiv);
    EXPECT_FALSE(GameProbe::wertanspringtimer(game).enabled());
    EXPECT_EQ(display.callsStartingWith("money 2").size(), 100u);
}

// ---- Solving ---------------------------------------------------------------------------------------------

TEST_F(GameFlow, SolvingRightLetterByLetterWinsTheRound)
{
    newGame("ÄSS 1998"_ansi);
    game.FormKeyPress('l');
    EXPECT_EQ(state().Spielphase, PhaseSolve);
    EXPECT_EQ(display.message, std::string("Gib bitte die Lösung ein, "_ansi) + atMove().Name + "!");
    const int firstOne = state().LoesungsPosition;
    EXPECT_EQ(state().RaetselText[static_cast<std::size_t>(firstOne - 1)], '\xC4');
    game.FormKeyPress('a'); // "a" fits an "Ä"
    EXPECT_EQ(state().FeldStatus[firstOne], FieldShown);
    EXPECT_EQ(state().Blinkfeld, state().LoesungsPosition); // the cursor shows at once on the next cell
    game.FormKeyPress('s');
    game.FormKeyPress('5'); // no letter: ignored, no penalty
    EXPECT_EQ(state().Spielphase, PhaseSolve);
    const int player = state().AktuellerSpieler;
    game.FormKeyPress('s'); // "s" fits an "ß"... and an "S"; the digits are never asked
    EXPECT_TRUE(state().RundeGewonnen);
    EXPECT_EQ(state().Spieler[player].GewonneneRunden, 1); // the round end took over
    EXPECT_EQ(display.standings.size(), 1u);
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
}

TEST_F(GameFlow, AWrongLetterKeepsTheRightOnesAndPassesTheTurn)
{
    newGame("HALLO WELT");
    const int player = state().AktuellerSpieler;
    game.StarteLoesen();
    game.FormKeyPress('h');
    const std::uint32_t before = tickCount();
    game.FormKeyPress('x'); // the two seconds of regret pass inside
    EXPECT_TRUE(reported("Leider Falsch!"));
    EXPECT_GE(tickCount() - before, 2000u);
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_NE(state().AktuellerSpieler, player);
    EXPECT_EQ(hiddenFields(), 8);
}

// ---- Abort ---------------------------------------------------------------------------------------------------

TEST_F(GameFlow, AbortLeavesABlankBoardAndANewGameCanStartAtOnce)
{
    newGame("HALLO WELT");
    boxes.answerNext(MsgAnswer::No);
    game.CancelGameClick();
    EXPECT_TRUE(state().SpielLaeuft);
    boxes.answerNext(MsgAnswer::Yes);
    game.CancelGameClick();
    EXPECT_EQ(boxes.boxes().back().text, QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"));
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_TRUE(std::all_of(state().FeldStatus.begin(), state().FeldStatus.end(),
                            [](std::uint8_t s) { return s == FieldEmpty; }));
    EXPECT_EQ(display.names, (std::array<std::string, 4>{"- - -", "- - -", "- - -", "- - -"}));
    EXPECT_EQ(display.currentPlayer, 0);
    EXPECT_EQ(display.message, "Kein Spiel aktiv");
    EXPECT_EQ(display.money, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(display.soundReleases, 1);
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());

    newGame("HALLO WELT");
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(display.names[1], "Bert");
}

TEST_F(GameFlow, AnAbortDuringAWaitLetsNothingOfTheOldGameResume)
{
    newGame("HALLO WELT");
    consonantExpected(500);
    game.FormKeyPress('q'); // not present: the turn would pass after 1.5 s
    // Abort while the evaluation waits.
    GameProbe::schauenachTimer(game).onTimer = [this, searchHandler = GameProbe::schauenachTimer(game).onTimer] {
        GameProbe::schauenachTimer(game).onTimer = searchHandler;
        GameProbe::drehumtimer(game).onTimer = [this] {
            if (display.message == "Leider nicht vorhanden!")
                game.CancelGame();
        };
        searchHandler();
    };
    advanceVirtualTime(5000);
    EXPECT_EQ(display.message, "Kein Spiel aktiv");
    EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
    EXPECT_EQ(state().Spielphase, PhaseBusy);
}

TEST_F(GameFlow, ANewGameDuringAWaitIsNotTakenOverByTheOldFlow)
{
    newGame("HALLO WELT");
    consonantExpected(500);
    game.FormKeyPress('q');
    bool notFoundSeen = false;
    GameProbe::drehumtimer(game).onTimer = [&] {
        if (!notFoundSeen && display.message == "Leider nicht vorhanden!") {
            notFoundSeen = true;
            randomSeed(3);
            game.NewGame();
        }
    };
    game.StarteUmdrehen();
    advanceVirtualTime(700);
    ASSERT_TRUE(notFoundSeen);
    const int atMoveNew = state().AktuellerSpieler;
    advanceVirtualTime(3000);
    EXPECT_EQ(state().AktuellerSpieler, atMoveNew); // the old wait passed no turn
    EXPECT_EQ(state().Spielphase, PhaseAction);
}

} // namespace

namespace {

// ---- A hint box open past the time limit ------------------------------------------------------------------

// The comment box is modal and lets time run; this one stays open as long as the player reads.
class LongRead : public GameDisplayObserver {
public:
    std::uint32_t readTime = 0;
    void CommentShown(const std::string&) override { advanceVirtualTime(readTime); }
};

struct HintCase {
    const char* name;
    std::int32_t phase;         // the phase in which the button is clicked
    void (Game::*click)();      // the button
    int players;                // players in the game (1: the turn comes back to the same player)
};

class HintAboutDeadline : public GameFlow, public ::testing::WithParamInterface<HintCase> {
protected:
    void TearDown() override
    {
        game.setDisplayObserver(nullptr);
        GameFlow::TearDown();
    }
    LongRead reader;
};

TEST_P(HintAboutDeadline, AClickWhoseHintOutlastsTheTurnStartsNothingForTheNextTurn)
{
    const HintCase c = GetParam();
    newGame("HALLO WELT", c.players);
    if (c.phase == PhaseConsonant) {
        consonantExpected(500);
        state().Fristende = tickCount() + static_cast<std::uint32_t>(settings().TimEingabe) * 1000u;
    } else {
        game.KaufeVokal();
        ASSERT_EQ(state().Spielphase, PhaseVowel);
    }
    for (int p = 1; p <= c.players; ++p)
        state().Spieler[p].Rundengeld = 5000;
    const int player = state().AktuellerSpieler;
    reader.readTime = 15000; // past the limit and the two seconds of "Das dauert aber viel zu lange!"
    game.setDisplayObserver(&reader);
    (game.*c.click)();
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
    // The next turn stands open as it was offered: nothing was started for it.
    EXPECT_EQ(state().Spielphase, PhaseAction) << c.name;
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true})) << c.name;
    EXPECT_EQ(state().AktuellerSpieler, c.players == 1 ? player : player % c.players + 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HintAboutDeadline,
                         ::testing::Values(HintCase{"spin in consonant input", PhaseConsonant, &Game::SpinClick, 2},
                                           HintCase{"spin, one player", PhaseConsonant, &Game::SpinClick, 1},
                                           HintCase{"vowel in vowel input", PhaseVowel, &Game::VowelClick, 2},
                                           HintCase{"vowel, one player", PhaseVowel, &Game::VowelClick, 1},
                                           HintCase{"solve in consonant input", PhaseConsonant, &Game::SolveClick, 2},
                                           HintCase{"solve in vowel input", PhaseVowel, &Game::SolveClick, 1}),
                         vk::testing::caseName<HintCase>);

// ---- Pause, abort and new game ------------------------------------------------------------------------------

struct PauseEnd {
    const char* name;
    bool cancel; // abort; otherwise a new game
};

class PauseEndsWithGame : public GameFlow, public ::testing::WithParamInterface<PauseEnd> {};

TEST_P(PauseEndsWithGame, AbortAndANewGameEndThePauseAndKeysCountAgain)
{
    const PauseEnd c = GetParam();
    newGame("HALLO WELT");
    game.Pause1Click();
    ASSERT_TRUE(state().Pausiert);
    ASSERT_TRUE(display.paused);
    if (c.cancel) {
        boxes.answerNext(MsgAnswer::Yes);
        game.CancelGameClick();
        ASSERT_FALSE(state().SpielLaeuft);
    }
    newGame("HALLO WELT");
    EXPECT_FALSE(state().Pausiert) << c.name;
    EXPECT_FALSE(display.paused) << c.name;
    // The new game takes its keys: "d" spins.
    ASSERT_EQ(state().Spielphase, PhaseAction);
    game.FormKeyPress('d');
    EXPECT_EQ(state().Spielphase, PhaseSpin) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Routes, PauseEndsWithGame,
                         ::testing::Values(PauseEnd{"abort", true}, PauseEnd{"new game", false}),
                         [](const ::testing::TestParamInfo<PauseEnd>& p) {
                             return std::string(p.param.cancel ? "Abbruch" : "NeuesSpiel");
                         });

TEST_F(GameFlow, AbortEmptiesEveryTileAndTheSubjectNotOnlyTheCellStates)
{
    newGame("HALLO WELT");
    ASSERT_EQ(display.subject, "Test");
    boxes.answerNext(MsgAnswer::Yes);
    game.CancelGameClick();
    for (int nr = 1; nr <= BoardCells; ++nr) {
        EXPECT_TRUE(state().Tafel[nr].Buchstabe.empty()) << "cell " << nr;
        EXPECT_FALSE(state().Tafel[nr].Aufgedeckt) << "cell " << nr;
    }
    EXPECT_EQ(display.subject, "");
}

// ---- The solve cursor blinks ---------------------------------------------------------------------------------

TEST_F(GameFlow, TheSolveCursorSwapsItsPhaseAtEveryBlinkForAsLongAsItBlinks)
{
    settings().TimLoesen = 60;
    newGame("HALLO WELT");
    game.StarteLoesen();
    ASSERT_EQ(state().Spielphase, PhaseSolve);
    std::vector<int> phases;
    for (int tick = 0; tick < 8; ++tick) {
        advanceVirtualTime(200);
        phases.push_back(state().Blinkphase);
    }
    for (std::size_t i = 0; i < phases.size(); ++i) {
        EXPECT_TRUE(phases[i] == 0 || phases[i] == 1) << "tick " << i << ": " << phases[i];
        if (i > 0) {
            EXPECT_NE(phases[i], phases[i - 1]) << "tick " << i;
        }
    }
}

} // namespace
