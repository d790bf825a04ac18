// Every command of the main window the way a person gives it: the shortcut keys, the menus opened
// by their access keys, a click on the menu item, and the tool bar's buttons, on the real window
// offscreen in virtual time, outside a game and in one. Each row says what the command opened or
// changed.
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "gameview/highscoreform.h"
#include "gameview/commentbox.h"
#include "gameview/newgamedialog.h"
#include "gameview/optionsdialog.h"
#include "gameview/aboutbox.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "tests/support/editor_fixtures.h"
#include "tests/support/gameprobe.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace vk;

namespace {

// Declared ahead because Action takes a CommandRoutes reference, and Path holds an Action before
// the fixture class is defined.
class CommandRoutes;
using Action = std::function<void(CommandRoutes&)>;

// One row of the parameter table: the name that becomes the test's name, whether a game is started
// first, the gesture to replay, and the exact text happened() must return afterwards.
struct Path {
    const char* name;
    bool inGame;
    Action perform;
    std::string expected; // what happened, in the order of Geschehen()
};

// Google Test finds this overload by argument-dependent lookup and uses it to print a parameter in
// failure messages, so only the row's name is printed and the std::function member is left out.
void PrintTo(const Path& w, std::ostream* os) { *os << w.name; }

// Each row runs on its own window: SetUp makes and shows a new one and TearDown destroys it, so no
// row sees another row's dialogs, cover or game.
class CommandRoutes : public vk::testing::FreshScreenInVirtualTime, public ::testing::WithParamInterface<Path> {
public:
    // A key as a person presses it: to the control that has the focus, or else to the window.
    void keyCode(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The focus widget is used only when it sits in the main window; otherwise the key goes to
        // the window itself, so a focus left in some other window cannot swallow the key.
        QWidget* destination = QApplication::focusWidget();
        if (!destination || destination->window() != shownWindow.get())
            destination = shownWindow.get();
        // Press and release are both delivered directly with sendEvent, which handles them at
        // once; the text matters for letter keys such as P, where a handler may read the typed
        // text instead of the key code.
        QKeyEvent print(QEvent::KeyPress, key, mods, text);
        QKeyEvent go(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(destination, &print);
        QApplication::sendEvent(destination, &go);
        // Ten milliseconds of virtual time let timers and queued calls started by the key run
        // before the result is read.
        advanceVirtualTime(10);
    }
    // Alt and the access key of a menu, then the access key of its item.
    void menu(Qt::Key menuKey, Qt::Key entryKey, const QString& entryText)
    {
        // Alt with the menu's access key opens that menu as the active popup; if nothing opens,
        // the ASSERT ends only this helper and the test goes on to compare what happened.
        QTest::keyClick(shownWindow.get(), menuKey, Qt::AltModifier);
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "no menu opened";
        // The menu is given only the key press, which is where a QMenu matches an item's access
        // key.
        QKeyEvent print(QEvent::KeyPress, entryKey, Qt::NoModifier, entryText);
        QApplication::sendEvent(open, &print);
        advanceVirtualTime(10);
    }
    // A click on a menu item, in its menu opened by Alt and the menu's access key.
    void menuClick(Qt::Key menuKey, const QString& entry)
    {
        QTest::keyClick(shownWindow.get(), menuKey, Qt::AltModifier);
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "no menu opened";
        // Captions are compared with their access-key ampersands, so rows name an item as its text
        // is written, for example "Laufendes Spiel &abbrechen".
        for (QAction* action : open->actions())
            if (action->text() == entry) {
                // The click lands on the centre of the item's rectangle inside the open menu, the
                // way a mouse user picks it.
                QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(action).center());
                advanceVirtualTime(10);
                return;
            }
        // A non-fatal failure, so the test still compares happened() and the report shows both the
        // missing item and the text that resulted.
        ADD_FAILURE() << "no menu item " << entry.toStdString();
    }
    // A click on a tool bar button.
    void buttonImage(TFloat* (*which)(Tformmain&))
    {
        // which is one of the tool bar getters below; the button must be visible, since a click on
        // a hidden widget would not show that the button works.
        TFloat* button = which(*shownWindow);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        advanceVirtualTime(10);
    }

protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
        shownWindow.make();
        // Quitting is replaced by recording "quit", so quit rows can be checked while the test
        // process keeps running; happened() lists these events first.
        shownWindow->setQuitApplication([this] { events.push_back("quit"); });
        shownWindow->show();
        shownWindow->activateWindow();
        advanceVirtualTime(10);
        // keyCode falls back to this window and the Alt access keys open its menus, so the window
        // has to be active before any row runs.
        ASSERT_TRUE(shownWindow->isActiveWindow());
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down its virtual-time screen.
        shownWindow.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // A game of two people through the new-game dialog, until the first may choose an action.
    void startGame()
    {
        // A file of three numbered puzzles in the program folder gives the new-game dialog a
        // puzzle set to start with.
        const QString path = vk::testing::writePuzzleFile(QDir(programDir()).filePath(QStringLiteral("wege.wbr")),
                                                           vk::testing::numberedPuzzles(3));
        {
            // While this hook lives, it answers every modal dialog; anything but the new-game
            // dialog is rejected at once so it cannot block NewGame.
            ScopedModalHook hook([&](QDialog& shownNow) {
                auto* dialog = dynamic_cast<Tformneuspiel*>(&shownNow);
                if (!dialog) {
                    shownNow.reject();
                    return;
                }
                // Every seat from 1 to MaxPlayers is emptied first, so only the two seats filled
                // next take part.
                for (int seat = 1; seat <= MaxPlayers; ++seat)
                    dialog->edit[seat]->setEditText(QString());
                dialog->edit[1]->setEditText(QStringLiteral("Anna"));
                dialog->edit[2]->setEditText(QStringLiteral("Bert"));
                dialog->SetPuzzleFile(path);
                dialog->StartClick();
            });
            // NewGame shows the dialog modally and the hook fills it in; leaving the braces
            // removes this hook before the test installs its own.
            shownWindow->game().NewGame();
        }
        ASSERT_TRUE(shownWindow->game().state().SpielLaeuft);
        GameProbe::settings(shownWindow->game()).TimBedenk = 600; // no turn passes while the test acts
        // Polls in steps of 100 ms, at most 300 of them (30 s of virtual time), until the first
        // player reaches the phase of choosing an action.
        for (int t = 0; t < 300 && shownWindow->game().state().Spielphase != PhaseAction; ++t)
            advanceVirtualTime(100);
        ASSERT_EQ(shownWindow->game().state().Spielphase, PhaseAction);
        // Boxes shown while starting are dropped so happened() lists only the command's effects,
        // and the window is made active again after the dialog has closed.
        boxList.clear();
        shownWindow->activateWindow();
        advanceVirtualTime(10);
    }

