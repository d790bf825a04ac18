#pragma once
// The game's main window: the board, the wheel with its power slider, the three action buttons,
// the player panels with their money displays, the letter panels, the message line, the menu
// and the toolbar. It owns the game object (game.h) and is its display; the rules live in the
// game. Its code is split by concern: mainwindow.cpp (making, showing and closing the window, and
// the display calls), mainwindow_layout.cpp (its components).
#include "rules/game.h"
#include "rules/moneycount.h"
#include "gamefiles/highscore.h"
#include "gameview/bonusgrid.h"
#include "gameview/gamesounds.h"
#include "gameview/wheelpicture.h"
#include "platform/timer.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPainter;

namespace vk {

class TFloat;
class TImage;
class TLabel90;
class TTexturpanel;
class TVKButton;
class TVKSiebenSeg2;
class TvkPanel;
class tVKGraphicButton;
class Cover;
class Timer;
class TXML;
class tObjektContainer;
class TformKommentar;
class Tformhigh;
class Tformneuspiel;
class Tformoptio;
class Tformueber;
class Tformzwistand;

// The application's title; a running copy is known by it, and the main window carries it.
inline const QString GameTitle = QStringLiteral("Lunara Kreis  ");

class Tformmain : public QMainWindow, public GameDisplay {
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
    // The marker places on the wheel picture.
    const TWheelPoints& RadPunkte() const { return radPunkte_; }
    // The dialogs the window opens. The program's start makes them after the window and hands
    // them in before the first show; a window made on its own (in tests) has none and opens none.
    struct Dialogs {
        Tformoptio* options = nullptr;
        Tformneuspiel* newGame = nullptr;
        Tformueber* about = nullptr;
        TformKommentar* comment = nullptr;
        Tformzwistand* standings = nullptr;
        Tformhigh* highscores = nullptr;
    };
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

    // ---- The display of the game --------------------------------------------------------------------
    void BoardChanged() override;
    void CellChanged(int nr) override;
    void FlipFrameShown(int nr) override;
    bool HasFlipFrame(char letter, int frame) const override;
    void SubjectShown(const std::string& text) override;
    void MoneyShown(int player, std::int32_t value) override;
    void MessageShown(const std::string& text) override;
    void ActionsOffered(bool spin, bool vowel, bool solve) override;
    void LetterPanelsShown(LetterPanels panels, bool shown) override;
    void SoundPlayed(int soundId) override;
    void CommentShown(const std::string& text) override;
    void WheelStepped() override;
    void TimeShown(std::int32_t seconds) override;
    void PauseShown(bool shown) override;
    void TimeDigitsShown(int places) override;
    void PlayerNameShown(int player, const std::string& text) override;
    void PlayerCountShown(int count) override;
    void ComputerMarkShown(int player, bool shown) override;
    void CurrentPlayerShown(int player) override;
    void RoundShown(const std::string& text) override;
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override;
    void KnobMoved(int left) override;
    void SoundsLoaded() override;
    void SoundsReleased() override;
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override;
    // mainwindow_round.cpp: round end, bonus round, highscore, computer players
    bool PuzzleCommentShown(const std::string& text) override;
    void StandingsShown(const Standings& standings) override;
    void HighscoreEntered(const std::string& name, std::int32_t total) override;
    void HighscoreShown() override;
    void TestButtonsShown() override;
    void SolutionButtonCaptioned(const std::string& text) override;
    void BonusGridShown(bool shown) override;
    void BonusGridPainted(const BonusGrid& grid) override;
    void SpeechBubbleShown(int player, int raise, const std::string& text) override;
    void SpeechBubbleClosed() override;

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

