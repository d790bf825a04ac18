// A whole round through the real main window, offscreen in virtual time: the new game from the
// tool bar, the wheel from its button, letters from the panels and the keyboard, the solution
// typed; writes main-window-round.png to the build folder.
#include "gameview/boardpicture.h"
#include "gameview/bonusgrid.h"
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/label90.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "components/vkbutton.h"
#include "components/image.h"
#include "gameview/standingsform.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>

using namespace vk;
using namespace vk::literals;

namespace {

using vk::testing::WelcomeDuration;

class RoundInWindow : public vk::testing::WindowInVirtualTime {
protected:
    // The player on turn spins until the wheel asks for a consonant.
    void spinUntilConsonant()
    {
        for (int attempt = 0; attempt < 20 && state().Spielphase != PhaseConsonant; ++attempt) {
            ASSERT_EQ(state().Spielphase, PhaseAction);
            click(ui().tVKGraphicButton1);
            advanceVirtualTime(8000);
        }
        ASSERT_EQ(state().Spielphase, PhaseConsonant);
    }

    // A file of `count` copies of one puzzle, and the new-game dialog answered with these players.
    void scriptNewGame(std::string_view text, std::string_view category, std::array<std::string, 4> names,
                       int count = 1)
    {
        const QString path = programDir() + QStringLiteral("/runde.rat");
        PuzzleStore store;
        SetPuzzleCount(count, store);
        for (int nr = 1; nr <= count; ++nr) {
            SetPuzzleText(nr, text, store);
            if (!category.empty())
                SetSachgebiet(nr, category, store);
        }
        ASSERT_TRUE(SavePuzzleFile(path, store));
        shownWindow.make();
        const int players = static_cast<int>(std::count_if(names.begin(), names.end(),
                                                           [](const std::string& n) { return !n.empty(); }));
        shownWindow->game().AskNewGame = [path, names, players]() -> std::optional<NewGameAnswer> {
            NewGameAnswer answer;
            answer.SpielerAnzahl = players;
            answer.Names = names;
            answer.PuzzleFile = path;
            return answer;
        };
    }
};

TEST_F(RoundInWindow, AScriptedRoundFromTheNewGameToTheSolvedPuzzle)
{
    // Four rows of fifteen cells, as the editor lays a puzzle out.
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("               "
                                          "     FROHE     "
                                          "  WEIHNACHTEN  "
                                          "               ",
                                          "Feiertage", {"Anna", "Bert", "Cleo", ""}, 2));
    shownWindow->show();
    shownWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownWindow.get()));
    advanceVirtualTime(WelcomeDuration);
    GameProbe::settings(shownWindow->game()).SloMo = true;
    randomSeed(21);

    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    EXPECT_EQ(ui().name[2]->caption(), QStringLiteral("Bert"));
    EXPECT_FALSE(ui().displ[4]->isVisible());
    advanceVirtualTime(WelcomeDuration);

    // A consonant from its panel, one from the keyboard.
    spinUntilConsonant();
    letterClick('N');
    advanceVirtualTime(6000);
    if (state().Spielphase == PhaseAction)
        spinUntilConsonant();
    QTest::keyClick(shownWindow.get(), 'h');
    advanceVirtualTime(6000); // search, credit and the letters turned, well within the thinking time

    const int player = state().AktuellerSpieler;
    EXPECT_GT(state().Spieler[1].Rundengeld + state().Spieler[2].Rundengeld + state().Spieler[3].Rundengeld, 0);
    EXPECT_EQ(ui().name[player]->color(), QColor(0, 0xFF, 0));
    EXPECT_EQ(ui().kon[player]->wert(), state().Spieler[player].Rundengeld);
    const int hidden = static_cast<int>(std::count(state().FeldStatus.begin(), state().FeldStatus.end(), FieldHidden));
    EXPECT_LT(hidden, 16);
    EXPECT_GT(hidden, 0);
    EXPECT_TRUE(shownWindow->grab().toImage().save(QStringLiteral(VK_BUILD_DIR "/main-window-round.png")));

    // The player on turn solves: the button, then the hidden letters in board order.
    ASSERT_EQ(state().Spielphase, PhaseAction);
    click(ui().tVKGraphicButton3);
    ASSERT_EQ(state().Spielphase, PhaseSolve);
    // The round end shows the standings; the player reads them and starts the next round.
    int standingsShow = 0;
    ScopedModalHook user([&](QDialog& dialog) {
        auto* standings = dynamic_cast<Tformzwistand*>(&dialog);
        ASSERT_NE(standings, nullptr);
        ++standingsShow;
        EXPECT_TRUE(state().RundeGewonnen);
        EXPECT_EQ(std::count(state().FeldStatus.begin(), state().FeldStatus.end(), FieldHidden), 0);
        EXPECT_EQ(state().AktuellerSpieler, player);
        for (int t = 0; t < 100 && !standings->VKButton1->isEnabled(); ++t)
            advanceVirtualTime(100);
        EXPECT_EQ(standings->zwisp[1]->caption(), fromAnsi(state().Rangliste[1].Name));
        EXPECT_EQ(standings->Total[1]->wert(), state().Rangliste[1].Gesamtgeld); // counted up to the end
        EXPECT_EQ(standings->VKButton1->caption(), QStringLiteral("Die 2. Runde starten!"));
        click(standings->VKButton1);
    });
    while (state().Spielphase == PhaseSolve) {
        const char character = state().RaetselText[static_cast<std::size_t>(state().LoesungsPosition - 1)];
        QTest::keyClick(shownWindow.get(), static_cast<char>(character - 'A' + 'a'));
        advanceVirtualTime(300);
    }
    advanceVirtualTime(8000);
    EXPECT_EQ(standingsShow, 1);
    EXPECT_TRUE(state().SpielLaeuft);
    EXPECT_EQ(ui().rundencaption->text(), QStringLiteral("Runde 2"));
    EXPECT_EQ(state().Rundenzaehler, 2);
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(RoundInWindow, F2StartsAGameAndClosingTheWindowDuringItAbortsItAfterYes)
{
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT", "", {"Anna", "Bert", "", ""}));
    shownWindow->show();
    shownWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownWindow.get()));
    QTest::keyClick(shownWindow.get(), Qt::Key_F2);
    ASSERT_TRUE(state().SpielLaeuft);

    boxList.answerNext(MsgAnswer::No);
    EXPECT_FALSE(shownWindow->close());
    EXPECT_TRUE(state().SpielLaeuft);
    boxList.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(shownWindow->close());
    EXPECT_EQ(boxList.boxes().back().text, QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?"));
    EXPECT_FALSE(state().SpielLaeuft);
    EXPECT_FALSE(GameProbe::zeittimer(shownWindow->game()).enabled());
    EXPECT_EQ(ui().name[1]->caption(), QStringLiteral("- - -"));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("Kein Spiel aktiv"));
}