    // What the command did: dialogs and boxes in order, then the state of the windows and the game.
    std::string happened()
    {
        // Order: recorded events first, then message boxes by caption, then opened addresses, then
        // window and game state; for example, the quit button in a game gives "quit, box Frage,
        // main hidden, game ended".
        std::vector<std::string> all = events;
        for (const MessageBoxRequest& box : boxList.boxes())
            all.push_back("box " + box.caption.toStdString());
        for (const QString& address : addresses.opened())
            all.push_back("open " + QFileInfo(QUrl(address).path()).fileName().toStdString());
        // The editor form may not exist yet, so a null pointer counts as "not shown".
        Tformedit* editor = shownWindow.forms().formedit.get();
        if (editor && editor->isVisible())
            all.push_back("editor");
        if (!shownWindow->isVisible())
            all.push_back("main hidden");
        if (shownWindow->isMinimized())
            all.push_back("minimised");
        if (shownWindow->CoverShown())
            all.push_back("cover");
        if (shownWindow->game().state().Pausiert)
            all.push_back("paused");
        // Only rows that started a game can report "game ended"; outside a game SpielLaeuft is
        // false from the start and would otherwise mark every row.
        if (gameRanBefore && !shownWindow->game().state().SpielLaeuft)
            all.push_back("game ended");
        std::string text;
        // Joins with ", "; with nothing recorded the result is the empty string, which is what the
        // rows with no effect expect.
        for (const std::string& e : all)
            text += (text.empty() ? "" : ", ") + e;
        return text;
    }

