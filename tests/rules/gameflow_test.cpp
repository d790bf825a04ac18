// The rules of a round without a window, in virtual time: new game, turns, key input by phase,
// time limits, the wheel, letter search and money, solving, pause and abort.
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

class GameFlow : public vk::testing::RulesInVirtualTime {
protected:
    // A new game of that many human players on a file of one puzzle.
    void newGame(std::string_view puzzle, int players = 2) { startGame({std::string(puzzle)}, players); }

    int hiddenFields() const
    {
        return static_cast<int>(std::count(game.state().FeldStatus.begin(), game.state().FeldStatus.end(), FieldHidden));
    }
    // The player on turn may name a consonant worth value.
    void consonantExpected(std::int32_t value)
    {
        game.OfferActions(false, false, false);
        state().Drehwert = value;
        state().Spielphase = PhaseConsonant;
        state().EingabeErlaubt = true;
    }
    TSpieler& atMove() { return state().Spieler[state().AktuellerSpieler]; }
    // The wheel stops on "lose a turn": the turn passes (to the same player when he plays alone)
    // and the actions are offered anew for the money of the player on turn.
    void loseATurn()
    {
        state().Drehwert = 0;
        GameProbe::wheel(game).WerteDrehungAus();
    }
    // The texts the message line showed, in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const std::string& c : display.callsStartingWith("message "))
            texts.push_back(c.substr(8));
        return texts;
    }
    bool reported(const std::string& text) const
    {
        const std::vector<std::string> texts = messages();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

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

// ---- Time limits ------------------------------------------------------------------------------------

class TimeLimits : public GameFlow, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    std::uint32_t startTick() const override { return GetParam(); }
};

TEST_P(TimeLimits, TheThinkingLimitRunsOutAndTheTurnPasses)
{
    newGame("HALLO WELT");
    const int first = state().AktuellerSpieler;
    advanceVirtualTime(static_cast<std::uint32_t>(settings().TimBedenk) * 1000 - 100);
    EXPECT_EQ(display.seconds, 0);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    display.calls.clear();
    advanceVirtualTime(300);
    // The notice, its sound, a wait of two seconds, then the next player.
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
    EXPECT_EQ(display.sounds.back(), SoundNotPresent);
    EXPECT_GE(tickCount() - startTick(), static_cast<std::uint32_t>(settings().TimBedenk) * 1000 + 2000);
    EXPECT_NE(state().AktuellerSpieler, first);
    EXPECT_EQ(state().Spielphase, PhaseAction);
}

TEST_P(TimeLimits, APauseOfThirtySecondsLeavesTheSameTimeLeft)
{
    newGame("HALLO WELT");
    settings().TimEingabe = 10;
    game.KaufeVokal();
    advanceVirtualTime(2000);
    // The time left, not the remainder noted at the last wake: the timer sleeps between seconds.
    const auto before = static_cast<std::int32_t>(state().Fristende - tickCount());
    game.Pause1Click();
    advanceVirtualTime(30000);
    game.VKButton3Click();
    advanceVirtualTime(1);
    EXPECT_EQ(state().Spielphase, PhaseVowel);
    advanceVirtualTime(199);
    EXPECT_NEAR(static_cast<std::int32_t>(state().Fristende - tickCount()), before - 200, 200);
    EXPECT_EQ(display.seconds, 7);
}

