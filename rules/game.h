#pragma once
// The game object: one game's state and settings, the turn flow and its parts (the time limit,
// the money displays, the wheel, the letter call, the bonus round, the computer players, the
// hidden test buttons). It runs the rules without any window and tells the screen what changed
// through a GameDisplay (the main window, or a recording double in tests).
#include "rules/bonusround.h"
#include "rules/computerplayers.h"
#include "rules/displaytee.h"
#include "rules/gamedisplay.h"
#include "rules/gameparts.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "rules/lettercall.h"
#include "rules/moneydisplays.h"
#include "rules/testbuttons.h"
#include "rules/timelimit.h"
#include "rules/wheel.h"
#include "platform/timer.h"
#include "puzzles/puzzlestore.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vk {

// What the new-game dialog answers when it is confirmed.
struct NewGameAnswer {
    std::int32_t SpielerAnzahl = 0;                 // 1..4
    std::array<std::string, MaxPlayers> Names;      // players 1..4, Windows-1252
    std::array<bool, MaxPlayers> Computer{};        // players 1..4 played by the computer
    QString PuzzleFile;                             // path of the puzzle file to play
};

class Game {
public:
    // Draws its puzzles from `puzzles`, which its owner keeps (the program's one store).
    explicit Game(GameDisplay& display, PuzzleStore& puzzles);
    ~Game();

    // What the game holds, to read; it changes only through the inputs below.
    const GameState& state() const { return state_; }
    const GameSettings& settings() const { return settings_; }
    // The settings' one way in: the options dialog, the screen cover and its colours hand over
    // what the user chose.
    void applySettings(const GameSettings& settings) { settings_ = settings; }

    // Something that sees every call to the display as well, before the display itself (a
    // recorder of whole games, a test); nullptr: none.
    void setDisplayObserver(GameDisplay* observer) { display_.setObserver(observer); }

    // ---- Life of the main window ------------------------------------------------------------------
    // What the making of the main window sets: start values, the settings read at creation, the
    // random generator seeded, the money displays at 0.
    void FormCreate(bool highColourDepth);
    // What the view does at each show, at its moment in the show.
    struct ViewShowSteps {
        std::function<void()> firstStartHints; // first show: after the first start is noted
        std::function<void()> settingsRead;    // every show: after the settings are read
    };
    // Every show: on the first show the start is noted, the start-up hints (view), the remaining
    // settings and the welcome; then the view's step (the sound set); the flip animation is
    // switched on.
    void FormShow(const ViewShowSteps& view = {});
    bool firstShowOver() const { return firstShowOver_; }
    // Writes every setting that was read. Throws RegistryError when the store cannot be written.
    void WriteSettings() const;

    // ---- Board ----------------------------------------------------------------------------------
    // Lays the cells out and has the whole board painted anew.
    void ZeichneTafel();
    void FeldNeuZeichnen(int nr);
    void StarteUmdrehen();
    void drehumtimerTimer();
    // Shows every hidden letter (the cell states of the round stay).
    void DeckeAllesAuf();
    void Willkommenstext();

    // ---- Puzzle draw and round setup ----------------------------------------------------------------
    // False when the store has no puzzle to give (said in a box); nothing on the board changes.
    bool WaehleRaetsel(std::string& text, PuzzleStore& store);
    bool NeuesRaetselAufTafel(PuzzleStore& store);
    bool NeuesRaetselAufTafel() { return NeuesRaetselAufTafel(puzzles_); }
    const PuzzleStore& puzzles() const { return puzzles_; }
    void RundeZuruecksetzen();

