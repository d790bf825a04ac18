#pragma once
// A puzzle text on the letter board: 4 rows of 15 characters. Shared by the game, the puzzle
// editor and the puzzle compiler, so that all three agree on what shows and where words stand.
#include <string>
#include <string_view>

namespace vk {

inline constexpr int BoardRows = 4;
inline constexpr int BoardColumns = 15;

// The characters that are never hidden (Windows-1252), in this order: signs, the section sign,
// the acute and grave accents, the digits and the apostrophe.
inline constexpr std::string_view AlwaysVisibleMark =
    "[]\\=-!?\",;.@:*&%$\xA7()/+\xB4`0123456789'";

bool isAlwaysVisible(char c);

// A row's content (at most 15 characters) centred in 15 columns; the odd blank goes to the right.
// Longer content is returned unchanged.
std::string centredRow(std::string_view content);

} // namespace vk
