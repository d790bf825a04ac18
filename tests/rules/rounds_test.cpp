// Round end, ranking and computer players without a window, in virtual time.
#include "rules/game.h"
#include "rules/ranking.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vk;
using namespace vk::literals;

namespace {

// ---- Ranking -------------------------------------------------------------------------------------------

struct RankCase {
    // One of RuleMoney, RuleRounds or RuleMoneyRounds.
    std::int32_t rule;
    std::vector<std::string> expected; // names in ranking order
    // Whether the leader earns the bonus round under this rule.
    bool bonus;
};

class Ranking : public ::testing::TestWithParam<RankCase> {};

TEST_P(Ranking, SortsByTheRuleKeepsPlayerOrderAmongEqualsAndFindsALeader)
{
    GameState state;
    state.SpielerAnzahl = 4;
    // name, total, rounds won, money of won rounds
    const std::tuple<const char*, int, int, int> players[] = {
        {"Anna", 1000, 1, 900}, {"Bert", 3000, 1, 200}, {"Cleo", 3000, 2, 900}, {"Dora", 500, 0, 0}};
    // The players table counts from 1, the tuple array from 0.
    for (int p = 1; p <= 4; ++p) {
        const auto& [name, overall, rounds, cash] = players[p - 1];
        // The fields are name, round money, total, rounds won, money of won rounds and a flag.
        state.Spieler[p] = {name, 0, overall, rounds, cash, false};
    }
    const RankCase c = GetParam();
    CreateRanking(state, c.rule);
    std::vector<std::string> rankedNames;
    for (int i = 1; i <= 4; ++i)
        rankedNames.push_back(state.Rangliste[i].Name);
    EXPECT_EQ(rankedNames, c.expected);
    EXPECT_EQ(BonusEarned(state, c.rule), c.bonus);
}

// By money, Bert and Cleo tie at 3000 and keep player order, and a tie at the top earns no bonus.
// By rounds, Cleo leads alone with 2. By money of won rounds, Anna and Cleo tie at 900 and Anna
// comes first by order.
INSTANTIATE_TEST_SUITE_P(Rules, Ranking,
                         ::testing::Values(RankCase{RuleMoney, {"Bert", "Cleo", "Anna", "Dora"}, false},
                                           RankCase{RuleRounds, {"Cleo", "Anna", "Bert", "Dora"}, true},
                                           RankCase{RuleMoneyRounds, {"Anna", "Cleo", "Bert", "Dora"}, false}));

TEST(RankingOnePlayer, OnePlayerAlwaysEarnsTheBonusRound)
{
    GameState state;
    state.SpielerAnzahl = 1;
    state.Spieler[1] = {"Solo", 0, 0, 0, 0, false};
    // With one player the ranking has a single entry, and the bonus is earned even with nothing
    // won.
    CreateRanking(state, RuleMoney);
    EXPECT_TRUE(BonusEarned(state, RuleMoney));
}

// ---- Game fixture ------------------------------------------------------------------------------------------

class Rounds : public vk::testing::RulesInVirtualTime {
protected:
    void SetUp() override
    {
        RulesInVirtualTime::SetUp();
        // Comments stay off unless a test turns them on.
        settings().zeigeKommentare = false;
    }