    // boxList collects the message boxes shown, addresses the addresses handed to the opener, and
    // events the texts pushed by the quit hook and the dialog hook; gameRanBefore is set by the
    // test once startGame has run.
    vk::testing::StartWindow shownWindow;
    MessageBoxRecorder boxList;
    UrlOpenerRecorder addresses;
    std::vector<std::string> events;
    bool gameRanBefore = false;
};

// The name of a dialog shown modally.
std::string dialogName(QDialog& d)
{
    // Goes by the dialog's dynamic type; an unknown dialog becomes "other" plus its Qt class name,
    // so an unexpected dialog shows up in the failing text.
    if (dynamic_cast<Tformneuspiel*>(&d))
        return "new game";
    if (dynamic_cast<Tformhigh*>(&d))
        return "highscore";
    if (dynamic_cast<Tformoptio*>(&d))
        return "options";
    if (dynamic_cast<Tformueber*>(&d))
        return "about";
    if (dynamic_cast<TformKommentar*>(&d))
        return "comment";
    if (dynamic_cast<QColorDialog*>(&d))
        return "colour";
    if (dynamic_cast<TformPasswortAbfrage*>(&d))
        return "password";
    return std::string("other ") + d.metaObject()->className();
}

TEST_P(CommandRoutes, EachWayToACommandDoesWhatItsItemSays)
{
    const Path& route = GetParam();
    // Rows marked inGame start a two-player game first and set gameRanBefore, which lets
    // happened() report a game that ended.
    if (route.inGame) {
        startGame();
        gameRanBefore = true;
    }
    // Stops if SetUp or startGame hit a fatal assertion, since the row's command would then run on
    // the wrong state.
    if (HasFatalFailure())
        return;
    {
        // Every modal dialog the command opens is logged by name and rejected at once, so the
        // command returns; the hook ends at the closing brace, before happened() is read.
        ScopedModalHook hook([this](QDialog& shownNow) {
            events.push_back("dialog " + dialogName(shownNow));
            shownNow.reject();
        });
        route.perform(*this);
    }
    EXPECT_EQ(happened(), route.expected);
}

// F sends a function key without text; Buchstabe sends a letter together with the text it types.
Action F(Qt::Key key) { return [key](CommandRoutes& t) { t.keyCode(key); }; }
Action Buchstabe(Qt::Key key, const char* text)
{
    return [key, text](CommandRoutes& t) { t.keyCode(key, QString::fromUtf8(text)); };
}
Action Menu(Qt::Key menuKey, Qt::Key entry, const char* text)
{
    // The caption text is read as UTF-8, so the about rows' "\xC3\xBC" becomes the single
    // character that matches Qt::Key_Udiaeresis.
    return [=](CommandRoutes& t) { t.menu(menuKey, entry, QString::fromUtf8(text)); };
}
Action Click(Qt::Key menuKey, const char* entry)
{
    return [=](CommandRoutes& t) { t.menuClick(menuKey, QString::fromUtf8(entry)); };
}
// Button takes one of the getters below, so a row names the button and the window is looked up
// only when the row runs.
Action Button(TFloat* (*which)(Tformmain&)) { return [which](CommandRoutes& t) { t.buttonImage(which); }; }

// The tool bar's buttons, left to right.
TFloat* newGame(Tformmain& w) { return MainWindowProbe::ui(w).Float1; }
// Each getter picks one numbered Float field of the window's ui through MainWindowProbe and names
// the command it serves.
TFloat* pause(Tformmain& w) { return MainWindowProbe::ui(w).Float7; }
TFloat* highscore(Tformmain& w) { return MainWindowProbe::ui(w).Float5; }
TFloat* editor(Tformmain& w) { return MainWindowProbe::ui(w).Float3; }
TFloat* optionen(Tformmain& w) { return MainWindowProbe::ui(w).Float8; }
TFloat* help(Tformmain& w) { return MainWindowProbe::ui(w).Float4; }
TFloat* minimiseButton(Tformmain& w) { return MainWindowProbe::ui(w).Float6; }
TFloat* quit(Tformmain& w) { return MainWindowProbe::ui(w).Float2; }

// Outside a game, the pause item and the pause button show the comment dialog instead of pausing,
// while the P key changes nothing.
const char* const PauseOnlyInGame = "dialog comment";

// Each Path becomes one test instance of EachWayToACommandDoesWhatItsItemSays; rows with inGame
// set run after startGame.
INSTANTIATE_TEST_SUITE_P(
    All, CommandRoutes,
    ::testing::Values(
        // ---- outside a game ----
        Path{"F1", false, F(Qt::Key_F1), "open hauptue.html"},
        Path{"help menu", false, Menu(Qt::Key_H, Qt::Key_H, "h"), "open hauptue.html"},
        Path{"help button", false, Button(help), "open hauptue.html"},
        Path{"F2", false, F(Qt::Key_F2), "dialog new game"},
        Path{"new game menu", false, Menu(Qt::Key_D, Qt::Key_N, "n"), "dialog new game"},
        Path{"new game button", false, Button(newGame), "dialog new game"},
        Path{"F3", false, F(Qt::Key_F3), "editor, main hidden"},
        Path{"editor menu", false, Menu(Qt::Key_E, Qt::Key_R, "r"), "editor, main hidden"},
        Path{"editor button", false, Button(editor), "editor, main hidden"},
        Path{"F4", false, F(Qt::Key_F4), "dialog highscore"},
        Path{"highscore menu", false, Menu(Qt::Key_E, Qt::Key_H, "h"), "dialog highscore"},
        Path{"highscore button", false, Button(highscore), "dialog highscore"},
        Path{"P", false, Buchstabe(Qt::Key_P, "p"), ""}, // a key outside a game changes nothing
        Path{"pause menu", false, Click(Qt::Key_D, "Pause!"), PauseOnlyInGame},
        Path{"pause button", false, Button(pause), PauseOnlyInGame},
        Path{"abort menu", false, Menu(Qt::Key_D, Qt::Key_A, "a"), ""},
        Path{"abort click", false, Click(Qt::Key_D, "Laufendes Spiel &abbrechen"), ""},
        Path{"quit menu", false, Menu(Qt::Key_D, Qt::Key_B, "b"), "quit, main hidden"},
        Path{"quit click", false, Click(Qt::Key_D, "Lunara Kreis &beenden"), "quit, main hidden"},
        Path{"quit button", false, Button(quit), "quit, main hidden"},
        Path{"cover menu", false, Menu(Qt::Key_E, Qt::Key_D, "d"), "cover"},
        Path{"cover colours menu", false, Menu(Qt::Key_E, Qt::Key_F, "f"), "dialog colour"},
        Path{"options menu", false, Menu(Qt::Key_E, Qt::Key_O, "o"), "dialog options"},
        Path{"options button", false, Button(optionen), "dialog options"},
        Path{"home page menu", false, Menu(Qt::Key_H, Qt::Key_V, "v"), "open index.html"},
        Path{"about menu", false, Menu(Qt::Key_H, Qt::Key_Udiaeresis, "\xC3\xBC"), "dialog about"},
        Path{"minimise button", false, Button(minimiseButton), "minimised"},
        // ---- in a game: the windows over the game pause it first ----
        Path{"P in a game", true, Buchstabe(Qt::Key_P, "p"), "paused"},
        Path{"pause menu in a game", true, Click(Qt::Key_D, "Pause!"), "paused"},
        Path{"pause button in a game", true, Button(pause), "paused"},
        Path{"F2 in a game", true, F(Qt::Key_F2), "dialog new game"},
        Path{"F3 in a game", true, F(Qt::Key_F3), "box Information"},
        Path{"editor button in a game", true, Button(editor), "box Information"},
        Path{"F4 in a game", true, F(Qt::Key_F4), "dialog highscore, paused"},
        Path{"highscore button in a game", true, Button(highscore), "dialog highscore, paused"},
        Path{"options in a game", true, Menu(Qt::Key_E, Qt::Key_O, "o"), "dialog options, paused"},
        Path{"about in a game", true, Menu(Qt::Key_H, Qt::Key_Udiaeresis, "\xC3\xBC"), "dialog about, paused"},
        Path{"minimise in a game", true, Button(minimiseButton), "minimised, paused"},
        Path{"abort in a game", true, Menu(Qt::Key_D, Qt::Key_A, "a"), "box Frage, game ended"},
        Path{"abort click in a game", true, Click(Qt::Key_D, "Laufendes Spiel &abbrechen"), "box Frage, game ended"},
        Path{"quit in a game", true, Button(quit), "quit, box Frage, main hidden, game ended"}),
    [](const ::testing::TestParamInfo<Path>& p) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'; "F2 in a game" becomes "F2_in_a_game".
        std::string name = p.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
