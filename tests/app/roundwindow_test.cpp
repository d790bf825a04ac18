// The main window's side of the round end, the bonus round and the computer players, offscreen in
// virtual time: the hidden test buttons, the highscore table from the menu and at game over, the
// bonus grid and the speech bubble. Writes bonus-round.png and speech-bubble.png to the build folder.
#include "gameview/boardpicture.h"
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "components/vkbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/image.h"
#include "gameview/highscoreform.h"
#include "gameview/standingsform.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "puzzles/puzzlestore.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace vk;

namespace {

using vk::testing::WelcomeDuration;

// The open speech bubbles: top-level windows of that name.
std::vector<QWidget*> speechBubbles()
{
    // Only visible top-level widgets named "Sprechblase" are collected, so a bubble that still
    // exists but is hidden does not count, and an empty result means no bubble is showing.
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Sprechblase") && w->isVisible())
            found.push_back(w);
    return found;
}

// Each test here starts with the random source seeded with 7, set after the base SetUp, so games
// started through gameStart take the same course on every run.
class RoundsWindow : public vk::testing::WindowInVirtualTime {
protected:
    void SetUp() override
    {
        WindowInVirtualTime::SetUp();
        randomSeed(7);
    }

    // The window shown and a game started with these players (true: a computer) on one puzzle file.
    void gameStart(const std::vector<std::pair<std::string, bool>>& players, const std::string& puzzle = "HALLO WELT")
    {
        // The file goes into the program folder that the base fixture set to the build's bin
        // folder, and all three puzzles get the same text, so the board shows that text whichever
        // puzzle the game draws.
        puzzleFile = programDir() + QStringLiteral("/runden.rat");
        {
            PuzzleStore store;
            SetPuzzleCount(3, store);
            for (int nr = 1; nr <= 3; ++nr)
                SetPuzzleText(nr, puzzle, store);
            ASSERT_TRUE(SavePuzzleFile(puzzleFile, store));
        }
        shownWindow.make();
        // Stands in for the new-game dialog and answers with the player count, names, computer
        // flags and puzzle file; for example {{"Anna",false},{"Bert",false}} gives SpielerAnzahl 2
        // and two human seats. players is captured by copy because the reference argument is gone
        // once gameStart returns, while the callback is still held by the game.
        shownWindow->game().AskNewGame = [this, players]() -> std::optional<NewGameAnswer> {
            NewGameAnswer answer;
            answer.SpielerAnzahl = static_cast<std::int32_t>(players.size());
            for (std::size_t i = 0; i < players.size(); ++i) {
                answer.Names[i] = players[i].first;
                answer.Computer[i] = players[i].second;
            }
            answer.PuzzleFile = puzzleFile;
            return answer;
        };
        shownWindow->show();
        // The window is made active and waited for before the welcome animation runs, so the
        // clicks and keys that follow are sent to an active window.
        shownWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shownWindow.get()));
        // The welcome letters must be done turning before Float1 is clicked to start the game.
        advanceVirtualTime(WelcomeDuration);
        click(ui().Float1);
        ASSERT_TRUE(state().SpielLaeuft);
    }
    // Advances virtual time in 100 ms steps until the condition holds or atMost ms have passed,
    // then checks once more, so a condition met in the final step still counts; atMost 3000 allows
    // at most 30 steps.
    bool gamesUntil(const std::function<bool()>& condition, std::uint32_t atMost)
    {
        for (std::uint32_t t = 0; t < atMost && !condition(); t += 100)
            advanceVirtualTime(100);
        return condition();
    }
    // The standings as a player answers them: waits for the totals, then starts on.
    static void standingsConfirm(Tformzwistand& standings)
    {
        // Up to 100 steps of 100 ms, ten virtual seconds, for VKButton1 to become enabled; a click
        // on a disabled button has no effect and the modal standings form would stay open.
        for (int t = 0; t < 100 && !standings.VKButton1->isEnabled(); ++t)
            advanceVirtualTime(100);
        EXPECT_TRUE(standings.VKButton1->isEnabled());
        click(standings.VKButton1);
    }
    // The window with the open speech bubbles painted over it where they stand on the screen.
    QImage windowWithBubbles()
    {
        // ARGB32 so the bubble pictures can be drawn over the window with their transparent parts
        // kept.
        QImage pictureImage = shownWindow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter p(&pictureImage);
        for (QWidget* bubble : speechBubbles()) {
            QImage bubblePicture = bubble->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // Outside its region the bubble is not there.
            QImage maskImage(bubblePicture.size(), QImage::Format_ARGB32);
            maskImage.fill(Qt::transparent);
            {
                QPainter m(&maskImage);
                m.setClipRegion(bubble->mask());
                m.drawImage(0, 0, bubblePicture);
            }
            // Bubbles are top-level windows, so pos() is a screen position; mapFromGlobal turns it
            // into a place in the window's picture.
            p.drawImage(shownWindow->mapFromGlobal(bubble->pos()), maskImage);
        }
        return pictureImage;
    }

    // Set by gameStart and read through this by the AskNewGame callback.
    QString puzzleFile;
};

