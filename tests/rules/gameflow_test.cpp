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

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace vk;
using namespace vk::literals;

namespace {

class Spielablauf : public vk::testing::RulesInVirtualTime {
protected:
    // A new game of that many human players on a file of one puzzle.
    void neuesSpiel(std::string_view raetsel, int spieler = 2) { starteSpiel({std::string(raetsel)}, spieler); }

    int verdeckteFelder() const
    {
        return static_cast<int>(std::count(game.state.FeldStatus.begin(), game.state.FeldStatus.end(), FeldVerdeckt));
    }
    // The player on turn may name a consonant worth wert.
    void konsonantErwartet(std::int32_t wert)
    {
        game.BieteAktionenAn(false, false, false);
        game.state.Drehwert = wert;
        game.state.Spielphase = PhaseKonsonant;
        game.state.EingabeErlaubt = true;
    }
    TSpieler& amZug() { return game.state.Spieler[game.state.AktuellerSpieler]; }
    // The texts the message line showed, in order.
    std::vector<std::string> meldungen() const
    {
        std::vector<std::string> texte;
        for (const std::string& c : display.callsStartingWith("message "))
            texte.push_back(c.substr(8));
        return texte;
    }
    bool gemeldet(const std::string& text) const
    {
        const std::vector<std::string> texte = meldungen();
        return std::find(texte.begin(), texte.end(), text) != texte.end();
    }
};

// ---- New game and turns ---------------------------------------------------------------------------

TEST_F(Spielablauf, ANewGameShowsThePlayersAndOffersTheActionsToThePlayerAfterTheDrawnOne)
{
    neuesSpiel("HALLO WELT", 3);
    EXPECT_EQ(display.names[0], "Anna");
    EXPECT_EQ(display.names[2], "Cleo");
    EXPECT_EQ(display.playerCount, 3);
    EXPECT_EQ(display.round, "Runde 1");
    EXPECT_EQ(display.currentPlayer, game.state.AktuellerSpieler);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, false, true})); // no money for a vowel
    EXPECT_TRUE(GameProbe::zeittimer(game).enabled());
    EXPECT_EQ(verdeckteFelder(), 9);
    EXPECT_NE(display.message.find(amZug().Name), std::string::npos);
}

TEST_F(Spielablauf, OnePlayerAlwaysFollowsHimselfAndAVowelIsOfferedAtExactlyItsPrice)
{
    neuesSpiel("HALLO WELT", 1);
    EXPECT_EQ(game.state.AktuellerSpieler, 1);
    game.state.Spieler[1].Rundengeld = game.settings.VokalKosten;
    game.NaechsterSpieler();
    EXPECT_EQ(game.state.AktuellerSpieler, 1);
    EXPECT_TRUE(display.actions[1]);
    game.state.Spieler[1].Rundengeld = game.settings.VokalKosten - 1;
    game.AktionenFreigeben();
    EXPECT_FALSE(display.actions[1]);
}

TEST_F(Spielablauf, ANewGameThatIsNotConfirmedChangesNothing)
{
    game.FrageNeuesSpiel = [] { return std::optional<NewGameAnswer>(); };
    display.calls.clear();
    game.NeuesSpiel();
    EXPECT_FALSE(game.state.SpielLaeuft);
    EXPECT_TRUE(display.callsStartingWith("name").empty());
    EXPECT_TRUE(display.callsStartingWith("actions").empty());
    EXPECT_TRUE(display.callsStartingWith("message").empty());
}

TEST_F(Spielablauf, APuzzleFileThatCannotBeLoadedStartsNoGame)
{
    game.FrageNeuesSpiel = [this]() -> std::optional<NewGameAnswer> {
        NewGameAnswer antwort;
        antwort.SpielerAnzahl = 2;
        antwort.Raetseldatei = programmordner() + QStringLiteral("/fehlt.rat");
        return antwort;
    };
    game.NeuesSpiel();
    EXPECT_FALSE(game.state.SpielLaeuft);
    ASSERT_GE(boxes.count(), 1u); // the puzzle store names what it found wrong first
    EXPECT_EQ(boxes.boxes().back().caption, "Fehler!");
    EXPECT_EQ(boxes.boxes().back().text, QStringLiteral("Fehler beim Laden der Rätseldatei!\r\nDie Datei ist entweder "
                                                    "ungültig oder manipuliert!\r\nBitte wählen Sie eine andere Datei aus!"));
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
}

// ---- Key dispatch by phase -------------------------------------------------------------------------------

struct Tastenfall {
    std::uint8_t phase;
    bool eingabeErlaubt;
    char taste;
    std::uint8_t phaseDanach; // the phase right after the key
    bool eingabeDanach;
};

class Tastenverteilung : public Spielablauf, public ::testing::WithParamInterface<Tastenfall> {};

