// Every command of the main window the way a person gives it: the shortcut keys, the menus opened
// by their access keys, a click on the menu item, and the tool bar's buttons, on the real window
// offscreen in virtual time, outside a game and in one. Each row says what the command opened or
// changed.
#include "gameview/mainwindow.h"

#include "components/float.h"
#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "gameview/highscoreform.h"
#include "gameview/kommentar.h"
#include "gameview/neuspiel.h"
#include "gameview/optionen.h"
#include "gameview/ueber.h"
#include "round_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "tests/editor/editor_fixtures.h"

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

class Befehlswege;
using Handlung = std::function<void(Befehlswege&)>;

// One row of the table: a label that also names the test, whether a game is started before the
// action, the action itself, and the text geschehen() must return.
struct Weg {
    const char* was;
    bool imSpiel;
    Handlung tue;
    std::string erwartet; // what happened, in the order of Geschehen()
};

// gtest calls this to print a parameter, so a failing row is reported by its label.
void PrintTo(const Weg& w, std::ostream* os) { *os << w.was; }

// Parameterised fixture: each row of Weg runs on a fresh main window in virtual time, and the
// helpers below imitate a key, a menu access key, a menu click or a tool bar click, each followed
// by 10 ms of virtual time.
class Befehlswege : public vk::testing::FreshScreenInVirtualTime, public ::testing::WithParamInterface<Weg> {
public:
    // A key as a person presses it: to the control that has the focus, or else to the window.
    void taste(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // With no focus, or the focus in another window such as a leftover popup, the key goes to
        // the main window so its shortcuts still see it.
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel || ziel->window() != fenster.get())
            ziel = fenster.get();
        // Both press and release are sent directly, not queued. The 10 ms of virtual time after
        // them let timers and deferred work the key started run before the result is read.
        QKeyEvent druck(QEvent::KeyPress, key, mods, text);
        QKeyEvent los(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
        advanceVirtualTime(10);
    }
    // Alt and the access key of a menu, then the access key of its item.
    void menue(Qt::Key menueTaste, Qt::Key eintragTaste, const QString& eintragText)
    {
        // Alt plus the access key opens the menu bar's menu, which then is the active popup. The
        // ASSERT only leaves this helper, so the test body checks HasFatalFailure.
        QTest::keyClick(fenster.get(), menueTaste, Qt::AltModifier);
        QMenu* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(offen, nullptr) << "no menu opened";
        // Only a press reaches the open menu; its item's access key triggers the item.
        QKeyEvent druck(QEvent::KeyPress, eintragTaste, Qt::NoModifier, eintragText);
        QApplication::sendEvent(offen, &druck);
        advanceVirtualTime(10);
    }
    // A click on a menu item, in its menu opened by Alt and the menu's access key.
    void menueKlick(Qt::Key menueTaste, const QString& eintrag)
    {
        QTest::keyClick(fenster.get(), menueTaste, Qt::AltModifier);
        QMenu* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(offen, nullptr) << "no menu opened";
        // Items are matched by their full caption, '&' access marker included, e.g. "Laufendes
        // Spiel &abbrechen". The click lands on the centre of the item's geometry inside the menu.
        for (QAction* aktion : offen->actions())
            if (aktion->text() == eintrag) {
                QTest::mouseClick(offen, Qt::LeftButton, {}, offen->actionGeometry(aktion).center());
                advanceVirtualTime(10);
                return;
            }
        // Non-fatal, so the row still reports what did happen next to its expected text.
        ADD_FAILURE() << "no menu item " << eintrag.toStdString();
    }
    // A click on a tool bar button.
    void knopf(TFloat* (*welcher)(Tformmain&))
    {
        TFloat* button = welcher(*fenster);
        // A hidden button would not get the click, so its visibility is a precondition.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        advanceVirtualTime(10);
    }

protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        // Set before the window is made; starteSpiel writes its puzzle file into this folder.
        setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
        fenster.erstelle();
        // Quitting is recorded as an event instead of ending the application, so quit rows can be
        // checked and the run goes on.
        fenster->AnwendungBeenden = [this] { ereignisse.push_back("quit"); };
        fenster->show();
        // Shortcuts and Alt menus need the active window; the assert stops the row if activation
        // failed.
        fenster->activateWindow();
        advanceVirtualTime(10);
        ASSERT_TRUE(fenster->isActiveWindow());
    }
    void TearDown() override
    {
        // The window goes first, before the base fixture's teardown, the reverse of SetUp.
        fenster.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // A game of two people through the new-game dialog, until the first may choose an action.
    void starteSpiel()
    {
        const QString datei = vk::testing::writePuzzleFile(QDir(programmordner()).filePath(QStringLiteral("wege.wbr")),
                                                           vk::testing::numberedPuzzles(3));
        {
            // Answers the new-game dialog itself; any other modal dialog shown on the way is
            // rejected so the start does not block.
            ScopedModalHook hook([&](QDialog& gezeigt) {
                auto* dialog = dynamic_cast<Tformneuspiel*>(&gezeigt);
                if (!dialog) {
                    gezeigt.reject();
                    return;
                }
                // Every seat is emptied first so that only the two names set below fill seats.
                for (int sitz = 1; sitz <= MaxSpieler; ++sitz)
                    dialog->edit[sitz]->setEditText(QString());
                dialog->edit[1]->setEditText(QStringLiteral("Anna"));
                dialog->edit[2]->setEditText(QStringLiteral("Bert"));
                dialog->SetzeRaetseldatei(datei);
                dialog->StartClick();
            });
            fenster->game().NeuesSpiel();
        }
        ASSERT_TRUE(fenster->game().state.SpielLaeuft);
        fenster->game().settings.TimBedenk = 600; // no turn passes while the test acts
        // Polls at most 300 steps of 100 ms, that is 30 s of virtual time, for the phase in which
        // the first player chooses an action.
        for (int t = 0; t < 300 && fenster->game().state.Spielphase != PhaseAktion; ++t)
            advanceVirtualTime(100);
        ASSERT_EQ(fenster->game().state.Spielphase, PhaseAktion);
        // Message boxes shown while the game starts are dropped, so only the command's own boxes
        // count.
        boxen.clear();
        // The dialog took activation; keys and Alt menus must reach the main window again.
        fenster->activateWindow();
        advanceVirtualTime(10);
    }

    // What the command did: dialogs and boxes in order, then the state of the windows and the game.
    std::string geschehen()
    {
        // The order is fixed: recorded events (dialogs, quit), boxes, opened addresses, then the
        // state flags. Quitting in a game yields "quit, box Frage, main hidden, game ended".
        std::vector<std::string> alles = ereignisse;
        for (const MessageBoxRequest& box : boxen.boxes())
            alles.push_back("box " + box.caption.toStdString());
        // Only the file name of the address is kept, so the text does not depend on the program
        // folder.
        for (const QString& adresse : adressen.opened())
            alles.push_back("open " + QFileInfo(QUrl(adresse).path()).fileName().toStdString());
        Tformedit* editor = fenster.formen().formedit.get();
        if (editor && editor->isVisible())
            alles.push_back("editor");
        if (!fenster->isVisible())
            alles.push_back("main hidden");
        if (fenster->isMinimized())
            alles.push_back("minimised");
        if (fenster->AbdeckungGezeigt())
            alles.push_back("cover");
        if (fenster->game().state.Pausiert)
            alles.push_back("paused");
        // Only reported when a game ran before the command; outside a game SpielLaeuft is false
        // anyway.
        if (spielLiefVorher && !fenster->game().state.SpielLaeuft)
            alles.push_back("game ended");
        std::string text;
        for (const std::string& e : alles)
            text += (text.empty() ? "" : ", ") + e;
        return text;
    }

    vk::testing::StartFenster fenster;
    MessageBoxRecorder boxen;
    UrlOpenerRecorder adressen;
    // Dialogs shown during the command and the quit call, in the order they happened.
    std::vector<std::string> ereignisse;
    bool spielLiefVorher = false;
};

