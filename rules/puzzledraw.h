#pragma once
// Drawing the puzzle of a round from the loaded puzzle store and putting it on the board. Every
// round, the bonus round included, plays a puzzle not played in this game until all have been
// played; then the store is shuffled anew (the played marks are cleared) with a notice.
#include "rules/gamedisplay.h"
#include "rules/gamestate.h"
#include "puzzles/puzzlestore.h"

#include <optional>
#include <string_view>

namespace vk {

// Records 1..count whose Played mark is 0.
int countUnplayedPuzzles(const PuzzleStore& store);
void LoescheGespieltMarken(PuzzleStore& store);

// Draws an unplayed record at random and marks it played. A store without any record cannot
// give a puzzle: that is said in a box of the display and nothing is drawn.
std::optional<int> drawPuzzle(GameDisplay& display, PuzzleStore& store);

// How a character of the puzzle starts on the board.
bool startsShown(const GameState& state, char character);

// Puts a puzzle text (60 characters, upper case) on the board: RaetselText, FeldStatus and the
// cells. Blanks are empty cells, letters start hidden; signs and digits show at once as finished
// tiles, and so does any other character that no letter call could ever uncover.
void placePuzzleOnBoard(GameState& state, std::string_view text);

} // namespace vk