TEST_F(RoundsWindow, SixClicksOnTheTimeDisplayShowTheTestButtonsAndTheyDriveTheGame)
{
    // The padded text checks that VKButton4 later shows the puzzle without its leading and
    // trailing blanks.
    gameStart({{"Anna", false}, {"Bert", false}}, "  HALLO WELT ");
    for (int n = 1; n <= 5; ++n)
        click(ui().zeitSiebenSeg);
    // After five clicks the test buttons are still hidden; the sixth click is the one that shows
    // them.
    EXPECT_FALSE(ui().VKButton4->isVisible());
    click(ui().zeitSiebenSeg);
    EXPECT_EQ(shownWindow->game().testButtons().clickCount(), 6);
    for (TVKButton* buttonImage : {ui().VKButton1, ui().VKButton2, ui().VKButton4})
        EXPECT_TRUE(buttonImage->isVisible());

    click(ui().VKButton4);
    EXPECT_EQ(ui().VKButton4->caption(), QStringLiteral("HALLO WELT"));

    // "runde gew." ends the round with the player on turn as winner: the standings follow.
    int standingsShown = 0;
    // The hook receives the dialogs that open; only standings forms are counted and confirmed
    // here.
    ScopedModalHook user([&](QDialog& dialog) {
        if (auto* f = dynamic_cast<Tformzwistand*>(&dialog)) {
            ++standingsShown;
            standingsConfirm(*f);
        }
    });
    // Read before the click, because once the round has ended AktuellerSpieler need not name the
    // winner any more.
    const int victor = state().AktuellerSpieler;
    click(ui().VKButton2);
    // Five virtual seconds cover the standings opening and being confirmed; afterwards the round
    // counter must stand at 2.
    advanceVirtualTime(5000);
    EXPECT_EQ(standingsShown, 1);
    EXPECT_EQ(state().Spieler[victor].GewonneneRunden, 1);
    EXPECT_EQ(state().Rundenzaehler, 2);
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(RoundsWindow, TheHighscoreCommandPausesTheGameAndShowsTheTableSavedAtTheEnd)
{
    gameStart({{"Anna", false}});
    // An entry made before the table is shown; it is the one checked again after the window is
    // rebuilt from the saved file.
    shownWindow->highscore().AddHighscore("Anna", 5000);
    int timesShown = 0;
    ScopedModalHook user([&](QDialog& dialog) {
        auto* highscoreForm = dynamic_cast<Tformhigh*>(&dialog);
        // An ASSERT inside the lambda only leaves the lambda, so any other dialog is reported as a
        // failure and is not clicked.
        ASSERT_NE(highscoreForm, nullptr);
        ++timesShown;
        EXPECT_TRUE(state().Pausiert);
        click(highscoreForm->VKButton3);
    });
    // Float5 is the menu's highscore command; the form must open once, with the game paused while
    // it is shown.
    click(ui().Float5);
    EXPECT_EQ(timesShown, 1);
    shownWindow->game().VKButton3Click(); // on again
    EXPECT_FALSE(state().Pausiert);
    // F4 opens the same table from the keyboard, which makes the second showing.
    QTest::keyClick(shownWindow.get(), Qt::Key_F4);
    EXPECT_EQ(timesShown, 2);

    // The table is saved when the program ends, and read by the next window.
    boxList.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(shownWindow->close());
    ASSERT_TRUE(QFile::exists(HighscorePath()));
    // A fresh window reads the highscore file at start, so Anna's 5000 in first place proves the
    // table was saved.
    shownWindow.make();
    EXPECT_EQ(shownWindow->highscore().Highscores[1].Name, "Anna");
    EXPECT_EQ(shownWindow->highscore().Highscores[1].Score, 5000);
}

TEST_F(RoundsWindow, AComputerPlaysTheBonusRoundInTheWindowAndTheGameEndsInTheHighscore)
{
    gameStart({{"Robo", true}}, "HALLO WELT");
    bool bubbleSeen = false;
    bool gridSeen = false;
    int highscoresShown = 0;
    ScopedModalHook user([&](QDialog& dialog) {
        if (auto* f = dynamic_cast<Tformzwistand*>(&dialog))
            standingsConfirm(*f);
        if (auto* f = dynamic_cast<Tformhigh*>(&dialog)) {
            ++highscoresShown;
            EXPECT_FALSE(state().SpielLaeuft);
            click(f->VKButton3);
        }
    });

    // The computer's first move comes with a bubble over its computer mark.
    ASSERT_TRUE(gamesUntil([] { return !speechBubbles().empty(); }, 3000));
    const std::vector<QWidget*> bubbles = speechBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    QWidget* bubble = bubbles[0];
    EXPECT_TRUE(bubble->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(bubble->windowFlags() & Qt::WindowStaysOnTopHint);
    // The bubble's left edge lines up with compi[1], and its top sits 55 pixels above displ[1].
    EXPECT_EQ(bubble->pos().x(), ui().compi[1]->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(bubble->pos().y(), ui().displ[1]->mapToGlobal(QPoint(0, 0)).y() - 55);
    // The mask contains the tail at (15,60) but not the point at (100,65) beside it, so the bubble
    // is not a plain rectangle.
    EXPECT_TRUE(bubble->mask().contains(QPoint(15, 60)));  // the tail
    EXPECT_FALSE(bubble->mask().contains(QPoint(100, 65))); // beside the tail
    const QImage withBubble = windowWithBubbles();
    EXPECT_TRUE(withBubble.save(QStringLiteral(VK_BUILD_DIR "/speech-bubble.png")));
    // The test expects the bubble's fill, (230,230,0), at (120,44) inside the bubble in the
    // combined picture.
    EXPECT_EQ(QColor(withBubble.pixel(shownWindow->mapFromGlobal(bubble->pos()) + QPoint(120, 44))), QColor(230, 230, 0));
    bubbleSeen = true;
    ASSERT_TRUE(gamesUntil([] { return speechBubbles().empty(); }, 2000));

    // Into the bonus round: the third round won at once.
    state().Rundenzaehler = 3;
    shownWindow->game().testButtons().CheatRoundWon();
    // Right after the forced win of round three, the phase must already be the bonus letter
    // choice.
    ASSERT_EQ(state().Spielphase, PhaseBonusChoice);
    ASSERT_TRUE(gamesUntil([this] { return state().Spielphase == PhaseBonusSolve; }, 30000));
    // Waits until the bonus input holds a non-blank character, that is, until the computer has
    // started typing its solution into the grid.
    ASSERT_TRUE(gamesUntil([this] { return shownWindow->game().bonusRound().input().BonusEingabe.find_first_not_of(' ') != std::string::npos; }, 20000));
    EXPECT_TRUE(ui().Texturpanel5->isVisible());
    const QImage pictureImage = shownWindow->grab().toImage();
    EXPECT_TRUE(pictureImage.save(QStringLiteral(VK_BUILD_DIR "/bonus-round.png")));
    // The first box of the grid: its grey outline at the paint box's corner.
    const QPoint corner = ui().bonusloesenpanel->mapTo(shownWindow.get(), QPoint(0, 0));
    EXPECT_EQ(QColor(pictureImage.pixel(corner + QPoint(1, 1))), QColor(0x80, 0x80, 0x80));
    // The grid lies beside the board and inside the window, over the panels of the waiting
    // players, not over the bonus player's own.
    const QRect board(ui().Image2->mapTo(shownWindow.get(), QPoint(0, 0)), ui().Image2->size());
    const QRect grid(ui().Texturpanel5->mapTo(shownWindow.get(), QPoint(0, 0)), ui().Texturpanel5->size());
    EXPECT_FALSE(grid.intersects(board));
    EXPECT_TRUE(shownWindow->rect().contains(grid));
    const QRect ownPanel(ui().displ[1]->mapTo(shownWindow.get(), QPoint(0, 0)), ui().displ[1]->size());
    EXPECT_FALSE(grid.intersects(ownPanel));
    // Every letter the bonus round uncovered is on screen as the board draws it.
    const QImage& boardPicture = ui().Image2->picture();
    int visible = 0;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        if (state().FeldStatus[nr] != FieldShown || state().Tafel[nr].Buchstabe.empty())
            continue;
        const CellPlace cell = cellPlace(nr, shownWindow->game().settings().zeigeGerenderte);
        bool equal = true;
        QSet<QRgb> colours;
        for (int y = cell.Y; y < cell.Y + cell.Hoehe; ++y)
            for (int x = cell.X; x < cell.X + cell.Breite; ++x) {
                colours.insert(boardPicture.pixel(x, y));
                equal = equal && pictureImage.pixel(board.topLeft() + QPoint(x, y)) == boardPicture.pixel(x, y);
            }
        EXPECT_TRUE(equal) << "cell " << nr << " is covered";
        EXPECT_GT(colours.size(), 2) << "cell " << nr << " shows no letter";
        ++visible;
    }
    EXPECT_GE(visible, 5); // L, L, E, L and T of HALLO WELT
    gridSeen = true;

    // Up to 80 virtual seconds for the bonus round to end and for the game-over highscore form to
    // be shown and closed by the hook.
    ASSERT_TRUE(gamesUntil([this] { return !state().SpielLaeuft; }, 80000));
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("Das war's! Game over..."));
    EXPECT_EQ(highscoresShown, 1);
    EXPECT_FALSE(ui().Texturpanel5->isVisible());
    // Entered and saved at once.
    bool entered = false;
    // Every place is searched for a new entry named Robo that holds player 1's total, since its
    // rank depends on the table's other scores.
    for (int i = 1; i <= HighscorePlaces; ++i)
        entered = entered
            || (shownWindow->highscore().Highscores[i].Name == "Robo" && shownWindow->highscore().Highscores[i].IsNew
                && shownWindow->highscore().Highscores[i].Score == state().Spieler[1].Gesamtgeld);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(QFile::exists(HighscorePath()));
    EXPECT_TRUE(bubbleSeen && gridSeen);
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(RoundsWindow, TheBonusGridLeavesTheBoardAndTheBonusPlayersPanelInSight)
{
    gameStart({{"Anna", false}, {"Bert", false}, {"Cleo", false}, {"Dora", false}});
    const auto placeOnWindow = [this](QWidget* w) { return QRect(w->mapTo(shownWindow.get(), QPoint(0, 0)), w->size()); };
    // Each of the four seats takes a turn as bonus player, and the grid must avoid the board and
    // that seat's own display.
    for (int bonusPlayer = 1; bonusPlayer <= 4; ++bonusPlayer) {
        state().AktuellerSpieler = bonusPlayer;
        shownWindow->display().BonusGridShown(true);
        const QRect grid = placeOnWindow(ui().Texturpanel5);
        EXPECT_FALSE(grid.intersects(placeOnWindow(ui().Image2))) << bonusPlayer;
        EXPECT_FALSE(grid.intersects(placeOnWindow(ui().displ[bonusPlayer]))) << bonusPlayer;
        EXPECT_TRUE(shownWindow->rect().contains(grid)) << bonusPlayer;
        // The paint box keeps a fixed size of 377 by 101 wherever the grid is placed.
        EXPECT_EQ(ui().bonusloesenpanel->size(), QSize(377, 101));
        shownWindow->display().BonusGridShown(false);
        EXPECT_FALSE(ui().Texturpanel5->isVisible());
    }
}

TEST_F(RoundsWindow, ASecondBubbleClosesTheFirstAndNoBubbleOutlivesTheWindow)
{
    shownWindow.make();
    shownWindow->show();
    shownWindow->display().SpeechBubbleShown(1, 55, "Erste");
    // A "\r" in the text shows up as "\n" in the window title, and the second bubble replaces the
    // first rather than joining it.
    shownWindow->display().SpeechBubbleShown(2, 55, "Zweite\rZeile");
    std::vector<QWidget*> bubbles = speechBubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->windowTitle(), QStringLiteral("Zweite\nZeile"));
    EXPECT_EQ(bubbles[0]->pos().x(), ui().compi[2]->mapToGlobal(QPoint(0, 0)).x());
    shownWindow->display().SpeechBubbleClosed();
    EXPECT_TRUE(speechBubbles().empty());
    shownWindow->display().SpeechBubbleShown(3, 55, "Dritte");
    EXPECT_EQ(speechBubbles().size(), 1u);
    // Destroying the window must also take the open bubble with it.
    shownWindow.reset();
    EXPECT_TRUE(speechBubbles().empty());
}

} // namespace

