// Two people against two computer players, a whole game through the real main window, offscreen
// in virtual time: the new-game dialog filled in, the people spin, call consonants, buy vowels and
// solve with the buttons, the letter panels and the keyboard, and play the bonus round when it is
// theirs; every standings form agrees with the money the displays showed, and the highscore file
// holds the four totals sorted in.
#include "autoplay.h"

#include "components/float.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "gamefiles/highscore.h"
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

using vk::testing::WelcomeDuration;

class MixedGame : public vk::testing::WindowInVirtualTime {
protected:
    void TearDown() override
    {
        if (shownWindow.get())
            shownWindow->game().setDisplayObserver(nullptr);
        WindowInVirtualTime::TearDown();
    }
    Game& game() { return shownWindow->game(); }

    // A puzzle file of plain capitals, so that every letter has its key.
    QString puzzleFile()
    {
        const QString path = QDir(documents_.path()).filePath(QStringLiteral("gemischt.wbr"));
        const char* const texts[] = {"FROHE WEIHNACHTEN", "GUTEN MORGEN",  "SCHOENE FERIEN", "HALLO WELT",
                                     "ALLES GUTE",        "VIEL GLUECK",   "KALTER KAFFEE",  "BUNTE BLUMEN",
                                     "STILLE NACHT",      "ROTE ROSEN"};
        PuzzleStore store;
        SetPuzzleCount(10, store);
        for (int n = 1; n <= 10; ++n) {
            SetPuzzleText(n, texts[n - 1], store);
            SetSachgebiet(n, "Allerlei", store);
        }
        EXPECT_TRUE(SavePuzzleFile(path, store));
        return path;
    }

    // A key as a person types it into the game's window: small letters.
    void keyCode(char character)
    {
        if (!shownWindow->isActiveWindow()) {
            shownWindow->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shownWindow.get()));
        }
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == shownWindow.get() ? focused : shownWindow.get(),
                        character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character);
    }
    char firstUncalled(std::string_view row) const
    {
        for (char c : row)
            if (!shownWindow->game().state().GerufeneBuchstaben[static_cast<unsigned char>(c)])
                return c;
        return 0;
    }

    // What a person on turn does when the game waits for them; nothing while a computer plays,
    // the game is busy or the person still thinks.
    void humanAtMove()
    {
        const GameState& s = state();
        if (!s.SpielLaeuft || s.AktuellerSpieler < 1 || s.Spieler[s.AktuellerSpieler].IstComputer)
            return;
        if (ticksSince(s.LetzteAktion) < 600 || ticksSince(lastStep) < 600)
            return;
        lastStep = tickCount();
        switch (s.Spielphase) {
        case PhaseAction: {
            const Game::Actions offered = game().OfferedActions();
            if (!offered.spin)
                return;
            const bool noConsonants = game().letters().KeineKonsonantenMehr();
            const bool vowelPossible = offered.vowel && game().computers().VerdeckteVokale() > 0;
            ++moves;
            if (game().computers().AufgedecktProzent() >= 80 || (noConsonants && !vowelPossible)) {
                click(ui().tVKGraphicButton3);
                ++solutions;
            } else if (vowelPossible) {
                click(ui().tVKGraphicButton2);
                ++vowelPurchases;
            } else {
                click(ui().tVKGraphicButton1);
                ++spins;
            }
            return;
        }
        case PhaseConsonant:
            if (s.EingabeErlaubt)
                if (const char k = firstUncalled("NRSTHDLGMBCFKWZPVJYXQ"))
                    keyCode(k);
            return;
        case PhaseVowel:
            if (s.EingabeErlaubt)
                if (const char v = firstUncalled("EAIUO"))
                    letterClick(v);
            return;
        case PhaseSolve:
            if (s.EingabeErlaubt && s.LoesungsPosition >= 1)
                keyCode(s.RaetselText[static_cast<std::size_t>(s.LoesungsPosition - 1)]);
            return;
        case PhaseBonusChoice:
            if (s.EingabeErlaubt)
                keyCode("RSTLNE"[static_cast<std::size_t>(s.BonusKonsonanten + s.BonusVokale) % 6]);
            return;
        case PhaseBonusSolve:
            if (s.EingabeErlaubt && game().bonusRound().input().BonusCursor >= 1 && game().bonusRound().input().BonusCursor <= BoardCells)
                keyCode(s.RaetselText[static_cast<std::size_t>(game().bonusRound().input().BonusCursor - 1)]);
            return;
        default:
            return;
        }
    }

    vk::testing::RecordingDisplay seen;
    std::uint32_t lastStep = 0;
    int moves = 0;
    int spins = 0;
    int vowelPurchases = 0;
    int solutions = 0;
};

