/*
 * Tests the main window on a fresh screen in virtual time. The welcome flips letter by letter onto
 * the board, and the components stand at fixed places and sizes. Settings are read at creation and
 * at the first show and written on close, and a settings store held by another program is reported
 * once. A damaged letter container or a foreign sound set produces a warning, and closing asks
 * only while a game runs. MainWindowProbe reaches the window's private parts, present() builds and
 * shows a new window for each check, and board pictures are compared against paintBoard for the
 * current state.
 */
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/xml.h"
#include "components/image.h"
#include "puzzles/puzzlestore.h"
#include "rules/puzzledraw.h"
#include "rules/settingsstore.h"
#include "gameview/boardpicture.h"
#include "tests/support/mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/keptfile.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "tests/support/store_fixtures.h"
#include "tests/support/gameprobe.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace vk {

// The components and private fields of the main window, for tests.
class MainWindowProbe {
public:
    // Every reader returns a reference into the window, so tests can set what they read.
    static auto& ui(Tformmain& w) { return w.ui_; }
    static std::int32_t& Klickzaehler(Tformmain& w) { return GameProbe::Klickzaehler(w.game()); }
    static const QImage& BonusRasterBild(Tformmain& w) { return w.display_.BonusRasterBild; }
    // Closing clears the sound, which the close test below checks.
    static bool hasSound(Tformmain& w) { return w.Sound != nullptr; }
};

} // namespace vk