    // A new game on a file of these puzzles, each with a comment; computer players as flagged.
    void newGame(const std::vector<std::string>& puzzle, int players, std::array<bool, 4> computer = {},
                    std::uint32_t seed = 7)
    {
        // Every puzzle of the file carries the same comment.
        startGame(puzzle, players, computer, seed, "Ein Kommentar");
    }
    // Sets round money, total and rounds won for player p.
    void setPlayer(int p, std::int32_t rundengeld, std::int32_t overall, std::int32_t rounds)
    {
        TSpieler& s = state().Spieler[p];
        s.Rundengeld = rundengeld;
        s.Gesamtgeld = overall;
        s.GewonneneRunden = rounds;
    }
};

// ---- Round end ----------------------------------------------------------------------------------------------

TEST_F(Rounds, TheWinnerGetsThePrizeAndEveryPlayerKeepsHisRoundMoney)
{
    // The recording display reads the ranking from the state at each standings.
    display.rankingSource = &state();
    newGame({"HALLO WELT", "GUTEN TAG"}, 3);
    state().AktuellerSpieler = 2;
    setPlayer(1, 400, 100, 0);
    setPlayer(2, 1500, 0, 1);
    setPlayer(3, 0, 50, 0);
    state().Spieler[2].GeldGewonnenerRunden = 70;
    // Player 2 is at move and wins. Player 1 keeps 400 round money (100 + 400 = 500) and player 3
    // keeps 0 (total 50). The winner adds 1500 and the round prize.
    rundeGewonnen();

    EXPECT_EQ(state().Spieler[1].Gesamtgeld, 500);
    EXPECT_EQ(state().Spieler[2].Gesamtgeld, 1500 + settings().RundenBonus);
    EXPECT_EQ(state().Spieler[3].Gesamtgeld, 50);
    EXPECT_EQ(state().Spieler[2].GewonneneRunden, 2);
    // The money of won rounds grows by the round money and the prize: 70 + 1500 + bonus.
    EXPECT_EQ(state().Spieler[2].GeldGewonnenerRunden, 70 + 1500 + settings().RundenBonus);
    EXPECT_EQ(display.moneyAtStandings.at(0)[1], 1500 + settings().RundenBonus);
    EXPECT_TRUE(reported("Du hast gewonnen, Bert..."));
    EXPECT_TRUE(reported("...und bekommst noch 300 Euro dazu!!"));
    ASSERT_EQ(display.standings.size(), 1u);
    EXPECT_EQ(lastLabel(), "Die 2. Runde starten!");
    ASSERT_EQ(display.rankingAtStandings.size(), 1u);
    EXPECT_EQ(display.rankingAtStandings[0].at(0).name, "Bert");
    // The ranking at the standings lists only the three players of this game.
    EXPECT_EQ(display.rankingAtStandings[0].size(), 3u);
    // The next round opens: reset money, new puzzle, the actions offered.
    EXPECT_EQ(display.round, "Runde 2");
    EXPECT_EQ(state().Spielphase, PhaseAction);
    EXPECT_EQ(state().Spieler[2].Rundengeld, 0);
    EXPECT_TRUE(state().SpielLaeuft);
}

TEST_F(Rounds, ACommentIsShownWhenWantedAndItsCheckBoxSwitchesCommentsOff)
{
    newGame({"HALLO WELT", "GUTEN TAG"}, 2);
    // The first round end shows no comment. The second, with comments on and the box ticked, shows
    // one and turns the setting off.
    rundeGewonnen();
    EXPECT_TRUE(display.comments.empty());
    settings().zeigeKommentare = true;
    display.tickNoMoreComments = true;
    rundeGewonnen();
    EXPECT_EQ(display.comments, std::vector<std::string>{"Ein Kommentar"});
    EXPECT_FALSE(settings().zeigeKommentare);
}

struct BonusCase {
    std::int32_t rule;
    // round money, total, rounds won of players 1 and 2 before the third round end (player 1 wins)
    std::array<std::int32_t, 3> anna;
    std::array<std::int32_t, 3> bert;
    std::string label;
};

// Rounds fixture combined with the case parameter.
class BonusRule : public Rounds, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusRule, AfterTheThirdRoundTheLeaderByTheRulePlaysTheBonusRoundAndATieDoesNot)
{
    const BonusCase c = GetParam();
    settings().RegelnBonus = c.rule;
    newGame({"HALLO WELT", "GUTEN TAG", "NEUE WELT"}, 2);
    // With the counter at 3, this round end is the third, after which the bonus round is due.
    state().Rundenzaehler = 3;
    state().AktuellerSpieler = 1;
    setPlayer(1, c.anna[0], c.anna[1], c.anna[2]);
    setPlayer(2, c.bert[0], c.bert[1], c.bert[2]);
    rundeGewonnen();
    EXPECT_EQ(lastLabel(), c.label);
    // A label that starts with "Bonus" means the bonus round follows.
    const bool bonus = c.label.rfind("Bonus", 0) == 0;
    EXPECT_EQ(state().BonusFaellig, bonus);
    EXPECT_EQ(state().BonusrundeLaeuft, bonus);
    EXPECT_EQ(state().Spielphase, bonus ? PhaseBonusChoice : PhaseAction);
    if (bonus) {
        // The leader under the rule takes the bonus round.
        EXPECT_EQ(state().AktuellerSpieler, state().Rangliste[1].Name == "Anna" ? 1 : 2);
        EXPECT_EQ(display.round, "Bonusr.");
        EXPECT_TRUE(display.panels[2]);
        EXPECT_EQ(display.currentPlayer, state().AktuellerSpieler);
        // The bonus round opens with the leader's round money at zero.
        EXPECT_EQ(display.money[0], 0);
        EXPECT_EQ(state().Spieler[1].Rundengeld, 0);
    } else {
        EXPECT_EQ(display.round, "Runde 4");
    }
}