// A menu opened with the mouse and closed with Escape leaves the menu bar holding the keyboard. The
// game's keys must still reach the game alone, never the menu bar (D would open "Datei" and N run
// "Neues Spiel beginnen"), and a click on the board gives the keyboard back to the game.
struct MenuThenKeys {
    const char* name;
    bool solving;    // the keys come while the player types the solution
    bool clickBoard; // a click on the board after Escape
    std::string keys;
};

class KeysAfterAMenu : public RoundInWindow, public ::testing::WithParamInterface<MenuThenKeys> {};

TEST_P(KeysAfterAMenu, TheGamesKeysNeverReachTheMenuBar)
{
    const MenuThenKeys c = GetParam();
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("DEHNEN", "", {"Anna", "", "", ""}));
    int newGames = 0;
    const auto ask = shownWindow->game().AskNewGame;
    shownWindow->game().AskNewGame = [&newGames, ask] {
        ++newGames;
        return ask();
    };
    shownWindow->show();
    shownWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shownWindow.get()));
    advanceVirtualTime(WelcomeDuration);
    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    ASSERT_EQ(newGames, 1);
    advanceVirtualTime(WelcomeDuration);
    ASSERT_EQ(state().Spielphase, PhaseAction);
    if (c.solving) {
        click(ui().tVKGraphicButton3);
        ASSERT_EQ(state().Spielphase, PhaseSolve);
    }

    // "Extras" opened with a click on the menu bar, closed with Escape.
    QMenuBar* bar = shownWindow->menuBar();
    QAction* extras = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == QStringLiteral("&Extras"))
            extras = action;
    ASSERT_NE(extras, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(extras).center());
    ASSERT_EQ(QApplication::activePopupWidget(), extras->menu());
    QTest::keyClick(extras->menu(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), bar); // the menu bar has the keyboard now
    if (c.clickBoard) {
        click(ui().Image2);
        EXPECT_NE(QApplication::focusWidget(), bar);
    }

    const int solvedBefore = state().LoesungsPosition;
    for (const char keyCode : c.keys) {
        QTest::keyClick(shownWindow->windowHandle(), keyCode);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened at " << keyCode;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        advanceVirtualTime(c.solving ? 300 : 50); // a right letter turns before the next is asked
    }
    EXPECT_EQ(newGames, 1);
    EXPECT_TRUE(state().SpielLaeuft);
    if (c.solving) {
        EXPECT_GT(state().LoesungsPosition, solvedBefore); // the letters went into the solution
    } else {
        EXPECT_EQ(state().Spielphase, PhaseSpin); // D spun the wheel
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, KeysAfterAMenu,
                         ::testing::Values(MenuThenKeys{"BoardClickedThenSpin", false, true, "DN"},
                                           MenuThenKeys{"SpinAtOnce", false, false, "DNEH"},
                                           MenuThenKeys{"SolvingAtOnce", true, false, "DEH"},
                                           MenuThenKeys{"BoardClickedWhileSolving", true, true, "DEH"}),
                         [](const ::testing::TestParamInfo<MenuThenKeys>& p) { return std::string(p.param.name); });

