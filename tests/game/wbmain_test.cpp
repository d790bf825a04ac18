/*
 * Tests the main window Tformmain under virtual time. Creating and showing it resets the game
 * state, reads the settings, draws the wheel and starts the welcome, whose letters turn over on
 * the board one cell after another. Other tests check where the components stand, how damaged
 * letter containers and sound sets are reported, how closing asks and saves, and how a new puzzle
 * is loaded, a round reset and the board uncovered. The fixture's display facts trigger no
 * start-up hint, so every recorded box comes from the code under test.
 */
#include "game/wbmain.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/xml.h"
#include "game/bildfeld.h"
#include "game/puzzlestore.h"
#include "game/raetselwahl.h"
#include "game/settings.h"
#include "game/tafel.h"
#include "mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/components/store_fixtures.h"

#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
constexpr std::uint32_t WillkommenDauer = 60 * 9 * 40 + 1000;

// Each test gets a fresh game state, a large 32-bit display at 96 dpi and a virtual clock that
// starts at 1000.
class Hauptfenster : public vk::testing::FrischerSpielstand {
protected:
    void SetUp() override
    {
        FrischerSpielstand::SetUp();
        setDisplayFacts({32, 1920, 1080, 96});
        // Creating the window takes 1000 from this clock as its LetzterZeittakt.
        useVirtualTime(1000);
    }
    void TearDown() override
    {
        // The window goes first, while the virtual clock its timers were made under still runs.
        fenster.reset();
        useRealTime();
        resetDisplayFacts();
        FrischerSpielstand::TearDown();
    }

    Tformmain& zeige()
    {
        fenster = std::make_unique<Tformmain>();
        // Counts calls instead of ending the program, so closing can be checked.
        fenster->AnwendungBeenden = [this] { ++beendet; };
        fenster->show();
        return *fenster;
    }
    // What the screen shows of the board.
    QImage tafelAufDemSchirm() const
    {
        // Maps the board's corner into window coordinates and grabs only that rectangle. RGB32
        // makes the comparisons independent of the image format.
        const QPoint ecke = fenster->Image2->mapTo(fenster.get(), QPoint(0, 0));
        return fenster->grab(QRect(ecke, fenster->Image2->size())).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void pruefeWillkommenAufDerTafel()
    {
        const QImage schirm = tafelAufDemSchirm();
        // The screen shows exactly the board at rest ...
        EXPECT_EQ(schirm, MaleTafel(schirm.size()).convertToFormat(QImage::Format_RGB32));
        // ... and that board shows the welcome: a "W" is no blank, no "I" and no hidden tile.
        // The inside of a cell (pictures may let the board show through at their corners).
        auto zelle = [&](int nr) { return schirm.copy(Tafel[nr].X + 4, Tafel[nr].Y + 4, 24, 40); };
        EXPECT_EQ(Tafel[3].Buchstabe, "W");
        EXPECT_TRUE(Tafel[3].Umgedreht);
        EXPECT_NE(zelle(3), zelle(1));
        EXPECT_NE(zelle(3), zelle(4));
        // Every cell that carries a letter must be both uncovered and turned once the welcome has
        // finished.
        for (int nr = 1; nr <= TafelFelder; ++nr) {
            if (!Tafel[nr].Buchstabe.empty()) {
                EXPECT_TRUE(Tafel[nr].Aufgedeckt && Tafel[nr].Umgedreht) << nr;
            }
        }
        EXPECT_NE(zelle(3), zelle(22)); // the "U" of "UND"
        EXPECT_EQ(Tafel[39].Buchstabe, "A");
        EXPECT_EQ(Tafel[50].Buchstabe, "A");
        // Two cells with the same letter must draw the same way.
        EXPECT_EQ(zelle(39), zelle(50)); // the "A" of "SPAß" and of "LUNARA" look alike
    }

    std::unique_ptr<Tformmain> fenster;
    MessageBoxRecorder boxen;
    int beendet = 0;
};

// The flip timer runs from the first show and stops after the last letter has turned.
TEST_F(Hauptfenster, TheWelcomeTurnsOnTheBoardWithoutThePicturesOfTheGame)
{
    Tformmain& w = zeige();
    EXPECT_TRUE(w.drehumtimer.enabled());
    advanceVirtualTime(WillkommenDauer);
    EXPECT_FALSE(w.drehumtimer.enabled()); // it stops once every letter has turned
    pruefeWillkommenAufDerTafel();
    EXPECT_EQ(boxen.count(), 0u);
}

// With the built pictures available, cell 3 must match the last animation frame in its 31x48 area.
// The whole window is also saved as an image.
TEST_F(Hauptfenster, WithThePicturesOfTheGameItLooksFinished)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    Tformmain& w = zeige();
    advanceVirtualTime(WillkommenDauer);
    pruefeWillkommenAufDerTafel();
    if (Animationen->Exists("letterani W 9")) {
        const QImage ruhe = *Animationen->GetBitmap("letterani W 9");
        EXPECT_EQ(tafelAufDemSchirm().copy(Tafel[3].X, Tafel[3].Y, 31, 48),
                  ruhe.copy(0, 0, 31, 48).convertToFormat(QImage::Format_RGB32));
    }
    const QImage bild = w.grab().toImage();
    EXPECT_TRUE(bild.save(QStringLiteral(VK_BUILD_DIR "/main-window.png")));
    EXPECT_EQ(boxen.count(), 0u) << boxen.boxes()[0].text.toStdString();
}