// Case 2: Anna wins 100 + 300 and reaches 1400 against Bert's 1300. Case 3: Anna's rounds become 2
// against Bert's 1. Case 4: Anna reaches 1 and ties Bert. Case 5: under money of won rounds,
// Bert's 9000 total counts for nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, BonusRule,
    ::testing::Values(
        // Anna wins 0 + 300 and ties Bert's 1300 total: no winner
        BonusCase{RuleMoney, {0, 1000, 0}, {0, 1300, 0}, "Kein Gewinner: Die 4. Runde starten!"},
        BonusCase{RuleMoney, {100, 1000, 0}, {0, 1300, 0}, std::string("Bonusrunde für Anna starten!"_ansi)},
        // Bert has more money, Anna more rounds won after this one
        BonusCase{RuleRounds, {0, 0, 1}, {0, 9000, 1}, std::string("Bonusrunde für Anna starten!"_ansi)},
        BonusCase{RuleRounds, {0, 0, 0}, {0, 9000, 1}, "Kein Gewinner: Die 4. Runde starten!"},
        BonusCase{RuleMoneyRounds, {0, 0, 0}, {0, 9000, 0}, std::string("Bonusrunde für Anna starten!"_ansi)}));

TEST_F(Rounds, WithOnePlayerTheBonusRoundFollowsTheThirdRoundWhateverTheMoney)
{
    // With a single player the default name is Anna, as the expected label shows.
    newGame({"HALLO WELT", "GUTEN TAG"}, 1);
    rundeGewonnen();
    rundeGewonnen();
    EXPECT_EQ(lastLabel(), "Die 3. Runde starten!");
    rundeGewonnen();
    EXPECT_EQ(lastLabel(), std::string("Bonusrunde für Anna starten!"_ansi));
    EXPECT_EQ(state().Spielphase, PhaseBonusChoice);
}

TEST_F(Rounds, TheHiddenTestButtonsAppearAfterSixClicksAndActOnlyInARunningGame)
{
    // Five clicks are not enough; the sixth shows the test buttons.
    for (int i = 0; i < 5; ++i)
        game.testButtons().TimeDisplayClick();
    EXPECT_FALSE(display.testButtons);
    game.testButtons().TimeDisplayClick();
    EXPECT_TRUE(display.testButtons);

    // Without a running game the buttons do nothing: no standings, no solution shown, and the
    // round counter stays 0.
    game.testButtons().CheatToBonusRound();
    game.testButtons().CheatRoundWon();
    game.testButtons().ShowSolution();
    EXPECT_TRUE(display.standings.empty());
    EXPECT_EQ(display.solutionCaption, "");
    EXPECT_EQ(state().Rundenzaehler, 0);

    // The leading blanks of the puzzle do not appear in the shown solution.
    newGame({"  HALLO WELT"}, 3);
    state().AktuellerSpieler = 1;
    game.testButtons().ShowSolution();
    EXPECT_EQ(display.solutionCaption, "HALLO WELT");
    game.testButtons().CheatToBonusRound(); // Anna wins 30300; by money Bert and Cleo tie at 60000: no bonus round
    EXPECT_EQ(lastLabel(), "Kein Gewinner: Die 4. Runde starten!");
    // Under money and rounds, another cheat win brings a second standings.
    settings().RegelnBonus = RuleMoneyRounds;
    game.testButtons().CheatRoundWon();
    EXPECT_EQ(display.standings.size(), 2u);
}