TEST_F(RoundInWindow, ClicksOnTheTitleCountToTenAndBeginAgain)
{
    shownWindow.make();
    shownWindow->show();
    for (int n = 1; n <= 10; ++n)
        click(ui().Label901);
    EXPECT_EQ(shownWindow->game().testButtons().clickCount(), 10);
    click(ui().Label901);
    EXPECT_EQ(shownWindow->game().testButtons().clickCount(), 0);
}

} // namespace

namespace {

// The tiles of the board as the window shows them, one picture per cell.
std::vector<QImage> cellPictures(const QImage& board, bool rendered)
{
    std::vector<QImage> images;
    for (int nr = 1; nr <= BoardCells; ++nr)
        {
        const CellPlace slot = cellPlace(nr, rendered);
        images.push_back(board.copy(slot.X, slot.Y, slot.Breite, slot.Hoehe));
    }
    return images;
}

int differentPictures(const std::vector<QImage>& images)
{
    std::vector<QImage> kinds;
    for (const QImage& b : images)
        if (std::find(kinds.begin(), kinds.end(), b) == kinds.end())
            kinds.push_back(b);
    return static_cast<int>(kinds.size());
}

TEST_F(RoundInWindow, AnAbortedGameLeavesTheBoardBlankOnScreenWithoutSubject)
{
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT, WIE GEHT ES?", "Grüße", {"Anna", "", "", ""}));
    shownWindow->show();
    advanceVirtualTime(WelcomeDuration);
    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    advanceVirtualTime(WelcomeDuration); // the always-shown signs have turned
    // The puzzle is on the board: blank, hidden and shown tiles look different.
    EXPECT_GE(differentPictures(cellPictures(ui().Image2->grab().toImage(), shownWindow->game().settings().zeigeGerenderte)), 3);
    EXPECT_FALSE(ui().Panel58->caption().isEmpty());

    boxList.answerNext(MsgAnswer::Yes);
    shownWindow->game().CancelGameClick(); // "Laufendes Spiel abbrechen", answered Yes
    ASSERT_FALSE(state().SpielLaeuft);
    advanceVirtualTime(1000);
    const QImage board = ui().Image2->grab().toImage();
    EXPECT_TRUE(board.save(QStringLiteral(VK_BUILD_DIR "/board-after-abort.png")));
    EXPECT_EQ(differentPictures(cellPictures(board, shownWindow->game().settings().zeigeGerenderte)), 1); // every tile blank
    EXPECT_EQ(ui().Panel58->caption(), QString());
}

} // namespace

