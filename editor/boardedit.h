#pragma once
// The editing rules of the editor's letter board: a puzzle text of 4 rows of 15 characters and a
// cursor cell on it. Every rule keeps the cursor on the board, so no key can write outside the
// 60 characters of the text. Pure functions on bytes, no window.
#include <string>
#include <string_view>

namespace vk {

struct BoardCell {
    int column = 0; // 0..14
    int row = 0;    // 0..3
    bool operator==(const BoardCell&) const = default;
};

// A typed character: the cells from the cursor to column 13 move one cell right (column 14's
// character is lost), the character lands on the cursor, and the cursor moves on (from column 14
// to the next row; on the last cell it stays). Returns the new cursor.
BoardCell TypeCharacter(std::string& text, BoardCell cursor, char ch);
// The character left of the cursor disappears and the rest of the row moves left; in column 0
// the text stays. The cursor moves one cell left, from column 0 to the end of the row above
// (on the first cell it stays).
BoardCell Backspace(std::string& text, BoardCell cursor);
// The start of the next row (of the same row on the last one); the text is unchanged.
BoardCell EnterKey(BoardCell cursor);
// The cells from the cursor move one cell right and the cursor cell becomes a blank.
void InsertBlank(std::string& text, BoardCell cursor);
// The cursor's character disappears, the cells right of it move left, column 14 becomes blank.
void DeleteCharacter(std::string& text, BoardCell cursor);
// Rows 1..3 move up (row 0 is lost), the last row becomes blank.
void MoveRowsUp(std::string& text);
// Rows 0..2 move down (row 3 is lost), the first row becomes blank.
void MoveRowsDown(std::string& text);
// One row of 15 characters with its content centred; an odd spare blank goes to the right. A
// blank row and a row without leading and trailing blanks stay as they are.
std::string CentreRow(std::string_view row);
// Every row centred on its own. True when the text changed.
bool CentreRows(std::string& text);

} // namespace vk
