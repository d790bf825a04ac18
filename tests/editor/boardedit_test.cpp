/*
 * Exercises the board editor's key and row functions on a 60-character text laid out as four rows
 * of fifteen cells. Each case builds the text from rows in which "." stands for a blank, applies
 * one function to the text in place, and compares the text and, for the keys, the returned cursor
 * cell. Typing and Backspace return the new cursor, Enter computes one from the cursor alone, and
 * Insert and Delete leave it where it is. The row functions shift, drop or centre whole rows.
 */
#include "editor/boardedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;

namespace {

// Rows are written with "." for a blank.
std::string blanks(std::string row)
{
    for (char& c : row)
        if (c == '.')
            c = ' ';
    return row;
}

// The rows are joined without separators, so four rows of fifteen give 60 characters, and cell
// (column c, row r) is at index r * 15 + c.
std::string board(std::vector<std::string> rows)
{
    std::string text;
    for (std::string& row : rows)
        text += blanks(row);
    return text;
}

const std::string Letters = "ABCDEFGHIJKLMNO";
const std::string Empty = "...............";

enum class Key { Type, Backspace, Enter, Insert, Delete };

// typed defaults to 'A' and matters only for Key::Type. cursorAfter is checked for every key.
struct KeyCase {
    const char* name;
    Key key;
    std::vector<std::string> before;
    BoardCell cursor;
    std::vector<std::string> after;
    BoardCell cursorAfter;
    char typed = 'A';
};

// Insert and Delete do not move the cursor, so the unchanged cursor is returned and each table row
// can still state cursorAfter.
BoardCell press(const KeyCase& c, std::string& text)
{
    switch (c.key) {
    case Key::Type: return TypeCharacter(text, c.cursor, c.typed);
    case Key::Backspace: return Backspace(text, c.cursor);
    case Key::Enter: return EnterKey(c.cursor);
    case Key::Insert: InsertBlank(text, c.cursor); return c.cursor;
    case Key::Delete: DeleteCharacter(text, c.cursor); return c.cursor;
    }
    return c.cursor;
}

} // namespace

// For the first case, typing 'A' at column 3 of ABCDEFGHIJKLMNO shifts D to N right by one cell,
// the O falls off the row's end, and the cursor moves to column 4. Typing always stays inside the
// current row, and only the cursor moves on to the next row.
TEST(BoardKeys, EachKeyChangesTextAndCursorAsTheTableSays)
{
    const std::vector<KeyCase> cases = {
        {"letter pushes the row right", Key::Type, {Letters, Empty, Empty, Empty}, {3, 0},
         {"ABCADEFGHIJKLMN", Empty, Empty, Empty}, {4, 0}},
        {"letter on column 14 goes to the next row", Key::Type, {Letters, Empty, Empty, Empty}, {14, 0},
         {"ABCDEFGHIJKLMNZ", Empty, Empty, Empty}, {0, 1}, 'Z'},
        {"umlaut stored as its byte", Key::Type, {Empty, Empty, Empty, Empty}, {0, 2},
         {Empty, Empty, "\xC4..............", Empty}, {1, 2}, '\xC4'},
        {"sharp s stays lower case", Key::Type, {Empty, Empty, Empty, Empty}, {5, 1},
         {Empty, ".....\xDF.........", Empty, Empty}, {6, 1}, '\xDF'},
        {"last cell keeps the cursor on the board", Key::Type, {Empty, Empty, Empty, Letters}, {14, 3},
         {Empty, Empty, Empty, "ABCDEFGHIJKLMNX"}, {14, 3}, 'X'},
        {"backspace removes the character left of the cursor", Key::Backspace, {Letters, Empty, Empty, Empty},
         {3, 0}, {"ABDEFGHIJKLMNO.", Empty, Empty, Empty}, {2, 0}},
        {"backspace in column 0 goes to the row above", Key::Backspace, {Letters, Letters, Empty, Empty}, {0, 2},
         {Letters, Letters, Empty, Empty}, {14, 1}},
        {"backspace on the first cell stays", Key::Backspace, {Letters, Empty, Empty, Empty}, {0, 0},
         {Letters, Empty, Empty, Empty}, {0, 0}},
        {"enter goes to the next row", Key::Enter, {Letters, Empty, Empty, Empty}, {7, 1},
         {Letters, Empty, Empty, Empty}, {0, 2}},
        {"enter on the last row stays on it", Key::Enter, {Letters, Empty, Empty, Empty}, {7, 3},
         {Letters, Empty, Empty, Empty}, {0, 3}},
        {"insert opens a blank", Key::Insert, {Letters, Empty, Empty, Empty}, {2, 0},
         {"AB.CDEFGHIJKLMN", Empty, Empty, Empty}, {2, 0}},
        {"insert on column 14 blanks that cell only", Key::Insert, {Letters, Empty, Empty, Empty}, {14, 0},
         {"ABCDEFGHIJKLMN.", Empty, Empty, Empty}, {14, 0}},
        {"delete closes the gap", Key::Delete, {Empty, Letters, Empty, Empty}, {0, 1},
         {Empty, "BCDEFGHIJKLMNO.", Empty, Empty}, {0, 1}},
        {"delete on column 14 blanks that cell only", Key::Delete, {Letters, Empty, Empty, Empty}, {14, 0},
         {"ABCDEFGHIJKLMN.", Empty, Empty, Empty}, {14, 0}},
    };
    for (const KeyCase& c : cases) {
        std::string text = board(c.before);
        const BoardCell cursor = press(c, text);
        EXPECT_EQ(text, board(c.after)) << c.name;
        EXPECT_EQ(cursor, c.cursorAfter) << c.name;
        // No key may change the length: the text always stays four rows of fifteen.
        EXPECT_EQ(text.size(), 60u) << c.name;
    }
}

