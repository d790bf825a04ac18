#pragma once
// What the rules ask of the screen. The main window implements it; tests use a recording double
// (tests/support/recording_display.h), so that rounds play without any window; observers
// (rules/displaytee.h) see the calls as well. Texts are
// Windows-1252 bytes as the game keeps them. The display reads the game's state to paint
// (board, wheel) but never changes it.
#include "platform/msgbox.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// The three groups of letter panels offered for a click.
enum class LetterPanels { Consonants, Vowels, Bonus };
// Colours of a letter panel: normal, called now (bonus: chosen), called before.
enum class PanelColour { Yellow, Red, Silver };

// What the standings form shows between rounds beyond the ranking, which it reads from the
// state (Rangliste): the caption of its start button.
struct Standings {
    std::string startCaption;
};

// The bonus solution grid: one box per board cell (1..60 at index 0..59).
struct BonusGrid {
    std::string typed;             // 60 characters, blank where nothing is typed
    std::array<bool, 60> used{};   // the board cell holds a character
    int cursor = 0;                // 1..60, anything else: no cursor box
    int cursorPhase = 0;           // 1 yellow, 0 grey
};

class GameDisplay {
public:
    virtual ~GameDisplay() = default;

    // The whole board is to be painted anew (cells laid out, every cell drawn), at once.
    virtual void BoardChanged() = 0;
    // One board cell (1..60) is to be painted anew at once.
    virtual void CellChanged(int nr) = 0;
    // One board cell (1..60) shows the flip frame it has reached (Umdrehbild), at once.
    virtual void FlipFrameShown(int nr) = 0;
    // The display has a picture of this flip frame (1..9) of an upper-case Windows-1252 letter;
    // a frame without one is skipped.
    virtual bool HasFlipFrame(char letter, int frame) const = 0;
    // The subject line above the board.
    virtual void SubjectShown(const std::string& text) = 0;
    // A player's (1..4) money display shows a value at once; a count calls it once per step.
    virtual void MoneyShown(int player, std::int32_t value) = 0;
    // The message line under the board, redrawn at once.
    virtual void MessageShown(const std::string& text) = 0;
    // Which of the three action buttons (spin, buy a vowel, solve) are enabled.
    virtual void ActionsOffered(bool spin, bool vowel, bool solve) = 0;
    // One group of letter panels shown or hidden.
    virtual void LetterPanelsShown(LetterPanels panels, bool shown) = 0;
    // Plays a game sound (SoundId) when sounds are on.
    virtual void SoundPlayed(int soundId) = 0;
    // The game's modal text box (comments and notices); returns once it is closed.
    virtual void CommentShown(const std::string& text) = 0;
    // The wheel's marker moved to Markerposition; the wheel is to be painted anew.
    virtual void WheelStepped() = 0;
    // The whole seconds left of the running time limit.
    virtual void TimeShown(std::int32_t seconds) = 0;
    // The pause panel shown or hidden.
    virtual void PauseShown(bool shown) = 0;
    // How many digits the time display shows (0 blanks it, 2 while a limit can run).
    virtual void TimeDigitsShown(int places) = 0;
    // A player's (1..4) name panel shows a text.
    virtual void PlayerNameShown(int player, const std::string& text) = 0;
    // Players 1..count have their panels shown (player 1's always shows).
    virtual void PlayerCountShown(int count) = 0;
    // A player's (1..4) computer mark shown or hidden.
    virtual void ComputerMarkShown(int player, bool shown) = 0;
    // The player (1..4) whose name panel is green; 0: every name panel black.
    virtual void CurrentPlayerShown(int player) = 0;
    // The round caption ("Runde 1").
    virtual void RoundShown(const std::string& text) = 0;
    // The panel of one letter ('A'..'Z') in a group takes a colour, painted at once.
    virtual void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) = 0;
    // The power knob's left edge moved (492..712).
    virtual void KnobMoved(int left) = 0;
    // The sound player loads the sounds anew from the settings, or releases them.
    virtual void SoundsLoaded() = 0;
    virtual void SoundsReleased() = 0;
    // A message box of the game (errors, notices, questions), modal; returns the answer.
    virtual MsgAnswer MessageBoxShown(const MessageBoxRequest& request) = 0;

    // ---- Round end, bonus round, computer players ------------------------------------------------
    // The forms behind these calls belong to the main window.

    // The puzzle's comment in the comment box with its check box "Keine Kommentare mehr
    // anzeigen", modal; true when the player ticked it.
    virtual bool PuzzleCommentShown(const std::string& text) = 0;
    // The standings form, centred and modal; returns once it is closed.
    virtual void StandingsShown(const Standings& standings) = 0;
    // Game over: one entry into the highscore table (name, total).
    virtual void HighscoreEntered(const std::string& name, std::int32_t total) = 0;
    // Game over: the highscore form, centred and modal.
    virtual void HighscoreShown() = 0;
    // The hidden test buttons become visible.
    virtual void TestButtonsShown() = 0;
    // The caption of the test button that shows the solution.
    virtual void SolutionButtonCaptioned(const std::string& text) = 0;
    // The bonus grid's panel shown or hidden.
    virtual void BonusGridShown(bool shown) = 0;
    // The bonus grid is to be painted with these contents, at once.
    virtual void BonusGridPainted(const BonusGrid& grid) = 0;
    // A speech bubble with the text ("\r" breaks a line) over the computer mark of the player
    // (1..4), raised by a number of pixels; stays until SpeechBubbleClosed.
    virtual void SpeechBubbleShown(int player, int raise, const std::string& text) = 0;
    virtual void SpeechBubbleClosed() = 0;
};