// The limit counts on a beat of 200 ms from the moment it was switched on: at each step the display
// shows the whole seconds left, a step while paused moves the end on by its time, and the first step
// past the end passes the turn. The display may change only on a step, and only once a second: a game
// that waits for a person must not wake the process in between.
TEST_P(TimeLimits, TheTimeShowsEverySecondOnTheBeatAndTheLimitEndsOnIt)
{
    struct Case {
        std::uint32_t pauseFrom; // ms after the limit started; 0 for no pause
        std::uint32_t pauseDuration;
    };
    for (const Case c : {Case{0, 0}, Case{5100, 30000}, Case{7000, 1234}, Case{12345, 200}}) {
        SCOPED_TRACE(c.pauseFrom);
        settings().TimBedenk = 20;
        newGame("HALLO WELT"); // a fresh limit of 20 s on a beat that starts with it
        const std::uint32_t start = tickCount();
        std::uint32_t finish = state().Fristende;
        ASSERT_EQ(finish - start, 20000u);
        // The beat began when the game switched the timer on.
        const std::uint32_t tick = state().LetzterZeittakt;
        std::uint32_t lastStep = tick;
        display.calls.clear();
        std::int32_t expected = display.seconds;
        std::uint32_t expiredAt = 0;
        for (std::uint32_t t = 1; t <= 60000 && expiredAt == 0; ++t) {
            const bool pausiert = c.pauseFrom != 0 && t > c.pauseFrom && t <= c.pauseFrom + c.pauseDuration;
            if (c.pauseFrom != 0 && t == c.pauseFrom + 1)
                game.Pause1Click();
            if (c.pauseFrom != 0 && t == c.pauseFrom + c.pauseDuration + 1)
                game.VKButton3Click();
            advanceVirtualTime(1);
            const std::uint32_t current = start + t;
            if ((current - tick) % 200 == 0) {
                if (pausiert)
                    finish += current - lastStep;
                lastStep = current;
                const auto rest = static_cast<std::int32_t>(finish - current);
                if (rest >= 0)
                    expected = rest / 1000;
                else
                    expiredAt = current;
            }
            ASSERT_EQ(display.seconds, expected) << "at " << t << " ms";
            ASSERT_EQ(reported("Das dauert aber viel zu lange!"), expiredAt != 0) << "at " << t << " ms";
        }
        ASSERT_NE(expiredAt, 0u);
        EXPECT_GT(expiredAt - start, 20000u + (c.pauseFrom != 0 ? c.pauseDuration - 200 : 0));
        // Once a second, and once for a changed second after a pause, not five times a second.
        EXPECT_LE(display.callsStartingWith("time").size(), 22u + (c.pauseFrom != 0 ? c.pauseDuration / 200 + 2 : 0));
        if (c.pauseFrom == 0) {
            EXPECT_LE(display.callsStartingWith("time").size(), 21u);
        }
        game.CancelGame();
    }
}

// Near the end of the 32-bit tick count the limits cross the wrap unharmed.
INSTANTIATE_TEST_SUITE_P(Tick, TimeLimits, ::testing::Values(1000u, 0xFFFFFFFFu - 3000u));

TEST_F(GameFlow, SolvingTimesOutPerLetterWithTheCursorTakenAway)
{
    newGame("HALLO WELT");
    game.StarteLoesen();
    const int cursor = state().LoesungsPosition;
    advanceVirtualTime(1000);
    EXPECT_EQ(state().Blinkfeld, cursor);
    // A right letter renews the limit.
    advanceVirtualTime(8000);
    game.FormKeyPress('h');
    advanceVirtualTime(5000);
    EXPECT_EQ(state().Spielphase, PhaseSolve);
    const int player = state().AktuellerSpieler;
    advanceVirtualTime(5200);
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_NE(state().AktuellerSpieler, player);
}

TEST_F(GameFlow, ThePauseCountsOnlyFromWhenTheLimitRuns)
{
    newGame("HALLO WELT");
    game.SpinClick(); // the limit stands still while the wheel turns
    const std::uint32_t standstill = tickCount();
    game.Pause1Click();
    advanceVirtualTime(20000);
    game.VKButton3Click();
    EXPECT_GE(tickCount() - standstill, 20000u);
    // Whatever the wheel gave, the limit now running began when the wheel stopped: the time
    // the wheel turned before it is no paused time of this limit.
    advanceVirtualTime(200);
    const std::int32_t limit = state().Spielphase == PhaseConsonant ? settings().TimEingabe : settings().TimBedenk;
    EXPECT_LE(state().Restzeit, limit * 1000 - 200);
}

// ---- Wheel ---------------------------------------------------------------------------------------------

TEST_F(GameFlow, ThePowerGivesTheNumberOfSteps)
{
    newGame("HALLO WELT");
    for (const auto& [left, deepest, highest] : {std::tuple{492, 15, 24}, std::tuple{712, 48, 57}}) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            randomSeed(seed);
            state().Spielphase = PhaseAction;
            game.OfferActions(true, false, false);
            game.SetKnob(left);
            game.SpinClick();
            EXPECT_GE(game.wheel().spin().Drehschritte, deepest);
            EXPECT_LE(game.wheel().spin().Drehschritte, highest);
            GameProbe::drehTimer(game).setEnabled(false);
        }
    }
    game.SetKnob(1000);
    EXPECT_EQ(game.wheel().spin().KnobLeft, 712);
    EXPECT_EQ(game.wheel().spin().Drehkraft, 100);
    game.SetKnob(603); // 111 / 220 = 50.45 %
    EXPECT_EQ(game.wheel().spin().Drehkraft, 50);
}