namespace {

TEST_F(RoundInWindow, ALongPlayerNameKeepsItsStartAndEndsInAnEllipsisWithinItsPanel)
{
    shownWindow.make();
    shownWindow->show();
    const std::string tickLength = "Maximiliane-Alexandra von Hohenzollern-Sigmaringen";
    shownWindow->display().PlayerNameShown(1, tickLength);
    TvkPanel* panel = ui().name[1];
    const QString shownNow = panel->caption();
    EXPECT_TRUE(shownNow.startsWith(QStringLiteral("Maxim"))) << shownNow.toStdString();
    EXPECT_TRUE(shownNow.endsWith(QChar(0x2026))) << shownNow.toStdString();
    EXPECT_LT(QFontMetrics(panel->font().toFont()).horizontalAdvance(shownNow), panel->width());
    // A name that fits stands whole.
    shownWindow->display().PlayerNameShown(2, "Bert");
    EXPECT_EQ(ui().name[2]->caption(), QStringLiteral("Bert"));
}

TEST_F(RoundInWindow, ALongMessageKeepsItsStartAndEndsInAnEllipsisWithinItsLine)
{
    shownWindow.make();
    shownWindow->show();
    QLabel* line = ui().Label2;
    // Yellow text pixels in the columns x0..x1 of the message line on screen.
    const auto textIn = [](const QImage& shownLine, int x0, int x1) {
        int ink = 0;
        for (int y = 0; y < shownLine.height(); ++y)
            for (int x = x0; x <= x1; ++x)
                ink += qRed(shownLine.pixel(x, y)) > 128 && qGreen(shownLine.pixel(x, y)) > 128;
        return ink;
    };
    const std::string longMessage{"Maximiliane-Alexandra von Hohenzollern-Sigmaringen, es fehlt noch ein "
                                    "Konsonant und ein Vokal, und dann geht es weiter mit der nächsten Runde!"_ansi};
    shownWindow->display().MessageShown(longMessage);
    const QImage shownLine = line->grab().toImage();
    EXPECT_TRUE(shownLine.save(QStringLiteral(VK_BUILD_DIR "/message-line-long.png")));
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Maximiliane-Alexandra"))) << line->text().toStdString();
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
    EXPECT_GT(textIn(shownLine, 0, shownLine.width() - 1), 100);
    EXPECT_EQ(textIn(shownLine, 0, 1), 0) << "cut at the left";
    EXPECT_EQ(textIn(shownLine, shownLine.width() - 2, shownLine.width() - 1), 0) << "cut at the right";
    // A message that fits stands whole.
    shownWindow->display().MessageShown("Gib noch einen Vokal ein!");
    EXPECT_EQ(line->text(), QStringLiteral("Gib noch einen Vokal ein!"));
}

} // namespace

