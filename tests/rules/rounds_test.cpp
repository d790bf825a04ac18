// Round end, ranking, bonus round and computer players without a window, in virtual time.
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

struct Rangfall {
    std::int32_t regel;
    std::vector<std::string> erwartet; // names in ranking order
    bool bonus;
};

class Ranking : public ::testing::TestWithParam<Rangfall> {};

TEST_P(Ranking, SortsByTheRuleKeepsPlayerOrderAmongEqualsAndFindsALeader)
{
    GameState state;
    state.SpielerAnzahl = 4;
    // name, total, rounds won, money of won rounds
    const std::tuple<const char*, int, int, int> spieler[] = {
        {"Anna", 1000, 1, 900}, {"Bert", 3000, 1, 200}, {"Cleo", 3000, 2, 900}, {"Dora", 500, 0, 0}};
    for (int p = 1; p <= 4; ++p) {
        const auto& [name, gesamt, runden, geld] = spieler[p - 1];
        state.Spieler[p] = {name, 0, gesamt, runden, geld, false};
    }
    const Rangfall fall = GetParam();
    ErstelleRangliste(state, fall.regel);
    std::vector<std::string> namen;
    for (int i = 1; i <= 4; ++i)
        namen.push_back(state.Rangliste[i].Name);
    EXPECT_EQ(namen, fall.erwartet);
    EXPECT_EQ(BonusVerdient(state, fall.regel), fall.bonus);
}

INSTANTIATE_TEST_SUITE_P(Regeln, Ranking,
                         ::testing::Values(Rangfall{RegelGeld, {"Bert", "Cleo", "Anna", "Dora"}, false},
                                           Rangfall{RegelRunden, {"Cleo", "Anna", "Bert", "Dora"}, true},
                                           Rangfall{RegelGeldRunden, {"Anna", "Cleo", "Bert", "Dora"}, false}));

TEST(RankingOnePlayer, OnePlayerAlwaysEarnsTheBonusRound)
{
    GameState state;
    state.SpielerAnzahl = 1;
    state.Spieler[1] = {"Solo", 0, 0, 0, 0, false};
    ErstelleRangliste(state, RegelGeld);
    EXPECT_TRUE(BonusVerdient(state, RegelGeld));
}

// ---- Game fixture ------------------------------------------------------------------------------------------

class Runden : public vk::testing::RulesInVirtualTime {
protected:
    void SetUp() override
    {
        RulesInVirtualTime::SetUp();
        game.settings.zeigeKommentare = false;
    }

    // A new game on a file of these puzzles, each with a comment; computer players as flagged.
    void neuesSpiel(const std::vector<std::string>& raetsel, int spieler, std::array<bool, 4> computer = {},
                    std::uint32_t seed = 7)
    {
        starteSpiel(raetsel, spieler, computer, seed, "Ein Kommentar");
    }
    // Ends the running round with a win of the player on turn.
    void rundeGewonnen()
    {
        game.state.RundeGewonnen = true;
        game.RundenEnde();
    }
    void setzeSpieler(int p, std::int32_t rundengeld, std::int32_t gesamt, std::int32_t runden)
    {
        TSpieler& s = game.state.Spieler[p];
        s.Rundengeld = rundengeld;
        s.Gesamtgeld = gesamt;
        s.GewonneneRunden = runden;
    }
    std::string letzteBeschriftung() const
    {
        return display.standings.empty() ? std::string() : display.standings.back().startCaption;
    }
    bool gemeldet(const std::string& text) const
    {
        const auto meldungen = display.callsStartingWith("message " + text);
        return std::any_of(meldungen.begin(), meldungen.end(), [&](const std::string& c) { return c == "message " + text; });
    }
    // Lets virtual time run until the condition holds or the time is up; true when it held.
    bool spieleBis(const std::function<bool()>& bedingung, std::uint32_t hoechstens)
    {
        for (std::uint32_t t = 0; t < hoechstens && !bedingung(); t += 100)
            advanceVirtualTime(100);
        return bedingung();
    }
    // Into the bonus round of a one-player game with this puzzle as the bonus puzzle.
    void zurBonusrunde(const std::string& raetsel)
    {
        neuesSpiel({raetsel}, 1);
        game.state.Rundenzaehler = 3;
        rundeGewonnen();
        ASSERT_EQ(game.state.Spielphase, PhaseBonusWahl);
    }
    void tippe(std::string_view text)
    {
        for (const char k : text)
            game.FormKeyPress(k);
    }
};