TEST_F(Rounds, TheUncoveredShareCountsNonBlankCellsAndAnEmptyBoardIsFullyUncovered)
{
    // With no non-blank cells at all, the board counts as fully uncovered.
    for (int nr = 1; nr <= BoardCells; ++nr)
        state().FeldStatus[nr] = FieldEmpty;
    EXPECT_EQ(game.computers().AufgedecktProzent(), 100);
    state().FeldStatus[1] = FieldShown;
    state().FeldStatus[2] = FieldHidden;
    state().FeldStatus[3] = FieldHidden;
    // One shown cell of three non-blank cells gives 33, the fraction cut down to a whole number.
    EXPECT_EQ(game.computers().AufgedecktProzent(), 33);
}

// ---- Computer players and whole games -----------------------------------------------------------------------

struct Match {
    int players;
    // Which of players 1 to 4 are computers.
    std::array<bool, 4> computer;
    // Seed for the random source, so each match repeats exactly.
    std::uint32_t seed;
};

class WholeGame : public Rounds, public ::testing::WithParamInterface<Match> {};

TEST_P(WholeGame, ComputerPlayersPlayAWholeGameToItsEndAndTheTotalsAgreeWithTheMoneyShown)
{
    const Match match = GetParam();
    newGame({"HALLO WELT", "GUTEN TAG", "NEUE WELT", "SONNE UND MOND", "GRUENER BAUM", "ROTE ROSEN", "BLAUES MEER"},
               match.players, match.computer, match.seed);
    // Runs the game until it has ended, with 3600 * 1000 as the limit.
    ASSERT_TRUE(gamesUntil([this] { return !state().SpielLaeuft; }, 3600 * 1000));
    EXPECT_TRUE(reported("Das war's! Game over..."));
    ASSERT_GE(display.standings.size(), 4u);
    EXPECT_EQ(lastLabel(), "Das Spiel ist beendet.");
    // Every round end adds the round money the displays show to the totals.
    for (int p = 1; p <= match.players; ++p) {
        std::int32_t sum = 0;
        for (const auto& cash : display.moneyAtStandings)
            sum += cash[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(state().Spieler[p].Gesamtgeld, sum) << "player " << p;
    }
    // The high score gets one entry per player, in ranking order with each player's total.
    ASSERT_EQ(display.highscore.size(), static_cast<std::size_t>(match.players));
    for (int i = 1; i <= match.players; ++i)
        EXPECT_EQ(display.highscore[static_cast<std::size_t>(i - 1)].second, state().Rangliste[i].Gesamtgeld);
    EXPECT_FALSE(display.bubbles.empty());
    // The computer timer is stopped once the game is over.
    EXPECT_FALSE(GameProbe::compiTimer(game).enabled());
}

INSTANTIATE_TEST_SUITE_P(Matches, WholeGame,
                         ::testing::Values(Match{1, {true, false, false, false}, 3},
                                           Match{1, {true, false, false, false}, 11},
                                           Match{2, {true, true, false, false}, 5},
                                           Match{2, {true, true, false, false}, 23},
                                           Match{4, {true, true, true, true}, 8},
                                           Match{4, {true, true, true, true}, 42}));

TEST_F(Rounds, APlanOfAComputerIsDroppedWhenTheTurnPasses)
{
    newGame({"HALLO WELT"}, 2, {true, true, false, false});
    // A planned move with action 3 is set for the computer at move.
    GameProbe::computerPlan(game).CompiZugGeplant = true;
    GameProbe::computerPlan(game).CompiAktion = 3;
    // The evaluation of that spin passes the turn, so the plan must be dropped and the timer left
    // running for the next computer.
    state().Drehwert = 0; // the wheel stopped on "lose a turn"
    GameProbe::wheel(game).WerteDrehungAus();
    EXPECT_FALSE(game.computers().plan().CompiZugGeplant);
    EXPECT_TRUE(GameProbe::compiTimer(game).enabled());
}

TEST_F(Rounds, AComputerWithoutAFittingLetterMakesNoMoveAndTheTimeLimitPassesTheTurn)
{
    newGame({"HALLO WELT"}, 2, {true, true, false, false});
    // All five vowels are marked as called, so a computer in the vowel choice has none left to
    // pick.
    for (const char v : std::string_view("AEIOU"))
        state().GerufeneBuchstaben[static_cast<unsigned char>(v)] = true;
    const int atMove = state().AktuellerSpieler;
    // Actions are closed and the vowel choice is forced open, with a deadline 5000 after now.
    game.OfferActions(false, false, false);
    state().Spielphase = PhaseVowel;
    state().EingabeErlaubt = true;
    state().Fristende = tickCount() + 5000;
    advanceVirtualTime(4000);
    // 4000 later the computer still has made no move.
    EXPECT_EQ(state().Spielphase, PhaseVowel); // no move
    // The deadline then passes the turn with the too-slow notice.
    ASSERT_TRUE(gamesUntil([&] { return state().AktuellerSpieler != atMove; }, 5000));
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
}

} // namespace

