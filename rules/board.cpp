/*
 * Runs the letter board's rules with no drawing of its own. A caller steps advanceFlip on a timer,
 * and each step moves one cell's flip frame forward and tells the caller whether to repaint that
 * cell. SetzeTafelZeile maps a text onto one row of the 1-based cell array. writeWelcome empties
 * the board's letters and then uses SetzeTafelZeile to write four rows.
 */
#include "rules/board.h"

#include "platform/clock.h"
#include "platform/text.h"

namespace vk {

using namespace vk::literals;

FlipStep advanceFlip(GameState& state, bool zeigeGerenderte, const std::function<bool(char, int)>& hasFrame)
{
    // The time of the last action is stamped before any early return, so even a board without
    // animation counts this call as activity.
    state.LetzteAktion = tickCount();
    if (!zeigeGerenderte)
        return {};
    TBoard& Tafel = state.Tafel;
    int nr = 1;
    // Finds the first shown cell still mid-flip; cells that reached their last frame are marked
    // Umgedreht, so they drop out of this search.
    while (nr <= BoardCells && !(Tafel[nr].Aufgedeckt && !Tafel[nr].Umgedreht))
        ++nr;
    if (nr > BoardCells)
        return {};
    TFeld& cell = Tafel[nr];
    cell.Umdrehbild += 1;
    // Frames run 1..LastFlipFrame. The step that reaches 9 also marks the cell turned, so the next
    // call moves on to the next cell.
    if (cell.Umdrehbild >= LastFlipFrame)
        cell.Umgedreht = true;
    // A shown cell without a letter still uses up a frame but is never painted.
    if (!cell.Buchstabe.empty()) {
        const char letter = static_cast<char>(ansiUpper(static_cast<unsigned char>(cell.Buchstabe[0])));
        // An empty std::function is tested before the call, since calling it would throw
        // std::bad_function_call.
        const bool hasPicture = hasFrame && hasFrame(letter, cell.Umdrehbild);
        // Without its frames the turned letter would never appear: the cell is painted at rest.
        if (hasPicture || cell.Umgedreht)
            return {FlipResult::Painted, nr};
    }
    return {FlipResult::Skipped, nr};
}

void SetzeTafelZeile(TBoard& board, int row, std::string_view text)
{
    for (int k = 1; k <= BoardColumns; ++k) {
        // Rows and columns are 1-based: row 2, column 1 is cell BoardColumns + 1.
        TFeld& cell = board[BoardColumns * (row - 1) + k];
        const char character = static_cast<std::size_t>(k) <= text.size() ? text[static_cast<std::size_t>(k - 1)] : ' ';
        // A blank empties the letter but leaves Aufgedeckt as it was.
        if (character == ' ') {
            cell.Buchstabe.clear();
        } else {
            cell.Buchstabe = std::string(1, character);
            cell.Aufgedeckt = true;
        }
    }
}

void writeWelcome(TBoard& board)
{
    // Only the letters are cleared; the shown and turned flags stay as they were.
    for (TFeld& cell : board)
        cell.Buchstabe.clear();
    SetzeTafelZeile(board, 1, "  WILLKOMMEN   ");
    SetzeTafelZeile(board, 2, "      UND      ");
    SetzeTafelZeile(board, 3, " VIEL SPAß MIT "_ansi);
    SetzeTafelZeile(board, 4, " LUNARA KREIS  ");
}

} // namespace vk
