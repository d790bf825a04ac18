#pragma once
// The game object: one game's state, the settings, the shared pictures and sound-set tree, and
// the eleven timers. It runs the rules without any window and tells the screen what changed
// through a GameDisplay (the main window, or a recording double in tests).
#include "game/gamedisplay.h"
#include "game/gamesettings.h"
#include "game/gamestate.h"
#include "platform/timer.h"
#include "puzzles/puzzlestore.h"

#include <QString>

#include <memory>
#include <string>

namespace vk {

class TXML;
class tObjektContainer;

class Game {
public:
    explicit Game(GameDisplay& display);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState state;
    GameSettings settings;

    // ---- Shared objects, made anew on every show of the main window -----------------------------
    std::unique_ptr<TXML> Klangsetbaum;            // tree of the loaded sound-set file
    std::unique_ptr<tObjektContainer> Animationen; // letter tiles and flip frames

    // ---- The eleven timers ----------------------------------------------------------------------
    // None runs without work: each is switched on by what gives it something to do.
    Timer zeittimer{200, false};          // time limits: on while a limit runs
    Timer compiTimer{300, false};         // moves of computer players: on while one is on turn
    Timer drehTimer{100, false};          // wheel animation: on while the wheel turns
    Timer schauenachTimer{500, false};    // step-wise letter search
    Timer wertanspringtimer{10, false};   // money displays counting: on while a count runs
    Timer drehumtimer{40, false};         // flip animation of revealed letters
    Timer Flashtimer{200, false};         // blinking solve cursor
    Timer bonusEditorTimer{150, false};   // blinking bonus grid cursor
    Timer sprechblasentimer{1500, false}; // closes a computer player's speech bubble
    Timer Timer1{1, false};               // once: the puzzle file named on the command line
    Timer debugtimer{100, false};

    GameDisplay& display() { return display_; }

    // ---- Life of the main window ------------------------------------------------------------------
    // What the making of the main window sets: start values, the settings read at creation, the
    // random generator seeded, the marker points of a wheel picture of that width, the money
    // displays at 0.
    void FormCreate(int wheelPictureWidth, bool highColourDepth);
    // Every show: the letter pictures, on the first show the start-up hints, the remaining
    // settings and the welcome, then the sound set; the flip animation is switched on.
    void FormShow();
    bool ersteAnzeigeVorbei() const { return firstShowOver_; }
    // Writes every setting that was read. Throws RegistryError when the store cannot be written.
    void SchreibeEinstellungen() const;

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
    bool WaehleRaetsel(std::string& text, PuzzleStore& store = PuzzleTable);
    bool NeuesRaetselAufTafel(PuzzleStore& store = PuzzleTable);
    void RundeZuruecksetzen();

    // ---- Money displays ---------------------------------------------------------------------------
    void SetzeAnzeige(int spieler, std::int32_t wert);

    // ---- Input ------------------------------------------------------------------------------------
    // A person's key (Windows-1252): taken only while the player on turn is a person and the
    // game is not paused, then handled as every other input by VerarbeiteTaste.
    void FormKeyPress(char taste);
    // A click on a letter panel: its letter as a key (ignored while paused).
    void Panel69Click(char buchstabe);
    // One character of input from a person or a computer player, dispatched by Spielphase.
    void VerarbeiteTaste(char taste);

    // ---- Pause --------------------------------------------------------------------------------------
    // Only during a game: the pause panel, time limits stand still; without a game a notice.
    void Pause1Click();
    // Pauses silently, and only during a game (before windows that the menu opens).
    void PausiereLaufendesSpiel();
    // "HIER" on the pause panel: the game goes on.
    void VKButton3Click();

private:
    void firstShow();
    void loadLetterPictures();
    void loadSoundSetTree();

    GameDisplay& display_;
    bool firstShowOver_ = false;
};

} // namespace vk
