#pragma once
// What the rules ask of the screen. The main window implements it; tests use a recording double
// (tests/support/recording_display.h), so that rounds play without any window. Texts are
// Windows-1252 bytes as the game keeps them. The display reads the game's state to paint
// (board, wheel) but never changes it.
#include <cstdint>
#include <string>

namespace vk {

// The three groups of letter panels offered for a click.
enum class LetterPanels { Consonants, Vowels, Bonus };

class GameDisplay {
public:
    virtual ~GameDisplay() = default;

    // The whole board is to be painted anew (cells laid out, every cell drawn), at once.
    virtual void BoardChanged() = 0;
    // One board cell (1..60) is to be painted anew at once.
    virtual void CellChanged(int nr) = 0;
    // One board cell (1..60) shows the flip frame it has reached (Umdrehbild), at once.
    virtual void FlipFrameShown(int nr) = 0;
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
};

} // namespace vk
