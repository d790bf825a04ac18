// The computer players' decisions as tables: for a board, money and a given sequence of random
// draws, the action chosen, the letter picked and the bubble shown. Then whole games that must
// never see a computer call a letter twice or plan a vowel it cannot pay for. Also the wheel's and
// the search's bubbles.
#include "rules/computerstrategy.h"
#include "rules/game.h"
#include "rules/soundids.h"

#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vk;
using namespace vk::literals;

namespace {

// One draw of the generator: random(n) gives value; Any: any value.
struct TurnStamp {
    std::uint32_t n;
    std::int64_t value;
};
constexpr std::int64_t Any = -1;

// The first seed from which the generator gives exactly these draws, with the generator's state
// after them.
std::pair<std::uint32_t, std::uint32_t> seedFor(const std::vector<TurnStamp>& moves)
{
    for (std::uint32_t seed = 0; seed < 50'000'000u; ++seed) {
        Lcg lcg(seed);
        bool fits = true;
        for (const TurnStamp& z : moves) {
            const std::uint32_t w = lcg.next(z.n);
            if (z.value != Any && w != static_cast<std::uint32_t>(z.value)) {
                fits = false;
                break;
            }
        }
        if (fits)
            return {seed, lcg.state()};
    }
    ADD_FAILURE() << "no seed gives these draws";
    return {0, 0};
}

std::string ansi(std::string_view text) { return std::string(text); }

class ComputerPlayer : public vk::testing::RulesInVirtualTime {
protected:
    // A one-player game of a computer (or a person) on this puzzle, stopped: nothing runs until
    // the test drives it.
    void gameRun(const std::string& puzzle, bool computer = true)
    {
        startGame({puzzle}, 1, {computer, false, false, false});
        settings().VokalKosten = 250;
        state().Pausiert = false;
        GameProbe::computerPlan(game).SprechblaseOffen = false;
        GameProbe::computerPlan(game).CompiZugGeplant = false;
        GameProbe::computerPlan(game).CompiAktion = 0;
        display.bubbles.clear();
        display.calls.clear();
    }
    // The board: first the shown characters, then the hidden ones, the other cells blank.
    void setBoard(std::string_view shownNow, std::string_view hidden)
    {
        ASSERT_LE(shownNow.size() + hidden.size(), static_cast<std::size_t>(BoardCells));
        state().RaetselText = std::string(BoardCells, ' ');
        for (int nr = 1; nr <= BoardCells; ++nr)
            state().FeldStatus[nr] = FieldEmpty;
        int nr = 1;
        for (const char c : shownNow) {
            state().RaetselText[static_cast<std::size_t>(nr - 1)] = c;
            state().FeldStatus[nr++] = FieldShown;
        }
        for (const char c : hidden) {
            state().RaetselText[static_cast<std::size_t>(nr - 1)] = c;
            state().FeldStatus[nr++] = FieldHidden;
        }
    }
    void called(std::string_view letters)
    {
        state().GerufeneBuchstaben = {};
        for (const char c : letters)
            state().GerufeneBuchstaben[static_cast<unsigned char>(c)] = true;
    }
    // One look of the computer with exactly these draws ahead; fails when it took more or fewer.
    void watchWithMoves(const std::vector<TurnStamp>& moves, std::uint32_t elapsed)
    {
        const auto [seed, after] = seedFor(moves);
        state().LetzteAktion = tickCount() - elapsed;
        randomSeed(seed);
        GameProbe::computers(game).compiTimerTimer();
        EXPECT_EQ(randomGenerator().state(), after) << "the look took other draws than the table gives";
    }
    // The letters called since the set was last given.
    std::string newCalled(const std::array<bool, 256>& before) const
    {
        std::string calledNow;
        for (int c = 0; c < 256; ++c)
            if (game.state().GerufeneBuchstaben[static_cast<std::size_t>(c)] && !before[static_cast<std::size_t>(c)])
                calledNow += static_cast<char>(c);
        return calledNow;
    }
};

// ---- The decision between spinning, buying a vowel and solving ----------------------------------------

struct Decision {
    const char* name;
    std::string shownNow;
    std::string hidden;
    std::int32_t cash;
    int percent; // the share shown, as the computer sees it
    std::vector<TurnStamp> moves;
    int action;  // 1 spin, 2 vowel, 3 solve
    std::string bubble;
};

const std::string Spin1 = "Ich werde dann\rmal drehen...";
const std::string Spin2 = "Einmal am Rad\rdrehen bitte...";
const std::string Spin3 = "Ein flinker Dreh...\r";
const std::string Vowel1 = "Ich kaufe einfach\rmal einen Vokal...";
const std::string Vowel2 = "Ein Vokal kann\rnicht schaden...";
const std::string Vowel3 = "Ob da noch ein\rVokal drin ist?";
const std::string SolveSafe = ansi("Ich löse dann\reinfach mal..."_ansi);
const std::string SolveUnsafe = "Bin nicht sicher,\rmal versuchen...";

void PrintTo(const Decision& e, std::ostream* os) { *os << e.name; }

class Decisions : public ComputerPlayer, public ::testing::WithParamInterface<Decision> {};

TEST_P(Decisions, TheComputerChoosesItsActionAndAnnouncesIt)
{
    const Decision& c = GetParam();
    gameRun("HALLO WELT");
    setBoard(c.shownNow, c.hidden);
    called("");
    state().Spieler[1].Rundengeld = c.cash;
    state().Spielphase = PhaseAction;
    ASSERT_EQ(game.computers().AufgedecktProzent(), c.percent);

    watchWithMoves(c.moves, 501);
    EXPECT_TRUE(game.computers().plan().CompiZugGeplant);
    EXPECT_EQ(game.computers().plan().CompiAktion, c.action);
    EXPECT_EQ(state().Spielphase, PhaseAction); // the move follows on a later look
    if (c.bubble.empty()) {
        EXPECT_TRUE(display.bubbles.empty()) << display.bubbles.front();
    } else {
        ASSERT_EQ(display.bubbles.size(), 1u);
        EXPECT_EQ(display.bubbles.front(), c.bubble);
        EXPECT_EQ(display.callsStartingWith("bubble 1 55 ").size(), 1u); // above the player's mark
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decisions,
    ::testing::Values(
        // 40 % shown: no vowel draw yet; the bubble draw picks the text
        Decision{"spin at 40 percent", "XX", "BAE", 1000, 40, {{3, 2}}, 1, Spin3},
        // above 40 % with a vowel hidden and the price at hand: a draw of 1 buys a vowel
        Decision{"vowel at 41 percent", std::string(23, 'X'), "BA" + std::string(31, 'N'), 250, 41,
                     {{3, 1}, {3, 0}}, 2, Vowel1},
        Decision{"draw 0 spins", "XX", "BA", 1000, 50, {{3, 0}, {3, 1}}, 1, Spin2},
        Decision{"draw 2 spins", "XX", "BA", 1000, 50, {{3, 2}, {3, 0}}, 1, Spin1},
        Decision{"vowel with draw 1", "XX", "BA", 1000, 50, {{3, 1}, {3, 1}}, 2, Vowel2},
        // one euro short of the price: no vowel draw at all
        Decision{"short of money", "XX", "BA", 249, 50, {{3, 1}}, 1, Spin2},
        // no vowel hidden: no vowel draw
        Decision{"no vowel hidden", "XX", "BB", 1000, 50, {{3, 0}}, 1, Spin1},
        // a hidden umlaut is a hidden vowel
        Decision{"hidden Ae", "XX", "B\xC4", 1000, 50, {{3, 1}, {3, 1}}, 2, Vowel2},
        Decision{"hidden Oe", "XX", "B\xD6", 1000, 50, {{3, 1}, {3, 2}}, 2, Vowel3},
        Decision{"hidden Ue", "XX", "B\xDC", 1000, 50, {{3, 1}, {3, 0}}, 2, Vowel1},
        // 75 % shown: no solving draw yet
        Decision{"vowel at 75 percent", "XXXXXX", "BA", 1000, 75, {{3, 1}, {3, 2}}, 2, Vowel3},
        // above 75 %: a solving draw of 1 turns spin or vowel into solving, without a bubble
        Decision{"solve instead of spin", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 0}, {2, 1}}, 3, ""},
        Decision{"solve instead of vowel", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 1}, {2, 1}}, 3, ""},
        Decision{"spin above 75 percent", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 0}, {2, 0}, {3, 0}}, 1,
                     Spin1},
        // no consonant hidden: a vowel when it can pay, else solving with its own bubble
        Decision{"no consonant, vowel", "XX", "AE", 250, 50, {{3, 0}, {3, 1}}, 2, Vowel2},
        Decision{"no consonant, unsure", "XXXX", "A", 249, 80, {}, 3, SolveUnsafe},
        Decision{"no consonant, sure", std::string(47, 'X'), std::string(11, 'A'), 0, 81, {}, 3, SolveSafe}),
    [](const ::testing::TestParamInfo<Decision>& p) {
        std::string name = p.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

struct Execution {
    int action;
    std::uint8_t phase; // the phase the move leads to
};

class Executions : public ComputerPlayer, public ::testing::WithParamInterface<Execution> {};

TEST_P(Executions, ThePlannedActionIsCarriedOutThroughItsKey)
{
    gameRun("HALLO WELT");
    state().Spieler[1].Rundengeld = 1000;
    state().Spielphase = PhaseAction;
    game.OfferActions(true, true, true);
    GameProbe::computerPlan(game).CompiZugGeplant = true;
    GameProbe::computerPlan(game).CompiAktion = GetParam().action;
    GameProbe::computers(game).compiTimerTimer();
    EXPECT_FALSE(game.computers().plan().CompiZugGeplant);
    EXPECT_EQ(state().Spielphase, GetParam().phase);
    GameProbe::drehTimer(game).setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(Actions, Executions,
                         ::testing::Values(Execution{1, PhaseSpin}, Execution{2, PhaseVowel},
                                           Execution{3, PhaseSolve}));

// ---- Letter picks -------------------------------------------------------------------------------------------

struct Choice {
    const char* name;
    std::uint8_t phase;
    const char* hidden; // hidden on the board
    const char* called;   // already called
    std::vector<TurnStamp> moves;
    char letter;       // the letter called (upper case)
};

void PrintTo(const Choice& w, std::ostream* os) { *os << w.name; }

class LetterChoice : public ComputerPlayer, public ::testing::WithParamInterface<Choice> {};

TEST_P(LetterChoice, TheComputerWalksItsListFromTheDrawnStartAndTakesTheFirstThatFits)
{
    const Choice& c = GetParam();
    gameRun("HALLO WELT");
    setBoard("", c.hidden);
    called(c.called);
    game.OfferActions(false, false, false);
    state().Drehwert = 300;
    state().Spielphase = c.phase;
    state().EingabeErlaubt = true;
    const auto before = state().GerufeneBuchstaben;

    watchWithMoves(c.moves, 1001);
    EXPECT_EQ(newCalled(before), std::string(1, c.letter));
    EXPECT_FALSE(state().EingabeErlaubt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LetterChoice,
    ::testing::Values(
        // first kind (draw 1): one of the first seven of "sntrldg...", the first not yet called
        Choice{"first kind from s", PhaseConsonant, "HALLO", "", {{2, 1}, {7, 0}}, 'S'},
        Choice{"first kind skips called", PhaseConsonant, "HALLO", "SNT", {{2, 1}, {7, 0}}, 'R'},
        Choice{"first kind from g", PhaseConsonant, "HALLO", "", {{2, 1}, {7, 6}}, 'G'},
        Choice{"first kind skips called g", PhaseConsonant, "HALLO", "G", {{2, 1}, {7, 6}}, 'F'},
        // second kind (draw 0): from any of the 21 letters, the first hidden on the board
        Choice{"second kind finds the board", PhaseConsonant, "HALLO", "", {{2, 0}, {21, 0}}, 'L'},
        Choice{"second kind wraps round", PhaseConsonant, "HALLO", "", {{2, 0}, {21, 20}}, 'L'},
        Choice{"second kind from h", PhaseConsonant, "HALLO", "", {{2, 0}, {21, 9}}, 'H'},
        // vowels: from the drawn start, the first not yet called
        Choice{"vowel from a", PhaseVowel, "HALLO", "", {{5, 0}}, 'A'},
        Choice{"vowel skips called", PhaseVowel, "HALLO", "AE", {{5, 0}}, 'I'},
        Choice{"vowel wraps round", PhaseVowel, "HALLO", "U", {{5, 4}}, 'A'}),
    [](const ::testing::TestParamInfo<Choice>& p) {
        std::string name = p.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ComputerPlayer, BonusLettersAreTakenFromErnstlAtTheDrawnStart)
{
    for (const auto& [start, letter] : {std::pair{0, 'E'}, std::pair{3, 'S'}, std::pair{5, 'L'}}) {
        gameRun("HALLO WELT");
        state().Rundenzaehler = 3;
        game.testButtons().CheatRoundWon();
        ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
        ASSERT_TRUE(state().EingabeErlaubt);
        watchWithMoves({{500, Any}, {6, start}}, 1000);
        int red = 0;
        for (char c = 'A'; c <= 'Z'; ++c)
            red += game.letters().search().BonusPanelColours[static_cast<std::size_t>(c - 'A')] == PanelColour::Red;
        EXPECT_EQ(red, 1);
        EXPECT_EQ(game.letters().search().BonusPanelColours[static_cast<std::size_t>(letter - 'A')], PanelColour::Red) << letter;
        game.CancelGame();
    }
}

// ---- Bubbles of the wheel and of the letter search ------------------------------------------------------

struct WheelBubbleCase {
    std::int32_t value;
    bool computer;
    std::string bubble;
};

class WheelBubbles : public ComputerPlayer, public ::testing::WithParamInterface<WheelBubbleCase> {};

TEST_P(WheelBubbles, TheComputerCommentsOnWhereTheWheelStopped)
{
    gameRun("HALLO WELT", GetParam().computer);
    state().Rundenzaehler = 1;
    state().Spielphase = PhaseSpin;
    state().Markerposition = 9; // one step to 10: the field four places before the marker
    state().Radwerte[4] = GetParam().value;
    GameProbe::spin(game).Drehschritte = 6;
    GameProbe::spin(game).Drehtakt = 5;
    GameProbe::wheel(game).drehTimerTimer();
    EXPECT_EQ(state().Drehwert, GetParam().value);
    if (GetParam().bubble.empty())
        EXPECT_TRUE(display.bubbles.empty()) << display.bubbles.front();
    else
        EXPECT_EQ(display.bubbles, std::vector<std::string>{GetParam().bubble});
}

INSTANTIATE_TEST_SUITE_P(BoardFieldsTest, WheelBubbles,
                         ::testing::Values(WheelBubbleCase{5000, true, "Wow, 5000!\rMal sehen..."},
                                           WheelBubbleCase{-1, true, "So ein Mist!\rBankrott..."},
                                           WheelBubbleCase{0, true, "Was? Ich soll\raussetzen?"},
                                           WheelBubbleCase{2500, true, ""},
                                           WheelBubbleCase{5000, false, ""},
                                           WheelBubbleCase{-1, false, ""}));

struct WinBubble {
    std::int32_t value;
    std::int32_t hits;
    bool computer;
    bool bubble;
};

class WinBubbles : public ComputerPlayer, public ::testing::WithParamInterface<WinBubble> {};

TEST_P(WinBubbles, AGainOf2500EuroOrMoreIsWorthABubble)
{
    gameRun("HALLO WELT", GetParam().computer);
    state().Spielphase = PhaseBusy;
    GameProbe::letterSearch(game).Suchart = 0;
    state().Drehwert = GetParam().value;
    GameProbe::letterSearch(game).Suchtreffer = GetParam().hits;
    GameProbe::letters(game).WerteSucheAus();
    EXPECT_EQ(display.bubbles, GetParam().bubble ? std::vector<std::string>{"Das hat sich\rrichtig gelohnt :-)"}
                                                 : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Wins, WinBubbles,
                         ::testing::Values(WinBubble{2500, 1, true, true}, WinBubble{1250, 2, true, true},
                                           WinBubble{833, 3, true, false}, WinBubble{2499, 1, true, false},
                                           WinBubble{5000, 1, false, false}));

// ---- Bonus round -------------------------------------------------------------------------------------------

struct BonusShare {
    const char* puzzle;
    int percent; // shown after e, r, n, s, t, l
    bool won;
};

class BonusShares : public ComputerPlayer, public ::testing::WithParamInterface<BonusShare> {};

TEST_P(BonusShares, TheComputerTypesTheBonusSolutionOnlyAbove54Percent)
{
    gameRun(GetParam().puzzle);
    state().Rundenzaehler = 3;
    game.testButtons().CheatRoundWon();
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    for (std::uint32_t t = 0; t < 60000 && state().Spielphase != PhaseBonusSolve; t += 100)
        advanceVirtualTime(100);
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    EXPECT_EQ(game.computers().AufgedecktProzent(), GetParam().percent);
    const std::int32_t overall = state().Spieler[1].Gesamtgeld;
    for (std::uint32_t t = 0; t < 90000 && state().SpielLaeuft; t += 100)
        advanceVirtualTime(100);
    ASSERT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().Spieler[1].Gesamtgeld - overall, GetParam().won ? settings().BonusBonus : 0);
}

INSTANTIATE_TEST_SUITE_P(Limit, BonusShares,
                         ::testing::Values(BonusShare{"ERNST LAUFBO", 54, false}, // 6 of 11
                                           BonusShare{"ERNST ERNST LAUF BOJKIM", 55, true})); // 11 of 20

// A computer that knows the bonus solution types it as a person would: one key at a look, each
// after a pause of its own since the last one, however little time is left. In a minute it types
// a long solution whole; in two seconds it does not, and the round ends as for anyone whose time
// ran out: the notice, the whole board uncovered, the sound of regret, no prize, the game over.
struct BonusTime {
    const char* puzzle; // far more than half of it shown after e, r, n, s, t and l
    int boxes;          // letters to type
    std::int32_t limit; // seconds for the whole solution
    bool won;
};

void PrintTo(const BonusTime& c, std::ostream* os) { *os << c.boxes << " letters in " << c.limit << " s"; }

class BonusTimes : public ComputerPlayer, public ::testing::WithParamInterface<std::tuple<BonusTime, std::uint32_t>> {};

TEST_P(BonusTimes, AComputerTypesTheBonusSolutionOneKeyALookAndMayRunOutOfTime)
{
    const auto& [time, seed] = GetParam();
    gameRun(time.puzzle);
    settings().TimBonusLoesen = time.limit;
    state().Rundenzaehler = 3;
    randomSeed(seed);
    game.testButtons().CheatRoundWon();
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    for (std::uint32_t t = 0; t < 60000 && state().Spielphase != PhaseBonusSolve; t += 100)
        advanceVirtualTime(100);
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    int boxes = 0;
    for (int nr = 1; nr <= BoardCells; ++nr)
        boxes += game.bonusRound().BonusFieldToType(nr) ? 1 : 0;
    ASSERT_EQ(boxes, time.boxes);
    const std::uint32_t start = tickCount();
    const std::uint32_t deadline = state().Fristende;
    std::uint32_t stepStart = start; // the solution is checked within the step that leaves the phase
    const std::int32_t overall = state().Spieler[1].Gesamtgeld;
    const auto typedCount = [&] {
        const std::string& typed = game.bonusRound().input().BonusEingabe;
        return std::count_if(typed.begin(), typed.end(), [](char c) { return c != ' '; });
    };
    // Typed keys against time: no two keys come within one look.
    std::ptrdiff_t typedBefore = 0;
    std::uint32_t lastKey = start;
    display.calls.clear();
    display.sounds.clear();
    while (state().Spielphase == PhaseBonusSolve && tickCount() - start < (static_cast<std::uint32_t>(time.limit) + 5) * 1000u) {
        stepStart = tickCount();
        advanceVirtualTime(50);
        if (state().Spielphase != PhaseBonusSolve)
            break;
        const std::ptrdiff_t typedNow = typedCount();
        if (typedNow != typedBefore) {
            EXPECT_EQ(typedNow - typedBefore, 1) << "seed " << seed;
            EXPECT_GE(tickCount() - lastKey, ComputerPlayers::ComputerLook - 50) << "seed " << seed;
            lastKey = tickCount();
        }
        typedBefore = typedNow;
    }
    EXPECT_EQ(state().RundeGewonnen, time.won) << "limit " << time.limit << " s, seed " << seed << ": " << typedBefore
                                               << " of " << time.boxes << " letters typed";
    if (time.won) {
        EXPECT_LE(static_cast<std::int32_t>(stepStart + 50 - deadline), 0) << "seed " << seed;
    } else {
        EXPECT_LT(typedBefore, time.boxes) << "seed " << seed;
        EXPECT_GE(static_cast<std::int32_t>(tickCount() - deadline), 0) << "seed " << seed;
        EXPECT_EQ(display.callsStartingWith(std::string("message Bedauerlich, Anna! Du hast´s nicht geschafft!"_ansi)).size(), 1u)
            << "seed " << seed;
        ASSERT_FALSE(display.sounds.empty());
        EXPECT_EQ(display.sounds.front(), SoundNotPresent) << "seed " << seed;
        EXPECT_FALSE(display.bonusGridVisible);
        for (int nr = 1; nr <= BoardCells; ++nr) {
            if (state().RaetselText[static_cast<std::size_t>(nr - 1)] != ' ') {
                EXPECT_TRUE(state().Tafel[nr].Aufgedeckt) << "cell " << nr << ", seed " << seed;
            }
        }
    }
    for (std::uint32_t t = 0; t < 30000 && state().SpielLaeuft; t += 100)
        advanceVirtualTime(100);
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().Spieler[1].Gesamtgeld - overall, time.won ? settings().BonusBonus : 0) << "seed " << seed;
    ASSERT_FALSE(display.standings.empty());
    EXPECT_EQ(display.standings.back().startCaption, "Das Spiel ist beendet.");
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BonusTimes,
    ::testing::Combine(::testing::Values(BonusTime{"LERNENDE ELTERN ERSTELLEN RESTE SELTENE STERNE AM ABEND", 48, 60, true},
                                         BonusTime{"LERNENDE ELTERN ERSTELLEN", 23, 2, false}),
                       ::testing::Values(1u, 7u, 42u, 99u, 2024u)));

// ---- Whole games ------------------------------------------------------------------------------------------

// Sees every letter the game marks as called and every vowel plan, and notes what breaks the rules.
class RuleWatch : public vk::testing::RecordingDisplay {
public:
    explicit RuleWatch(Game& game) : game_(game) {}
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override
    {
        RecordingDisplay::LetterPanelColoured(group, letter, colour);
        if (group == LetterPanels::Bonus || colour != PanelColour::Red)
            return;
        ++call;
        if (game_.state().GerufeneBuchstaben[static_cast<unsigned char>(letter)])
            violations.push_back(std::string("called again: ") + letter);
    }
    void LetterPanelsShown(LetterPanels group, bool shown) override
    {
        RecordingDisplay::LetterPanelsShown(group, shown);
        if (group != LetterPanels::Vowels || !shown)
            return;
        ++vowelPurchases;
        if (game_.state().Spieler[game_.state().AktuellerSpieler].Rundengeld < game_.settings().VokalKosten)
            violations.push_back("vowel bought without the money");
    }
    std::vector<std::string> violations;
    int call = 0;
    int vowelPurchases = 0;

private:
    Game& game_;
};

class WholeGames : public ComputerPlayer, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(WholeGames, AComputerNeverCallsALetterTwiceNorPlansAVowelItCannotPay)
{
    RuleWatch watch(game);
    game.setDisplayObserver(&watch);
    startGame({"HALLO WELT", "GUTEN TAG", "SONNE UND MOND", "GRUENER BAUM", "ROTE ROSEN", "BLAUES MEER"}, 4,
                {true, true, true, true}, GetParam());
    int vowelPlans = 0;
    for (std::uint32_t t = 0; t < 3600 * 1000 && state().SpielLaeuft; t += 100) {
        advanceVirtualTime(100);
        if (game.computers().plan().CompiZugGeplant && game.computers().plan().CompiAktion == 2) {
            ++vowelPlans;
            const TSpieler& s = state().Spieler[state().AktuellerSpieler];
            ASSERT_GE(s.Rundengeld, settings().VokalKosten) << s.Name;
        }
    }
    game.setDisplayObserver(nullptr);
    ASSERT_FALSE(state().SpielLaeuft);
    EXPECT_TRUE(watch.violations.empty()) << watch.violations.front();
    EXPECT_GT(watch.call, 10);
    EXPECT_GT(vowelPlans, 0);
    EXPECT_GT(watch.vowelPurchases, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGames, ::testing::Values(1u, 8u, 42u, 99u));

// ---- The strategy behind the computer players ---------------------------------------------------------

// A player that always spins and always calls the same consonant, and notes what it was asked.
class ScriptedPlayer : public PlayerStrategy {
public:
    TurnChoice chooseAction(const GameState& state, std::int32_t vowelCost) override
    {
        phases.push_back(state.Spielphase);
        kosten.push_back(vowelCost);
        return {1, "Ich drehe!"};
    }
    std::optional<char> chooseConsonant(const GameState&) override { return 't'; }
    std::optional<char> chooseVowel(const GameState&) override { return std::nullopt; }
    std::optional<char> solveKey(const GameState&) override { return std::nullopt; }
    std::optional<char> chooseBonusLetter(const GameState&) override { return std::nullopt; }
    std::optional<char> bonusSolveKey(const GameState&, std::int32_t) override { return std::nullopt; }

    std::vector<std::int32_t> phases;
    std::vector<std::int32_t> kosten;
};

TEST_F(ComputerPlayer, TheGameCarriesOutWhatItsStrategyChooses)
{
    gameRun("TAT ZAHL");
    auto ownStrategy = std::make_unique<ScriptedPlayer>();
    ScriptedPlayer& player = *ownStrategy;
    GameProbe::computers(game).setComputerStrategy(std::move(ownStrategy));
    const std::array<bool, 256> before = state().GerufeneBuchstaben;
    for (int tick = 0; tick < 600 && !state().GerufeneBuchstaben['T']; ++tick)
        advanceVirtualTime(100);
    // The spin came from the strategy's choice, with its words; the letter is its consonant.
    EXPECT_EQ(newCalled(before), "T");
    ASSERT_FALSE(player.kosten.empty());
    EXPECT_EQ(player.kosten.front(), 250);
    EXPECT_EQ(player.phases.front(), PhaseAction);
    ASSERT_FALSE(display.bubbles.empty());
    EXPECT_EQ(display.bubbles.front(), "Ich drehe!");
}

// The computer's own strategy on a bare state: with one letter left to call, every draw gives it.
TEST(ComputerStrategy, WithOneLetterLeftEveryDrawCallsIt)
{
    GameState state;
    state.RaetselText = std::string(BoardCells, ' ');
    for (int nr = 1; nr <= BoardCells; ++nr)
        state.FeldStatus[nr] = FieldEmpty;
    const std::string_view hidden = "XU";
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        state.RaetselText[i] = hidden[i];
        state.FeldStatus[static_cast<int>(i) + 1] = FieldHidden;
    }
    for (const char c : std::string_view("SNTRLDGFBHKMPCQJVWYZAEIO"))
        state.GerufeneBuchstaben[static_cast<unsigned char>(c)] = true;
    ComputerStrategy strategy;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        randomSeed(seed);
        EXPECT_EQ(strategy.chooseConsonant(state), std::optional<char>('x')) << seed;
        EXPECT_EQ(strategy.chooseVowel(state), std::optional<char>('u')) << seed;
    }
    state.GerufeneBuchstaben['U'] = true;
    EXPECT_EQ(strategy.chooseVowel(state), std::nullopt);
}

// Nothing on the board is shown: the bonus solution is not typed; more than 54 % shown: the
// character under the cursor is.
TEST(ComputerStrategy, TypesTheBonusSolutionOnlyWhenMoreThanHalfShows)
{
    GameState state;
    state.RaetselText = std::string(BoardCells, ' ');
    for (int nr = 1; nr <= BoardCells; ++nr)
        state.FeldStatus[nr] = FieldEmpty;
    const std::string_view text = "HALLO";
    for (std::size_t i = 0; i < text.size(); ++i) {
        state.RaetselText[i] = text[i];
        state.FeldStatus[static_cast<int>(i) + 1] = FieldHidden;
    }
    ComputerStrategy strategy;
    EXPECT_EQ(strategy.bonusSolveKey(state, 2), std::nullopt);
    for (int nr = 1; nr <= 3; ++nr)
        state.FeldStatus[nr] = FieldShown; // 60 %
    EXPECT_EQ(strategy.bonusSolveKey(state, 2), std::optional<char>('A'));
    EXPECT_EQ(strategy.bonusSolveKey(state, 0), std::nullopt); // no box under the cursor
    state.LoesungsPosition = 5;
    EXPECT_EQ(strategy.solveKey(state), std::optional<char>('O'));
}

} // namespace