// A cursor before the board, one past it, or on the last cell must neither grow nor shrink the
// text. The cell returned by typing must lie within columns 0 to 14 and rows 0 to 3.
TEST(BoardKeys, NoKeyWritesOutsideTheBoardWhereverTheCursorIs)
{
    for (BoardCell cursor : {BoardCell{-3, -1}, BoardCell{20, 9}, BoardCell{14, 3}}) {
        std::string text = board({Letters, Letters, Letters, Letters});
        TypeCharacter(text, cursor, 'x');
        Backspace(text, cursor);
        InsertBlank(text, cursor);
        DeleteCharacter(text, cursor);
        EXPECT_EQ(text.size(), 60u);
        const BoardCell moved = TypeCharacter(text, cursor, 'y');
        EXPECT_TRUE(moved.column >= 0 && moved.column <= 14 && moved.row >= 0 && moved.row <= 3);
    }
}

// Moving up drops the first row and blanks the last. Two moves down then blank the top two rows
// and push FOURTH off the bottom.
TEST(BoardRows, MovesUpAndDownLoseTheRowPushedOff)
{
    std::string text = board({"FIRST..........", "SECOND.........", "THIRD..........", "FOURTH........."});
    MoveRowsUp(text);
    EXPECT_EQ(text, board({"SECOND.........", "THIRD..........", "FOURTH.........", Empty}));
    MoveRowsDown(text);
    MoveRowsDown(text);
    EXPECT_EQ(text, board({Empty, Empty, "SECOND.........", "THIRD.........."}));
}

// The text between the first and last non-blank character is kept with its inner blanks. The spare
// blanks are halved, with the odd one on the right: "..X..........Y." has 12 characters between
// its ends and 3 spare, so it becomes one blank, the text and two blanks.
TEST(BoardRows, CentringSpreadsTheSpareBlanksWithTheOddOneOnTheRight)
{
    struct Case {
        std::string row;
        std::string centred;
    };
    const std::vector<Case> cases = {
        {"AB.............", "......AB......."},
        {"..X..........Y.", ".X..........Y.."},
        {".ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN."},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"...............", "..............."},
        {"DER.NEUE.......", "...DER.NEUE...."},
        {"A.............B", "A.............B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreRow(blanks(c.row)), blanks(c.centred)) << c.row;

    std::string text = board({"AB.............", Letters, Empty, "..X..........Y."});
    // CentreRows centres each row and reports whether the text changed, so a second call returns
    // false.
    EXPECT_TRUE(CentreRows(text));
    EXPECT_EQ(text, board({"......AB.......", Letters, Empty, ".X..........Y.."}));
    EXPECT_FALSE(CentreRows(text)); // centred text stays
}