TEST_P(Tastenverteilung, TheKeyActsOnlyInItsPhaseAndOnlyOnce)
{
    neuesSpiel("HALLO WELT");
    const Tastenfall fall = GetParam();
    game.state.Drehwert = 300;
    game.state.Spielphase = fall.phase;
    game.state.EingabeErlaubt = fall.eingabeErlaubt;
    if (fall.phase == PhaseLoesen)
        game.state.LoesungsPosition = static_cast<int>(game.state.RaetselText.find('H')) + 1;
    game.FormKeyPress(fall.taste);
    EXPECT_EQ(game.state.Spielphase, fall.phaseDanach);
    EXPECT_EQ(game.state.EingabeErlaubt, fall.eingabeDanach);
}

INSTANTIATE_TEST_SUITE_P(
    Phasen, Tastenverteilung,
    ::testing::Values(
        // consonant awaited: a consonant starts the search and closes input; a vowel or digit does nothing
        Tastenfall{PhaseKonsonant, true, 'l', PhaseBeschaeftigt, false},
        Tastenfall{PhaseKonsonant, true, 'D', PhaseBeschaeftigt, false},
        Tastenfall{PhaseKonsonant, true, 'a', PhaseKonsonant, true},
        Tastenfall{PhaseKonsonant, true, '7', PhaseKonsonant, true},
        Tastenfall{PhaseKonsonant, false, 'l', PhaseKonsonant, false}, // a second key before the game acted
        // vowel awaited
        Tastenfall{PhaseVokal, true, 'o', PhaseBeschaeftigt, false},
        Tastenfall{PhaseVokal, true, '\xC4', PhaseBeschaeftigt, false}, // Ä
        Tastenfall{PhaseVokal, true, 'l', PhaseVokal, true},
        // solving: letters take a step, other keys change nothing
        Tastenfall{PhaseLoesen, true, 'h', PhaseLoesen, true},
        Tastenfall{PhaseLoesen, true, '!', PhaseLoesen, true},
        Tastenfall{PhaseLoesen, false, 'h', PhaseLoesen, false},
        // choose an action: "d" spins (the spin button is on), "k" buys only when offered, "p" pauses
        Tastenfall{PhaseAktion, false, 'd', PhaseDrehen, false},
        Tastenfall{PhaseAktion, false, 'k', PhaseAktion, false},
        Tastenfall{PhaseAktion, false, 'x', PhaseAktion, false},
        // busy and spinning take nothing
        Tastenfall{PhaseBeschaeftigt, true, 'l', PhaseBeschaeftigt, true},
        Tastenfall{PhaseDrehen, true, 'd', PhaseDrehen, true}));

TEST_F(Spielablauf, PauseKeyWorksInPhaseThreeOnlyAndPausedKeysAreIgnored)
{
    neuesSpiel("HALLO WELT");
    konsonantErwartet(300);
    game.FormKeyPress('p'); // an ordinary character here: not a consonant of the board, searched all the same
    EXPECT_FALSE(game.state.Pausiert);
    advanceVirtualTime(6000);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    game.FormKeyPress('P');
    EXPECT_TRUE(game.state.Pausiert);
    EXPECT_TRUE(display.paused);
    game.FormKeyPress('d');
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    game.DrehenKlick();
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    game.VKButton3Click();
    EXPECT_FALSE(display.paused);
    game.FormKeyPress('d');
    EXPECT_EQ(game.state.Spielphase, PhaseDrehen);
}

TEST_F(Spielablauf, AComputerPlayersTurnTakesNoKeysOrPanelClicks)
{
    neuesSpiel("HALLO WELT");
    amZug().IstComputer = true;
    game.FormKeyPress('d');
    game.Panel69Click('D');
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
}

TEST_F(Spielablauf, TheActionButtonsGiveTheirHintsWithTheNoticeSound)
{
    game.DrehenKlick();
    game.VokalKlick();
    game.LoesenKlick();
    game.Pause1Click();
    ASSERT_EQ(display.comments.size(), 4u);
    EXPECT_EQ(display.comments[0].substr(0, 41), "Drehen können Sie nur im laufenden Spiel."_ansi);
    EXPECT_EQ(display.comments[3], "Die Pause-Funktion steht nur während eines laufenden Spiels zur Verfügung."_ansi);
    EXPECT_EQ(std::count(display.sounds.begin(), display.sounds.end(), SoundError), 3);

    neuesSpiel("HALLO WELT");
    display.comments.clear();
    konsonantErwartet(300);
    game.DrehenKlick();
    game.VokalKlick();
    game.LoesenKlick();
    EXPECT_EQ(display.comments,
              (std::vector<std::string>{std::string("Sie haben bereits am Rad gedreht. Nun müssen Sie einen Konsonanten eingeben!"_ansi),
                                        std::string("Sie haben sich bereits zum Drehen entschlossen, deshalb müssen Sie nun einen Konsonanten eingeben!"_ansi),
                                        std::string("Sie haben sich bereits zum Drehen entschieden - also geben Sie nun bitte einen Konsonanten ein!"_ansi)}));
    EXPECT_EQ(game.state.Spielphase, PhaseKonsonant);

    display.comments.clear();
    game.state.Spielphase = PhaseAktion;
    game.VokalKlick();
    EXPECT_EQ(display.comments,
              (std::vector<std::string>{std::string("Ein Vokal kostet 300 Euro. Das können Sie sich zurzeit nicht leisten!"_ansi)}));
}

