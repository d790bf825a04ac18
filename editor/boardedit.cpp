/*
 * Carries out the letter-board editing rules on a puzzle text that is laid out row by row,
 * PuzzleColumns bytes per row. Every rule that touches the text first runs fitText, and every rule
 * that takes a cursor first runs onBoard, so all indexes stay inside the string whatever the
 * caller passes. The row shifts work inside one row and never carry characters into the next row.
 * The row moves and the centring work on whole row slices of the same layout.
 */
#include "editor/boardedit.h"

#include "puzzles/puzzlefile.h"

#include <algorithm>

namespace vk {

namespace {

constexpr int LastColumn = PuzzleColumns - 1;
constexpr int LastRow = PuzzleRows - 1;

// The record text is always 60 characters; a shorter one is padded so no rule reads past it.
void fitText(std::string& text)
{
    // resize also cuts a longer text down to PuzzleTextLength, so every index computed below stays
    // in range.
    text.resize(PuzzleTextLength, ' ');
}

std::size_t cellIndex(int column, int row)
{
    // Row-major order: with 15 columns, column 3 of row 2 is byte 3 + 15·2 = 33.
    return static_cast<std::size_t>(column + PuzzleColumns * row);
}

BoardCell onBoard(BoardCell cell)
{
    // Each coordinate is clamped on its own, so {-1, 7} becomes {0, LastRow}.
    return {std::clamp(cell.column, 0, LastColumn), std::clamp(cell.row, 0, LastRow)};
}

// Cells from..13 of the row move one cell right; column 14's character is lost.
void shiftRight(std::string& text, BoardCell from)
{
    // The loop runs from the right end backwards, so each cell is read before it is overwritten.
    // With from on LastColumn the loop does nothing.
    for (int c = LastColumn; c > from.column; --c)
        text[cellIndex(c, from.row)] = text[cellIndex(c - 1, from.row)];
}

// Cells from..13 of the row take their right neighbour; column 14 becomes a blank.
void shiftLeft(std::string& text, BoardCell from)
{
    for (int c = from.column; c < LastColumn; ++c)
        text[cellIndex(c, from.row)] = text[cellIndex(c + 1, from.row)];
    text[cellIndex(LastColumn, from.row)] = ' ';
}

} // namespace

BoardCell TypeCharacter(std::string& text, BoardCell cursor, char ch)
{
    fitText(text);
    cursor = onBoard(cursor);
    shiftRight(text, cursor);
    text[cellIndex(cursor.column, cursor.row)] = ch;
    // On the last cell the shift did nothing and the character overwrote that cell, and the cursor
    // stays there, so further typing keeps replacing it.
    if (cursor.column < LastColumn)
        return {cursor.column + 1, cursor.row};
    if (cursor.row < LastRow)
        return {0, cursor.row + 1};
    return cursor;
}

BoardCell Backspace(std::string& text, BoardCell cursor)
{
    fitText(text);
    cursor = onBoard(cursor);
    // The shift starts at the cell left of the cursor, which removes that character. In column 0
    // no rows are joined; only the cursor moves.
    if (cursor.column > 0) {
        shiftLeft(text, {cursor.column - 1, cursor.row});
        return {cursor.column - 1, cursor.row};
    }
    if (cursor.row > 0)
        return {LastColumn, cursor.row - 1};
    return cursor;
}

BoardCell EnterKey(BoardCell cursor)
{
    cursor = onBoard(cursor);
    // On the last row the cursor stays on that row but goes back to column 0.
    return {0, std::min(cursor.row + 1, LastRow)};
}

void InsertBlank(std::string& text, BoardCell cursor)
{
    fitText(text);
    cursor = onBoard(cursor);
    shiftRight(text, cursor);
    text[cellIndex(cursor.column, cursor.row)] = ' ';
}

void DeleteCharacter(std::string& text, BoardCell cursor)
{
    fitText(text);
    shiftLeft(text, onBoard(cursor));
}

void MoveRowsUp(std::string& text)
{
    fitText(text);
    // substr drops the first row's bytes, and appending a blank row keeps the length at
    // PuzzleTextLength.
    text = text.substr(PuzzleColumns) + std::string(PuzzleColumns, ' ');
}

void MoveRowsDown(std::string& text)
{
    fitText(text);
    text = std::string(PuzzleColumns, ' ') + text.substr(0, PuzzleTextLength - PuzzleColumns);
}

std::string CentreRow(std::string_view row)
{
    const std::size_t first = row.find_first_not_of(' ');
    // An all-blank row has no content to centre, and last would be npos as well, so the row is
    // returned unchanged.
    if (first == std::string_view::npos)
        return std::string(row);
    const std::size_t last = row.find_last_not_of(' ');
    // The spare blanks on both sides are shared out again. For "CATS" followed by 11 blanks: first
    // 0, last 3, trailing 11, spare 11, left 5, so 5 blanks go left and 6 go right.
    const std::size_t trailing = row.size() - 1 - last;
    const std::size_t spare = first + trailing;
    const std::size_t left = spare / 2;
    return std::string(left, ' ') + std::string(row.substr(first, last - first + 1))
           + std::string(spare - left, ' ');
}

bool CentreRows(std::string& text)
{
    fitText(text);
    std::string centred;
    for (int r = 0; r < PuzzleRows; ++r)
        centred += CentreRow(std::string_view(text).substr(cellIndex(0, r), PuzzleColumns));
    // The comparison is made before the move, because text is replaced by centred afterwards.
    const bool changed = centred != text;
    text = std::move(centred);
    return changed;
}

} // namespace vk