// ---- Round end ----------------------------------------------------------------------------------------------

TEST_F(Runden, TheWinnerGetsThePrizeAndEveryPlayerKeepsHisRoundMoney)
{
    neuesSpiel({"HALLO WELT", "GUTEN TAG"}, 3);
    game.state.AktuellerSpieler = 2;
    setzeSpieler(1, 400, 100, 0);
    setzeSpieler(2, 1500, 0, 1);
    setzeSpieler(3, 0, 50, 0);
    game.state.Spieler[2].GeldGewonnenerRunden = 70;
    rundeGewonnen();

    EXPECT_EQ(game.state.Spieler[1].Gesamtgeld, 500);
    EXPECT_EQ(game.state.Spieler[2].Gesamtgeld, 1500 + game.settings.RundenBonus);
    EXPECT_EQ(game.state.Spieler[3].Gesamtgeld, 50);
    EXPECT_EQ(game.state.Spieler[2].GewonneneRunden, 2);
    EXPECT_EQ(game.state.Spieler[2].GeldGewonnenerRunden, 70 + 1500 + game.settings.RundenBonus);
    EXPECT_EQ(display.moneyAtStandings.at(0)[1], 1500 + game.settings.RundenBonus);
    EXPECT_TRUE(gemeldet("Du hast gewonnen, Bert..."));
    EXPECT_TRUE(gemeldet("...und bekommst noch 300 Euro dazu!!"));
    ASSERT_EQ(display.standings.size(), 1u);
    EXPECT_EQ(letzteBeschriftung(), "Die 2. Runde starten!");
    EXPECT_EQ(display.standings[0].ranking.at(0).name, "Bert");
    EXPECT_EQ(display.standings[0].ranking.size(), 3u);
    // The next round opens: reset money, new puzzle, the actions offered.
    EXPECT_EQ(display.round, "Runde 2");
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_EQ(game.state.Spieler[2].Rundengeld, 0);
    EXPECT_TRUE(game.state.SpielLaeuft);
}

TEST_F(Runden, ACommentIsShownWhenWantedAndItsCheckBoxSwitchesCommentsOff)
{
    neuesSpiel({"HALLO WELT", "GUTEN TAG"}, 2);
    rundeGewonnen();
    EXPECT_TRUE(display.comments.empty());
    game.settings.zeigeKommentare = true;
    display.tickNoMoreComments = true;
    rundeGewonnen();
    EXPECT_EQ(display.comments, std::vector<std::string>{"Ein Kommentar"});
    EXPECT_FALSE(game.settings.zeigeKommentare);
}

struct Bonusfall {
    std::int32_t regel;
    // round money, total, rounds won of players 1 and 2 before the third round end (player 1 wins)
    std::array<std::int32_t, 3> anna;
    std::array<std::int32_t, 3> bert;
    std::string beschriftung;
};

class BonusRegel : public Runden, public ::testing::WithParamInterface<Bonusfall> {};