namespace {

// Counts the paint events that reach the speech bubble shown last.
class BubblesPainter : public QObject {
public:
    // Reset on each Show, so the count covers only the bubble shown last.
    int paintRuns = 0;

protected:
    // Installed on the application, it sees every object's events; it always returns false, so no
    // event is held back.
    bool eventFilter(QObject* destination, QEvent* event) override
    {
        if (destination->objectName() != QStringLiteral("Sprechblase"))
            return false;
        if (event->type() == QEvent::Show)
            paintRuns = 0;
        else if (event->type() == QEvent::Paint)
            ++paintRuns;
        return false;
    }
};

// What the message line says when the game is about to block, and what was on screen then.
class BankruptWitness : public GameDisplayObserver {
public:
    explicit BankruptWitness(const BubblesPainter& painter) : painter_(painter) {}
    void MessageShown(const std::string& text) override
    {
        // rfind from position 0 tests for the "Oooh! " prefix; only the first such message is
        // recorded, since bubblesAtWaiting stays -1 until then.
        if (text.rfind("Oooh! ", 0) == 0 && bubblesAtWaiting < 0) {
            bubblesAtWaiting = static_cast<int>(speechBubbles().size());
            paintedAtWaiting = painter_.paintRuns;
        }
    }
    // -1 means no "Oooh! " message has been shown yet.
    int bubblesAtWaiting = -1;
    int paintedAtWaiting = 0;

private:
    const BubblesPainter& painter_;
};

struct BlockField {
    const char* name;
    std::int32_t value; // -1 bankrupt, 0 lose a turn
};

// Runs once for each BlockField listed at the instantiation below.
class BubbleBeforeWaiting : public RoundsWindow, public ::testing::WithParamInterface<BlockField> {
protected:
    void TearDown() override
    {
        // The filter and the observer are detached before the base TearDown destroys the window,
        // so nothing is left holding these fixture members.
        qApp->removeEventFilter(&painter);
        if (shownWindow.get())
            shownWindow->game().setDisplayObserver(nullptr);
        RoundsWindow::TearDown();
    }
    BubblesPainter painter;
    BankruptWitness witness{painter};
};

TEST_P(BubbleBeforeWaiting, TheComputersBubbleIsPaintedBeforeTheGameBlocks)
{
    const BlockField block = GetParam();
    gameStart({{"Robo", true}});
    // Every wheel field gets the same value, so whichever field a spin stops on, the computer hits
    // the bankrupt or lose-a-turn case.
    for (int f = 1; f <= WheelFields; ++f)
        state().Radwerte[f] = block.value; // whatever the wheel shows
    qApp->installEventFilter(&painter);
    shownWindow->game().setDisplayObserver(&witness);
    // Waits until the "Oooh! " message has been recorded; up to 20 virtual seconds.
    ASSERT_TRUE(gamesUntil([this] { return witness.bubblesAtWaiting >= 0; }, 20000)) << block.name;
    // At that moment exactly one bubble must be open and must already have been painted at least
    // once.
    EXPECT_EQ(witness.bubblesAtWaiting, 1) << block.name;
    EXPECT_GT(witness.paintedAtWaiting, 0) << block.name;
}

INSTANTIATE_TEST_SUITE_P(BoardFieldsTest, BubbleBeforeWaiting,
                         ::testing::Values(BlockField{"bankrupt", -1}, BlockField{"lose a turn", 0}));

} // namespace