// ---- Time limits ------------------------------------------------------------------------------------

class Zeitgrenzen : public Spielablauf, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    std::uint32_t startTick() const override { return GetParam(); }
};

TEST_P(Zeitgrenzen, TheThinkingLimitRunsOutAndTheTurnPasses)
{
    neuesSpiel("HALLO WELT");
    const int erster = game.state.AktuellerSpieler;
    advanceVirtualTime(static_cast<std::uint32_t>(game.settings.TimBedenk) * 1000 - 100);
    EXPECT_EQ(display.seconds, 0);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    display.calls.clear();
    advanceVirtualTime(300);
    // The notice, its sound, a wait of two seconds, then the next player.
    EXPECT_TRUE(gemeldet("Das dauert aber viel zu lange!"));
    EXPECT_EQ(display.sounds.back(), SoundNichtvorhanden);
    EXPECT_GE(tickCount() - startTick(), static_cast<std::uint32_t>(game.settings.TimBedenk) * 1000 + 2000);
    EXPECT_NE(game.state.AktuellerSpieler, erster);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
}

TEST_P(Zeitgrenzen, APauseOfThirtySecondsLeavesTheSameTimeLeft)
{
    neuesSpiel("HALLO WELT");
    game.settings.TimEingabe = 10;
    game.KaufeVokal();
    advanceVirtualTime(2000);
    // The time left, not the remainder noted at the last wake: the timer sleeps between seconds.
    const auto vorher = static_cast<std::int32_t>(game.state.Fristende - tickCount());
    game.Pause1Click();
    advanceVirtualTime(30000);
    game.VKButton3Click();
    advanceVirtualTime(1);
    EXPECT_EQ(game.state.Spielphase, PhaseVokal);
    advanceVirtualTime(199);
    EXPECT_NEAR(static_cast<std::int32_t>(game.state.Fristende - tickCount()), vorher - 200, 200);
    EXPECT_EQ(display.seconds, 7);
}

// The limit counts on a beat of 200 ms from the moment it was switched on: at each step the display
// shows the whole seconds left, a step while paused moves the end on by its time, and the first step
// past the end passes the turn. The display may change only on a step, and only once a second: a game
// that waits for a person must not wake the process in between.
TEST_P(Zeitgrenzen, TheTimeShowsEverySecondOnTheBeatAndTheLimitEndsOnIt)
{
    struct Fall {
        std::uint32_t pauseAb; // ms after the limit started; 0 for no pause
        std::uint32_t pauseDauer;
    };
    for (const Fall fall : {Fall{0, 0}, Fall{5100, 30000}, Fall{7000, 1234}, Fall{12345, 200}}) {
        SCOPED_TRACE(fall.pauseAb);
        neuesSpiel("HALLO WELT");
        game.settings.TimBedenk = 20;
        game.AktionenFreigeben(); // a fresh limit of 20 s on a running beat
        const std::uint32_t start = tickCount();
        std::uint32_t ende = game.state.Fristende;
        ASSERT_EQ(ende - start, 20000u);
        // The beat began when the game switched the timer on.
        const std::uint32_t takt = game.state.LetzterZeittakt;
        std::uint32_t letzterSchritt = takt;
        display.calls.clear();
        std::int32_t erwartet = display.seconds;
        std::uint32_t abgelaufenBei = 0;
        for (std::uint32_t t = 1; t <= 60000 && abgelaufenBei == 0; ++t) {
            const bool pausiert = fall.pauseAb != 0 && t > fall.pauseAb && t <= fall.pauseAb + fall.pauseDauer;
            if (fall.pauseAb != 0 && t == fall.pauseAb + 1)
                game.Pause1Click();
            if (fall.pauseAb != 0 && t == fall.pauseAb + fall.pauseDauer + 1)
                game.VKButton3Click();
            advanceVirtualTime(1);
            const std::uint32_t jetzt = start + t;
            if ((jetzt - takt) % 200 == 0) {
                if (pausiert)
                    ende += jetzt - letzterSchritt;
                letzterSchritt = jetzt;
                const auto rest = static_cast<std::int32_t>(ende - jetzt);
                if (rest >= 0)
                    erwartet = rest / 1000;
                else
                    abgelaufenBei = jetzt;
            }
            ASSERT_EQ(display.seconds, erwartet) << "at " << t << " ms";
            ASSERT_EQ(gemeldet("Das dauert aber viel zu lange!"), abgelaufenBei != 0) << "at " << t << " ms";
        }
        ASSERT_NE(abgelaufenBei, 0u);
        EXPECT_GT(abgelaufenBei - start, 20000u + (fall.pauseAb != 0 ? fall.pauseDauer - 200 : 0));
        // Once a second, and once for a changed second after a pause, not five times a second.
        EXPECT_LE(display.callsStartingWith("time").size(), 22u + (fall.pauseAb != 0 ? fall.pauseDauer / 200 + 2 : 0));
        if (fall.pauseAb == 0) {
            EXPECT_LE(display.callsStartingWith("time").size(), 21u);
        }
        game.SpielAbbrechen();
    }
}

