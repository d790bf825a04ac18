// The computer players' decisions as tables: for a board, money and a given sequence of random
// draws, the action chosen, the letter picked and the bubble shown. Then whole games that must
// never see a computer call a letter twice or plan a vowel it cannot pay for. Also the wheel's and
// the search's bubbles, the bonus round's uncovering order and the power knob's keys.
#include "rules/computerstrategy.h"
#include "rules/game.h"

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

// One draw of the generator: random(n) gives wert; Beliebig: any value.
struct Zug {
    std::uint32_t n;
    std::int64_t wert;
};
constexpr std::int64_t Beliebig = -1;

// The first seed from which the generator gives exactly these draws, with the generator's state
// after them.
std::pair<std::uint32_t, std::uint32_t> saatFuer(const std::vector<Zug>& zuege)
{
    for (std::uint32_t saat = 0; saat < 50'000'000u; ++saat) {
        Lcg lcg(saat);
        bool passt = true;
        for (const Zug& z : zuege) {
            const std::uint32_t w = lcg.next(z.n);
            if (z.wert != Beliebig && w != static_cast<std::uint32_t>(z.wert)) {
                passt = false;
                break;
            }
        }
        if (passt)
            return {saat, lcg.state()};
    }
    ADD_FAILURE() << "no seed gives these draws";
    return {0, 0};
}

std::string ansi(std::string_view text) { return std::string(text); }

class Computerspieler : public vk::testing::RulesInVirtualTime {
protected:
    // A one-player game of a computer (or a person) on this puzzle, stopped: nothing runs until
    // the test drives it.
    void spiel(const std::string& raetsel, bool computer = true)
    {
        starteSpiel({raetsel}, 1, {computer, false, false, false});
        game.settings.VokalKosten = 250;
        game.state.Pausiert = false;
        GameProbe::computerPlan(game).SprechblaseOffen = false;
        GameProbe::computerPlan(game).CompiZugGeplant = false;
        GameProbe::computerPlan(game).CompiAktion = 0;
        display.bubbles.clear();
        display.calls.clear();
    }
    // The board: first the shown characters, then the hidden ones, the other cells blank.
    void tafel(std::string_view gezeigt, std::string_view verdeckt)
    {
        ASSERT_LE(gezeigt.size() + verdeckt.size(), static_cast<std::size_t>(TafelFelder));
        game.state.RaetselText = std::string(TafelFelder, ' ');
        for (int nr = 1; nr <= TafelFelder; ++nr)
            game.state.FeldStatus[nr] = FeldLeer;
        int nr = 1;
        for (const char c : gezeigt) {
            game.state.RaetselText[static_cast<std::size_t>(nr - 1)] = c;
            game.state.FeldStatus[nr++] = FeldGezeigt;
        }
        for (const char c : verdeckt) {
            game.state.RaetselText[static_cast<std::size_t>(nr - 1)] = c;
            game.state.FeldStatus[nr++] = FeldVerdeckt;
        }
    }
    void gerufen(std::string_view buchstaben)
    {
        game.state.GerufeneBuchstaben = {};
        for (const char c : buchstaben)
            game.state.GerufeneBuchstaben[static_cast<unsigned char>(c)] = true;
    }
    // One look of the computer with exactly these draws ahead; fails when it took more or fewer.
    void schaueMitZuegen(const std::vector<Zug>& zuege, std::uint32_t vergangen)
    {
        const auto [saat, danach] = saatFuer(zuege);
        game.state.LetzteAktion = tickCount() - vergangen;
        randomSeed(saat);
        game.compiTimerTimer();
        EXPECT_EQ(randomGenerator().state(), danach) << "the look took other draws than the table gives";
    }
    // The letters called since the set was last given.
    std::string neuGerufen(const std::array<bool, 256>& vorher) const
    {
        std::string neu;
        for (int c = 0; c < 256; ++c)
            if (game.state.GerufeneBuchstaben[static_cast<std::size_t>(c)] && !vorher[static_cast<std::size_t>(c)])
                neu += static_cast<char>(c);
        return neu;
    }
};

