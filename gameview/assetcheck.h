#pragma once
// Checks of the files the game reads at start: the pictures beside the program and the chosen
// sound set. Each tells the user what is wrong in one box instead of leaving parts of the window
// blank or silent without a word.
#include <QString>

#include <string_view>
#include <vector>

namespace vk {

class TXML;

// The pictures without which the wheel, the action buttons or the digit displays stay blank,
// that are missing or cannot be read as pictures of their size, below the given program folder.
std::vector<std::string_view> MissingGamePictures(const QString& programDir);

// Shows one box naming the missing pictures, if any; once at start.
void CheckGamePictures();

// Loads the sound set into tree. A file that cannot be read, is too large or damaged, and a set
// made for another version are each reported in a box that says which it is. True when the set
// can be used.
bool LoadSoundSetWithCheck(TXML& tree, const QString& location);

} // namespace vk