TEST_F(Hauptfenster, TheFlipRunsOneCellAfterTheOtherEvery40Milliseconds)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    zeige();
    if (!Animationen->Exists("letterani W 2"))
        GTEST_SKIP() << "no letter tiles built";
    // 9 * 40 + 20 = 380 ms: cell 3 has done its nine frames and cell 4 has not started. The extra
    // 20 ms keeps clear of a frame boundary.
    advanceVirtualTime(9 * 40 + 20); // nine frames: the first letter ("W", cell 3) is at rest
    EXPECT_TRUE(Tafel[3].Umgedreht);
    EXPECT_EQ(Tafel[3].Umdrehbild, 9);
    EXPECT_FALSE(Tafel[4].Umgedreht);
    EXPECT_EQ(Tafel[4].Umdrehbild, 0);
    // One more 40 ms frame moves cell 4 to frame 1, which shows that cells start one after
    // another.
    advanceVirtualTime(40);
    EXPECT_EQ(Tafel[4].Umdrehbild, 1);
}

TEST_F(Hauptfenster, ComponentsStandWhereTheGameExpectsThem)
{
    Tformmain& w = zeige();
    struct Ort {
        QWidget* teil;
        QRect erwartet;
    };
    auto imFenster = [&](QWidget* teil) { return QRect(teil->mapTo(w.centralWidget(), QPoint(0, 0)), teil->size()); };
    EXPECT_EQ(w.Image2->size(), QSize(470, 191));
    EXPECT_EQ(w.Image1->size(), QSize(270, 270));
    EXPECT_EQ(w.Image5->size(), QSize(34, 21));
    EXPECT_EQ(w.Image5->x(), 492);
    EXPECT_EQ(w.Texturpanel1->height(), 41);
    EXPECT_EQ(w.Texturpanel2->height(), 382);
    EXPECT_EQ(w.Label901->width(), 28);
    for (int p = 1; p <= MaxSpieler; ++p) {
        // The player displays stand 184 pixels apart: 24, 208, 392 and so on.
        EXPECT_EQ(w.displ[p]->x(), 24 + 184 * (p - 1)) << p;
        EXPECT_EQ(w.compi[p]->x(), 140) << p;
        EXPECT_EQ(w.name[p]->caption(), "- - -");
        // The global money displays point at the window's own kon widgets.
        EXPECT_EQ(Geldanzeigen[p], w.kon[p]);
        EXPECT_EQ(w.kon[p]->wert(), 0);
        EXPECT_TRUE(imFenster(w.displ[p]).bottom() < w.centralWidget()->height());
    }
    // 21, 5 and 26 letter panels, 52 in all.
    EXPECT_EQ(w.Buchstabenpanels.size(), 21u + 5u + 26u);
    // The client area is 552 pixels high, plus whatever height the menu bar needs.
    EXPECT_EQ(w.size(), QSize(792, 552 + w.menuBar()->sizeHint().height()));
    EXPECT_EQ(w.windowTitle(), "Lunara Kreis  ");
    // Nothing overlaps the board or the wheel.
    EXPECT_FALSE(imFenster(w.Image2).intersects(imFenster(w.Image1)));
    EXPECT_FALSE(imFenster(w.Image2).intersects(imFenster(w.Label2)));
}

