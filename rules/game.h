#pragma once
// The game object: one game's state, the settings and the nine timers. It runs the rules without any window and tells the screen what changed
// through a GameDisplay (the main window, or a recording double in tests).
#include "rules/computerstrategy.h"
#include "rules/displaytee.h"
#include "rules/gamedisplay.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "rules/moneycount.h"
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

// The turn of the wheel: the power knob and the animation's working values.
struct WheelSpin {
    std::int32_t KnobLeft = 492;    // left edge of the power knob, at Game::KnobLeftMin
    std::int32_t Drehkraft = 0;     // 0..100 from the knob
    std::int32_t Drehschritte = 0;
    std::int32_t Drehtakt = 0;
    double Drehintervall = 100;
};

// The step-wise search for a called letter, and the colours of the letter panels 'A'..'Z': the
// consonant and vowel groups share one table (each letter stands in one of them), the bonus group
// has its own.
struct LetterSearch {
    char Suchbuchstabe = 0;
    std::int32_t Suchposition = 1;
    std::int32_t Suchtreffer = 0;
    std::array<PanelColour, 26> Panelfarben{};
    std::array<PanelColour, 26> BonusPanelColours{};
};

// The bonus round's solution input: what is typed into the grid and its blinking cursor.
struct BonusInput {
    std::string BonusEingabe = std::string(BoardCells, ' ');
    std::int32_t BonusCursor = 0; // 1..60, 61 past the last box
    std::int32_t BonusCursorPhase = 0;
};

// What the computer player on turn has decided and whether its speech bubble stands.
struct ComputerPlan {
    bool CompiZugGeplant = false;
    std::int32_t CompiAktion = 0; // 1 spin, 2 buy a vowel, 3 solve
    bool SprechblaseOffen = false;
};

class Game {
public:
    // Draws its puzzles from `puzzles`, which its owner keeps (the program's one store).
    explicit Game(GameDisplay& display, PuzzleStore& puzzles);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What the game holds, to read; it changes only through the inputs below.
    const GameState& state() const { return state_; }
    const GameSettings& settings() const { return settings_; }
    // The settings' one way in: the options dialog, the screen cover and its colours hand over
    // what the user chose.
    void applySettings(const GameSettings& settings) { settings_ = settings; }

    GameDisplay& display() { return display_; }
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
    bool WaehleRaetsel(std::string& text) { return WaehleRaetsel(text, puzzles_); }
    bool NeuesRaetselAufTafel(PuzzleStore& store);
    bool NeuesRaetselAufTafel() { return NeuesRaetselAufTafel(puzzles_); }
    PuzzleStore& puzzles() { return puzzles_; }
    const PuzzleStore& puzzles() const { return puzzles_; }
    void RundeZuruecksetzen();

    // ---- Money displays ---------------------------------------------------------------------------
    void SetzeAnzeige(int player, std::int32_t value);
    // Sets a money display at once, or with SloMo counts it from oldAmount to newAmount.
    void ZaehleGuthabenHoch(int player, std::int32_t newAmount, std::int32_t oldAmount);
    void wertanspringtimerTimer();