TEST_P(BonusRegel, AfterTheThirdRoundTheLeaderByTheRulePlaysTheBonusRoundAndATieDoesNot)
{
    const Bonusfall fall = GetParam();
    game.settings.RegelnBonus = fall.regel;
    neuesSpiel({"HALLO WELT", "GUTEN TAG", "NEUE WELT"}, 2);
    game.state.Rundenzaehler = 3;
    game.state.AktuellerSpieler = 1;
    setzeSpieler(1, fall.anna[0], fall.anna[1], fall.anna[2]);
    setzeSpieler(2, fall.bert[0], fall.bert[1], fall.bert[2]);
    rundeGewonnen();
    EXPECT_EQ(letzteBeschriftung(), fall.beschriftung);
    const bool bonus = fall.beschriftung.rfind("Bonus", 0) == 0;
    EXPECT_EQ(game.state.BonusFaellig, bonus);
    EXPECT_EQ(game.state.BonusrundeLaeuft, bonus);
    EXPECT_EQ(game.state.Spielphase, bonus ? PhaseBonusWahl : PhaseAktion);
    if (bonus) {
        EXPECT_EQ(game.state.AktuellerSpieler, game.state.Rangliste[1].Name == "Anna" ? 1 : 2);
        EXPECT_EQ(display.round, "Bonusr.");
        EXPECT_TRUE(display.panels[2]);
        EXPECT_EQ(display.currentPlayer, game.state.AktuellerSpieler);
        EXPECT_EQ(display.money[0], 0);
        EXPECT_EQ(game.state.Spieler[1].Rundengeld, 0);
    } else {
        EXPECT_EQ(display.round, "Runde 4");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, BonusRegel,
    ::testing::Values(
        // Anna wins 0 + 300 and ties Bert's 1300 total: no winner
        Bonusfall{RegelGeld, {0, 1000, 0}, {0, 1300, 0}, "Kein Gewinner: Die 4. Runde starten!"},
        Bonusfall{RegelGeld, {100, 1000, 0}, {0, 1300, 0}, std::string("Bonusrunde für Anna starten!"_ansi)},
        // Bert has more money, Anna more rounds won after this one
        Bonusfall{RegelRunden, {0, 0, 1}, {0, 9000, 1}, std::string("Bonusrunde für Anna starten!"_ansi)},
        Bonusfall{RegelRunden, {0, 0, 0}, {0, 9000, 1}, "Kein Gewinner: Die 4. Runde starten!"},
        Bonusfall{RegelGeldRunden, {0, 0, 0}, {0, 9000, 0}, std::string("Bonusrunde für Anna starten!"_ansi)}));

TEST_F(Runden, WithOnePlayerTheBonusRoundFollowsTheThirdRoundWhateverTheMoney)
{
    neuesSpiel({"HALLO WELT", "GUTEN TAG"}, 1);
    rundeGewonnen();
    rundeGewonnen();
    EXPECT_EQ(letzteBeschriftung(), "Die 3. Runde starten!");
    rundeGewonnen();
    EXPECT_EQ(letzteBeschriftung(), std::string("Bonusrunde für Anna starten!"_ansi));
    EXPECT_EQ(game.state.Spielphase, PhaseBonusWahl);
}

TEST_F(Runden, TheHiddenTestButtonsAppearAfterSixClicksAndActOnlyInARunningGame)
{
    for (int i = 0; i < 5; ++i)
        game.ZeitanzeigeKlick();
    EXPECT_FALSE(display.testButtons);
    game.ZeitanzeigeKlick();
    EXPECT_TRUE(display.testButtons);

    game.CheatZurBonusrunde();
    game.CheatRundeGewonnen();
    game.LoesungZeigen();
    EXPECT_TRUE(display.standings.empty());
    EXPECT_EQ(display.solutionCaption, "");
    EXPECT_EQ(game.state.Rundenzaehler, 0);

    neuesSpiel({"  HALLO WELT"}, 3);
    game.state.AktuellerSpieler = 1;
    game.LoesungZeigen();
    EXPECT_EQ(display.solutionCaption, "HALLO WELT");
    game.CheatZurBonusrunde(); // Anna wins 30300; by money Bert and Cleo tie at 60000: no bonus round
    EXPECT_EQ(letzteBeschriftung(), "Kein Gewinner: Die 4. Runde starten!");
    game.settings.RegelnBonus = RegelGeldRunden;
    game.CheatRundeGewonnen();
    EXPECT_EQ(display.standings.size(), 2u);
}

TEST_F(Runden, TheUncoveredShareCountsNonBlankCellsAndAnEmptyBoardIsFullyUncovered)
{
    for (int nr = 1; nr <= TafelFelder; ++nr)
        game.state.FeldStatus[nr] = FeldLeer;
    EXPECT_EQ(game.AufgedecktProzent(), 100);
    game.state.FeldStatus[1] = FeldGezeigt;
    game.state.FeldStatus[2] = FeldVerdeckt;
    game.state.FeldStatus[3] = FeldVerdeckt;
    EXPECT_EQ(game.AufgedecktProzent(), 33);
}

// ---- Bonus round ----------------------------------------------------------------------------------------------

TEST_F(Runden, BonusLettersCountUpToFiveConsonantsAndOneVowelAndUmlautsMarkTheirPanel)
{
    zurBonusrunde("HALLO WELT");
    game.FormKeyPress('\xE4'); // ä marks the A panel
    EXPECT_EQ(game.state.BonusVokale, 1);
    EXPECT_EQ(game.letterSearch().Bonuspanelfarben['A' - 'A'], PanelColour::Red);
    game.FormKeyPress('e'); // a second vowel changes nothing
    EXPECT_EQ(game.state.BonusVokale, 1);
    EXPECT_EQ(game.letterSearch().Bonuspanelfarben['E' - 'A'], PanelColour::Yellow);
    game.FormKeyPress('\xDF'); // ß marks the S panel
    EXPECT_EQ(game.letterSearch().Bonuspanelfarben['S' - 'A'], PanelColour::Red);
    game.FormKeyPress('s');
    EXPECT_EQ(game.state.BonusKonsonanten, 1);
    EXPECT_EQ(display.message, "Gib noch 4 Konsonanten ein, Anna!");
    tippe("rtn");
    EXPECT_EQ(display.message, "Gib noch einen Konsonanten ein, Anna!");
    tippe("l");
    // the letters are uncovered one by one, then the solution input starts
    EXPECT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    EXPECT_TRUE(display.bonusGridVisible);
    EXPECT_EQ(display.timeDigits, 2);
    EXPECT_EQ(game.bonusInput().BonusCursor, static_cast<int>(game.state.RaetselText.find('H')) + 1);
    EXPECT_TRUE(gemeldet("Und ab jetzt hast Du 60 Sekunden Zeit, Anna!"));
}

TEST_F(Runden, TheBonusGridUpperCasesOnlyAToZAndAnUmlautStillSolves)
{
    zurBonusrunde("\xC4RGER");
    tippe("rstnla");
    ASSERT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    const std::size_t start = game.state.RaetselText.find('\xC4');
    ASSERT_NE(start, std::string::npos);
    tippe("\xE4r"); // ä stays small in the grid, r becomes R
    EXPECT_EQ(game.bonusInput().BonusEingabe.substr(start, 2), "\xE4R");
    tippe("ger");
    EXPECT_FALSE(game.state.SpielLaeuft);
    EXPECT_EQ(game.state.Spieler[1].GewonneneRunden, 2);
}

TEST_F(Runden, ARightBonusSolutionWinsTheBonusPrizeAndEndsTheGame)
{
    zurBonusrunde("HALLO WELT");
    const std::int32_t gesamt = game.state.Spieler[1].Gesamtgeld;
    tippe("rstnla");
    ASSERT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    tippe("HALO");
    game.FormKeyPress(8); // backspace: the cursor steps back onto the O, which stays until overwritten
    EXPECT_EQ(game.bonusInput().BonusCursor, static_cast<int>(game.state.RaetselText.find('H')) + 4);
    EXPECT_EQ(game.bonusInput().BonusEingabe.substr(game.state.RaetselText.find('H'), 4), "HALO");
    tippe("LOWELT");
    EXPECT_FALSE(game.state.SpielLaeuft);
    EXPECT_EQ(game.state.Spieler[1].Gesamtgeld, gesamt + game.settings.BonusBonus);
    EXPECT_EQ(letzteBeschriftung(), "Das Spiel ist beendet.");
    EXPECT_TRUE(gemeldet("Das war's! Game over..."));
    EXPECT_EQ(display.round, "Runde 0");
    EXPECT_EQ(display.highscore, (std::vector<std::pair<std::string, std::int32_t>>{{"Anna", gesamt + game.settings.BonusBonus}}));
    EXPECT_EQ(display.highscoreShows, 1);
    EXPECT_FALSE(display.bonusGridVisible);
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
    EXPECT_FALSE(GameProbe::bonusEditorTimer(game).enabled());
}

TEST_F(Runden, AWrongBonusSolutionEmptiesTheGridAndTheTimeRunsOutWithoutAPrize)
{
    zurBonusrunde("HALLO WELT");
    const std::int32_t gesamt = game.state.Spieler[1].Gesamtgeld;
    const std::int32_t runden = game.state.Spieler[1].GewonneneRunden;
    tippe("rstnla");
    advanceVirtualTime(20000);
    tippe("HALLOWELD");
    EXPECT_TRUE(gemeldet("Tut mir Leid, Anna, aber das war's noch nicht."));
    EXPECT_EQ(game.bonusInput().BonusEingabe, std::string(TafelFelder, ' '));
    EXPECT_EQ(game.bonusInput().BonusCursor, static_cast<int>(game.state.RaetselText.find('H')) + 1);
    EXPECT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    // the limit is not renewed: 40 s are left
    ASSERT_TRUE(spieleBis([this] { return !game.state.SpielLaeuft; }, 41000));
    EXPECT_TRUE(gemeldet(std::string("Bedauerlich, Anna! Du hast´s nicht geschafft!"_ansi)));
    EXPECT_EQ(game.state.Spieler[1].Gesamtgeld, gesamt);
    EXPECT_EQ(game.state.Spieler[1].GewonneneRunden, runden);
    EXPECT_EQ(letzteBeschriftung(), "Das Spiel ist beendet.");
    EXPECT_EQ(display.highscore.size(), 1u);
}

TEST_F(Runden, SignsTheGridCannotTakeStandInItAndTheBonusRoundCanBeWon)
{
    zurBonusrunde("TEE (HEISS)");
    tippe("rstnle");
    ASSERT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    const std::size_t klammer = game.state.RaetselText.find('(');
    ASSERT_NE(klammer, std::string::npos);
    EXPECT_EQ(game.bonusInput().BonusEingabe[klammer], '(');
    EXPECT_EQ(game.bonusInput().BonusEingabe[game.state.RaetselText.find(')')], ')');
    tippe("TEEHEIS");
    EXPECT_EQ(game.bonusInput().BonusCursor, static_cast<int>(game.state.RaetselText.find(')'))); // on the last S
    tippe("S");
    EXPECT_FALSE(game.state.SpielLaeuft);
    EXPECT_EQ(game.state.Spieler[1].GewonneneRunden, 2);
}

// ---- Computer players and whole games -----------------------------------------------------------------------

struct Partie {
    int spieler;
    std::array<bool, 4> computer;
    std::uint32_t seed;
};

class GanzesSpiel : public Runden, public ::testing::WithParamInterface<Partie> {};

TEST_P(GanzesSpiel, ComputerPlayersPlayAWholeGameToItsEndAndTheTotalsAgreeWithTheMoneyShown)
{
    const Partie partie = GetParam();
    neuesSpiel({"HALLO WELT", "GUTEN TAG", "NEUE WELT", "SONNE UND MOND", "GRUENER BAUM", "ROTE ROSEN", "BLAUES MEER"},
               partie.spieler, partie.computer, partie.seed);
    ASSERT_TRUE(spieleBis([this] { return !game.state.SpielLaeuft; }, 3600 * 1000));
    EXPECT_TRUE(gemeldet("Das war's! Game over..."));
    ASSERT_GE(display.standings.size(), 4u);
    EXPECT_EQ(letzteBeschriftung(), "Das Spiel ist beendet.");
    // Every round end adds the round money the displays show to the totals.
    for (int p = 1; p <= partie.spieler; ++p) {
        std::int32_t summe = 0;
        for (const auto& geld : display.moneyAtStandings)
            summe += geld[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(game.state.Spieler[p].Gesamtgeld, summe) << "player " << p;
    }
    ASSERT_EQ(display.highscore.size(), static_cast<std::size_t>(partie.spieler));
    for (int i = 1; i <= partie.spieler; ++i)
        EXPECT_EQ(display.highscore[static_cast<std::size_t>(i - 1)].second, game.state.Rangliste[i].Gesamtgeld);
    EXPECT_FALSE(display.bubbles.empty());
    EXPECT_FALSE(GameProbe::compiTimer(game).enabled());
}

INSTANTIATE_TEST_SUITE_P(Partien, GanzesSpiel,
                         ::testing::Values(Partie{1, {true, false, false, false}, 3},
                                           Partie{1, {true, false, false, false}, 11},
                                           Partie{2, {true, true, false, false}, 5},
                                           Partie{2, {true, true, false, false}, 23},
                                           Partie{4, {true, true, true, true}, 8},
                                           Partie{4, {true, true, true, true}, 42}));

TEST_F(Runden, APlanOfAComputerIsDroppedWhenTheTurnPasses)
{
    neuesSpiel({"HALLO WELT"}, 2, {true, true, false, false});
    GameProbe::computerPlan(game).CompiZugGeplant = true;
    GameProbe::computerPlan(game).CompiAktion = 3;
    game.NaechsterSpieler();
    EXPECT_FALSE(game.computerPlan().CompiZugGeplant);
    EXPECT_TRUE(GameProbe::compiTimer(game).enabled());
}

TEST_F(Runden, AComputerWithoutAFittingLetterMakesNoMoveAndTheTimeLimitPassesTheTurn)
{
    neuesSpiel({"HALLO WELT"}, 2, {true, true, false, false});
    for (const char v : std::string_view("AEIOU"))
        game.state.GerufeneBuchstaben[static_cast<unsigned char>(v)] = true;
    const int amZug = game.state.AktuellerSpieler;
    game.BieteAktionenAn(false, false, false);
    game.state.Spielphase = PhaseVokal;
    game.state.EingabeErlaubt = true;
    game.state.Fristende = tickCount() + 5000;
    advanceVirtualTime(4000);
    EXPECT_EQ(game.state.Spielphase, PhaseVokal); // no move
    ASSERT_TRUE(spieleBis([&] { return game.state.AktuellerSpieler != amZug; }, 5000));
    EXPECT_TRUE(gemeldet("Das dauert aber viel zu lange!"));
}

} // namespace

namespace {

struct Computerbonus {
    const char* raetsel;
    bool gewonnen; // more than 54 % shown after the letters e, r, n, s, t, l
};

class ComputerBonus : public Runden, public ::testing::WithParamInterface<Computerbonus> {};

TEST_P(ComputerBonus, AComputerTypesTheBonusSolutionOnlyWhenMoreThanHalfIsShown)
{
    const Computerbonus fall = GetParam();
    neuesSpiel({fall.raetsel}, 1, {true, false, false, false});
    game.state.Rundenzaehler = 3;
    rundeGewonnen();
    ASSERT_EQ(game.state.Spielphase, PhaseBonusWahl);
    ASSERT_TRUE(spieleBis([this] { return game.state.Spielphase == PhaseBonusLoesen; }, 30000));
    for (const char buchstabe : std::string_view("ERNSTL"))
        EXPECT_EQ(game.letterSearch().Bonuspanelfarben[static_cast<std::size_t>(buchstabe - 'A')], PanelColour::Red) << buchstabe;
    const std::int32_t gesamt = game.state.Spieler[1].Gesamtgeld;
    ASSERT_TRUE(spieleBis([this] { return !game.state.SpielLaeuft; }, 70000));
    EXPECT_EQ(game.state.Spieler[1].Gesamtgeld, gesamt + (fall.gewonnen ? game.settings.BonusBonus : 0));
    EXPECT_EQ(gemeldet(std::string("Bedauerlich, Anna! Du hast´s nicht geschafft!"_ansi)), !fall.gewonnen);
}

INSTANTIATE_TEST_SUITE_P(Raetsel, ComputerBonus,
                         ::testing::Values(Computerbonus{"HALLO WELT", true},   // 5 of 9 shown: 55 %
                                           Computerbonus{"OHA MAMA", false})); // nothing shown

} // namespace

namespace {

TEST_F(Runden, AComputerAnnouncesItsSpinInABubbleAndSpinsWhenTheBubbleHasClosed)
{
    neuesSpiel({"HALLO WELT"}, 1, {true, false, false, false});
    advanceVirtualTime(400);
    EXPECT_TRUE(display.bubbles.empty()); // it thinks for half a second first
    ASSERT_TRUE(spieleBis([this] { return display.bubbleOpen; }, 1000));
    const std::vector<std::string> spin = {"Ich werde dann\rmal drehen...", "Einmal am Rad\rdrehen bitte...", "Ein flinker Dreh...\r"};
    EXPECT_NE(std::find(spin.begin(), spin.end(), display.bubbles.back()), spin.end());
    EXPECT_EQ(display.callsStartingWith("bubble 1 55 ").size(), 1u);
    advanceVirtualTime(1400);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion); // nothing happens while the bubble is open
    ASSERT_TRUE(spieleBis([this] { return game.state.Spielphase == PhaseDrehen; }, 1000));
    EXPECT_FALSE(display.bubbleOpen);
}

} // namespace