namespace {

// What the window keeps of its own stays its own: the program's start hands callbacks in through
// setters, and others read the tiles and the sound set through const readers.
template <typename Window>
concept ExposesItsOwnThings = requires(Window& w) { w.Animationen; } || requires(Window& w) { w.Klangsetbaum; }
                              || requires(Window& w) { w.openEditor_; } || requires(Window& w) { w.quitApplication_; };
// The concept holds if any one of the four members can be named from here. Asserting its negation
// proves at compile time that none of them is reachable.
static_assert(!ExposesItsOwnThings<Tformmain>, "the main window's own things are private");

auto& ui(Tformmain& w)
{
    return MainWindowProbe::ui(w);
}

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
constexpr std::uint32_t WelcomeDuration = 60 * 9 * 40 + 1000;

class MainWindow : public vk::testing::FreshScreenInVirtualTime {
protected:
    // The window is destroyed first, while the fresh screen and virtual clock of the base fixture
    // still exist.
    void TearDown() override
    {
        shownWindow.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    Tformmain& present()
    {
        // Replacing the pointer destroys any window from an earlier present(). The quit callback
        // only counts its calls in `ended`, so nothing really quits.
        shownWindow = std::make_unique<Tformmain>(nullptr, puzzles);
        shownWindow->setQuitApplication([this] { ++ended; });
        shownWindow->show();
        return *shownWindow;
    }
    // What the screen shows of the board.
    QImage boardOnScreen() const
    {
        // The board's top-left corner is mapped into window coordinates and that rectangle is
        // grabbed from the window, so anything painted over the board shows too. RGB32 makes the
        // picture comparable with paintBoard.
        const QPoint corner = ui(*shownWindow).Image2->mapTo(shownWindow.get(), QPoint(0, 0));
        return shownWindow->grab(QRect(corner, ui(*shownWindow).Image2->size())).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void checkWelcomeOnBoard()
    {
        const QImage screen = boardOnScreen();
        // The screen shows exactly the board at rest ...
        EXPECT_EQ(screen, paintBoard(screen.size(), view()).convertToFormat(QImage::Format_RGB32));
        // ... and that board shows the welcome: a "W" is no blank, no "I" and no hidden tile.
        // The inside of a cell (pictures may let the board show through at their corners).
        auto cell = [&](int nr) { return screen.copy(slot(nr).X + 4, slot(nr).Y + 4, 24, 40); };
        // Cell 3 holds the turned W. It must differ from the blank cell 1 and from the letter in
        // cell 4.
        EXPECT_EQ(state().Tafel[3].Buchstabe, "W");
        EXPECT_TRUE(state().Tafel[3].Umgedreht);
        EXPECT_NE(cell(3), cell(1));
        EXPECT_NE(cell(3), cell(4));
        // Every cell that holds a letter must be both uncovered and turned once the welcome has
        // finished.
        for (int nr = 1; nr <= BoardCells; ++nr) {
            if (!state().Tafel[nr].Buchstabe.empty()) {
                EXPECT_TRUE(state().Tafel[nr].Aufgedeckt && state().Tafel[nr].Umgedreht) << nr;
            }
        }
        EXPECT_NE(cell(3), cell(22)); // the "U" of "UND"
        EXPECT_EQ(state().Tafel[39].Buchstabe, "A");
        EXPECT_EQ(state().Tafel[50].Buchstabe, "A");
        EXPECT_EQ(cell(39), cell(50)); // the "A" of "SPAß" and of "LUNARA" look alike
    }

    // These readers need a window made by present() or set directly, since shownWindow must not be
    // null.
    Game& game() const { return shownWindow->game(); }
    GameState& state() const { return GameProbe::state(game()); }
    GameSettings& settings() const { return GameProbe::settings(game()); }
    CellPlace slot(int nr) const { return cellPlace(nr, settings().zeigeGerenderte); }
    BoardView view() const { return boardViewOf(state(), settings(), shownWindow->letterTiles()); }

    PuzzleStore puzzles; // the store the window's game plays from
    std::unique_ptr<Tformmain> shownWindow;
    MessageBoxRecorder boxList;
    // The number of times the window asked the program to quit.
    int ended = 0;
};

TEST_F(MainWindow, TheWelcomeTurnsOnTheBoardWithoutThePicturesOfTheGame)
{
    Tformmain& w = present();
    // The flip timer starts with the first show.
    EXPECT_TRUE(GameProbe::drehumtimer(w.game()).enabled());
    advanceVirtualTime(WelcomeDuration);
    EXPECT_FALSE(GameProbe::drehumtimer(w.game()).enabled()); // it stops once every letter has turned
    checkWelcomeOnBoard();
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(MainWindow, WithThePicturesOfTheGameItLooksFinished)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    Tformmain& w = present();
    advanceVirtualTime(WelcomeDuration);
    checkWelcomeOnBoard();
    if (shownWindow->letterTiles()->Exists("letterani W 9")) {
        // Frame 9 of a letter's animation is its resting picture, as the flip timing test below
        // shows.
        const QImage atRest = *shownWindow->letterTiles()->GetBitmap("letterani W 9");
        EXPECT_EQ(boardOnScreen().copy(slot(3).X, slot(3).Y, 31, 48),
                  atRest.copy(0, 0, 31, 48).convertToFormat(QImage::Format_RGB32));
    }
    const QImage pictureImage = w.grab().toImage();
    EXPECT_TRUE(pictureImage.save(QStringLiteral(VK_BUILD_DIR "/main-window.png")));
    EXPECT_EQ(boxList.count(), 0u) << boxList.boxes()[0].text.toStdString();
}

TEST_F(MainWindow, TheFlipRunsOneCellAfterTheOtherEvery40Milliseconds)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    present();
    if (!shownWindow->letterTiles()->Exists("letterani W 2"))
        GTEST_SKIP() << "no letter tiles built";
    // 9 × 40 + 20 = 380 ms: cell 3 has run through frames 1 to 9 and rests, and cell 4 has not
    // started. Forty more milliseconds give cell 4 its first frame.
    advanceVirtualTime(9 * 40 + 20); // nine frames: the first letter ("W", cell 3) is at rest
    EXPECT_TRUE(state().Tafel[3].Umgedreht);
    EXPECT_EQ(state().Tafel[3].Umdrehbild, 9);
    EXPECT_FALSE(state().Tafel[4].Umgedreht);
    EXPECT_EQ(state().Tafel[4].Umdrehbild, 0);
    advanceVirtualTime(40);
    EXPECT_EQ(state().Tafel[4].Umdrehbild, 1);
}

TEST_F(MainWindow, ComponentsStandWhereTheGameExpectsThem)
{
    Tformmain& w = present();
    struct Place {
        QWidget* part;
        QRect expected;
    };
    auto inWindow = [&](QWidget* part) { return QRect(part->mapTo(w.centralWidget(), QPoint(0, 0)), part->size()); };
    EXPECT_EQ(ui(w).Image2->size(), QSize(470, 191));
    EXPECT_EQ(ui(w).Image1->size(), QSize(270, 270));
    EXPECT_EQ(ui(w).Image5->size(), QSize(34, 21));
    EXPECT_EQ(ui(w).Image5->x(), 492);
    EXPECT_EQ(ui(w).Texturpanel1->height(), 41);
    EXPECT_EQ(ui(w).Texturpanel2->height(), 382);
    EXPECT_EQ(ui(w).Label901->width(), 28);
    for (int p = 1; p <= MaxPlayers; ++p) {
        // Player panels stand 184 px apart from x = 24, so panel 3 is at 24 + 368 = 392.
        EXPECT_EQ(ui(w).displ[p]->x(), 24 + 184 * (p - 1)) << p;
        EXPECT_EQ(ui(w).compi[p]->x(), 140) << p;
        EXPECT_EQ(ui(w).name[p]->caption(), "- - -");
        // Each player's money display sits in that player's own panel.
        ASSERT_NE(ui(w).kon[p], nullptr);
        EXPECT_TRUE(ui(w).displ[p]->isAncestorOf(ui(w).kon[p])) << p;
        EXPECT_EQ(ui(w).kon[p]->wert(), 0);
        EXPECT_TRUE(inWindow(ui(w).displ[p]).bottom() < w.centralWidget()->height());
    }
    // 52 letter panels in all.
    EXPECT_EQ(ui(w).LetterPanelWidgets.size(), 21u + 5u + 26u);
    // The client area is 552 px high, and the menu bar comes on top of it.
    EXPECT_EQ(w.size(), QSize(792, 552 + w.menuBar()->sizeHint().height()));
    EXPECT_EQ(w.windowTitle(), "Lunara Kreis  ");
    // Nothing overlaps the board or the wheel.
    EXPECT_FALSE(inWindow(ui(w).Image2).intersects(inWindow(ui(w).Image1)));
    EXPECT_FALSE(inWindow(ui(w).Image2).intersects(inWindow(ui(w).Label2)));
}

TEST_F(MainWindow, MakingTheWindowSetsTheGameStateAndDrawsTheWheel)
{
    // Settings stored before creation show that they are read while the window is made, before any
    // show.
    WriteSettingString("TimBedenk", "25");
    WriteSettingString("SloMo", "Nein");
    Tformmain& w = present();
    EXPECT_EQ(state().Spielphase, PhaseBusy);
    EXPECT_EQ(state().Markerposition, 1);
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_EQ(state().ImmerSichtbar.size(), 35u);
    EXPECT_EQ(state().Versionstext, "2.22");
    EXPECT_EQ(settings().TimBedenk, 25);
    EXPECT_FALSE(settings().SloMo);
    EXPECT_EQ(state().LetzterZeittakt, 1000u);
    EXPECT_EQ(shownWindow->display().RadPunkte()[24], (TPoint{139, 260}));
    // Wheel point 1 carries the marker and is white. Point 2 is black.
    EXPECT_EQ(ui(w).Image1->picture().pixel(shownWindow->display().RadPunkte()[1].X, shownWindow->display().RadPunkte()[1].Y), qRgb(255, 255, 255)); // the marker
    EXPECT_EQ(ui(w).Image1->picture().pixel(shownWindow->display().RadPunkte()[2].X, shownWindow->display().RadPunkte()[2].Y), qRgb(0, 0, 0));
    EXPECT_FALSE(ui(w).tVKGraphicButton1->enabled());
    // Without a game no timer runs but the flip of the welcome: an idle window sleeps.
    Game& g = w.game();
    using P = GameProbe;
    // With no game running, every listed timer is off. Only the welcome flip runs.
    for (Timer* timer : {&P::zeittimer(g), &P::compiTimer(g), &P::drehTimer(g), &P::schauenachTimer(g), &P::wertanspringtimer(g),
                         &P::Flashtimer(g), &P::bonusEditorTimer(g), &P::sprechblasentimer(g)})
        EXPECT_FALSE(timer->enabled());
    EXPECT_TRUE(GameProbe::drehumtimer(g).enabled());
    EXPECT_EQ(GameProbe::zeittimer(g).interval(), 200u);
    EXPECT_EQ(GameProbe::wertanspringtimer(g).interval(), 10u);
}

TEST_F(MainWindow, TheFirstShowReadsTheSettingsAndTheLaterShowsDoNot)
{
    // The display facts make the first show raise two messages and leave out the textures.
    setDisplayFacts({8, 640, 480, 96});
    WriteSettingString("ZeichenGroesse", "250");
    WriteSettingString("zeigeGerenderte", "Nein");
    WriteSettingString("zeisatz", "Verdana");
    Tformmain& w = present();
    EXPECT_EQ(ui(w).Panel58->font().face, "Verdana"); // the subject line takes the board font
    EXPECT_EQ(ReadSettingString("SchonMalGestartet"), "Ja");
    // A stored 250 is read back as 100.
    EXPECT_EQ(settings().ZeichenGroesse, 100);
    EXPECT_FALSE(settings().zeigeGerenderte);
    EXPECT_FALSE(state().HoheFarbtiefe);
    EXPECT_TRUE(ui(w).Texturpanel2->texture().isNull()); // no textures on 256 colours
    EXPECT_TRUE(ui(w).KonsonantenPanel->texture().isNull());
    ASSERT_EQ(boxList.count(), 2u); // colour depth and resolution
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W");

    // Hidden while the editor is open, then shown again.
    MainWindowProbe::Klickzaehler(w) = 4;
    // The new stored value is not read again on the later show: the size stays 100 and no further
    // message comes.
    WriteSettingString("ZeichenGroesse", "20");
    w.hide();
    GameProbe::drehumtimer(w.game()).setEnabled(false);
    w.show();
    // Showing again sets the click count back to 0 and restarts the flip.
    EXPECT_EQ(MainWindowProbe::Klickzaehler(w), 0);
    EXPECT_EQ(settings().ZeichenGroesse, 100);
    EXPECT_EQ(boxList.count(), 2u);
    EXPECT_TRUE(GameProbe::drehumtimer(w.game()).enabled());
    EXPECT_EQ(MainWindowProbe::BonusRasterBild(w).size(), ui(w).bonusloesenpanel->size());
}

TEST_F(MainWindow, ADamagedLetterContainerIsReportedAndTheShowGoesOn)
{
    // A container file that cannot be read raises one message without an icon. The welcome is
    // still put on the board.
    vk::testing::writeFile(programDir() + "/animationen.str", "kaputt");
    present();
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith("Fehler beim Laden der Animationen: EReadError/"))
        << boxList.boxes()[0].text.toStdString();
    EXPECT_EQ(boxList.boxes()[0].icon, MsgIcon::None);
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W"); // the welcome is there all the same
    advanceVirtualTime(WelcomeDuration);
    checkWelcomeOnBoard();
}

TEST_F(MainWindow, ASoundSetOfAnotherVersionIsWarnedAboutAndStaysLoaded)
{
    struct Case {
        std::string content;
        bool warns;
    };
    std::string otherVersion = vk::fixtures::exampleTreeFile();
    // The last three characters of the example tree are replaced, turning its version into another
    // one.
    otherVersion.replace(otherVersion.size() - 3, 3, "1.0");
    for (const Case& c : {Case{vk::fixtures::exampleTreeFile(), false}, Case{otherVersion, true},
                             Case{"kein Klangset", true}}) {
        vk::testing::writeFile(programDir() + "/Standard-Klangset.ks", c.content);
        boxList.clear();
        present();
        const bool warned = boxList.count() == 1 && boxList.boxes()[0].caption == "Klangset-Fehler"
                             && boxList.boxes()[0].icon == MsgIcon::Error;
        EXPECT_EQ(warned, c.warns);
        EXPECT_EQ(boxList.count(), c.warns ? 1u : 0u);
        // In each case a sound set tree exists afterwards, even when the file was not a sound set.
        ASSERT_TRUE(shownWindow->soundSetTree());
        // Destroying the window here makes each case start from a new window and a cleared message
        // list.
        shownWindow.reset();
    }
}

TEST_F(MainWindow, ClosingWithoutAGameWritesEverySettingAndEndsTheProgram)
{
    Tformmain& w = present();
    // Closing writes the changed value and the untouched defaults, such as TimBonusLoesen, without
    // asking anything.
    settings().ZeichenGroesse = 33;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(MainWindowProbe::hasSound(w));
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "33");
    EXPECT_EQ(ReadSettingString("TimBonusLoesen"), "60");
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(MainWindow, AStoreLockedAtTheFirstShowCostsTheUserNoSetting)
{
    // The user's own values from an earlier run.
    WriteSettingString("zeisatz", "Verdana");
    WriteSettingString("RegelnBonus", "Runden");
    WriteSettingString("VokalKosten", "450");
    WriteSettingHash("PassRat", 0x1234);
    shownWindow = std::make_unique<Tformmain>(nullptr, puzzles);
    shownWindow->setQuitApplication([this] { ++ended; });

    {
        // Another program holds the store while the window first shows.
        const FileLock lock(registryHiveFile(RegistryHive::CurrentUser));
        ASSERT_TRUE(lock.ok());
        shownWindow->show();
    }
    ASSERT_GE(boxList.count(), 1u);
    // What happened, without a class name.
    // What happened, said once.
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith("Die Einstellungen konnten nicht nach "))
        << boxList.boxes()[0].text.toStdString();
    // The report must say its cause once, name the lock file, and carry no exception class name.
    EXPECT_EQ(boxList.boxes()[0].text.count("Die Einstellungen"), 1) << boxList.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxList.boxes()[0].text.contains(
        QStringLiteral("Die Sperrdatei %1.lock wird von einem anderen Programm gehalten").arg(registryHiveFile(RegistryHive::CurrentUser))))
        << boxList.boxes()[0].text.toStdString();
    EXPECT_FALSE(boxList.boxes()[0].text.contains("Exception"));
    // The first show went on: every setting was read and the welcome is on the board.
    EXPECT_EQ(settings().zeisatz, "Verdana");
    EXPECT_EQ(settings().PassRat, 0x1234u);
    EXPECT_EQ(state().Tafel[3].Buchstabe, "W");

    EXPECT_TRUE(shownWindow->close());
    // Once the lock is gone, the close writes the user's values back unchanged.
    EXPECT_EQ(ReadSettingString("zeisatz"), "Verdana");
    EXPECT_EQ(ReadSettingString("RegelnBonus"), "Runden");
    EXPECT_EQ(ReadSettingString("VokalKosten"), "450");
    EXPECT_EQ(ReadSettingHash("PassRat"), 0x1234u);
}