// Stale globals set before creation must be overwritten, and the two stored settings must be read.
TEST_F(Hauptfenster, MakingTheWindowSetsTheGameStateAndDrawsTheWheel)
{
    WriteSettingString("TimBedenk", "25");
    WriteSettingString("SloMo", "Nein");
    Spielphase = PhaseDrehen;
    Markerposition = 5;
    SpielLaeuft = true;
    ImmerSichtbar.clear();
    Tformmain& w = zeige();
    EXPECT_EQ(Spielphase, PhaseBeschaeftigt);
    EXPECT_EQ(Markerposition, 1);
    EXPECT_FALSE(SpielLaeuft);
    EXPECT_EQ(ImmerSichtbar.size(), 35u);
    EXPECT_EQ(Versionstext, "2.22");
    EXPECT_EQ(TimBedenk, 25);
    EXPECT_FALSE(SloMo);
    EXPECT_EQ(LetzterZeittakt, 1000u);
    EXPECT_EQ(RadPunkte[24], (TPunkt{139, 260}));
    // With Markerposition 1 the marker is drawn white at RadPunkte[1], and the other wheel points
    // stay black.
    EXPECT_EQ(w.Image1->picture().pixel(RadPunkte[1].X, RadPunkte[1].Y), qRgb(255, 255, 255)); // the marker
    EXPECT_EQ(w.Image1->picture().pixel(RadPunkte[2].X, RadPunkte[2].Y), qRgb(0, 0, 0));
    EXPECT_FALSE(w.tVKGraphicButton1->enabled());
    EXPECT_TRUE(w.zeittimer.enabled());
    EXPECT_EQ(w.zeittimer.interval(), 200u);
    EXPECT_FALSE(w.Flashtimer.enabled());
}

// An 8-bit 640x480 display gives the colour depth and resolution hints and no textures.
// ZeichenGroesse 250 is clamped to 100.
TEST_F(Hauptfenster, TheFirstShowReadsTheSettingsAndTheLaterShowsDoNot)
{
    setDisplayFacts({8, 640, 480, 96});
    WriteSettingString("ZeichenGroesse", "250");
    WriteSettingString("zeigeGerenderte", "Nein");
    WriteSettingString("zeisatz", "Verdana");
    Tformmain& w = zeige();
    EXPECT_EQ(w.Panel58->font().face, "Verdana"); // the subject line takes the board font
    EXPECT_EQ(ReadSettingString("SchonMalGestartet"), "Ja");
    EXPECT_EQ(ZeichenGroesse, 100);
    EXPECT_FALSE(zeigeGerenderte);
    EXPECT_FALSE(HoheFarbtiefe);
    EXPECT_TRUE(w.Texturpanel2->texture().isNull()); // no textures on 256 colours
    EXPECT_TRUE(w.KonsonantenPanel->texture().isNull());
    ASSERT_EQ(boxen.count(), 2u); // colour depth and resolution
    EXPECT_EQ(Tafel[3].Buchstabe, "W");

    // Hidden while the editor is open, then shown again.
    w.Klickzaehler = 4;
    WriteSettingString("ZeichenGroesse", "20");
    w.hide();
    w.drehumtimer.setEnabled(false);
    w.show();
    EXPECT_EQ(w.Klickzaehler, 0);
    EXPECT_EQ(ZeichenGroesse, 100);
    EXPECT_EQ(boxen.count(), 2u);
    EXPECT_TRUE(w.drehumtimer.enabled());
    EXPECT_EQ(w.BonusRasterBild.size(), w.bonusloesenpanel->size());
}