// Every call of GameDisplay once more, as CALL(result, name, (parameters), (arguments)): what
// passes every call on (DisplayTee) and the observer that ignores them all are made from it. A new
// call goes into the class above and into this list; the compiler points at a call missing here.
#define VK_GAME_DISPLAY_CALLS(CALL) \
    CALL(void, BoardChanged, (), ()) \
    CALL(void, CellChanged, (int nr), (nr)) \
    CALL(void, FlipFrameShown, (int nr), (nr)) \
    CALL(void, SubjectShown, (const std::string& text), (text)) \
    CALL(void, MoneyShown, (int player, std::int32_t value), (player, value)) \
    CALL(void, MessageShown, (const std::string& text), (text)) \
    CALL(void, ActionsOffered, (bool spin, bool vowel, bool solve), (spin, vowel, solve)) \
    CALL(void, LetterPanelsShown, (LetterPanels panels, bool shown), (panels, shown)) \
    CALL(void, SoundPlayed, (int soundId), (soundId)) \
    CALL(void, CommentShown, (const std::string& text), (text)) \
    CALL(void, WheelStepped, (), ()) \
    CALL(void, TimeShown, (std::int32_t seconds), (seconds)) \
    CALL(void, PauseShown, (bool shown), (shown)) \
    CALL(void, TimeDigitsShown, (int places), (places)) \
    CALL(void, PlayerNameShown, (int player, const std::string& text), (player, text)) \
    CALL(void, PlayerCountShown, (int count), (count)) \
    CALL(void, ComputerMarkShown, (int player, bool shown), (player, shown)) \
    CALL(void, CurrentPlayerShown, (int player), (player)) \
    CALL(void, RoundShown, (const std::string& text), (text)) \
    CALL(void, LetterPanelColoured, (LetterPanels group, char letter, PanelColour colour), (group, letter, colour)) \
    CALL(void, KnobMoved, (int left), (left)) \
    CALL(void, SoundsLoaded, (), ()) \
    CALL(void, SoundsReleased, (), ()) \
    CALL(MsgAnswer, MessageBoxShown, (const MessageBoxRequest& request), (request)) \
    CALL(bool, PuzzleCommentShown, (const std::string& text), (text)) \
    CALL(void, StandingsShown, (const Standings& standings), (standings)) \
    CALL(void, HighscoreEntered, (const std::string& name, std::int32_t total), (name, total)) \
    CALL(void, HighscoreShown, (), ()) \
    CALL(void, TestButtonsShown, (), ()) \
    CALL(void, SolutionButtonCaptioned, (const std::string& text), (text)) \
    CALL(void, BonusGridShown, (bool shown), (shown)) \
    CALL(void, BonusGridPainted, (const BonusGrid& grid), (grid)) \
    CALL(void, SpeechBubbleShown, (int player, int raise, const std::string& text), (player, raise, text)) \
    CALL(void, SpeechBubbleClosed, (), ())

} // namespace vk