namespace {

TEST_F(RoundInWindow, TheSolveCursorCellLooksDifferentAtEveryTickForAsLongAsItBlinks)
{
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT", "", {"Anna", "", "", ""}));
    shownWindow->show();
    advanceVirtualTime(WelcomeDuration);
    GameProbe::settings(shownWindow->game()).TimLoesen = 60;
    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    advanceVirtualTime(1000);
    click(ui().tVKGraphicButton3); // "Lösen"
    ASSERT_EQ(state().Spielphase, PhaseSolve);
    std::vector<QImage> cell;
    for (int tick = 0; tick < 6; ++tick) {
        advanceVirtualTime(200);
        const int nr = state().Blinkfeld;
        ASSERT_GE(nr, 1);
        const CellPlace f = cellPlace(nr, shownWindow->game().settings().zeigeGerenderte);
        cell.push_back(ui().Image2->grab().toImage().copy(f.X, f.Y, f.Breite, f.Hoehe));
    }
    for (std::size_t i = 1; i < cell.size(); ++i)
        EXPECT_NE(cell[i], cell[i - 1]) << "tick " << i;
}

} // namespace

namespace {

// The areas that paint events ask a widget to paint.
class PaintAreas : public QObject {
public:
    explicit PaintAreas(QWidget* watched) : watched_(watched) { watched->installEventFilter(this); }
    ~PaintAreas() override { watched_->removeEventFilter(this); }
    std::vector<QRegion> areas;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    QWidget* watched_;
};

// How often each widget of the program is asked to paint.
class PaintCounts : public QObject {
public:
    PaintCounts() { QApplication::instance()->installEventFilter(this); }
    ~PaintCounts() override { QApplication::instance()->removeEventFilter(this); }
    std::map<QWidget*, int> count;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            ++count[static_cast<QWidget*>(object)];
        return false;
    }
};