TEST_F(MainWindow, AStoreThatStaysLockedIsReportedOnceInARun)
{
    shownWindow = std::make_unique<Tformmain>(nullptr, puzzles);
    shownWindow->setQuitApplication([this] { ++ended; });
    // Another program holds the store for the whole run: the first show and the close both fail
    // to write, for the same cause.
    const FileLock lock(registryHiveFile(RegistryHive::CurrentUser));
    ASSERT_TRUE(lock.ok());
    shownWindow->show();
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_TRUE(boxList.boxes()[0].text.contains("Sperrdatei")) << boxList.boxes()[0].text.toStdString();
    EXPECT_TRUE(shownWindow->close());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(boxList.count(), 1u) << boxList.boxes().back().text.toStdString();
}

TEST_F(MainWindow, ClosingWritesOnlyTheSettingsThatWereRead)
{
    WriteSettingString("zeisatz", "Verdana");
    WriteSettingHash("PassRat", 0x1234);
    shownWindow = std::make_unique<Tformmain>(nullptr, puzzles);
    shownWindow->setQuitApplication([this] { ++ended; });
    // The window is made but never shown. What creation read is written back on close, and what
    // the first show would read stays as it was in the store.
    settings().TimBedenk = 17; // read at creation: written back
    settings().zeisatz = QStringLiteral("Arial"); // never read: the first show did not come
    EXPECT_TRUE(shownWindow->close());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ReadSettingString("TimBedenk"), "17");
    EXPECT_EQ(ReadSettingString("zeisatz"), "Verdana");
    EXPECT_EQ(ReadSettingHash("PassRat"), 0x1234u);
    // Never read, so nothing was written for it.
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "");
}