// ---- The decision between spinning, buying a vowel and solving ----------------------------------------

struct Entscheidung {
    const char* fall;
    std::string gezeigt;
    std::string verdeckt;
    std::int32_t geld;
    int prozent; // the share shown, as the computer sees it
    std::vector<Zug> zuege;
    int aktion;  // 1 spin, 2 vowel, 3 solve
    std::string blase;
};

const std::string Dreh1 = "Ich werde dann\rmal drehen...";
const std::string Dreh2 = "Einmal am Rad\rdrehen bitte...";
const std::string Dreh3 = "Ein flinker Dreh...\r";
const std::string Vokal1 = "Ich kaufe einfach\rmal einen Vokal...";
const std::string Vokal2 = "Ein Vokal kann\rnicht schaden...";
const std::string Vokal3 = "Ob da noch ein\rVokal drin ist?";
const std::string LoeseSicher = ansi("Ich löse dann\reinfach mal..."_ansi);
const std::string LoeseUnsicher = "Bin nicht sicher,\rmal versuchen...";

void PrintTo(const Entscheidung& e, std::ostream* os) { *os << e.fall; }

class Entscheidungen : public Computerspieler, public ::testing::WithParamInterface<Entscheidung> {};

TEST_P(Entscheidungen, TheComputerChoosesItsActionAndAnnouncesIt)
{
    const Entscheidung& fall = GetParam();
    spiel("HALLO WELT");
    tafel(fall.gezeigt, fall.verdeckt);
    gerufen("");
    game.state.Spieler[1].Rundengeld = fall.geld;
    game.state.Spielphase = PhaseAktion;
    ASSERT_EQ(game.AufgedecktProzent(), fall.prozent);

    schaueMitZuegen(fall.zuege, 501);
    EXPECT_TRUE(game.computerPlan().CompiZugGeplant);
    EXPECT_EQ(game.computerPlan().CompiAktion, fall.aktion);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion); // the move follows on a later look
    if (fall.blase.empty()) {
        EXPECT_TRUE(display.bubbles.empty()) << display.bubbles.front();
    } else {
        ASSERT_EQ(display.bubbles.size(), 1u);
        EXPECT_EQ(display.bubbles.front(), fall.blase);
        EXPECT_EQ(display.callsStartingWith("bubble 1 55 ").size(), 1u); // above the player's mark
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Entscheidungen,
    ::testing::Values(
        // 40 % shown: no vowel draw yet; the bubble draw picks the text
        Entscheidung{"spin at 40 percent", "XX", "BAE", 1000, 40, {{3, 2}}, 1, Dreh3},
        // above 40 % with a vowel hidden and the price at hand: a draw of 1 buys a vowel
        Entscheidung{"vowel at 41 percent", std::string(23, 'X'), "BA" + std::string(31, 'N'), 250, 41,
                     {{3, 1}, {3, 0}}, 2, Vokal1},
        Entscheidung{"draw 0 spins", "XX", "BA", 1000, 50, {{3, 0}, {3, 1}}, 1, Dreh2},
        Entscheidung{"draw 2 spins", "XX", "BA", 1000, 50, {{3, 2}, {3, 0}}, 1, Dreh1},
        Entscheidung{"vowel with draw 1", "XX", "BA", 1000, 50, {{3, 1}, {3, 1}}, 2, Vokal2},
        // one euro short of the price: no vowel draw at all
        Entscheidung{"short of money", "XX", "BA", 249, 50, {{3, 1}}, 1, Dreh2},
        // no vowel hidden: no vowel draw
        Entscheidung{"no vowel hidden", "XX", "BB", 1000, 50, {{3, 0}}, 1, Dreh1},
        // 75 % shown: no solving draw yet
        Entscheidung{"vowel at 75 percent", "XXXXXX", "BA", 1000, 75, {{3, 1}, {3, 2}}, 2, Vokal3},
        // above 75 %: a solving draw of 1 turns spin or vowel into solving, without a bubble
        Entscheidung{"solve instead of spin", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 0}, {2, 1}}, 3, ""},
        Entscheidung{"solve instead of vowel", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 1}, {2, 1}}, 3, ""},
        Entscheidung{"spin above 75 percent", std::string(19, 'X'), "BANNNN", 1000, 76, {{3, 0}, {2, 0}, {3, 0}}, 1,
                     Dreh1},
        // no consonant hidden: a vowel when it can pay, else solving with its own bubble
        Entscheidung{"no consonant, vowel", "XX", "AE", 250, 50, {{3, 0}, {3, 1}}, 2, Vokal2},
        Entscheidung{"no consonant, unsure", "XXXX", "A", 249, 80, {}, 3, LoeseUnsicher},
        Entscheidung{"no consonant, sure", std::string(47, 'X'), std::string(11, 'A'), 0, 81, {}, 3, LoeseSicher}),
    [](const ::testing::TestParamInfo<Entscheidung>& p) {
        std::string name = p.param.fall;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

struct Ausfuehrung {
    int aktion;
    std::uint8_t phase; // the phase the move leads to
};

class Ausfuehrungen : public Computerspieler, public ::testing::WithParamInterface<Ausfuehrung> {};

TEST_P(Ausfuehrungen, ThePlannedActionIsCarriedOutThroughItsKey)
{
    spiel("HALLO WELT");
    game.state.Spieler[1].Rundengeld = 1000;
    game.state.Spielphase = PhaseAktion;
    game.BieteAktionenAn(true, true, true);
    GameProbe::computerPlan(game).CompiZugGeplant = true;
    GameProbe::computerPlan(game).CompiAktion = GetParam().aktion;
    game.compiTimerTimer();
    EXPECT_FALSE(game.computerPlan().CompiZugGeplant);
    EXPECT_EQ(game.state.Spielphase, GetParam().phase);
    GameProbe::drehTimer(game).setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(Aktionen, Ausfuehrungen,
                         ::testing::Values(Ausfuehrung{1, PhaseDrehen}, Ausfuehrung{2, PhaseVokal},
                                           Ausfuehrung{3, PhaseLoesen}));

// ---- Letter picks -------------------------------------------------------------------------------------------

struct Wahl {
    const char* fall;
    std::uint8_t phase;
    const char* verdeckt; // hidden on the board
    const char* gerufen;  // already called
    std::vector<Zug> zuege;
    char buchstabe;       // the letter called (upper case)
};

void PrintTo(const Wahl& w, std::ostream* os) { *os << w.fall; }

class Buchstabenwahl : public Computerspieler, public ::testing::WithParamInterface<Wahl> {};

TEST_P(Buchstabenwahl, TheComputerWalksItsListFromTheDrawnStartAndTakesTheFirstThatFits)
{
    const Wahl& fall = GetParam();
    spiel("HALLO WELT");
    tafel("", fall.verdeckt);
    gerufen(fall.gerufen);
    game.BieteAktionenAn(false, false, false);
    game.state.Drehwert = 300;
    game.state.Spielphase = fall.phase;
    game.state.EingabeErlaubt = true;
    const auto vorher = game.state.GerufeneBuchstaben;

    schaueMitZuegen(fall.zuege, 1001);
    EXPECT_EQ(neuGerufen(vorher), std::string(1, fall.buchstabe));
    EXPECT_FALSE(game.state.EingabeErlaubt);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Buchstabenwahl,
    ::testing::Values(
        // first kind (draw 1): one of the first seven of "sntrldg...", the first not yet called
        Wahl{"first kind from s", PhaseKonsonant, "HALLO", "", {{2, 1}, {7, 0}}, 'S'},
        Wahl{"first kind skips called", PhaseKonsonant, "HALLO", "SNT", {{2, 1}, {7, 0}}, 'R'},
        Wahl{"first kind from g", PhaseKonsonant, "HALLO", "", {{2, 1}, {7, 6}}, 'G'},
        Wahl{"first kind skips called g", PhaseKonsonant, "HALLO", "G", {{2, 1}, {7, 6}}, 'F'},
        // second kind (draw 0): from any of the 21 letters, the first hidden on the board
        Wahl{"second kind finds the board", PhaseKonsonant, "HALLO", "", {{2, 0}, {21, 0}}, 'L'},
        Wahl{"second kind wraps round", PhaseKonsonant, "HALLO", "", {{2, 0}, {21, 20}}, 'L'},
        Wahl{"second kind from h", PhaseKonsonant, "HALLO", "", {{2, 0}, {21, 9}}, 'H'},
        // vowels: from the drawn start, the first not yet called
        Wahl{"vowel from a", PhaseVokal, "HALLO", "", {{5, 0}}, 'A'},
        Wahl{"vowel skips called", PhaseVokal, "HALLO", "AE", {{5, 0}}, 'I'},
        Wahl{"vowel wraps round", PhaseVokal, "HALLO", "U", {{5, 4}}, 'A'}),
    [](const ::testing::TestParamInfo<Wahl>& p) {
        std::string name = p.param.fall;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(Computerspieler, BonusLettersAreTakenFromErnstlAtTheDrawnStart)
{
    for (const auto& [start, buchstabe] : {std::pair{0, 'E'}, std::pair{3, 'S'}, std::pair{5, 'L'}}) {
        spiel("HALLO WELT");
        game.state.Rundenzaehler = 3;
        game.state.RundeGewonnen = true;
        game.RundenEnde();
        ASSERT_EQ(game.state.Spielphase, PhaseBonusWahl);
        ASSERT_TRUE(game.state.EingabeErlaubt);
        schaueMitZuegen({{500, Beliebig}, {6, start}}, 1000);
        int rot = 0;
        for (char c = 'A'; c <= 'Z'; ++c)
            rot += game.letterSearch().Bonuspanelfarben[static_cast<std::size_t>(c - 'A')] == PanelColour::Red;
        EXPECT_EQ(rot, 1);
        EXPECT_EQ(game.letterSearch().Bonuspanelfarben[static_cast<std::size_t>(buchstabe - 'A')], PanelColour::Red) << buchstabe;
        game.SpielAbbrechen();
    }
}

// ---- Bubbles of the wheel and of the letter search ------------------------------------------------------

struct Radblase {
    std::int32_t wert;
    bool computer;
    std::string blase;
};

class Radblasen : public Computerspieler, public ::testing::WithParamInterface<Radblase> {};

TEST_P(Radblasen, TheComputerCommentsOnWhereTheWheelStopped)
{
    spiel("HALLO WELT", GetParam().computer);
    game.state.Rundenzaehler = 1;
    game.state.Spielphase = PhaseDrehen;
    game.state.Markerposition = 9; // one step to 10: the field four places before the marker
    game.state.Radwerte[4] = GetParam().wert;
    GameProbe::spin(game).Drehschritte = 6;
    GameProbe::spin(game).Drehtakt = 5;
    game.drehTimerTimer();
    EXPECT_EQ(game.state.Drehwert, GetParam().wert);
    if (GetParam().blase.empty())
        EXPECT_TRUE(display.bubbles.empty()) << display.bubbles.front();
    else
        EXPECT_EQ(display.bubbles, std::vector<std::string>{GetParam().blase});
}

INSTANTIATE_TEST_SUITE_P(Felder, Radblasen,
                         ::testing::Values(Radblase{5000, true, "Wow, 5000!\rMal sehen..."},
                                           Radblase{-1, true, "So ein Mist!\rBankrott..."},
                                           Radblase{0, true, "Was? Ich soll\raussetzen?"},
                                           Radblase{2500, true, ""},
                                           Radblase{5000, false, ""},
                                           Radblase{-1, false, ""}));

struct Gewinnblase {
    std::int32_t wert;
    std::int32_t treffer;
    bool computer;
    bool blase;
};

class Gewinnblasen : public Computerspieler, public ::testing::WithParamInterface<Gewinnblase> {};

TEST_P(Gewinnblasen, AGainOf2500EuroOrMoreIsWorthABubble)
{
    spiel("HALLO WELT", GetParam().computer);
    game.state.Spielphase = PhaseBeschaeftigt;
    game.state.Suchart = 0;
    game.state.Drehwert = GetParam().wert;
    GameProbe::letterSearch(game).Suchtreffer = GetParam().treffer;
    game.WerteSucheAus();
    EXPECT_EQ(display.bubbles, GetParam().blase ? std::vector<std::string>{"Das hat sich\rrichtig gelohnt :-)"}
                                                 : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Gewinne, Gewinnblasen,
                         ::testing::Values(Gewinnblase{2500, 1, true, true}, Gewinnblase{1250, 2, true, true},
                                           Gewinnblase{833, 3, true, false}, Gewinnblase{2499, 1, true, false},
                                           Gewinnblase{5000, 1, false, false}));

// ---- Bonus round -------------------------------------------------------------------------------------------

struct Bonusanteil {
    const char* raetsel;
    int prozent; // shown after e, r, n, s, t, l
    bool gewonnen;
};

class Bonusanteile : public Computerspieler, public ::testing::WithParamInterface<Bonusanteil> {};

TEST_P(Bonusanteile, TheComputerTypesTheBonusSolutionOnlyAbove54Percent)
{
    spiel(GetParam().raetsel);
    game.state.Rundenzaehler = 3;
    game.state.RundeGewonnen = true;
    game.RundenEnde();
    ASSERT_EQ(game.state.Spielphase, PhaseBonusWahl);
    for (std::uint32_t t = 0; t < 60000 && game.state.Spielphase != PhaseBonusLoesen; t += 100)
        advanceVirtualTime(100);
    ASSERT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    EXPECT_EQ(game.AufgedecktProzent(), GetParam().prozent);
    const std::int32_t gesamt = game.state.Spieler[1].Gesamtgeld;
    for (std::uint32_t t = 0; t < 90000 && game.state.SpielLaeuft; t += 100)
        advanceVirtualTime(100);
    ASSERT_FALSE(game.state.SpielLaeuft);
    EXPECT_EQ(game.state.Spieler[1].Gesamtgeld - gesamt, GetParam().gewonnen ? game.settings.BonusBonus : 0);
}

INSTANTIATE_TEST_SUITE_P(Grenze, Bonusanteile,
                         ::testing::Values(Bonusanteil{"ERNST LAUFBO", 54, false}, // 6 of 11
                                           Bonusanteil{"ERNST ERNST LAUF BOJKIM", 55, true})); // 11 of 20

TEST_F(Computerspieler, TheBonusRoundUncoversTheChosenLettersFromZBackwardsThenTheVowel)
{
    spiel("ERNST LAUB", false);
    game.state.Rundenzaehler = 3;
    game.state.RundeGewonnen = true;
    game.RundenEnde();
    ASSERT_EQ(game.state.Spielphase, PhaseBonusWahl);
    display.calls.clear();
    display.cellPaints.clear();
    for (const char k : std::string_view("ebrstn"))
        game.FormKeyPress(k);
    for (std::uint32_t t = 0; t < 60000 && game.state.Spielphase != PhaseBonusLoesen; t += 100)
        advanceVirtualTime(100);
    ASSERT_EQ(game.state.Spielphase, PhaseBonusLoesen);
    // Each cell's first repaint is its uncovering.
    std::vector<int> zellen;
    for (const int nr : display.cellPaints)
        if (std::find(zellen.begin(), zellen.end(), nr) == zellen.end())
            zellen.push_back(nr);
    std::string reihenfolge;
    for (const int nr : zellen)
        reihenfolge += game.state.RaetselText[static_cast<std::size_t>(nr - 1)];
    EXPECT_EQ(reihenfolge, "TSRNBE");
}

// ---- The power knob's keys ------------------------------------------------------------------------------------

TEST_F(Computerspieler, PlusAndMinusMoveThePowerKnobByTenWithinItsTrack)
{
    spiel("HALLO WELT", false);
    game.state.Spielphase = PhaseAktion;
    for (const auto& [von, taste, nach] : {std::tuple{600, '+', 610}, std::tuple{600, '-', 590},
                                          std::tuple{705, '+', 712}, std::tuple{712, '+', 712},
                                          std::tuple{497, '-', 492}}) {
        game.SetzeKnopf(von);
        game.FormKeyPress(taste);
        EXPECT_EQ(game.spin().KnopfLinks, nach) << von << " " << taste;
        EXPECT_EQ(display.knob, nach);
    }
}

// ---- Whole games ------------------------------------------------------------------------------------------

// Sees every letter the game marks as called and every vowel plan, and notes what breaks the rules.
class Regelwache : public vk::testing::RecordingDisplay {
public:
    explicit Regelwache(Game& game) : game_(game) {}
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override
    {
        RecordingDisplay::LetterPanelColoured(group, letter, colour);
        if (group == LetterPanels::Bonus || colour != PanelColour::Red)
            return;
        ++rufe;
        if (game_.state.GerufeneBuchstaben[static_cast<unsigned char>(letter)])
            verstoesse.push_back(std::string("called again: ") + letter);
    }
    void LetterPanelsShown(LetterPanels group, bool shown) override
    {
        RecordingDisplay::LetterPanelsShown(group, shown);
        if (group != LetterPanels::Vowels || !shown)
            return;
        ++vokalkaeufe;
        if (game_.state.Spieler[game_.state.AktuellerSpieler].Rundengeld < game_.settings.VokalKosten)
            verstoesse.push_back("vowel bought without the money");
    }
    std::vector<std::string> verstoesse;
    int rufe = 0;
    int vokalkaeufe = 0;

private:
    Game& game_;
};

class GanzeSpiele : public Computerspieler, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(GanzeSpiele, AComputerNeverCallsALetterTwiceNorPlansAVowelItCannotPay)
{
    Regelwache wache(game);
    game.setDisplayObserver(&wache);
    starteSpiel({"HALLO WELT", "GUTEN TAG", "SONNE UND MOND", "GRUENER BAUM", "ROTE ROSEN", "BLAUES MEER"}, 4,
                {true, true, true, true}, GetParam());
    int vokalplaene = 0;
    for (std::uint32_t t = 0; t < 3600 * 1000 && game.state.SpielLaeuft; t += 100) {
        advanceVirtualTime(100);
        if (game.computerPlan().CompiZugGeplant && game.computerPlan().CompiAktion == 2) {
            ++vokalplaene;
            const TSpieler& s = game.state.Spieler[game.state.AktuellerSpieler];
            ASSERT_GE(s.Rundengeld, game.settings.VokalKosten) << s.Name;
        }
    }
    game.setDisplayObserver(nullptr);
    ASSERT_FALSE(game.state.SpielLaeuft);
    EXPECT_TRUE(wache.verstoesse.empty()) << wache.verstoesse.front();
    EXPECT_GT(wache.rufe, 10);
    EXPECT_GT(vokalplaene, 0);
    EXPECT_GT(wache.vokalkaeufe, 0);
}

INSTANTIATE_TEST_SUITE_P(Saaten, GanzeSpiele, ::testing::Values(1u, 8u, 42u, 99u));

// ---- The strategy behind the computer players ---------------------------------------------------------

// A player that always spins and always calls the same consonant, and notes what it was asked.
class Gespielt : public PlayerStrategy {
public:
    TurnChoice chooseAction(const GameState& state, std::int32_t vowelCost) override
    {
        phasen.push_back(state.Spielphase);
        kosten.push_back(vowelCost);
        return {1, "Ich drehe!"};
    }
    std::optional<char> chooseConsonant(const GameState&) override { return 't'; }
    std::optional<char> chooseVowel(const GameState&) override { return std::nullopt; }
    std::optional<char> solveKey(const GameState&) override { return std::nullopt; }
    std::optional<char> chooseBonusLetter(const GameState&) override { return std::nullopt; }
    std::optional<char> bonusSolveKey(const GameState&, std::int32_t) override { return std::nullopt; }

    std::vector<std::int32_t> phasen;
    std::vector<std::int32_t> kosten;
};

TEST_F(Computerspieler, TheGameCarriesOutWhatItsStrategyChooses)
{
    spiel("TAT ZAHL");
    auto eigener = std::make_unique<Gespielt>();
    Gespielt& spieler = *eigener;
    game.setComputerStrategy(std::move(eigener));
    const std::array<bool, 256> vorher = game.state.GerufeneBuchstaben;
    for (int schritt = 0; schritt < 600 && !game.state.GerufeneBuchstaben['T']; ++schritt)
        advanceVirtualTime(100);
    // The spin came from the strategy's choice, with its words; the letter is its consonant.
    EXPECT_EQ(neuGerufen(vorher), "T");
    ASSERT_FALSE(spieler.kosten.empty());
    EXPECT_EQ(spieler.kosten.front(), 250);
    EXPECT_EQ(spieler.phasen.front(), PhaseAktion);
    ASSERT_FALSE(display.bubbles.empty());
    EXPECT_EQ(display.bubbles.front(), "Ich drehe!");
}

// The computer's own strategy on a bare state: with one letter left to call, every draw gives it.
TEST(ComputerStrategie, WithOneLetterLeftEveryDrawCallsIt)
{
    GameState state;
    state.RaetselText = std::string(TafelFelder, ' ');
    for (int nr = 1; nr <= TafelFelder; ++nr)
        state.FeldStatus[nr] = FeldLeer;
    const std::string_view verdeckt = "XU";
    for (std::size_t i = 0; i < verdeckt.size(); ++i) {
        state.RaetselText[i] = verdeckt[i];
        state.FeldStatus[static_cast<int>(i) + 1] = FeldVerdeckt;
    }
    for (const char c : std::string_view("SNTRLDGFBHKMPCQJVWYZAEIO"))
        state.GerufeneBuchstaben[static_cast<unsigned char>(c)] = true;
    ComputerStrategy strategie;
    for (std::uint32_t saat = 0; saat < 30; ++saat) {
        randomSeed(saat);
        EXPECT_EQ(strategie.chooseConsonant(state), std::optional<char>('x')) << saat;
        EXPECT_EQ(strategie.chooseVowel(state), std::optional<char>('u')) << saat;
    }
    state.GerufeneBuchstaben['U'] = true;
    EXPECT_EQ(strategie.chooseVowel(state), std::nullopt);
}

// Nothing on the board is shown: the bonus solution is not typed; more than 54 % shown: the
// character under the cursor is.
TEST(ComputerStrategie, TypesTheBonusSolutionOnlyWhenMoreThanHalfShows)
{
    GameState state;
    state.RaetselText = std::string(TafelFelder, ' ');
    for (int nr = 1; nr <= TafelFelder; ++nr)
        state.FeldStatus[nr] = FeldLeer;
    const std::string_view text = "HALLO";
    for (std::size_t i = 0; i < text.size(); ++i) {
        state.RaetselText[i] = text[i];
        state.FeldStatus[static_cast<int>(i) + 1] = FeldVerdeckt;
    }
    ComputerStrategy strategie;
    EXPECT_EQ(strategie.bonusSolveKey(state, 2), std::nullopt);
    for (int nr = 1; nr <= 3; ++nr)
        state.FeldStatus[nr] = FeldGezeigt; // 60 %
    EXPECT_EQ(strategie.bonusSolveKey(state, 2), std::optional<char>('A'));
    EXPECT_EQ(strategie.bonusSolveKey(state, 0), std::nullopt); // no box under the cursor
    state.LoesungsPosition = 5;
    EXPECT_EQ(strategie.solveKey(state), std::optional<char>('O'));
}

} // namespace