TEST_F(RoundInWindow, WhileThePersonTypesTheBonusSolutionABlinkOrAKeyPaintsOnlyTheBoxesItChanges)
{
    ASSERT_NO_FATAL_FAILURE(scriptNewGame("HALLO WELT", "", {"Anna", "", "", ""}));
    shownWindow->show();
    advanceVirtualTime(WelcomeDuration);
    GameProbe::settings(shownWindow->game()).TimBonusLoesen = 90;
    // A key goes where the keyboard is, as a person's would: to the focused control of the
    // active window.
    const auto pressKey = [this](auto key) {
        QApplication::setActiveWindow(shownWindow.get());
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : shownWindow.get(), key);
    };
    click(ui().Float1); // "Neues Spiel"
    ASSERT_TRUE(state().SpielLaeuft);
    advanceVirtualTime(1000);
    ScopedModalHook standings([&](QDialog& dialog) {
        if (auto* f = dynamic_cast<Tformzwistand*>(&dialog)) {
            for (int t = 0; t < 100 && !f->VKButton1->isEnabled(); ++t)
                advanceVirtualTime(100);
            click(f->VKButton1);
        }
    });
    // The third round won at once: the bonus round follows; five consonants and a vowel typed.
    state().Rundenzaehler = 3;
    shownWindow->game().testButtons().CheatRoundWon();
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    for (char letter : std::string("lwtnre")) {
        for (int t = 0; t < 100 && !state().EingabeErlaubt; ++t)
            advanceVirtualTime(100);
        pressKey(letter);
    }
    for (int t = 0; t < 200 && state().Spielphase != PhaseBonusSolve; ++t)
        advanceVirtualTime(100);
    ASSERT_EQ(state().Spielphase, PhaseBonusSolve);
    advanceVirtualTime(1000);

    TvkPanel* grid = ui().bonusloesenpanel;
    ASSERT_TRUE(grid->isVisible());
    const auto gridNow = [this] {
        BonusGrid now;
        const BonusInput& input = shownWindow->game().bonusRound().input();
        now.typed = input.BonusEingabe;
        for (int nr = 1; nr <= BoardCells; ++nr)
            now.used[std::size_t(nr - 1)] = state().RaetselText[std::size_t(nr - 1)] != ' ';
        now.cursor = input.BonusCursor;
        now.cursorPhase = input.BonusCursorPhase;
        return now;
    };
    // Each area painted lies around the boxes that changed; the screen shows the whole grid.
    const auto checkPainted = [&](const PaintAreas& painted, std::initializer_list<int> boxes, const char* step) {
        QRegion allowed;
        for (int nr : boxes)
            allowed += BonusBox(nr).adjusted(-4, -4, 4, 4);
        ASSERT_FALSE(painted.areas.empty()) << step;
        for (const QRegion& area : painted.areas) {
            EXPECT_TRUE((area - allowed).isEmpty()) << step << ": painted " << area.boundingRect().width() << " x "
                                                    << area.boundingRect().height();
            EXPECT_TRUE(area.intersects(BonusBox(*boxes.begin()))) << step;
        }
        QImage whole;
        ZeichneBonusRaster(whole, gridNow(), BonusGridFont());
        EXPECT_EQ(grid->grab().toImage().convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32))
            << step;
    };

    const int first = shownWindow->game().bonusRound().input().BonusCursor;
    ASSERT_TRUE(first >= 1 && first < BoardCells); // on the H of HALLO
    // What the screen shows at a point of the grid (the window's picture as last put on screen).
    const auto onScreen = [&](QPoint inGrid) {
        const QPoint at = grid->mapTo(shownWindow.get(), inGrid);
        return shownWindow->screen()->grabWindow(shownWindow->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0) & 0xFFFFFFu;
    };
    std::vector<QRgb> cursorColours;
    for (int blink = 0; blink < 4; ++blink) {
        PaintAreas painted(grid);
        advanceVirtualTime(150);
        QCoreApplication::processEvents(); // the event loop's turn after the blink, as in the running program
        checkPainted(painted, {first}, "blink");
        // The blink stays visible: the cursor's box shows yellow and grey in turn.
        const QRgb shownColour = onScreen(BonusBox(first).topLeft() + QPoint(3, 3));
        EXPECT_EQ(shownColour, shownWindow->game().bonusRound().input().BonusCursorPhase == 1 ? 0xFFFF00u : 0x808080u) << blink;
        if (!cursorColours.empty()) {
            EXPECT_NE(shownColour, cursorColours.back()) << blink;
        }
        cursorColours.push_back(shownColour);
    }
    {
        PaintAreas painted(grid);
        pressKey('h');
        QCoreApplication::processEvents(); // the event loop's turn after the key
        ASSERT_EQ(shownWindow->game().bonusRound().input().BonusCursor, first + 1);
        checkPainted(painted, {first, first + 1}, "key");
    }
    {
        PaintAreas painted(grid);
        pressKey(Qt::Key_Backspace);
        QCoreApplication::processEvents(); // the event loop's turn after the key
        ASSERT_EQ(shownWindow->game().bonusRound().input().BonusCursor, first);
        checkPainted(painted, {first, first + 1}, "backspace");
    }
    {
        // Three seconds of waiting: the grid paints once a blink, the time display once a second
        // it shows, and no other control of the window paints at all.
        PaintCounts paints;
        const std::int32_t before = shownWindow->game().state().Restzeit;
        for (int step = 0; step < 20; ++step) {
            advanceVirtualTime(150);
            QCoreApplication::processEvents();
        }
        EXPECT_LT(shownWindow->game().state().Restzeit, before - 2000); // the countdown counts
        EXPECT_EQ(paints.count[grid], 20);
        EXPECT_GE(paints.count[ui().zeitSiebenSeg], 2);
        EXPECT_LE(paints.count[ui().zeitSiebenSeg], 4);
        for (const auto& [widget, count] : paints.count)
            EXPECT_TRUE(widget == grid || widget == ui().zeitSiebenSeg || (widget == ui().Texturpanel5 && count <= 20))
                << widget->objectName().toStdString() << " (" << widget->metaObject()->className() << ") painted "
                << count << " times";
    }
}

} // namespace