// Near the end of the 32-bit tick count the limits cross the wrap unharmed.
INSTANTIATE_TEST_SUITE_P(Takt, Zeitgrenzen, ::testing::Values(1000u, 0xFFFFFFFFu - 3000u));

TEST_F(Spielablauf, SolvingTimesOutPerLetterWithTheCursorTakenAway)
{
    neuesSpiel("HALLO WELT");
    game.StarteLoesen();
    const int cursor = game.state.LoesungsPosition;
    advanceVirtualTime(1000);
    EXPECT_EQ(game.state.Blinkfeld, cursor);
    // A right letter renews the limit.
    advanceVirtualTime(8000);
    game.FormKeyPress('h');
    advanceVirtualTime(5000);
    EXPECT_EQ(game.state.Spielphase, PhaseLoesen);
    const int spieler = game.state.AktuellerSpieler;
    advanceVirtualTime(5200);
    EXPECT_TRUE(gemeldet("Das dauert aber viel zu lange!"));
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
    EXPECT_EQ(game.state.Blinkfeld, 0);
    EXPECT_NE(game.state.AktuellerSpieler, spieler);
}

TEST_F(Spielablauf, ThePauseCountsOnlyFromWhenTheLimitRuns)
{
    neuesSpiel("HALLO WELT");
    game.StarteDrehung(); // the limit stands still while the wheel turns
    const std::uint32_t stillstand = tickCount();
    game.Pause1Click();
    advanceVirtualTime(20000);
    game.VKButton3Click();
    EXPECT_GE(tickCount() - stillstand, 20000u);
    // Whatever the wheel gave, the limit now running began when the wheel stopped: the time
    // the wheel turned before it is no paused time of this limit.
    advanceVirtualTime(200);
    const std::int32_t grenze = game.state.Spielphase == PhaseKonsonant ? game.settings.TimEingabe : game.settings.TimBedenk;
    EXPECT_LE(game.state.Restzeit, grenze * 1000 - 200);
}

// ---- Wheel ---------------------------------------------------------------------------------------------

TEST_F(Spielablauf, ThePowerGivesTheNumberOfSteps)
{
    neuesSpiel("HALLO WELT");
    for (const auto& [links, tiefst, hoechst] : {std::tuple{492, 15, 24}, std::tuple{712, 48, 57}}) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            randomSeed(seed);
            game.state.Spielphase = PhaseAktion;
            game.SetzeKnopf(links);
            game.StarteDrehung();
            EXPECT_GE(game.spin().Drehschritte, tiefst);
            EXPECT_LE(game.spin().Drehschritte, hoechst);
            GameProbe::drehTimer(game).setEnabled(false);
        }
    }
    game.SetzeKnopf(1000);
    EXPECT_EQ(game.spin().KnopfLinks, 712);
    EXPECT_EQ(game.spin().Drehkraft, 100);
    game.SetzeKnopf(603); // 111 / 220 = 50.45 %
    EXPECT_EQ(game.spin().Drehkraft, 50);
}

TEST_F(Spielablauf, ASpinSlowsDownAtTheEndAndMovesTheMarkerOneLessThanItsSteps)
{
    neuesSpiel("HALLO WELT");
    game.state.Spielphase = PhaseAktion;
    const int start = game.state.Markerposition;
    game.StarteDrehung();
    const int schritte = game.spin().Drehschritte;
    std::vector<std::uint32_t> intervalle;
    display.wheelPaints = 0;
    while (game.state.Spielphase == PhaseDrehen) {
        advanceVirtualTime(1);
        const Timer& dreh = GameProbe::drehTimer(game);
        if (dreh.enabled() && (intervalle.empty() || intervalle.back() != dreh.interval()))
            intervalle.push_back(dreh.interval());
    }
    EXPECT_EQ(display.wheelPaints, schritte - 1);
    EXPECT_EQ(game.state.Markerposition, (start - 1 + schritte - 1) % 24 + 1);
    ASSERT_GE(intervalle.size(), 8u);
    EXPECT_EQ(intervalle[0], 80u);
    EXPECT_EQ(intervalle[1], 64u);
    EXPECT_EQ(intervalle[2], 51u);
    EXPECT_EQ(game.state.Drehwert, game.state.Radwerte[fieldAtMarker(game.state.Markerposition)]);
}

struct Landung {
    int marker; // where the marker stops
    int rundenzaehler;
    std::int32_t drehwert;
    int sound; // a sound of the result, or 0
};

class Landefelder : public Spielablauf, public ::testing::WithParamInterface<Landung> {};