TEST_F(MainWindow, ClosingDuringAGameAsksOnce)
{
    Tformmain& w = present();
    // A running game is flagged directly, without starting one.
    state().SpielLaeuft = true;
    boxList.answerNext(MsgAnswer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ended, 0);
    // A refused close writes nothing.
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "");
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxList.boxes()[0].text, "Wollen Sie Lunara Kreis wirklich beenden?");
    EXPECT_EQ(boxList.boxes()[0].buttons, MsgButtons::YesNo);

    boxList.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(boxList.count(), 2u);
    EXPECT_EQ(ended, 1);
    // The accepted close asks a second time and then writes the settings.
    EXPECT_EQ(ReadSettingString("ZeichenGroesse"), "14");
}

TEST_F(MainWindow, ANewPuzzleComesOnTheBoardInUpperCaseWithItsSubject)
{
    Tformmain& w = present();
    SetPuzzleCount(1, puzzles);
    SetPuzzleText(1, "straße (1998)"_ansi, puzzles);
    SetSachgebiet(1, "Verkehr", puzzles);
    SetKommentar(1, "Ein Kommentar", puzzles);
    puzzles.record(1).Played = 0;
    ASSERT_TRUE(w.game().NeuesRaetselAufTafel());
    // The text goes on the board in upper case, and ß stays ß.
    EXPECT_EQ(state().RaetselText.substr(0, 13), "STRAßE (1998)"_ansi);
    EXPECT_EQ(ui(w).Panel58->caption(), "Verkehr");
    EXPECT_EQ(state().RaetselKommentar, "Ein Kommentar");
    EXPECT_EQ(state().FeldStatus[1], FieldHidden);
    EXPECT_EQ(state().FeldStatus[8], FieldShown);
    // The board picture equals paintBoard of the current state.
    EXPECT_EQ(ui(w).Image2->picture(), paintBoard(ui(w).Image2->size(), view()));

    // With no puzzle the call fails, leaves the board picture unchanged and reports an error.
    // InitPuzzleStore then restores the store for the fixture.
    SetPuzzleCount(0, puzzles); // a puzzle file without puzzles
    const QImage before = ui(w).Image2->picture();
    EXPECT_FALSE(w.game().NeuesRaetselAufTafel());
    EXPECT_EQ(ui(w).Image2->picture(), before);
    EXPECT_EQ(boxList.boxes().back().caption, "Fehler!");
    InitPuzzleStore(puzzles);
}