TEST_F(Hauptfenster, ADamagedLetterContainerIsReportedAndTheShowGoesOn)
{
    // Writes six bytes that are not a valid container, so loading the animations fails.
    vk::testing::schreibeDatei(programmordner() + "/animationen.str", QByteArray("kaputt", 6));
    zeige();
    ASSERT_EQ(boxen.count(), 1u);
    // The error box names the exception type, carries no icon, and the welcome still runs to the
    // end.
    EXPECT_TRUE(boxen.boxes()[0].text.startsWith("Fehler beim Laden der Animationen: EReadError/"))
        << boxen.boxes()[0].text.toStdString();
    EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(Tafel[3].Buchstabe, "W"); // the welcome is there all the same
    advanceVirtualTime(WillkommenDauer);
    pruefeWillkommenAufDerTafel();
}

TEST_F(Hauptfenster, ASoundSetOfAnotherVersionIsWarnedAboutAndStaysLoaded)
{
    struct Fall {
        std::string datei;
        bool warnt;
    };
    // Replacing the last three characters with "1.0" makes an otherwise valid file of another
    // version. Text that is no tree at all is warned about too.
    std::string andereVersion = vk::fixtures::exampleTreeFile();
    andereVersion.replace(andereVersion.size() - 3, 3, "1.0");
    for (const Fall& fall : {Fall{vk::fixtures::exampleTreeFile(), false}, Fall{andereVersion, true},
                             Fall{"kein Klangset", true}}) {
        vk::testing::schreibeDatei(programmordner() + "/Standard-Klangset.ks",
                                   QByteArray::fromStdString(fall.datei));
        boxen.clear();
        zeige();
        const bool gewarnt = boxen.count() == 1 && boxen.boxes()[0].caption == "Klangset-Fehler"
                             && boxen.boxes()[0].icon == MsgIcon::Error;
        EXPECT_EQ(gewarnt, fall.warnt);
        EXPECT_EQ(boxen.count(), fall.warnt ? 1u : 0u);
        // In every case a sound set tree exists after the show.
        ASSERT_TRUE(Klangsetbaum);
        // Destroys the window so that the next case builds and shows a new one.
        fenster.reset();
    }
}

// With no game running, closing needs no question. It writes the settings, calls AnwendungBeenden
// once and leaves the window's Sound off.
TEST_F(Hauptfenster, ClosingWithoutAGameWritesEverySettingAndEndsTheProgram)
{
    Tformmain& w = zeige();
    ZeichenGroesse = 33;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(w.Sound);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "33");
    EXPECT_EQ(ReadSettingString("TimBonusLoesen"), "60");
    EXPECT_EQ(boxen.count(), 0u);
}

// While a game runs, closing asks first. "No" keeps the window open and writes nothing, so
// ZeichenGroesse is still empty.
TEST_F(Hauptfenster, ClosingDuringAGameAsksOnce)
{
    Tformmain& w = zeige();
    SpielLaeuft = true;
    boxen.answerNext(MsgAnswer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "");
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxen.boxes()[0].text, "Wollen Sie Lunara Kreis wirklich beenden?");
    EXPECT_EQ(boxen.boxes()[0].buttons, MsgButtons::YesNo);

    // "Yes" asks only this once more, ends the program and writes the settings, among them the
    // default 14.
    boxen.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(boxen.count(), 2u);
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "14");
}