    // ---- Turn flow and input (turnflow.cpp) -----------------------------------------------------
    // Asks for a new game: the new-game dialog, modal; nullopt when it was not confirmed. The
    // main window sets it, tests script it.
    std::function<std::optional<NewGameAnswer>()> AskNewGame;
    void NewGame();                   // menu "Neues Spiel beginnen", F2, toolbar
    void ZeigeSpielerNamen();
    void KommentiereZug();
    void KaufeVokal();
    // A key of the main window: taken only from a human player while not paused. True when the
    // game took the character (see VerarbeiteTaste), so that nothing else acts on it too.
    bool FormKeyPress(char k);
    // A click on a letter panel: its letter as a key.
    void Panel69Click(char letter);
    // One character of input (human key or computer move), dispatched by Spielphase. True when
    // the phase awaited that kind of character: an action key while the actions are offered, a
    // letter of the asked kind while input is open.
    bool VerarbeiteTaste(char k);
    // The three action buttons: hints, then the action.
    void SpinClick();
    void VowelClick();
    void SolveClick();
    // Menu "Pause!", toolbar, key P: pauses a running game (PausiereLaufendesSpiel), else says
    // that there is nothing to pause.
    void Pause1Click();
    void VKButton3Click();                    // "HIER" on the pause panel
    void PausiereLaufendesSpiel();    // silently, before windows open over the game
    // Menu "Laufendes Spiel abbrechen": asks, then CancelGame.
    void CancelGameClick();
    // The abort itself, without asking (also when the window closes during a game).
    void CancelGame();
    // Enables the three action buttons (spin, buy a vowel, solve) as given, and remembers it.
    void OfferActions(bool spin, bool vowel, bool solve);
    struct Actions {
        bool spin = false;
        bool vowel = false;
        bool solve = false;
    };
    Actions OfferedActions() const { return actions_; }

    // ---- Solving (solving.cpp) ------------------------------------------------------------------------
    void StarteLoesen();
    bool LoesungsCursorWeiter();
    void FlashtimerTimer();
    void SolutionStep(char k);

    // ---- Round end (roundend.cpp) ---------------------------------------------------------------
    // Copies the players into Rangliste and sorts it by the bonus rule (stable, descending).
    void RanglisteErstellen();

    // ---- The parts, to read; each changes only through the inputs above ---------------------------
    const Wheel& wheel() const { return wheel_; }
    // The power knob dragged with the mouse.
    void SetKnob(std::int32_t left) { wheel_.SetKnob(left); }
    const LetterCall& letters() const { return letters_; }
    const BonusRound& bonusRound() const { return bonus_; }
    const ComputerPlayers& computers() const { return computers_; }
    // The hidden test buttons are inputs of their own.
    TestButtons& testButtons() { return testButtons_; }

private:
    // Tests reach the timers, the state, the settings and the parts through it
    // (tests/support/gameprobe.h).
    friend class GameProbe;

    // ---- Steps of the turn flow, taken by the game itself and by its parts ---------------------
    void NaechsterSpieler();
    void AktionenFreigeben();
    // Pays the winner, adds the round money to the totals, ranks, shows the standings and goes on
    // to the next round, the bonus round or the game's end.
    void RundenEnde();
    // The running time limit has run out.
    void TimeRunOut();
    // Every running step of the game stops: timers off, input closed, the generation raised.
    void EndRunningSequence();
    bool HumanOnTurn() const;
    // One turn of one game: a new game and every change of turn make a new one.
    struct TurnStamp {
        std::uint32_t generation = 0;
        std::uint32_t number = 0;
        std::int32_t spieler = 0;
        std::int32_t round = 0;
    };
    TurnStamp CurrentTurn() const;
    bool StillOnTurn(const TurnStamp& move) const;

    GameState state_;
    GameSettings settings_;
    DisplayTee display_;
    PuzzleStore& puzzles_;
    bool firstShowOver_ = false;
    // Raised by every new game and abort. A flow that waited while messages were handled goes
    // on only when the generation is still the one it started in.
    std::uint32_t gameGeneration_ = 0;
    std::uint32_t moveNumber_ = 0; // counts the changes of turn
    Actions actions_;
    // What the parts share with the turn flow; the steps are filled in by the constructor.
    TurnSteps steps_;
    GameParts parts_;
    TimeLimit timeLimit_;
    MoneyDisplays money_;
    ComputerPlayers computers_;
    LetterCall letters_;
    BonusRound bonus_;
    Wheel wheel_;
    TestButtons testButtons_;
    // The game's own timers (each part owns its own). Only their owner switches them, and none
    // runs without work: each is switched on by what gives it something to do.
    Timer drehumtimer{40, false}; // flip animation of revealed letters
    Timer Flashtimer{200, false}; // blinking solve cursor
};

} // namespace vk
