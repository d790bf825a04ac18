#pragma once
// The game's main window: the board, the wheel with its power slider, the three action buttons,
// the player panels with their money displays, the letter panels, the message line, the menu
// and the toolbar. It owns the game object (game.h) and its display (mainwindowdisplay.h), which
// paints on the window's components; the rules live in the game. Its code is split by concern:
// mainwindow.cpp (making, showing and closing the window), mainwindow_layout.cpp (its
// components), mainwindow_input.cpp (the inputs handed to the game), mainwindow_commands.cpp
// (the commands beyond the game), mainwindow_round.cpp (the highscore table and the hidden test
// buttons).
#include "rules/game.h"
#include "gamefiles/highscore.h"
#include "gameview/gamesounds.h"
#include "gameview/mainwindowcomponents.h"
#include "gameview/mainwindowdisplay.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

namespace vk {

class Cover;
class Timer;
class TXML;
class tObjektContainer;

// The application's title; a running copy is known by it, and the main window carries it.
inline const QString GameTitle = QStringLiteral("Lunara Kreis  ");

class Tformmain : public QMainWindow {
public:
    // The game draws its puzzles from `puzzles`, which the window's owner keeps.
    Tformmain(QWidget* parent, PuzzleStore& puzzles);
    ~Tformmain() override;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    // What ends the program once the window has closed (the application's quit; none in tests).
    void setQuitApplication(std::function<void()> quit) { quitApplication_ = std::move(quit); }

    // ---- Pictures and sounds of the view, made anew on every show ---------------------------------
    // The tree of the loaded sound-set file; none before the first show.
    const TXML* soundSetTree() const { return Klangsetbaum.get(); }
    // The letter tiles and flip frames; none before the first show.
    const tObjektContainer* letterTiles() const { return Animationen.get(); }
    // Reads the chosen sound-set file into Klangsetbaum anew (empty when none is chosen or the
    // file is missing); a set of another version is reported.
    void loadSoundSetTree();
    // Reads the named sound-set file into Klangsetbaum anew whenever it exists, also while the
    // user's own sounds are chosen (after the options: a set that will not play is reported when
    // it is named, not only when it is switched on).
    void readSoundSetFile();
    // The dialogs the window opens (mainwindowcomponents.h).
    using Dialogs = MainWindowDialogs;
    void setDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }
    // Opens the puzzle editor for this game (which may refuse it); true when it opened, and the
    // window then hides until the editor gives it back. Set by the program's start, which owns
    // the editor; empty: there is no editor.
    // The editor takes the pending command-line file (and clears it) when it opens.
    using EditorOpener = std::function<bool(const GameState& state, QString& pendingFile, const GameSettings& settings)>;
    void setEditorOpener(EditorOpener opener) { openEditor_ = std::move(opener); }

    // ---- Life of the window -----------------------------------------------------------------------
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    // Closes the window for a request from outside (a logout, Ctrl+C): a running game ends
    // without the question, and the settings are written as at every close.
    bool CloseOnRequest();
    // The board font on the board and the subject line.
    void SetzeTafelSchrift();

    // ---- Commands of the menu and the tool bar (mainwindow_commands.cpp) -----------------------------------
    // Opens the puzzle editor (refused during a game, behind the editor password) and hides
    // this window until the editor closes.
    void Rtseleditor1Click();
    void Optionen2Click();
    void berWirbelrund1Click();
    void Float6Click();
    // Switches the screen cover on or off (the menu item's check mark follows).
    void Hintergrundabblenden2Click();
    void Hintergrundfarbeeinstellen2Click();
    bool CoverShown() const { return cover_ != nullptr; }
    // Arms the one-shot timer that opens the editor with the puzzle file named on the command
    // line (an empty parameter opens nothing).
    void StartCommandLine(const QString& parameter);
    void Timer1Timer();
    // The puzzle file named on the command line while the editor has not taken it (empty: none).
    const QString& commandLineFile() const { return KommandozeilenDatei; }

    // ---- The display of the game (mainwindowdisplay.h) --------------------------------------------------
    MainWindowDisplay& display() { return display_; }

    // ---- The highscore table (mainwindow_round.cpp) ----------------------------------------------------
    // The highscore table of this computer, loaded when the window is made.
    THighscore& highscore() { return highscore_; }
    // "Highscore-Tabelle": the running game paused, the table shown centred and modal.
    void ShowHighscoreTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainWindowProbe; // tests look at the components

    // A press of the mouse in the window takes the keyboard back from the menu bar.
    void GiveKeyboardBack(QObject* watched);

    // mainwindow.cpp
    void FormCreate();
    // mainwindow_input.cpp
    void ConnectInputs();
    // Runs one step of the game for an input; an error is shown in the application's box.
    void SafeRun(const std::function<void()>& step);
    // mainwindow_commands.cpp
    void ConnectCommands();
    void SetCover(bool an);
    // mainwindow_round.cpp: the highscore table and the hidden test buttons
    void CreateRoundForms();
    void ConnectRoundInputs();
    // mainwindow_layout.cpp
    void buildComponents();
    void buildMenu();
    void buildToolBar();
    void buildGameArea();
    void buildLetterPanels();
    void buildPausePanel();
    void buildPlayerBar();
    void loadPictures();
    void loadLetterPictures();
    // The hints of the first start, from the display facts.
    void showStartHints();

    MainWindowComponents ui_;
    Dialogs dialogs_;
    MainWindowDisplay display_; // reads the members below it only once the window stands
    Game game_;
    std::function<void()> quitApplication_;
    EditorOpener openEditor_;
    std::unique_ptr<TXML> Klangsetbaum;            // tree of the loaded sound-set file
    std::unique_ptr<tObjektContainer> Animationen; // letter tiles and flip frames
    bool askBeforeClosing_ = true; // false while a request from outside closes the window
    bool askingToClose_ = false;   // the close's question "wirklich beenden?" is on screen
    bool endRequested_ = false;    // a request from outside came while that question stood
    std::unique_ptr<TSoundClass> Sound; // from creation until the window closes
    bool knobDrag_ = false;             // the power knob is being dragged
    int knobStartX_ = 0;                // cursor x on the screen at the press
    int knobStartLeft_ = 0;             // knob left edge at the press
    // The hidden pictures the textured panels tile (the dialogs name them "formmain.steintextur").
    QImage steintextur;
    QImage steindunkel;
    QImage textur2;
    QImage paneltextur;
    std::unique_ptr<Cover> cover_; // the screen cover while it is shown
    std::unique_ptr<Timer> Timer1;         // the command-line file, once
    QString commandLine_;                  // its parameter
    QString KommandozeilenDatei;           // its long path, pending until the editor takes it

    THighscore highscore_;
};

// A picture of the game beside the program; an empty picture when the file is missing.
QImage LoadGamePicture(std::string_view fileName);

} // namespace vk