namespace {

struct ComputerBonusCase {
    const char* puzzle;
    // Whether the computer solves the bonus puzzle.
    bool won; // more than 54 % shown after the letters e, r, n, s, t, l
};

class ComputerBonus : public Rounds, public ::testing::WithParamInterface<ComputerBonusCase> {};

TEST_P(ComputerBonus, AComputerTypesTheBonusSolutionOnlyWhenMoreThanHalfIsShown)
{
    const ComputerBonusCase c = GetParam();
    newGame({c.puzzle}, 1, {true, false, false, false});
    // The third round end leads the single computer into the bonus choice.
    state().Rundenzaehler = 3;
    rundeGewonnen();
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    ASSERT_TRUE(gamesUntil([this] { return state().Spielphase == PhaseBonusSolve; }, 30000));
    // The given letters E, R, N, S, T and L show red on the bonus panels.
    for (const char letter : std::string_view("ERNSTL"))
        EXPECT_EQ(game.letters().search().BonusPanelColours[static_cast<std::size_t>(letter - 'A')], PanelColour::Red) << letter;
    const std::int32_t overall = state().Spieler[1].Gesamtgeld;
    ASSERT_TRUE(gamesUntil([this] { return !state().SpielLaeuft; }, 70000));
    // The bonus prize is added only when the puzzle is solved.
    EXPECT_EQ(state().Spieler[1].Gesamtgeld, overall + (c.won ? settings().BonusBonus : 0));
    EXPECT_EQ(reported(std::string("Bedauerlich, Anna! Du hast´s nicht geschafft!"_ansi)), !c.won);
}

// In HALLO WELT, three L, the E and the T show: 5 of 9 cells, which is 55 % when cut down. OHA
// MAMA holds none of the given letters.
INSTANTIATE_TEST_SUITE_P(Puzzle, ComputerBonus,
                         ::testing::Values(ComputerBonusCase{"HALLO WELT", true},  // 5 of 9 shown: 55 %
                                           ComputerBonusCase{"OHA MAMA", false})); // nothing shown

} // namespace

namespace {

TEST_F(Rounds, AComputerAnnouncesItsSpinInABubbleAndSpinsWhenTheBubbleHasClosed)
{
    newGame({"HALLO WELT"}, 1, {true, false, false, false});
    advanceVirtualTime(400);
    // After 400, no bubble has appeared yet.
    EXPECT_TRUE(display.bubbles.empty()); // it thinks for half a second first
    ASSERT_TRUE(gamesUntil([this] { return display.bubbleOpen; }, 1000));
    // The three spin announcements; each uses \r as its line break.
    const std::vector<std::string> spin = {"Ich werde dann\rmal drehen...", "Einmal am Rad\rdrehen bitte...", "Ein flinker Dreh...\r"};
    EXPECT_NE(std::find(spin.begin(), spin.end(), display.bubbles.back()), spin.end());
    // Exactly one bubble call with this prefix is recorded.
    EXPECT_EQ(display.callsStartingWith("bubble 1 55 ").size(), 1u);
    advanceVirtualTime(1400);
    // While the bubble is open the phase stays at action; the spin starts only after it closes.
    EXPECT_EQ(state().Spielphase, PhaseAction); // nothing happens while the bubble is open
    ASSERT_TRUE(gamesUntil([this] { return state().Spielphase == PhaseSpin; }, 1000));
    EXPECT_FALSE(display.bubbleOpen);
}

} // namespace