TEST_F(GameFlow, ASpinSlowsDownAtTheEndAndMovesTheMarkerOneLessThanItsSteps)
{
    newGame("HALLO WELT");
    state().Spielphase = PhaseAction;
    const int start = state().Markerposition;
    game.SpinClick();
    const int steps = game.wheel().spin().Drehschritte;
    std::vector<std::uint32_t> intervals;
    display.wheelPaints = 0;
    while (state().Spielphase == PhaseSpin) {
        advanceVirtualTime(1);
        const Timer& spinTimer = GameProbe::drehTimer(game);
        if (spinTimer.enabled() && (intervals.empty() || intervals.back() != spinTimer.interval()))
            intervals.push_back(spinTimer.interval());
    }
    EXPECT_EQ(display.wheelPaints, steps - 1);
    EXPECT_EQ(state().Markerposition, (start - 1 + steps - 1) % 24 + 1);
    ASSERT_GE(intervals.size(), 8u);
    EXPECT_EQ(intervals[0], 80u);
    EXPECT_EQ(intervals[1], 64u);
    EXPECT_EQ(intervals[2], 51u);
    EXPECT_EQ(state().Drehwert, state().Radwerte[fieldAtMarker(state().Markerposition)]);
}

struct Landing {
    int marker; // where the marker stops
    int rundenzaehler;
    std::int32_t drehwert;
    int sound; // a sound of the result, or 0
};

class LandingFields : public GameFlow, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingFields, TheMarkerPositionGivesTheFieldAndTheRoundItsValue)
{
    newGame("HALLO WELT");
    const Landing c = GetParam();
    settings().WerteInDerZweitenRunde = 2;
    settings().WerteInDerDrittenRunde = 3;
    state().Rundenzaehler = c.rundenzaehler;
    state().Markerposition = c.marker == 1 ? 24 : c.marker - 1;
    GameProbe::spin(game).Drehschritte = 2; // the next step ends the spin
    GameProbe::spin(game).Drehtakt = 1;
    state().Spielphase = PhaseSpin;
    display.sounds.clear();
    GameProbe::wheel(game).drehTimerTimer();
    EXPECT_EQ(state().Markerposition, c.marker);
    EXPECT_EQ(state().Drehwert, c.drehwert);
    if (c.sound != 0) {
        EXPECT_NE(std::find(display.sounds.begin(), display.sounds.end(), c.sound), display.sounds.end());
    }
}

INSTANTIATE_TEST_SUITE_P(WheelTest, LandingFields,
                         ::testing::Values(Landing{7, 1, 300, 0}, Landing{6, 1, 150, 0}, Landing{1, 1, 750, 0},
                                           Landing{12, 1, 5000, SoundStrongApplause},
                                           Landing{12, 2, 10000, SoundStrongApplause},
                                           Landing{19, 2, -1, SoundBankrupt}, Landing{8, 2, 0, SoundLoseTurn},
                                           Landing{7, 3, 900, 0},
                                           // rounds after a tie keep the third round's multiplier
                                           Landing{7, 4, 900, 0}, Landing{12, 6, 15000, SoundStrongApplause},
                                           Landing{19, 4, -1, SoundBankrupt}));

TEST_F(GameFlow, LoseATurnAndBankruptcyPassTheTurnBankruptcyClearsTheRoundMoneyOnly)
{
    newGame("HALLO WELT");
    const int first = state().AktuellerSpieler;
    atMove().Rundengeld = 1200;
    atMove().Gesamtgeld = 5000;
    state().Drehwert = -1;
    GameProbe::wheel(game).WerteDrehungAus();
    EXPECT_EQ(state().Spieler[first].Rundengeld, 0);
    EXPECT_EQ(state().Spieler[first].Gesamtgeld, 5000);
    EXPECT_EQ(display.money[static_cast<std::size_t>(first - 1)], 0);
    EXPECT_NE(state().AktuellerSpieler, first);
    EXPECT_EQ(state().Spielphase, PhaseAction);

    const int second = state().AktuellerSpieler;
    state().Drehwert = 0;
    GameProbe::wheel(game).WerteDrehungAus();
    EXPECT_NE(state().AktuellerSpieler, second);
}

TEST_F(GameFlow, SpinningWithoutConsonantsLeftGivesTheHintAndKeepsThePhase)
{
    newGame("AUA EI");
    game.SpinClick();
    EXPECT_EQ(state().Spielphase, PhaseAction);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"));
    EXPECT_EQ(display.sounds.back(), SoundNomoreConsonants);
}

