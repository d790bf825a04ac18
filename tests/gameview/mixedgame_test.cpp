// Two people against two computer players, a whole game through the real main window, offscreen
// in virtual time: the new-game dialog filled in, the people spin, call consonants, buy vowels and
// solve with the buttons, the letter panels and the keyboard, and play the bonus round when it is
// theirs; every standings form agrees with the money the displays showed, and the highscore file
// holds the four totals sorted in.
#include "autoplay.h"

#include "components/float.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "gameview/highscore.h"
#include "gameview/mainwindow.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace vk;

namespace {

using vk::testing::WillkommenDauer;

class GemischtesSpiel : public vk::testing::WindowInVirtualTime {
protected:
    void TearDown() override
    {
        if (fenster.get())
            fenster->game().setDisplayObserver(nullptr);
        WindowInVirtualTime::TearDown();
    }
    Game& game() { return fenster->game(); }

    // A puzzle file of plain capitals, so that every letter has its key.
    QString raetseldatei()
    {
        const QString datei = QDir(dokumente_.path()).filePath(QStringLiteral("gemischt.wbr"));
        const char* const texte[] = {"FROHE WEIHNACHTEN", "GUTEN MORGEN",  "SCHOENE FERIEN", "HALLO WELT",
                                     "ALLES GUTE",        "VIEL GLUECK",   "KALTER KAFFEE",  "BUNTE BLUMEN",
                                     "STILLE NACHT",      "ROTE ROSEN"};
        PuzzleStore store;
        store.setCount(10);
        for (int n = 1; n <= 10; ++n) {
            SetPuzzleText(n, texte[n - 1], store);
            SetSachgebiet(n, "Allerlei", store);
        }
        EXPECT_TRUE(SavePuzzleFile(datei, store));
        return datei;
    }

    // A key as a person types it into the game's window: small letters.
    void taste(char zeichen)
    {
        if (!fenster->isActiveWindow()) {
            fenster->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        }
        QWidget* fokus = QApplication::focusWidget();
        QTest::keyClick(fokus && fokus->window() == fenster.get() ? fokus : fenster.get(),
                        zeichen >= 'A' && zeichen <= 'Z' ? static_cast<char>(zeichen - 'A' + 'a') : zeichen);
    }
    char ersterUngerufener(std::string_view reihe) const
    {
        for (char c : reihe)
            if (!fenster->game().state.GerufeneBuchstaben[static_cast<unsigned char>(c)])
                return c;
        return 0;
    }

    // What a person on turn does when the game waits for them; nothing while a computer plays,
    // the game is busy or the person still thinks.
    void menschAmZug()
    {
        const GameState& s = state();
        if (!s.SpielLaeuft || s.AktuellerSpieler < 1 || s.Spieler[s.AktuellerSpieler].IstComputer)
            return;
        if (ticksSince(s.LetzteAktion) < 600 || ticksSince(letzterSchritt) < 600)
            return;
        letzterSchritt = tickCount();
        switch (s.Spielphase) {
        case PhaseAktion: {
            const Game::Aktionen angeboten = game().AngeboteneAktionen();
            if (!angeboten.spin)
                return;
            const bool keineKonsonanten = game().KeineKonsonantenMehr();
            const bool vokalMoeglich = angeboten.vowel && game().VerdeckteVokale() > 0;
            ++zuege;
            if (game().AufgedecktProzent() >= 80 || (keineKonsonanten && !vokalMoeglich)) {
                klick(ui().tVKGraphicButton3);
                ++loesungen;
            } else if (vokalMoeglich) {
                klick(ui().tVKGraphicButton2);
                ++vokalkaeufe;
            } else {
                klick(ui().tVKGraphicButton1);
                ++drehungen;
            }
            return;
        }
        case PhaseKonsonant:
            if (s.EingabeErlaubt)
                if (const char k = ersterUngerufener("NRSTHDLGMBCFKWZPVJYXQ"))
                    taste(k);
            return;
        case PhaseVokal:
            if (s.EingabeErlaubt)
                if (const char v = ersterUngerufener("EAIUO"))
                    buchstabeKlicken(v);
            return;
        case PhaseLoesen:
            if (s.EingabeErlaubt && s.LoesungsPosition >= 1)
                taste(s.RaetselText[static_cast<std::size_t>(s.LoesungsPosition - 1)]);
            return;
        case PhaseBonusWahl:
            if (s.EingabeErlaubt)
                taste("RSTLNE"[static_cast<std::size_t>(s.BonusKonsonanten + s.BonusVokale) % 6]);
            return;
        case PhaseBonusLoesen:
            if (s.EingabeErlaubt && game().bonusInput().BonusCursor >= 1 && game().bonusInput().BonusCursor <= TafelFelder)
                taste(s.RaetselText[static_cast<std::size_t>(game().bonusInput().BonusCursor - 1)]);
            return;
        default:
            return;
        }
    }