    struct Components {
        TTexturpanel* Texturpanel1 = nullptr; // tool bar
        TTexturpanel* Texturpanel2 = nullptr; // game area: board, wheel, buttons
        TTexturpanel* Texturpanel3 = nullptr; // player bar
        TTexturpanel* Texturpanel4 = nullptr; // pause panel
        TFloat* Float1 = nullptr; // "Neues Spiel"
        TFloat* Float2 = nullptr; // "Beenden"
        TFloat* Float3 = nullptr; // "Rätseleditor"
        TFloat* Float4 = nullptr; // "Hilfe"
        TFloat* Float5 = nullptr; // "Highscore"
        TFloat* Float6 = nullptr; // "Minimieren"
        TFloat* Float7 = nullptr; // "Pause"
        TFloat* Float8 = nullptr; // "Optionen"
        TLabel90* Label901 = nullptr; // the side title
        TImage* Image1 = nullptr;     // wheel
        TImage* Image2 = nullptr;     // board
        TImage* Image4 = nullptr;     // slider track
        TImage* Image5 = nullptr;     // slider knob
        TvkPanel* Panel58 = nullptr;  // subject line above the board
        QLabel* Label2 = nullptr;     // message line under the board
        QLabel* rundencaption = nullptr;
        TVKSiebenSeg2* zeitSiebenSeg = nullptr;
        tVKGraphicButton* tVKGraphicButton1 = nullptr; // spin
        tVKGraphicButton* tVKGraphicButton2 = nullptr; // buy a vowel
        tVKGraphicButton* tVKGraphicButton3 = nullptr; // solve
        TTexturpanel* KonsonantenPanel = nullptr;
        TTexturpanel* VokalPanel = nullptr;
        TTexturpanel* bonuspanel = nullptr;
        std::vector<TvkPanel*> LetterPanelWidgets; // consonants, vowels, then the bonus letters
        TVKButton* VKButton3 = nullptr;          // "HIER" on the pause panel
        TVKButton* VKButton1 = nullptr;          // hidden test button "cheat: zur bonusrunde"
        TVKButton* VKButton2 = nullptr;          // hidden test button "cheat: runde gew."
        TVKButton* VKButton4 = nullptr;          // hidden test button "Lösung zeigen"
        TvkPanel* Texturpanel5 = nullptr;        // panel of the bonus grid, in the player bar
        TvkPanel* bonusloesenpanel = nullptr;    // paint box of the bonus grid
        OneBasedArray<TvkPanel*, MaxPlayers> displ;      // player panels
        OneBasedArray<TvkPanel*, MaxPlayers> name;       // their name panels
        OneBasedArray<TVKSiebenSeg2*, MaxPlayers> kon;   // their money displays (Geldanzeigen)
        OneBasedArray<TImage*, MaxPlayers> compi;        // their computer-player marks

        QAction* NeuesSpiel1 = nullptr;
        QAction* Pause1 = nullptr;
        QAction* Spielabbrechen1 = nullptr;
        QAction* Beenden1 = nullptr;
        QAction* HighscoreTabelleansehen1 = nullptr;
        QAction* Rtseleditor1 = nullptr;
        QAction* Hintergrundabblenden2 = nullptr;
        QAction* Hintergrundfarbeeinstellen2 = nullptr;
        QAction* Optionen2 = nullptr;
        QAction* Hilfethemen1 = nullptr;
        QAction* VakoHomepagebesuchen1 = nullptr;
        QAction* berWirbelrund1 = nullptr;
    };

    // mainwindow.cpp
    void FormCreate();
    void paintOnBoard(const std::function<void(QPainter&)>& paint);
    // The panel of a letter in a group, or nullptr when the group has none.
    TvkPanel* LetterPanel(LetterPanels group, char letter) const;
    // mainwindow_input.cpp
    void ConnectInputs();
    // Runs one step of the game for an input; an error is shown in the application's box.
    void SafeRun(const std::function<void()>& step);
    // mainwindow_commands.cpp
    void ConnectCommands();
    void SetCover(bool an);
    // mainwindow_round.cpp: the highscore table, the count-up of the standings and the hidden test buttons
    void CreateRoundForms();
    void ConnectRoundInputs();
    void CloseSpeechBubble();
    void StandingsCounterTick();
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

    Components ui_;
    Dialogs dialogs_;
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
    QImage BonusRasterBild;             // as large as bonusloesenpanel, made on every show
    std::optional<BonusGrid> bonusGridDrawn_; // what BonusRasterBild shows; none: not yet drawn
    BonusGridFont bonusGridFont_;             // the grid's font, made once
    QImage wheelGround_; // the wheel picture without its marker places
    TWheelPoints radPunkte_;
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
    std::unique_ptr<QWidget> speechBubble_; // the open speech bubble, none when closed
    // The standings' count-up of a total: 100 steps of 10 ms in slow motion.
    Timer standingsTick_{10, false};
    TVKSiebenSeg2* standingsDisplay_ = nullptr;
    MoneyCount standingsCount_;
};

// A picture of the game beside the program; an empty picture when the file is missing.
QImage LoadGamePicture(std::string_view fileName);

} // namespace vk