// The name of a dialog shown modally.
std::string dialogName(QDialog& d)
{
    // Known dialogs get short names; anything else shows its class name, so an unexpected dialog
    // appears plainly in the mismatch.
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

TEST_P(Befehlswege, EachWayToACommandDoesWhatItsItemSays)
{
    const Weg& weg = GetParam();
    if (weg.imSpiel) {
        starteSpiel();
        spielLiefVorher = true;
    }
    // An ASSERT inside starteSpiel only returns from that helper, so the row stops here.
    if (HasFatalFailure())
        return;
    {
        // While the command runs each modal dialog is recorded and rejected at once, so the
        // command returns instead of waiting.
        ScopedModalHook hook([this](QDialog& gezeigt) {
            ereignisse.push_back("dialog " + dialogName(gezeigt));
            gezeigt.reject();
        });
        weg.tue(*this);
    }
    EXPECT_EQ(geschehen(), weg.erwartet);
}

// These turn a key, menu item or button into a Handlung stored in a row; the action runs only when
// the row's test body calls it.
Handlung F(Qt::Key key) { return [key](Befehlswege& t) { t.taste(key); }; }
Handlung Buchstabe(Qt::Key key, const char* text)
{
    return [key, text](Befehlswege& t) { t.taste(key, QString::fromUtf8(text)); };
}
Handlung Menue(Qt::Key menueTaste, Qt::Key eintrag, const char* text)
{
    return [=](Befehlswege& t) { t.menue(menueTaste, eintrag, QString::fromUtf8(text)); };
}
Handlung Klick(Qt::Key menueTaste, const char* eintrag)
{
    return [=](Befehlswege& t) { t.menueKlick(menueTaste, QString::fromUtf8(eintrag)); };
}
Handlung Knopf(TFloat* (*welcher)(Tformmain&)) { return [welcher](Befehlswege& t) { t.knopf(welcher); }; }

// The tool bar's buttons, left to right.
TFloat* neuesSpiel(Tformmain& w) { return MainWindowProbe::ui(w).Float1; }
// The Float numbers do not follow the left-to-right order of the buttons; each getter names its
// button.
TFloat* pause(Tformmain& w) { return MainWindowProbe::ui(w).Float7; }
TFloat* highscore(Tformmain& w) { return MainWindowProbe::ui(w).Float5; }
TFloat* editor(Tformmain& w) { return MainWindowProbe::ui(w).Float3; }
TFloat* optionen(Tformmain& w) { return MainWindowProbe::ui(w).Float8; }
TFloat* hilfe(Tformmain& w) { return MainWindowProbe::ui(w).Float4; }
TFloat* minimieren(Tformmain& w) { return MainWindowProbe::ui(w).Float6; }
TFloat* beenden(Tformmain& w) { return MainWindowProbe::ui(w).Float2; }

// Outside a game the pause menu item and the pause button both show the comment dialog instead of
// pausing.
const char* const PauseNurImSpiel = "dialog comment";

INSTANTIATE_TEST_SUITE_P(
    Alle, Befehlswege,
    ::testing::Values(
        // ---- outside a game ----
        Weg{"F1", false, F(Qt::Key_F1), "open hauptue.html"},
        Weg{"help menu", false, Menue(Qt::Key_H, Qt::Key_H, "h"), "open hauptue.html"},
        Weg{"help button", false, Knopf(hilfe), "open hauptue.html"},
        Weg{"F2", false, F(Qt::Key_F2), "dialog new game"},
        Weg{"new game menu", false, Menue(Qt::Key_D, Qt::Key_N, "n"), "dialog new game"},
        Weg{"new game button", false, Knopf(neuesSpiel), "dialog new game"},
        Weg{"F3", false, F(Qt::Key_F3), "editor, main hidden"},
        Weg{"editor menu", false, Menue(Qt::Key_E, Qt::Key_R, "r"), "editor, main hidden"},
        Weg{"editor button", false, Knopf(editor), "editor, main hidden"},
        Weg{"F4", false, F(Qt::Key_F4), "dialog highscore"},
        Weg{"highscore menu", false, Menue(Qt::Key_E, Qt::Key_H, "h"), "dialog highscore"},
        Weg{"highscore button", false, Knopf(highscore), "dialog highscore"},
        Weg{"P", false, Buchstabe(Qt::Key_P, "p"), ""}, // a key outside a game changes nothing
        Weg{"pause menu", false, Klick(Qt::Key_D, "Pause!"), PauseNurImSpiel},
        Weg{"pause button", false, Knopf(pause), PauseNurImSpiel},
        Weg{"abort menu", false, Menue(Qt::Key_D, Qt::Key_A, "a"), ""},
        Weg{"abort click", false, Klick(Qt::Key_D, "Laufendes Spiel &abbrechen"), ""},
        Weg{"quit menu", false, Menue(Qt::Key_D, Qt::Key_B, "b"), "quit, main hidden"},
        Weg{"quit click", false, Klick(Qt::Key_D, "Lunara Kreis &beenden"), "quit, main hidden"},
        Weg{"quit button", false, Knopf(beenden), "quit, main hidden"},
        Weg{"cover menu", false, Menue(Qt::Key_E, Qt::Key_D, "d"), "cover"},
        Weg{"cover colours menu", false, Menue(Qt::Key_E, Qt::Key_F, "f"), "dialog colour"},
        Weg{"options menu", false, Menue(Qt::Key_E, Qt::Key_O, "o"), "dialog options"},
        Weg{"options button", false, Knopf(optionen), "dialog options"},
        Weg{"home page menu", false, Menue(Qt::Key_H, Qt::Key_V, "v"), "open index.html"},
        Weg{"about menu", false, Menue(Qt::Key_H, Qt::Key_Udiaeresis, "\xC3\xBC"), "dialog about"},
        Weg{"minimise button", false, Knopf(minimieren), "minimised"},
        // ---- in a game: the windows over the game pause it first ----
        Weg{"P in a game", true, Buchstabe(Qt::Key_P, "p"), "paused"},
        Weg{"pause menu in a game", true, Klick(Qt::Key_D, "Pause!"), "paused"},
        Weg{"pause button in a game", true, Knopf(pause), "paused"},
        Weg{"F2 in a game", true, F(Qt::Key_F2), "dialog new game"},
        Weg{"F3 in a game", true, F(Qt::Key_F3), "box Information"},
        Weg{"editor button in a game", true, Knopf(editor), "box Information"},
        Weg{"F4 in a game", true, F(Qt::Key_F4), "dialog highscore, paused"},
        Weg{"highscore button in a game", true, Knopf(highscore), "dialog highscore, paused"},
        Weg{"options in a game", true, Menue(Qt::Key_E, Qt::Key_O, "o"), "dialog options, paused"},
        Weg{"about in a game", true, Menue(Qt::Key_H, Qt::Key_Udiaeresis, "\xC3\xBC"), "dialog about, paused"},
        Weg{"minimise in a game", true, Knopf(minimieren), "minimised, paused"},
        Weg{"abort in a game", true, Menue(Qt::Key_D, Qt::Key_A, "a"), "box Frage, game ended"},
        Weg{"abort click in a game", true, Klick(Qt::Key_D, "Laufendes Spiel &abbrechen"), "box Frage, game ended"},
        Weg{"quit in a game", true, Knopf(beenden), "quit, box Frage, main hidden, game ended"}),
    [](const ::testing::TestParamInfo<Weg>& p) {
        // gtest test names may hold only letters, digits and underscores, so "F2 in a game"
        // becomes "F2_in_a_game".
        std::string name = p.param.was;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