namespace {

// Every think time the options offer, each with the other limits at their shortest too: a game of
// computers only ends, and no computer ever runs out of time before it moves, its own bubbles and
// pauses notwithstanding, nor through the game's animations: puzzles whose letters stand many
// times over make one call uncover several cells, whose turning takes longer than a short limit.
struct ThinkingTime {
    // The computers' think time in seconds.
    std::int32_t seconds;
    bool allLimitsShort; // input and solving limits at their shortest (2 s) as well
    // Number of players, all of them computers.
    int players = 4;
    bool repeatedLetters = false; // the puzzles hold their letters many times over
    std::uint32_t seed = 0;       // 0: the think time
};

class ComputerThinkingTime : public Rounds, public ::testing::WithParamInterface<ThinkingTime> {};

TEST_P(ComputerThinkingTime, AGameOfComputersEndsAndNoComputerRunsOutOfTime)
{
    const ThinkingTime c = GetParam();
    settings().TimBedenk = c.seconds;
    if (c.allLimitsShort) {
        settings().TimEingabe = 2;
        settings().TimLoesen = 2;
    }
    const std::vector<std::string> plain = {"HALLO WELT", "GUTEN TAG", "NEUE WELT", "SONNE UND MOND", "GRUENER BAUM"};
    const std::vector<std::string> repeated = {"ANANAS BANANE", "EBENE SEEN", "NANNE NENNT ANNA", "MAMA MAG MANGOS",
                                               "EINE EISERNE EULE"};
    // With no seed given, the think time doubles as the seed, so each case plays its own
    // repeatable game.
    newGame(c.repeatedLetters ? repeated : plain, c.players, {true, true, true, true},
            c.seed != 0 ? c.seed : static_cast<std::uint32_t>(c.seconds));
    // Each game must end within the limit.
    ASSERT_TRUE(gamesUntil([this] { return !state().SpielLaeuft; }, 3600 * 1000))
        << "think time " << c.seconds << " s: the game did not end";
    EXPECT_TRUE(reported("Das war's! Game over..."));
    // No computer may ever get the too-slow notice.
    EXPECT_FALSE(reported("Das dauert aber viel zu lange!")) << "think time " << c.seconds << " s";
}

std::vector<ThinkingTime> allThinkingTimes()
{
    std::vector<ThinkingTime> cases;
    // Every think time from 2 to 60 s, with the other limits as set.
    for (std::int32_t s = 2; s <= 60; ++s)
        cases.push_back({s, false});
    // The three shortest think times again, with input and solving limits at 2 s.
    for (std::int32_t s : {2, 3, 4})
        cases.push_back({s, true});
    // Eight more games at the shortest limits on repeated-letter puzzles: one and two players,
    // seeds 1 to 4.
    for (int players : {1, 2})
        for (std::uint32_t seed = 1; seed <= 4; ++seed)
            cases.push_back({2, true, players, true, seed});
    return cases;
}

// Builds a distinct name for each case from its fields. For example, 2 s, short limits, 1 player,
// repeated letters and seed 3 gives "2sAlleKurzRepeatedLetters1PlayersSeed3".
INSTANTIATE_TEST_SUITE_P(OptionsArea, ComputerThinkingTime, ::testing::ValuesIn(allThinkingTimes()),
                         [](const ::testing::TestParamInfo<ThinkingTime>& p) {
                             const ThinkingTime& limits = p.param;
                             std::string name = std::to_string(limits.seconds) + (limits.allLimitsShort ? "sAlleKurz" : "s");
                             if (limits.repeatedLetters)
                                 name += "RepeatedLetters" + std::to_string(limits.players) + "PlayersSeed" + std::to_string(limits.seed);
                             return name;
                         });

} // namespace