    // ---- Turn flow and input (turnflow.cpp) -----------------------------------------------------
    // Asks for a new game: the new-game dialog, modal; nullopt when it was not confirmed. The
    // main window sets it, tests script it.
    std::function<std::optional<NewGameAnswer>()> AskNewGame;
    void NewGame();                   // menu "Neues Spiel beginnen", F2, toolbar
    void NaechsterSpieler();
    void AktionenFreigeben();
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
    void Pause1Click();                     // menu "Pause!", toolbar, key P
    void VKButton3Click();                    // "HIER" on the pause panel
    void PausiereLaufendesSpiel();    // silently, before windows open over the game
    // Menu "Laufendes Spiel abbrechen": asks, then CancelGame.
    void CancelGameClick();
    // The abort itself, without asking (also when the window closes during a game).
    void CancelGame();
    void zeittimerTimer();
    // Switches the time-limit timer on (and notes the tick, so a pause counts from now).
    void TimeLimitOn();
    // The running limit ends the given number of seconds from now.
    void SetDeadline(std::int32_t seconds);
    // The time limit steps on a 200 ms beat from the moment it was switched on, but the timer
    // wakes only at the step where the shown second changes or the limit runs out. A change of
    // what holds the limit still (pause, a computer's bubble, letters turning) first accounts the
    // steps passed (TimeLimitCatchUp) and then plans the next step anew (TimeLimitSchedule).
    static constexpr std::uint32_t TimeTick = 200;
    bool TimeLimitHolds() const;
    void TimeLimitCatchUp();
    void TimeLimitSchedule();
    void TimeLimitWake(std::uint32_t ms);
    // Raised by every new game and abort. A flow that waited while messages were handled goes
    // on only when the generation is still the one it started in.
    std::uint32_t GameGeneration() const { return gameGeneration_; }
    // Enables the three action buttons (spin, buy a vowel, solve) as given, and remembers it.
    void OfferActions(bool spin, bool vowel, bool solve);
    struct Actions {
        bool spin = false;
        bool vowel = false;
        bool solve = false;
    };
    Actions OfferedActions() const { return actions_; }
    // The name of the player on turn.
    const std::string& PlayerName() const;

    // ---- Wheel (wheelspin.cpp) ----------------------------------------------------------------------
    static constexpr int KnobLeftMin = 492;
    static constexpr int KnobLeftMax = 712;
    const WheelSpin& spin() const { return spin_; }
    // Moves the power knob (clamped to 492..712) and sets Drehkraft from it.
    void SetKnob(std::int32_t left);
    void StarteDrehung();
    void drehTimerTimer();
    void WerteDrehungAus();

    // ---- Letter call, search and money (lettersearch.cpp) --------------------------------------
    const LetterSearch& letterSearch() const { return search_; }
    // Colours one panel and has it painted; letters outside A..Z have no panel.
    void ColourPanel(bool bonus, char letter, PanelColour colour);
    void MarkierePanelRot(char letter);
    void MarkiereBuchstabeGehabt(char letter);
    void PanelsZuruecksetzen();
    void RotePanelsGelb();
    void StarteBuchstabenSuche(char c);
    void schauenachTimerTimer();
    void WerteSucheAus();
    bool KeineKonsonantenMehr() const;
    bool AllesAufgedeckt() const;
    // The notice that no consonant is left, with its wait; false when the game ended meanwhile.
    bool MeldeKeineKonsonanten();

    // ---- Solving (solving.cpp) ------------------------------------------------------------------------
    void StarteLoesen();
    bool LoesungsCursorWeiter();
    void FlashtimerTimer();
    void SolutionStep(char k);

    // ---- Round end (roundend.cpp) ---------------------------------------------------------------
    // Pays the winner, adds the round money to the totals, ranks, shows the standings and goes on
    // to the next round, the bonus round or the game's end.
    void RundenEnde();
    // Copies the players into Rangliste and sorts it by the bonus rule (stable, descending).
    void RanglisteErstellen();
    // A click on the time display: the sixth shows the hidden test buttons.
    void TimeDisplayClick();
    // Clicks counted towards the hidden test buttons.
    std::int32_t clickCount() const { return Klickzaehler; }
    // A click on the title counts towards the test buttons without showing them; past ten the
    // count starts again.
    void countTitleClick();
    void resetClickCount() { Klickzaehler = 0; }
    // The hidden test buttons; each acts only while a game runs.
    void CheatToBonusRound();
    void CheatRoundWon();
    void ShowSolution();

    // ---- Bonus round (bonusround.cpp) ----------------------------------------------------------------
    const BonusInput& bonusInput() const { return bonus_; }
    // A key in the bonus solution input (phase 6, EingabeErlaubt held): a solution character
    // into the grid, or Backspace.
    void BonusSolutionKey(char k);
    // A letter chosen in the bonus letter choice (phase 5, EingabeErlaubt held).
    void BonusBuchstabeWaehlen(char k);
    void BonusBuchstabenAufdecken();
    void DeckeBuchstabenLangsamAuf(char k);
    void StarteBonusEingabe();
    void BonusZeichenWeiter();
    void BonusZeichenZurueck();
    void PruefeBonusLoesung();
    // Ends the bonus solution input (cursor off, grid panel hidden).
    void StoppeBonusEingabe();
    void bonusEditorTimerTimer();
    // True when the bonus grid takes a typed character for board cell nr: it holds a character
    // that can be typed. Other characters stand in the grid from the start.
    bool BonusFieldToType(int nr) const;