TEST_P(Landefelder, TheMarkerPositionGivesTheFieldAndTheRoundItsValue)
{
    neuesSpiel("HALLO WELT");
    const Landung fall = GetParam();
    game.settings.WerteInDerZweitenRunde = 2;
    game.settings.WerteInDerDrittenRunde = 3;
    game.state.Rundenzaehler = fall.rundenzaehler;
    game.state.Markerposition = fall.marker == 1 ? 24 : fall.marker - 1;
    GameProbe::spin(game).Drehschritte = 2; // the next step ends the spin
    GameProbe::spin(game).Drehtakt = 1;
    game.state.Spielphase = PhaseDrehen;
    display.sounds.clear();
    game.drehTimerTimer();
    EXPECT_EQ(game.state.Markerposition, fall.marker);
    EXPECT_EQ(game.state.Drehwert, fall.drehwert);
    if (fall.sound != 0) {
        EXPECT_NE(std::find(display.sounds.begin(), display.sounds.end(), fall.sound), display.sounds.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Rad, Landefelder,
                         ::testing::Values(Landung{7, 1, 300, 0}, Landung{6, 1, 150, 0}, Landung{1, 1, 750, 0},
                                           Landung{12, 1, 5000, SoundStarkerApplaus},
                                           Landung{12, 2, 10000, SoundStarkerApplaus},
                                           Landung{19, 2, -1, SoundBankrott}, Landung{8, 2, 0, SoundAussetzen},
                                           Landung{7, 3, 900, 0}));

TEST_F(Spielablauf, LoseATurnAndBankruptcyPassTheTurnBankruptcyClearsTheRoundMoneyOnly)
{
    neuesSpiel("HALLO WELT");
    const int erster = game.state.AktuellerSpieler;
    amZug().Rundengeld = 1200;
    amZug().Gesamtgeld = 5000;
    game.state.Drehwert = -1;
    game.WerteDrehungAus();
    EXPECT_EQ(game.state.Spieler[erster].Rundengeld, 0);
    EXPECT_EQ(game.state.Spieler[erster].Gesamtgeld, 5000);
    EXPECT_EQ(display.money[static_cast<std::size_t>(erster - 1)], 0);
    EXPECT_NE(game.state.AktuellerSpieler, erster);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);

    const int zweiter = game.state.AktuellerSpieler;
    game.state.Drehwert = 0;
    game.WerteDrehungAus();
    EXPECT_NE(game.state.AktuellerSpieler, zweiter);
}

TEST_F(Spielablauf, SpinningWithoutConsonantsLeftGivesTheHintAndKeepsThePhase)
{
    neuesSpiel("AUA EI");
    game.StarteDrehung();
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"));
    EXPECT_EQ(display.sounds.back(), SoundNomoreKonsonanten);
}

// ---- Letter search and money -------------------------------------------------------------------------------

TEST_F(Spielablauf, AConsonantThreeTimesPresentIsUncoveredStepByStepAndPaid)
{
    neuesSpiel("HALLO WELT");
    const int spieler = game.state.AktuellerSpieler;
    konsonantErwartet(500);
    game.FormKeyPress('l');
    EXPECT_EQ(display.panelColours[0]['L' - 'A'], PanelColour::Silver); // markGehabte is on
    EXPECT_TRUE(game.state.GerufeneBuchstaben['L']);
    advanceVirtualTime(10);
    EXPECT_EQ(display.message, "1 mal vorhanden! Das sind 500 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "2 mal vorhanden! Das sind 1000 Euro!");
    advanceVirtualTime(500);
    EXPECT_EQ(display.message, "3 mal vorhanden! Das sind 1500 Euro!");
    EXPECT_EQ(verdeckteFelder(), 6);
    advanceVirtualTime(500); // the evaluation waits 1.5 s inside
    EXPECT_EQ(meldungen().at(meldungen().size() - 2), "Es werden Dir 1500 Euro gutgeschrieben!");
    EXPECT_EQ(game.state.Spieler[spieler].Rundengeld, 1500);
    EXPECT_EQ(display.money[static_cast<std::size_t>(spieler - 1)], 1500);
    EXPECT_EQ(game.state.AktuellerSpieler, spieler); // the player goes on
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(std::count(display.sounds.begin(), display.sounds.end(), SoundVorhanden), 3);
}

TEST_F(Spielablauf, ALetterCalledAgainIsNotPresentAndTheTurnPasses)
{
    neuesSpiel("HALLO WELT");
    const int spieler = game.state.AktuellerSpieler;
    konsonantErwartet(500);
    game.FormKeyPress('t');
    advanceVirtualTime(4000);
    game.state.AktuellerSpieler = spieler;
    konsonantErwartet(500);
    game.FormKeyPress('T');
    display.calls.clear();
    advanceVirtualTime(2200);
    EXPECT_TRUE(gemeldet("Leider nicht vorhanden!"));
    EXPECT_NE(game.state.AktuellerSpieler, spieler);
    EXPECT_EQ(game.state.Spieler[spieler].Rundengeld, 500);
}

TEST_F(Spielablauf, AVowelIsChargedOnceWhenFoundAndNotAtAllWhenAbsent)
{
    neuesSpiel("HALLO WELT EE");
    const int spieler = game.state.AktuellerSpieler;
    amZug().Rundengeld = 1000;
    game.AktionenFreigeben();
    game.FormKeyPress('k');
    EXPECT_EQ(game.state.Spielphase, PhaseVokal);
    EXPECT_TRUE(display.panels[1]);
    game.FormKeyPress('e');
    advanceVirtualTime(3 * 500 + 100);
    EXPECT_EQ(game.state.Spieler[spieler].Rundengeld, 700);
    EXPECT_EQ(display.message.find("mal vorhanden"), std::string::npos);
    EXPECT_EQ(game.state.AktuellerSpieler, spieler);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_FALSE(display.panels[1]);

    game.KaufeVokal();
    game.FormKeyPress('i');
    advanceVirtualTime(2000);
    EXPECT_EQ(game.state.Spieler[spieler].Rundengeld, 700);
    EXPECT_NE(game.state.AktuellerSpieler, spieler);
}

TEST_F(Spielablauf, TheLastHiddenCellEndsTheRoundForTheCaller)
{
    neuesSpiel("OHO");
    const int spieler = game.state.AktuellerSpieler;
    konsonantErwartet(300);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    amZug().Rundengeld = 1000;
    game.KaufeVokal();
    game.FormKeyPress('o');
    advanceVirtualTime(2000);
    EXPECT_TRUE(game.state.RundeGewonnen);
    // the round end paid the caller and the second round began
    EXPECT_EQ(game.state.Spieler[spieler].GewonneneRunden, 1);
    EXPECT_EQ(display.standings.size(), 1u);
    EXPECT_EQ(display.round, "Runde 2");
}

TEST_F(Spielablauf, TheMoneyCountsUpInAHundredStepsWithSloMo)
{
    game.ZaehleGuthabenHoch(2, 1000, 0);
    EXPECT_EQ(display.money[1], 1000);
    game.settings.SloMo = true;
    game.ZaehleGuthabenHoch(2, 1000, 1000);
    EXPECT_FALSE(GameProbe::wertanspringtimer(game).enabled());
    display.calls.clear();
    game.ZaehleGuthabenHoch(2, 0, 1000); // a count-down runs the same way
    advanceVirtualTime(10);
    EXPECT_EQ(display.money[1], 990);
    advanceVirtualTime(500);
    EXPECT_EQ(display.money[1], 490);
    advanceVirtualTime(600);
    EXPECT_EQ(display.money[1], 0);
    EXPECT_FALSE(game.state.ZaehlerAktiv);
    EXPECT_FALSE(GameProbe::wertanspringtimer(game).enabled());
    EXPECT_EQ(display.callsStartingWith("money 2").size(), 100u);
}

TEST_F(Spielablauf, TheNoticeThatNoConsonantIsLeftKeepsInputClosedUntilTheActionsOpen)
{
    neuesSpiel("HALLO AUA");
    const int spieler = game.state.AktuellerSpieler;
    konsonantErwartet(200);
    game.FormKeyPress('h');
    advanceVirtualTime(3000);
    game.state.AktuellerSpieler = spieler;
    konsonantErwartet(200);
    // Looks at the game and presses keys while the notice waits.
    bool gesehen = false;
    Timer beobachter{100, true};
    beobachter.onTimer = [&] {
        if (gesehen || display.message != "Es sind keine weiteren Konsonanten mehr vorhanden!")
            return;
        gesehen = true;
        EXPECT_EQ(game.state.Spielphase, PhaseBeschaeftigt);
        EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
        game.FormKeyPress('d');
        game.FormKeyPress('l');
        game.DrehenKlick();
        EXPECT_EQ(game.state.Spielphase, PhaseBeschaeftigt);
    };
    game.FormKeyPress('l');
    advanceVirtualTime(5000);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_EQ(game.state.AktuellerSpieler, spieler);
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true}));
}