TEST_F(MainWindow, ResettingTheRoundClearsMoneyAndOffersNothing)
{
    Tformmain& w = present();
    for (int p = 1; p <= MaxPlayers; ++p) {
        state().Spieler[p].Rundengeld = 100 * p;
        ui(w).kon[p]->setWert(100 * p);
    }
    // Money, phase, input, bonus, button, panel and flash timer are all set first, so the reset
    // visibly clears each one.
    state().Spielphase = PhaseAction;
    state().EingabeErlaubt = true;
    state().BonusVokale = 1;
    ui(w).tVKGraphicButton2->setEnabled(true);
    ui(w).bonuspanel->show();
    GameProbe::Flashtimer(w.game()).setEnabled(true);
    w.game().RundeZuruecksetzen();
    for (int p = 1; p <= MaxPlayers; ++p) {
        EXPECT_EQ(state().Spieler[p].Rundengeld, 0);
        EXPECT_EQ(ui(w).kon[p]->wert(), 0);
    }
    EXPECT_EQ(state().Spielphase, PhaseBusy);
    EXPECT_FALSE(state().EingabeErlaubt);
    EXPECT_EQ(state().BonusVokale, 0);
    EXPECT_FALSE(ui(w).tVKGraphicButton2->enabled());
    EXPECT_FALSE(ui(w).bonuspanel->isVisible());
    EXPECT_FALSE(GameProbe::Flashtimer(w.game()).enabled());
}