    vk::testing::RecordingDisplay gesehen;
    std::uint32_t letzterSchritt = 0;
    int zuege = 0;
    int drehungen = 0;
    int vokalkaeufe = 0;
    int loesungen = 0;
};

TEST_F(GemischtesSpiel, TwoPeopleAgainstTwoComputersToTheHighscore)
{
    const QString datei = raetseldatei();
    const std::vector<autoplay::Seat> sitze = {
        {QStringLiteral("Anna"), false}, {QStringLiteral("Robo"), true},
        {QStringLiteral("Bert"), false}, {QStringLiteral("Kalle"), true}};
    fenster.erstelle();
    game().setDisplayObserver(&gesehen);
    autoplay::DialogAnswers antworten(sitze, datei);
    fenster->show();
    advanceVirtualTime(WillkommenDauer);
    randomSeed(5);
    klick(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    EXPECT_TRUE(antworten.problems().empty());
    EXPECT_EQ(state().SpielerAnzahl, 4);
    EXPECT_FALSE(state().Spieler[1].IstComputer);
    EXPECT_TRUE(state().Spieler[2].IstComputer);
    EXPECT_EQ(state().Spieler[3].Name, "Bert");

    const std::uint32_t anfang = tickCount();
    while (state().SpielLaeuft && ticksSince(anfang) < 2u * 60u * 60u * 1000u) {
        advanceVirtualTime(100);
        menschAmZug();
    }
    ASSERT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(gesehen.message, "Das war's! Game over...");
    EXPECT_GT(drehungen, 0);
    EXPECT_GT(vokalkaeufe, 0);
    EXPECT_GT(loesungen, 0);
    // The people's keys counted: they won rounds too.
    EXPECT_GT(state().Spieler[1].GewonneneRunden + state().Spieler[3].GewonneneRunden, 0);

    // Each standings form: every total grew by the money its display showed at the round's end.
    std::map<std::string, std::int64_t> gesamt;
    ASSERT_GE(gesehen.standings.size(), 4u);
    for (std::size_t i = 0; i < gesehen.standings.size(); ++i) {
        for (int p = 1; p <= 4; ++p)
            gesamt[state().Spieler[p].Name] += gesehen.moneyAtStandings[i][static_cast<std::size_t>(p - 1)];
        ASSERT_EQ(gesehen.standings[i].ranking.size(), 4u);
        for (const StandingsRow& zeile : gesehen.standings[i].ranking)
            EXPECT_EQ(zeile.total, gesamt[zeile.name]) << "standings " << i + 1 << ", " << zeile.name;
    }
    EXPECT_EQ(gesehen.standings.back().startCaption, "Das Spiel ist beendet.");

    // The four totals went into the highscore table in ranking order, and into its file.
    ASSERT_EQ(gesehen.highscore.size(), 4u);
    std::vector<std::pair<std::string, std::int32_t>> eingetragen;
    for (int platz = 1; platz <= 4; ++platz) {
        EXPECT_EQ(gesehen.highscore[static_cast<std::size_t>(platz - 1)].first, state().Rangliste[platz].Name);
        EXPECT_EQ(gesehen.highscore[static_cast<std::size_t>(platz - 1)].second, gesamt[state().Rangliste[platz].Name]);
        eingetragen.push_back(gesehen.highscore[static_cast<std::size_t>(platz - 1)]);
    }
    THighscore gelesen;
    gelesen.LoadHighscore();
    const auto erwartet = autoplay::highscoreAfter(eingetragen);
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(gelesen.Highscores[k].Name, erwartet[static_cast<std::size_t>(k - 1)].first) << "entry " << k;
        EXPECT_EQ(gelesen.Highscores[k].Score, erwartet[static_cast<std::size_t>(k - 1)].second) << "entry " << k;
    }
    EXPECT_TRUE(antworten.problems().empty());
    EXPECT_EQ(boxen.count(), 0u);
}

} // namespace