// ---- Solving ---------------------------------------------------------------------------------------------

TEST_F(Spielablauf, SolvingRightLetterByLetterWinsTheRound)
{
    neuesSpiel("ÄSS 1998"_ansi);
    game.FormKeyPress('l');
    EXPECT_EQ(game.state.Spielphase, PhaseLoesen);
    EXPECT_EQ(display.message, std::string("Gib bitte die Lösung ein, "_ansi) + amZug().Name + "!");
    const int erstes = game.state.LoesungsPosition;
    EXPECT_EQ(game.state.RaetselText[static_cast<std::size_t>(erstes - 1)], '\xC4');
    game.FormKeyPress('a'); // "a" fits an "Ä"
    EXPECT_EQ(game.state.FeldStatus[erstes], FeldGezeigt);
    EXPECT_EQ(game.state.Blinkfeld, game.state.LoesungsPosition); // the cursor shows at once on the next cell
    game.FormKeyPress('s');
    game.FormKeyPress('5'); // no letter: ignored, no penalty
    EXPECT_EQ(game.state.Spielphase, PhaseLoesen);
    const int spieler = game.state.AktuellerSpieler;
    game.FormKeyPress('s'); // "s" fits an "ß"... and an "S"; the digits are never asked
    EXPECT_TRUE(game.state.RundeGewonnen);
    EXPECT_EQ(game.state.Spieler[spieler].GewonneneRunden, 1); // the round end took over
    EXPECT_EQ(display.standings.size(), 1u);
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
}