    // ---- Computer players (computerplayer.cpp) ----------------------------------------------------------
    // The game asks the strategy what a computer player does and keeps the timing and the bubbles.
    const ComputerPlan& computerPlan() const { return plan_; }
    // Another strategy for the computer players (a test's scripted player).
    void setComputerStrategy(std::unique_ptr<PlayerStrategy> strategy) { computer_ = std::move(strategy); }
    void compiTimerTimer();
    static constexpr std::uint32_t ComputerLook = 300; // the computer looks at the game this often (ms)
    // How a computer types its bonus solution: it waits at least `gap` ms after its last key, then
    // types `keys` keys. Its own pace (`ownGap`, one key at a look) is kept while it finishes in
    // the time left; otherwise it types faster, so that it never runs out of time.
    struct BonusPace {
        std::uint32_t gap;
        int keys;
    };
    BonusPace BonusKeyPace(std::uint32_t ownGap) const;
    // The turn changed: a plan of the player before is dropped; the computer timer runs while a
    // computer player is on turn.
    void ComputerTurnChange();
    // Shown cells as a percentage of the non-blank cells (100 for a board without any).
    std::int32_t AufgedecktProzent() const;
    std::int32_t VerdeckteVokale() const;
    // The current computer player says something in a speech bubble over its panel.
    void PlayerSpeechBubble(const std::string& text);
    void sprechblasentimerTimer();

private:
    // Tests reach the timers, the state, the settings and the working values through it
    // (tests/support/gameprobe.h).
    friend class GameProbe;

    // ---- The nine timers ----------------------------------------------------------------------
    // Only the game switches them. None runs without work: each is switched on by what gives it
    // something to do.
    Timer zeittimer{200, false};          // time limits: on while a limit runs
    Timer compiTimer{ComputerLook, false}; // moves of computer players: on while one is on turn
    Timer drehTimer{100, false};          // wheel animation: on while the wheel turns
    Timer schauenachTimer{500, false};    // step-wise letter search
    Timer wertanspringtimer{10, false};   // money displays counting: on while a count runs
    Timer drehumtimer{40, false};         // flip animation of revealed letters
    Timer Flashtimer{200, false};         // blinking solve cursor
    Timer bonusEditorTimer{150, false};   // blinking bonus grid cursor
    Timer sprechblasentimer{1500, false}; // closes a computer player's speech bubble

    void firstShow(const ViewShowSteps& view);

    // Waits while messages are handled; false when a new game or an abort came meanwhile (the
    // flow that waited must then stop).
    bool WaitInGame(std::uint32_t ms);
    // The new game's notice of own wave files that are chosen but missing.
    void ReportMissingSounds();
    // Every running step of the game stops: timers off, input closed, the generation raised.
    void EndRunningSequence();
    // A hint in the comment box, after the notice sound.
    void Hint(const std::string& text);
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
    std::uint32_t gameGeneration_ = 0;
    std::uint32_t moveNumber_ = 0; // counts the changes of turn
    Actions actions_;
    std::uint32_t timeGrid_ = 0; // tick of the latest step of the beat accounted for
    std::int32_t Klickzaehler = 0;
    WheelSpin spin_;
    LetterSearch search_;
    BonusInput bonus_;
    MoneyCount count_;
    std::int32_t ZaehlerAnzeige = 1; // the player (1..4) whose money display counts
    ComputerPlan plan_;
    std::unique_ptr<PlayerStrategy> computer_ = std::make_unique<ComputerStrategy>();
};

static_assert(WheelSpin{}.KnobLeft == Game::KnobLeftMin);

} // namespace vk
