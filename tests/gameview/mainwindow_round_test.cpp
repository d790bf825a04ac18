// A whole round through the real main window, offscreen in virtual time: the new game from the
// tool bar, the wheel from its button, letters from the panels and the keyboard, the solution
// typed; writes main-window-round.png to the build folder.
#include "gameview/boardpicture.h"
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "components/vkbutton.h"
#include "gameview/picturebox.h"
#include "gameview/zwischenst.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

using namespace vk;
using namespace vk::literals;

namespace {

using vk::testing::WillkommenDauer;

// Builds on the window-in-virtual-time fixture. Both helpers drive the window only through the
// base's fenster, state(), ui(), klick and advanceVirtualTime. scriptNewGame creates the window
// itself, so a test that calls it does not call fenster.erstelle() again.
class RundeImFenster : public vk::testing::WindowInVirtualTime {
protected:
    // The player on turn spins until the wheel asks for a consonant.
    void drehenBisKonsonant()
    {
        // Each pass spins once and gives 8000 ms of virtual time for the wheel's outcome to be
        // applied before the phase is checked again. An outcome that returns the game to
        // PhaseAktion is spun again. Any other phase than PhaseAktion or PhaseKonsonant fails at
        // once.
        for (int versuch = 0; versuch < 20 && state().Spielphase != PhaseKonsonant; ++versuch) {
            ASSERT_EQ(state().Spielphase, PhaseAktion);
            klick(ui().tVKGraphicButton1);
            advanceVirtualTime(8000);
        }
        // After 20 spins without a consonant request, the test fails here instead of spinning
        // forever.
        ASSERT_EQ(state().Spielphase, PhaseKonsonant);
    }

    // A file of `count` copies of one puzzle, and the new-game dialog answered with these players.
    void scriptNewGame(std::string_view text, std::string_view category, std::array<std::string, 4> names,
                       int count = 1)
    {
        // The file goes into the program folder under one fixed name, so each call overwrites the
        // file of the call before.
        const QString datei = programmordner() + QStringLiteral("/runde.rat");
        PuzzleStore store;
        store.setCount(count);
        // Puzzle numbers run from 1 to count. Each number gets the same text. An empty category
        // leaves the subject unset.
        for (int nr = 1; nr <= count; ++nr) {
            SetPuzzleText(nr, text, store);
            if (!category.empty())
                SetSachgebiet(nr, category, store);
        }
        // A failing ASSERT ends only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the whole test.
        ASSERT_TRUE(SavePuzzleFile(datei, store));
        fenster.erstelle();
        // Players are the non-empty names, so four slots with the last one empty give 3. The names
        // keep their slots as given.
        const int players = static_cast<int>(std::count_if(names.begin(), names.end(),
                                                           [](const std::string& n) { return !n.empty(); }));
        // The lambda holds its own copies of the path, the names and the count, so it outlives
        // this helper. Every time the game asks for a new game, it gets the same answer and never
        // a cancel.
        fenster->game().FrageNeuesSpiel = [datei, names, players]() -> std::optional<NewGameAnswer> {
            NewGameAnswer antwort;
            antwort.SpielerAnzahl = players;
            antwort.Namen = names;
            antwort.Raetseldatei = datei;
            return antwort;
        };
    }
};

// Two copies of the puzzle are written so that, once the first round is solved, the game has a
// second round to start. Three players are named and the fourth slot stays empty.
TEST_F(RundeImFenster, AScriptedRoundFromTheNewGameToTheSolvedPuzzle)
{
    // Four rows of fifteen cells, as the editor lays a puzzle out.
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("               "
                                          "     FROHE     "
                                          "  WEIHNACHTEN  "
                                          "               ",
                                          "Feiertage", {"Anna", "Bert", "Cleo", ""}, 2));
    // Keyboard clicks only reach an active window, so the test waits for activation before any key
    // is sent.
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    // The welcome runs to its end first, so the new game starts on a board at rest.
    advanceVirtualTime(WillkommenDauer);
    fenster->game().settings.SloMo = true;
    // A fixed seed makes the wheel's outcomes repeat from run to run, which keeps the spin loop
    // and the phase checks below reproducible.
    randomSeed(21);