TEST_F(Spielablauf, AWrongLetterKeepsTheRightOnesAndPassesTheTurn)
{
    neuesSpiel("HALLO WELT");
    const int spieler = game.state.AktuellerSpieler;
    game.StarteLoesen();
    game.FormKeyPress('h');
    const std::uint32_t vorher = tickCount();
    game.FormKeyPress('x'); // the two seconds of regret pass inside
    EXPECT_TRUE(gemeldet("Leider Falsch!"));
    EXPECT_GE(tickCount() - vorher, 2000u);
    EXPECT_EQ(game.state.Blinkfeld, 0);
    EXPECT_NE(game.state.AktuellerSpieler, spieler);
    EXPECT_EQ(verdeckteFelder(), 8);
}

// ---- Abort ---------------------------------------------------------------------------------------------------

TEST_F(Spielablauf, AbortLeavesABlankBoardAndANewGameCanStartAtOnce)
{
    neuesSpiel("HALLO WELT");
    boxes.answerNext(MsgAnswer::No);
    game.SpielAbbrechenKlick();
    EXPECT_TRUE(game.state.SpielLaeuft);
    boxes.answerNext(MsgAnswer::Yes);
    game.SpielAbbrechenKlick();
    EXPECT_EQ(boxes.boxes().back().text, QStringLiteral("Wollen Sie wirklich das laufende Spiel abbrechen?"));
    EXPECT_FALSE(game.state.SpielLaeuft);
    EXPECT_TRUE(std::all_of(game.state.FeldStatus.begin(), game.state.FeldStatus.end(),
                            [](std::uint8_t s) { return s == FeldLeer; }));
    EXPECT_EQ(display.names, (std::array<std::string, 4>{"- - -", "- - -", "- - -", "- - -"}));
    EXPECT_EQ(display.currentPlayer, 0);
    EXPECT_EQ(display.message, "Kein Spiel aktiv");
    EXPECT_EQ(display.money, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(display.soundReleases, 1);
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());

    neuesSpiel("HALLO WELT");
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
    EXPECT_EQ(display.names[1], "Bert");
}

TEST_F(Spielablauf, AnAbortDuringAWaitLetsNothingOfTheOldGameResume)
{
    neuesSpiel("HALLO WELT");
    konsonantErwartet(500);
    game.FormKeyPress('q'); // not present: the turn would pass after 1.5 s
    // Abort while the evaluation waits.
    GameProbe::schauenachTimer(game).onTimer = [this, alt = GameProbe::schauenachTimer(game).onTimer] {
        GameProbe::schauenachTimer(game).onTimer = alt;
        GameProbe::drehumtimer(game).onTimer = [this] {
            if (display.message == "Leider nicht vorhanden!")
                game.SpielAbbrechen();
        };
        alt();
    };
    advanceVirtualTime(5000);
    EXPECT_EQ(display.message, "Kein Spiel aktiv");
    EXPECT_EQ(display.actions, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(GameProbe::zeittimer(game).enabled());
    EXPECT_EQ(game.state.Spielphase, PhaseBeschaeftigt);
}

TEST_F(Spielablauf, ANewGameDuringAWaitIsNotTakenOverByTheOldFlow)
{
    neuesSpiel("HALLO WELT");
    konsonantErwartet(500);
    game.FormKeyPress('q');
    bool neu = false;
    GameProbe::drehumtimer(game).onTimer = [&] {
        if (!neu && display.message == "Leider nicht vorhanden!") {
            neu = true;
            randomSeed(3);
            game.NeuesSpiel();
        }
    };
    game.StarteUmdrehen();
    advanceVirtualTime(700);
    ASSERT_TRUE(neu);
    const int amZugNeu = game.state.AktuellerSpieler;
    advanceVirtualTime(3000);
    EXPECT_EQ(game.state.AktuellerSpieler, amZugNeu); // the old wait passed no turn
    EXPECT_EQ(game.state.Spielphase, PhaseAktion);
}

} // namespace