// One puzzle in the store: its text comes on the board in upper case, with its subject on Panel58.
TEST_F(Hauptfenster, ANewPuzzleComesOnTheBoardInUpperCaseWithItsSubject)
{
    Tformmain& w = zeige();
    SetPuzzleCount(1);
    SetPuzzleText(1, "straße (1998)"_ansi);
    SetSachgebiet(1, "Verkehr");
    SetKommentar(1, "Ein Kommentar");
    PuzzleTable.record(1).Played = 0;
    ASSERT_TRUE(w.NeuesRaetselAufTafel());
    EXPECT_EQ(RaetselText.substr(0, 13), "STRAßE (1998)"_ansi);
    EXPECT_EQ(w.Panel58->caption(), "Verkehr");
    EXPECT_EQ(RaetselKommentar, "Ein Kommentar");
    // Field 1 holds a letter and stays covered; field 8, past the 13 characters, counts as shown.
    EXPECT_EQ(FeldStatus[1], FeldVerdeckt);
    EXPECT_EQ(FeldStatus[8], FeldGezeigt);
    EXPECT_EQ(w.Image2->picture(), MaleTafel(w.Image2->size()));

    // An empty store makes the call return false, leaves the board as it was and reports an error.
    SetPuzzleCount(0); // a puzzle file without puzzles
    const QImage vorher = w.Image2->picture();
    EXPECT_FALSE(w.NeuesRaetselAufTafel());
    EXPECT_EQ(w.Image2->picture(), vorher);
    EXPECT_EQ(boxen.boxes().back().caption, "Fehler!");
    // Restores the normal puzzle store for the tests that follow.
    InitPuzzleStore();
}

// A reset clears each player's round money and display, returns to the busy phase and takes back
// every input, button and bonus panel on offer.
TEST_F(Hauptfenster, ResettingTheRoundClearsMoneyAndOffersNothing)
{
    Tformmain& w = zeige();
    for (int p = 1; p <= MaxSpieler; ++p) {
        Spieler[p].Rundengeld = 100 * p;
        Geldanzeigen[p]->setWert(100 * p);
    }
    Spielphase = PhaseAktion;
    EingabeErlaubt = true;
    BonusVokale = 1;
    w.tVKGraphicButton2->setEnabled(true);
    w.bonuspanel->show();
    w.Flashtimer.setEnabled(true);
    w.RundeZuruecksetzen();
    for (int p = 1; p <= MaxSpieler; ++p) {
        EXPECT_EQ(Spieler[p].Rundengeld, 0);
        EXPECT_EQ(Geldanzeigen[p]->wert(), 0);
    }
    EXPECT_EQ(Spielphase, PhaseBeschaeftigt);
    EXPECT_FALSE(EingabeErlaubt);
    EXPECT_EQ(BonusVokale, 0);
    EXPECT_FALSE(w.tVKGraphicButton2->enabled());
    EXPECT_FALSE(w.bonuspanel->isVisible());
    EXPECT_FALSE(w.Flashtimer.enabled());
}

// Uncovering ends the blinking and uncovers every letter, but FeldStatus keeps the round's covered
// state. The board then matches MaleTafel.
TEST_F(Hauptfenster, UncoveringEverythingShowsEachHiddenLetterButKeepsTheRoundsStates)
{
    Tformmain& w = zeige();
    zeigeGerenderte = false;
    LegeRaetselAufTafel(vk::PadPuzzleText("AB 12"));
    w.ZeichneTafel();
    Blinkfeld = 2;
    w.DeckeAllesAuf();
    EXPECT_EQ(Blinkfeld, 0);
    EXPECT_TRUE(Tafel[1].Aufgedeckt && Tafel[2].Aufgedeckt);
    EXPECT_EQ(FeldStatus[1], FeldVerdeckt);
    EXPECT_EQ(w.Image2->picture(), MaleTafel(w.Image2->size()));
}

} // namespace