    klick(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    // Player slots start at 1, so slot 2 shows the second name. The fourth panel stays hidden
    // because only three players were named.
    EXPECT_EQ(ui().name[2]->caption(), QStringLiteral("Bert"));
    EXPECT_FALSE(ui().displ[4]->isVisible());
    advanceVirtualTime(WillkommenDauer);

    // A consonant from its panel, one from the keyboard.
    drehenBisKonsonant();
    buchstabeKlicken('N');
    advanceVirtualTime(6000);
    // A consonant is only accepted in the consonant phase, so if the game went back to the action
    // phase, the wheel must be spun again before the keyboard letter.
    if (state().Spielphase == PhaseAktion)
        drehenBisKonsonant();
    // Letters are typed in lower case, as the solve loop below also does.
    QTest::keyClick(fenster.get(), 'h');
    advanceVirtualTime(6000); // search, credit and the letters turned, well within the thinking time

    const int spieler = state().AktuellerSpieler;
    // A positive sum of round money shows that at least one of the two consonants was found on the
    // board and paid.
    EXPECT_GT(state().Spieler[1].Rundengeld + state().Spieler[2].Rundengeld + state().Spieler[3].Rundengeld, 0);
    EXPECT_EQ(ui().name[spieler]->color(), QColor(0, 0xFF, 0));
    EXPECT_EQ(ui().kon[spieler]->wert(), state().Spieler[spieler].Rundengeld);
    // FROHE and WEIHNACHTEN hold 5 + 11 = 16 letters. Fewer than 16 hidden cells means a letter
    // was turned, and more than 0 leaves something to type in the solve phase.
    const int verdeckt = static_cast<int>(std::count(state().FeldStatus.begin(), state().FeldStatus.end(), FeldVerdeckt));
    EXPECT_LT(verdeckt, 16);
    EXPECT_GT(verdeckt, 0);
    EXPECT_TRUE(fenster->grab().toImage().save(QStringLiteral(VK_BUILD_DIR "/main-window-round.png")));

    // The player on turn solves: the button, then the hidden letters in board order.
    ASSERT_EQ(state().Spielphase, PhaseAktion);
    klick(ui().tVKGraphicButton3);
    ASSERT_EQ(state().Spielphase, PhaseLoesen);
    // The round end shows the standings; the player reads them and starts the next round.
    int standAnzeigen = 0;
    // The hook is installed before solving because the standings dialog is modal and opens from
    // within the last key click. The hook checks the dialog and closes it through its button, and
    // the count proves it opened exactly once.
    ScopedModalHook nutzer([&](QDialog& dialog) {
        auto* stand = dynamic_cast<Tformzwistand*>(&dialog);
        ASSERT_NE(stand, nullptr);
        ++standAnzeigen;
        EXPECT_TRUE(state().RundeGewonnen);
        EXPECT_EQ(std::count(state().FeldStatus.begin(), state().FeldStatus.end(), FeldVerdeckt), 0);
        EXPECT_EQ(state().AktuellerSpieler, spieler);
        // The start button stays disabled while the totals count up. The loop waits up to 100 ×
        // 100 ms of virtual time for it.
        for (int t = 0; t < 100 && !stand->VKButton1->isEnabled(); ++t)
            advanceVirtualTime(100);
        // Rank 1 of Rangliste fills the dialog's first row.
        EXPECT_EQ(stand->zwisp[1]->caption(), fromAnsi(state().Rangliste[1].Name));
        EXPECT_EQ(stand->Gesamt[1]->wert(), state().Rangliste[1].Gesamtgeld); // counted up to the end
        EXPECT_EQ(stand->VKButton1->caption(), QStringLiteral("Die 2. Runde starten!"));
        klick(stand->VKButton1);
    });
    // LoesungsPosition is 1-based, hence the -1. Each pass types the letter under the solve cursor
    // in lower case, and 300 ms lets it turn. The loop ends when the last letter ends the phase.
    // Subtracting 'A' and adding 'a' only maps A to Z, which is all this puzzle holds.
    while (state().Spielphase == PhaseLoesen) {
        const char zeichen = state().RaetselText[static_cast<std::size_t>(state().LoesungsPosition - 1)];
        QTest::keyClick(fenster.get(), static_cast<char>(zeichen - 'A' + 'a'));
        advanceVirtualTime(300);
    }
    // Time for the closed dialog to hand over to the second round.
    advanceVirtualTime(8000);
    EXPECT_EQ(standAnzeigen, 1);
    EXPECT_TRUE(state().SpielLaeuft);
    EXPECT_EQ(ui().rundencaption->text(), QStringLiteral("Runde 2"));
    EXPECT_EQ(state().Rundenzaehler, 2);
    // No message box came up during the whole round.
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(RundeImFenster, F2StartsAGameAndClosingTheWindowDuringItAbortsItAfterYes)
{
    // One puzzle without a subject and two players.
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT", "", {"Anna", "Bert", "", ""}));
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    // F2 starts a new game just as the toolbar button does, and the scripted answer fills in the
    // dialog.
    QTest::keyClick(fenster.get(), Qt::Key_F2);
    ASSERT_TRUE(state().SpielLaeuft);

    // Answering No keeps both the game and the window: close() is refused.
    boxen.answerNext(MsgAnswer::No);
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(state().SpielLaeuft);
    // Answering Yes accepts the close, ends the game, stops the time timer and puts the idle text
    // back on the panels.
    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(fenster->close());
    EXPECT_EQ(boxen.boxes().back().text, QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?"));
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_FALSE(GameProbe::zeittimer(fenster->game()).enabled());
    EXPECT_EQ(ui().name[1]->caption(), QStringLiteral("- - -"));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("Kein Spiel aktiv"));
}

TEST_F(RundeImFenster, ClicksOnTheTitleCountToTenAndBeginAgain)
{
    fenster.erstelle();
    fenster->show();
    // Ten clicks count up to 10. The eleventh does not reach 11 but sets the count back to 0.
    for (int n = 1; n <= 10; ++n)
        klick(ui().Label901);
    EXPECT_EQ(fenster->game().clickCount(), 10);
    klick(ui().Label901);
    EXPECT_EQ(fenster->game().clickCount(), 0);
}

} // namespace

namespace {

// The tiles of the board as the window shows them, one picture per cell.
std::vector<QImage> zellbilder(const QImage& brett, bool gerendert)
{
    // Cells are numbered 1 to TafelFelder, so index 0 of the result holds cell 1. Each rectangle
    // comes from cellPlace and depends on whether rendered tiles are in use.
    std::vector<QImage> bilder;
    for (int nr = 1; nr <= TafelFelder; ++nr)
        {
        const CellPlace platz = cellPlace(nr, gerendert);
        bilder.push_back(brett.copy(platz.X, platz.Y, platz.Breite, platz.Hoehe));
    }
    return bilder;
}

int verschiedeneBilder(const std::vector<QImage>& bilder)
{
    // Distinct pictures are found by a linear search with QImage's pixel equality. That is
    // quadratic in the number of cells, and the result is 1 when all tiles look the same.
    std::vector<QImage> arten;
    for (const QImage& b : bilder)
        if (std::find(arten.begin(), arten.end(), b) == arten.end())
            arten.push_back(b);
    return static_cast<int>(arten.size());
}

TEST_F(RundeImFenster, AnAbortedGameLeavesTheBoardBlankOnScreenWithoutSubject)
{
    // The comma and question mark are signs that are shown from the start, so the board holds
    // shown tiles as well as hidden ones.
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT, WIE GEHT ES?", "Grüße", {"Anna", "", "", ""}));
    fenster->show();
    advanceVirtualTime(WillkommenDauer);
    klick(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    advanceVirtualTime(WillkommenDauer); // the always-shown signs have turned
    // The puzzle is on the board: blank, hidden and shown tiles look different.
    EXPECT_GE(verschiedeneBilder(zellbilder(ui().Image2->grab().toImage(), fenster->game().settings.zeigeGerenderte)), 3);
    EXPECT_FALSE(ui().Panel58->caption().isEmpty());

    boxen.answerNext(MsgAnswer::Yes);
    // The question is answered Yes beforehand, and the abort is called on the game directly rather
    // than through the menu.
    fenster->game().SpielAbbrechenKlick(); // "Laufendes Spiel abbrechen", answered Yes
    ASSERT_FALSE(state().SpielLaeuft);
    // One second of virtual time lets the board be redrawn before it is grabbed.
    advanceVirtualTime(1000);
    const QImage brett = ui().Image2->grab().toImage();
    EXPECT_TRUE(brett.save(QStringLiteral(VK_BUILD_DIR "/board-after-abort.png")));
    EXPECT_EQ(verschiedeneBilder(zellbilder(brett, fenster->game().settings.zeigeGerenderte)), 1); // every tile blank
    EXPECT_EQ(ui().Panel58->caption(), QString());
}

} // namespace

namespace {

TEST_F(RundeImFenster, ALongPlayerNameKeepsItsStartAndEndsInAnEllipsisWithinItsPanel)
{
    fenster.erstelle();
    fenster->show();
    // Far too long for a name panel, so it must be cut.
    const std::string lang = "Maximiliane-Alexandra von Hohenzollern-Sigmaringen";
    fenster->PlayerNameShown(1, lang);
    TvkPanel* panel = ui().name[1];
    const QString gezeigt = panel->caption();
    // The start is kept, the end is U+2026, and the shortened text, measured in the panel's own
    // font, is narrower than the panel.
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Maxim"))) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.endsWith(QChar(0x2026))) << gezeigt.toStdString();
    EXPECT_LT(QFontMetrics(panel->font().toFont()).horizontalAdvance(gezeigt), panel->width());
    // A name that fits stands whole.
    fenster->PlayerNameShown(2, "Bert");
    EXPECT_EQ(ui().name[2]->caption(), QStringLiteral("Bert"));
}

} // namespace

namespace {

TEST_F(RundeImFenster, TheSolveCursorCellLooksDifferentAtEveryTickForAsLongAsItBlinks)
{
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT", "", {"Anna", "", "", ""}));
    fenster->show();
    advanceVirtualTime(WillkommenDauer);
    // TimLoesen is set before the new game starts, so the game uses it from the beginning.
    fenster->game().settings.TimLoesen = 60;
    klick(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    advanceVirtualTime(1000);
    klick(ui().tVKGraphicButton3); // "Lösen"
    ASSERT_EQ(state().Spielphase, PhaseLoesen);
    std::vector<QImage> zelle;
    // Six samples are taken 200 ms apart. Blinkfeld follows the solve cursor and must name a real
    // cell. Each picture must differ from the one before, so the cell changes at every tick.
    for (int takt = 0; takt < 6; ++takt) {
        advanceVirtualTime(200);
        const int nr = state().Blinkfeld;
        ASSERT_GE(nr, 1);
        const CellPlace f = cellPlace(nr, fenster->game().settings.zeigeGerenderte);
        zelle.push_back(ui().Image2->grab().toImage().copy(f.X, f.Y, f.Breite, f.Hoehe));
    }
    for (std::size_t i = 1; i < zelle.size(); ++i)
        EXPECT_NE(zelle[i], zelle[i - 1]) << "tick " << i;
}

} // namespace