TEST_F(MainWindow, UncoveringEverythingShowsEachHiddenLetterButKeepsTheRoundsStates)
{
    Tformmain& w = present();
    // Plain tiles are chosen before the puzzle is drawn, so the board and the comparison below use
    // the same cell places.
    settings().zeigeGerenderte = false;
    placePuzzleOnBoard(state(), vk::PadPuzzleText("AB 12"));
    w.game().ZeichneTafel();
    state().Blinkfeld = 2;
    w.game().DeckeAllesAuf();
    // Uncovering stops the blinking, shows each cell, and keeps FeldStatus at hidden, which the
    // round still needs.
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_TRUE(state().Tafel[1].Aufgedeckt && state().Tafel[2].Aufgedeckt);
    EXPECT_EQ(state().FeldStatus[1], FieldHidden);
    EXPECT_EQ(ui(w).Image2->picture(), paintBoard(ui(w).Image2->size(), view()));
}

} // namespace

// Every toolbar caption keeps a blank row between itself and its icon, at rest and hovered.
TEST_F(MainWindow, ToolbarCaptionsKeepClearOfTheirIcons)
{
    setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    Tformmain& w = present();
    // A pixel counts as dark below grey level 160.
    auto dark = [](QRgb rgb) { return qGray(rgb) < 160; };
    // On a button only what lies inside the hover frame's sides counts.
    auto lineDark = [&](const QImage& pictureImage, int y, int margin = 5) {
        for (int x = margin; x < pictureImage.width() - margin; ++x)
            if (dark(pictureImage.pixel(x, y)))
                return true;
        return false;
    };
    const std::pair<const char*, TFloat*> buttonList[] = {
        {"Neues Spiel", ui(w).Float1}, {"Pause", ui(w).Float7},     {"Highscore", ui(w).Float5},
        {"Rätseleditor", ui(w).Float3}, {"Optionen", ui(w).Float8}, {"Hilfe", ui(w).Float4},
        {"Minimieren", ui(w).Float6},  {"Beenden", ui(w).Float2}};
    // Two rows are drawn: the buttons at rest on top and hovered below, with a 4 px gap. The
    // result is saved for viewing.
    QImage bar(ui(w).Texturpanel1->width(), 2 * ui(w).Float1->height() + 4, QImage::Format_RGB32);
    bar.fill(Qt::white);
    QPainter painter(&bar);
    for (const auto& [text, buttonImage] : buttonList) {
        ASSERT_NE(buttonImage, nullptr) << text;
        ASSERT_EQ(buttonImage->caption1(), QString::fromUtf8(text));
        ASSERT_FALSE(buttonImage->bitmap().isNull()) << text;
        for (const bool floats : {false, true}) {
            buttonImage->setRand(floats);
            // Hovering moves icon and caption 2 px down.
            const int d = floats ? 2 : 0;
            const QImage pictureImage = buttonImage->composePicture(buttonImage->height());
            painter.drawImage(buttonImage->x(), floats ? buttonImage->height() + 4 : 0, pictureImage);
            // The icon shown and its last dark row on the button.
            const QImage& symbol = floats ? buttonImage->bitmap() : buttonImage->bitmapInactive();
            int symbolEnd = -1;
            for (int y = 0; y < symbol.height(); ++y)
                if (lineDark(symbol, y, 0))
                    symbolEnd = 7 + d + y;
            ASSERT_GE(symbolEnd, 0) << text;
            // The caption alone, drawn by a button with a blank icon, tells its first dark row.
            TFloat onlyText;
            // A button with a white icon of the same size draws only the caption, so its first
            // dark row is where the caption begins.
            QImage blank(buttonImage->bitmap().size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            onlyText.setBitmap(blank);
            onlyText.setFont(buttonImage->font());
            onlyText.setCaption1(buttonImage->caption1());
            onlyText.resize(buttonImage->width(), buttonImage->height());
            onlyText.setRand(floats);
            const QImage textPicture = onlyText.composePicture(buttonImage->height());
            int textStart = -1;
            for (int y = 4 + d; y < textPicture.height() - 4 && textStart < 0; ++y)
                if (lineDark(textPicture, y))
                    textStart = y;
            ASSERT_GE(textStart, 0) << text;
            // At least one blank row must lie between the icon's last dark row and the caption's
            // first.
            EXPECT_GE(textStart, symbolEnd + 2) << text << (floats ? " hovered" : "");
            // On the button itself the rows between them are blank.
            for (int y = symbolEnd + 1; y < textStart; ++y)
                EXPECT_FALSE(lineDark(pictureImage, y)) << text << " row " << y;
        }
        // The button is left at rest for the next checks.
        buttonImage->setRand(false);
    }
    painter.end();
    EXPECT_TRUE(bar.save(QStringLiteral(VK_BUILD_DIR "/toolbar.png")));
}
