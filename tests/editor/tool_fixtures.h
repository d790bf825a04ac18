#pragma once
// Small puzzle stores for the editor's tools.
#include "puzzles/puzzlestore.h"

#include <QImage>
#include <string>
#include <vector>

namespace toolfix {

struct Puzzle {
    std::string text; // the board, row after row; padded to 60 characters
    std::string category;
};

// A store holding exactly these puzzles.
vk::PuzzleStore storeOf(const std::vector<Puzzle>& puzzles);
// n puzzles "RAETSEL NUMMER <n>" in categories cycling through the given names.
vk::PuzzleStore numberedStore(int n, const std::vector<std::string>& categories = {"Ding"});
// A board of four rows given separately.
std::string board(const std::string& r1 = "", const std::string& r2 = "", const std::string& r3 = "",
                  const std::string& r4 = "");
// Writes a picture a person should look at into the build folder.
void savePicture(const QImage& picture, const char* name);
// The game's pictures for the forms' toolbars.
void useBuiltPictures();

} // namespace toolfix
