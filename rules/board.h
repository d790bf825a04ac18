#pragma once
// The letter board's rules without any picture: the steps of the flip animation of newly shown
// letters, rows of text written onto the board, and the welcome.
#include "rules/gamestate.h"

#include <functional>
#include <string_view>

namespace vk {

// The 9th flip frame is the letter at rest.
inline constexpr int LastFlipFrame = 9;

// One step of the flip animation (every 40 ms while it runs): the first cell in board order whose
// letter is shown but not turned gets its next frame. Sets LetzteAktion.
enum class FlipResult {
    Done,    // nothing left to turn, or the board has no animation: the timer stops
    Painted, // cell `nr` is to be painted at its new frame
    Skipped, // a frame the display has no picture of was skipped
};
struct FlipStep {
    FlipResult kind = FlipResult::Done;
    int nr = 0;
};
// hasFrame(letter, frame): the display has a picture of that flip frame (1..9) of the upper-case
// Windows-1252 letter.
FlipStep advanceFlip(GameState& state, bool zeigeGerenderte, const std::function<bool(char, int)>& hasFrame);

// Writes a text of 15 characters into row 1..4: a blank empties its cell, any other character
// is put there and shown. A shorter text counts as padded with blanks.
void SetzeTafelZeile(TBoard& board, int row, std::string_view text);
// Empties every cell and writes the four rows of the welcome.
void writeWelcome(TBoard& board);

} // namespace vk