// ---- Letter search and money -------------------------------------------------------------------------------

TEST_F(GameFlow, AConsonantThreeTimesPresentIsUncoveredStepByStepAndPaid)
{
    newGame("HALLO WELT");
    const int player = state().AktuellerSpieler;
    consonantExpected(500);
    game.FormKeyPress('l');
    EXPECT_EQ(display.panelColours[0]['L' - 'A'], PanelColour::Silver); // markGehabte is on
    EXPECT_TRUE(state().GerufeneBuchstaben['L']);
    advanceVirtualTime(10);
    EXPECT_EQ(display.message, "1 mal vorhanden! Das sind 500 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "2 mal vorhanden! Das sind 1000 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "3 mal vorhanden! Das sind 1500 Euro!");
    EXPECT_EQ(hiddenFields(), 6);
    advanceVirtualTime(500); // the evaluation waits 1.5 s inside
    EXPECT_EQ(messages().at(messages().size() - 2), "Es werden Dir 1500 Euro gutgeschrieben!");
    EXPECT_EQ(state().Spieler[player].Rundengeld, 1500);
    EXPECT_EQ(display.money[static_cast<std::size_t>(player - 1)], 1500);
    EXPECT_EQ(state().AktuellerSpieler, player); // the player goes on
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(std::count(display.sounds.begin(), display.sounds.end(), SoundPresent), 3);
}

TEST_F(GameFlow, ALetterCalledAgainIsNotPresentAndTheTurnPasses)
{
    newGame("HALLO WELT");
    const int player = state().AktuellerSpieler;
    consonantExpected(500);
    game.FormKeyPress('t');
    advanceVirtualTime(4000);
    state().AktuellerSpieler = player;
    consonantExpected(500);
    game.FormKeyPress('T');
    display.calls.clear();
    advanceVirtualTime(2200);
    EXPECT_TRUE(reported("Leider nicht vorhanden!"));
    EXPECT_NE(state().AktuellerSpieler, player);
    EXPECT_EQ(state().Spieler[player].Rundengeld, 500);
}

TEST_F(GameFlow, AVowelIsChargedOnceWhenFoundAndNotAtAllWhenAbsent)
{
    newGame("HALLO WELT EE");
    for (int p = 1; p <= MaxPlayers; ++p)
        state().Spieler[p].Rundengeld = 1000;
    loseATurn();
    const int player = state().AktuellerSpieler;
    game.FormKeyPress('k');
    EXPECT_EQ(state().Spielphase, PhaseVowel);
    EXPECT_TRUE(display.panels[1]);
    game.FormKeyPress('e');
    advanceVirtualTime(3 * 500 + 100);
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

TEST_F(GameFlow, TheLastHiddenCellEndsTheRoundForTheCaller)
{
    newGame("OHO");
    const int player = state().AktuellerSpieler;
    consonantExpected(300);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    atMove().Rundengeld = 1000;
    game.KaufeVokal();
    game.FormKeyPress('o');
    advanceVirtualTime(2000);
    EXPECT_TRUE(state().RundeGewonnen);
    // the round end paid the caller and the second round began
    EXPECT_EQ(state().Spieler[player].GewonneneRunden, 1);
    EXPECT_EQ(display.standings.size(), 1u);
    EXPECT_EQ(display.round, "Runde 2");
}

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

TEST_F(GameFlow, TheNoticeThatNoConsonantIsLeftKeepsInputClosedUntilTheActionsOpen)
{
    newGame("HALLO AUA");
    const int player = state().AktuellerSpieler;
    consonantExpected(200);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    state().AktuellerSpieler = player;
    consonantExpected(200);
    // Looks at the game and presses keys while the notice waits.
    bool seen = false;
    Timer observer{100, true};
    observer.onTimer = [&] {
        if (seen || display.message != "Es sind keine weiteren Konsonanten mehr vorhanden!")
            return;
        seen = true;
        EXPECT_EQ(state().Spielphase, PhaseBusy);
        EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
        game.FormKeyPress('d');
        game.FormKeyPress('l');
        game.SpinClick();
        EXPECT_EQ(state().Spielphase, PhaseBusy);
    };
    game.FormKeyPress('l');
    advanceVirtualTime(5000);
    EXPECT_TRUE(seen);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(state().AktuellerSpieler, player);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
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
                         [](const ::testing::TestParamInfo<HintCase>& p) {
                             std::string name;
                             for (const char c : std::string_view(p.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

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