namespace {

// ---- A hint box open past the time limit ------------------------------------------------------------------

// The comment box is modal and lets time run; this one stays open as long as the player reads.
class LangesLesen : public GameDisplayObserver {
public:
    std::uint32_t lesedauer = 0;
    void CommentShown(const std::string&) override { advanceVirtualTime(lesedauer); }
};

struct Hinweisfall {
    const char* name;
    std::int32_t phase;         // the phase in which the button is clicked
    void (Game::*klick)();      // the button
    int spieler;                // players in the game (1: the turn comes back to the same player)
};

class HinweisUeberDieFrist : public Spielablauf, public ::testing::WithParamInterface<Hinweisfall> {
protected:
    void TearDown() override
    {
        game.setDisplayObserver(nullptr);
        Spielablauf::TearDown();
    }
    LangesLesen leser;
};

TEST_P(HinweisUeberDieFrist, AClickWhoseHintOutlastsTheTurnStartsNothingForTheNextTurn)
{
    const Hinweisfall fall = GetParam();
    neuesSpiel("HALLO WELT", fall.spieler);
    if (fall.phase == PhaseKonsonant) {
        konsonantErwartet(500);
        game.state.Fristende = tickCount() + static_cast<std::uint32_t>(game.settings.TimEingabe) * 1000u;
    } else {
        game.KaufeVokal();
        ASSERT_EQ(game.state.Spielphase, PhaseVokal);
    }
    for (int p = 1; p <= fall.spieler; ++p)
        game.state.Spieler[p].Rundengeld = 5000;
    const int spieler = game.state.AktuellerSpieler;
    leser.lesedauer = 15000; // past the limit and the two seconds of "Das dauert aber viel zu lange!"
    game.setDisplayObserver(&leser);
    (game.*fall.klick)();
    EXPECT_TRUE(gemeldet("Das dauert aber viel zu lange!"));
    // The next turn stands open as it was offered: nothing was started for it.
    EXPECT_EQ(game.state.Spielphase, PhaseAktion) << fall.name;
    EXPECT_EQ(display.actions, (std::array<bool, 3>{true, true, true})) << fall.name;
    EXPECT_EQ(game.state.AktuellerSpieler, fall.spieler == 1 ? spieler : spieler % fall.spieler + 1);
}

INSTANTIATE_TEST_SUITE_P(Knoepfe, HinweisUeberDieFrist,
                         ::testing::Values(Hinweisfall{"spin in consonant input", PhaseKonsonant, &Game::DrehenKlick, 2},
                                           Hinweisfall{"spin, one player", PhaseKonsonant, &Game::DrehenKlick, 1},
                                           Hinweisfall{"vowel in vowel input", PhaseVokal, &Game::VokalKlick, 2},
                                           Hinweisfall{"vowel, one player", PhaseVokal, &Game::VokalKlick, 1},
                                           Hinweisfall{"solve in consonant input", PhaseKonsonant, &Game::LoesenKlick, 2},
                                           Hinweisfall{"solve in vowel input", PhaseVokal, &Game::LoesenKlick, 1}),
                         [](const ::testing::TestParamInfo<Hinweisfall>& fall) {
                             std::string name;
                             for (const char c : std::string_view(fall.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// ---- Pause, abort and new game ------------------------------------------------------------------------------

struct Pausenende {
    const char* name;
    bool abbrechen; // abort; otherwise a new game
};

class PauseEndetMitDemSpiel : public Spielablauf, public ::testing::WithParamInterface<Pausenende> {};

TEST_P(PauseEndetMitDemSpiel, AbortAndANewGameEndThePauseAndKeysCountAgain)
{
    const Pausenende fall = GetParam();
    neuesSpiel("HALLO WELT");
    game.Pause1Click();
    ASSERT_TRUE(game.state.Pausiert);
    ASSERT_TRUE(display.paused);
    if (fall.abbrechen) {
        boxes.answerNext(MsgAnswer::Yes);
        game.SpielAbbrechenKlick();
        ASSERT_FALSE(game.state.SpielLaeuft);
    }
    neuesSpiel("HALLO WELT");
    EXPECT_FALSE(game.state.Pausiert) << fall.name;
    EXPECT_FALSE(display.paused) << fall.name;
    // The new game takes its keys: "d" spins.
    ASSERT_EQ(game.state.Spielphase, PhaseAktion);
    game.FormKeyPress('d');
    EXPECT_EQ(game.state.Spielphase, PhaseDrehen) << fall.name;
}

INSTANTIATE_TEST_SUITE_P(Wege, PauseEndetMitDemSpiel,
                         ::testing::Values(Pausenende{"abort", true}, Pausenende{"new game", false}),
                         [](const ::testing::TestParamInfo<Pausenende>& fall) {
                             return std::string(fall.param.abbrechen ? "Abbruch" : "NeuesSpiel");
                         });

TEST_F(Spielablauf, AbortEmptiesEveryTileAndTheSubjectNotOnlyTheCellStates)
{
    neuesSpiel("HALLO WELT");
    ASSERT_EQ(display.subject, "Test");
    boxes.answerNext(MsgAnswer::Yes);
    game.SpielAbbrechenKlick();
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        EXPECT_TRUE(game.state.Tafel[nr].Buchstabe.empty()) << "cell " << nr;
        EXPECT_FALSE(game.state.Tafel[nr].Aufgedeckt) << "cell " << nr;
    }
    EXPECT_EQ(display.subject, "");
}

// ---- The solve cursor blinks ---------------------------------------------------------------------------------

TEST_F(Spielablauf, TheSolveCursorSwapsItsPhaseAtEveryBlinkForAsLongAsItBlinks)
{
    game.settings.TimLoesen = 60;
    neuesSpiel("HALLO WELT");
    game.StarteLoesen();
    ASSERT_EQ(game.state.Spielphase, PhaseLoesen);
    std::vector<int> phasen;
    for (int takt = 0; takt < 8; ++takt) {
        advanceVirtualTime(200);
        phasen.push_back(game.state.Blinkphase);
    }
    for (std::size_t i = 0; i < phasen.size(); ++i) {
        EXPECT_TRUE(phasen[i] == 0 || phasen[i] == 1) << "tick " << i << ": " << phasen[i];
        if (i > 0) {
            EXPECT_NE(phasen[i], phasen[i - 1]) << "tick " << i;
        }
    }
}

} // namespace
