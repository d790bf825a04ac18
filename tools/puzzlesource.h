#pragma once
// Readable puzzle sources (UTF-8 text, see data/begriffe/README.md) turned into puzzle records:
// parsing, checking every character against what the board can show, and laying the words
// out on the 4 x 15 board the way the editor centres its rows.
#include "puzzles/puzzlefile.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// True for the characters a puzzle may hold: the letters the game can call (A-Z, Ä, Ö, Ü,
// ß, any case) and the signs that are shown from the start. Blanks separate words.
bool isBoardCharacter(unsigned char c);

struct PuzzleLayout {
    std::string text;  // 60 characters, Windows-1252, upper case; empty when it does not fit
    QString error;     // why not, in German
};

// Upper-cases the words, spreads them over as few rows of at most 15 characters as possible
// (keeping rows even and preferring breaks after punctuation), centres every row with the
// odd blank on the right, and the rows on the board with the odd row below.
PuzzleLayout layoutPuzzleWords(const QString& words);

struct PuzzleEntry {
    QString where; // "file:line", for messages
    TPuzzleRecord record;
};

struct PuzzleSources {
    std::vector<PuzzleEntry> entries;
    QStringList errors;
};

// Reads one source file's content; problems are collected as "file:line: message".
void parsePuzzleSource(const QString& fileName, const QString& content, PuzzleSources& into);
// Adds an error for every puzzle whose words repeat an earlier one (case and layout aside).
void checkForDuplicates(PuzzleSources& sources);

} // namespace vk