namespace {

// Every think time the options offer, each with the other limits at their shortest too: a game of
// computers only ends, and no computer ever runs out of time before it moves, its own bubbles and
// pauses notwithstanding.
struct Bedenkzeit {
    std::int32_t sekunden;
    bool alleGrenzenKurz; // input and solving limits at their shortest (2 s) as well
};

class ComputerBedenkzeit : public Runden, public ::testing::WithParamInterface<Bedenkzeit> {};

TEST_P(ComputerBedenkzeit, AGameOfComputersEndsAndNoComputerRunsOutOfTime)
{
    const Bedenkzeit fall = GetParam();
    game.settings.TimBedenk = fall.sekunden;
    if (fall.alleGrenzenKurz) {
        game.settings.TimEingabe = 2;
        game.settings.TimLoesen = 2;
    }
    neuesSpiel({"HALLO WELT", "GUTEN TAG", "NEUE WELT", "SONNE UND MOND", "GRUENER BAUM"}, 4,
               {true, true, true, true}, static_cast<std::uint32_t>(fall.sekunden));
    ASSERT_TRUE(spieleBis([this] { return !game.state.SpielLaeuft; }, 3600 * 1000))
        << "think time " << fall.sekunden << " s: the game did not end";
    EXPECT_TRUE(gemeldet("Das war's! Game over..."));
    EXPECT_FALSE(gemeldet("Das dauert aber viel zu lange!")) << "think time " << fall.sekunden << " s";
}

std::vector<Bedenkzeit> alleBedenkzeiten()
{
    std::vector<Bedenkzeit> faelle;
    for (std::int32_t s = 2; s <= 60; ++s)
        faelle.push_back({s, false});
    for (std::int32_t s : {2, 3, 4})
        faelle.push_back({s, true});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(OptionenBereich, ComputerBedenkzeit, ::testing::ValuesIn(alleBedenkzeiten()),
                         [](const ::testing::TestParamInfo<Bedenkzeit>& fall) {
                             return std::to_string(fall.param.sekunden) + (fall.param.alleGrenzenKurz ? "sAlleKurz" : "s");
                         });

} // namespace