TEST_F(MixedGame, TwoPeopleAgainstTwoComputersToTheHighscore)
{
    const QString path = puzzleFile();
    const std::vector<autoplay::Seat> seats = {
        {QStringLiteral("Anna"), false}, {QStringLiteral("Robo"), true},
        {QStringLiteral("Bert"), false}, {QStringLiteral("Kalle"), true}};
    shownWindow.make();
    game().setDisplayObserver(&seen);
    seen.rankingSource = &state();
    autoplay::DialogAnswers answers(seats, path);
    shownWindow->show();
    advanceVirtualTime(WelcomeDuration);
    randomSeed(5);
    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    EXPECT_TRUE(answers.problems().empty());
    EXPECT_EQ(state().SpielerAnzahl, 4);
    EXPECT_FALSE(state().Spieler[1].IstComputer);
    EXPECT_TRUE(state().Spieler[2].IstComputer);
    EXPECT_EQ(state().Spieler[3].Name, "Bert");

    const std::uint32_t start = tickCount();
    while (state().SpielLaeuft && ticksSince(start) < 2u * 60u * 60u * 1000u) {
        advanceVirtualTime(100);
        humanAtMove();
    }
    ASSERT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(seen.message, "Das war's! Game over...");
    EXPECT_GT(spins, 0);
    EXPECT_GT(vowelPurchases, 0);
    EXPECT_GT(solutions, 0);
    // The people's keys counted: they won rounds too.
    EXPECT_GT(state().Spieler[1].GewonneneRunden + state().Spieler[3].GewonneneRunden, 0);

    // Each standings form: every total grew by the money its display showed at the round's end.
    std::map<std::string, std::int64_t> overall;
    ASSERT_GE(seen.standings.size(), 4u);
    for (std::size_t i = 0; i < seen.standings.size(); ++i) {
        for (int p = 1; p <= 4; ++p)
            overall[state().Spieler[p].Name] += seen.moneyAtStandings[i][static_cast<std::size_t>(p - 1)];
        ASSERT_EQ(seen.rankingAtStandings.at(i).size(), 4u);
        for (const vk::testing::RankedRow& row : seen.rankingAtStandings[i])
            EXPECT_EQ(row.total, overall[row.name]) << "standings " << i + 1 << ", " << row.name;
    }
    EXPECT_EQ(seen.standings.back().startCaption, "Das Spiel ist beendet.");

    // The four totals went into the highscore table in ranking order, and into its file.
    ASSERT_EQ(seen.highscore.size(), 4u);
    std::vector<std::pair<std::string, std::int32_t>> entered;
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(seen.highscore[static_cast<std::size_t>(slot - 1)].first, state().Rangliste[slot].Name);
        EXPECT_EQ(seen.highscore[static_cast<std::size_t>(slot - 1)].second, overall[state().Rangliste[slot].Name]);
        entered.push_back(seen.highscore[static_cast<std::size_t>(slot - 1)]);
    }
    THighscore read;
    read.LoadHighscore();
    const auto expected = autoplay::highscoreAfter(entered);
    for (int k = 1; k <= 24; ++k) {
        EXPECT_EQ(read.Highscores[k].Name, expected[static_cast<std::size_t>(k - 1)].first) << "entry " << k;
        EXPECT_EQ(read.Highscores[k].Score, expected[static_cast<std::size_t>(k - 1)].second) << "entry " << k;
    }
    EXPECT_TRUE(answers.problems().empty());
    EXPECT_EQ(boxList.count(), 0u);
}

} // namespace
