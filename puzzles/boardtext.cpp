/*
 * Decides which board characters always show and centres a row's content in the board's columns.
 */
#include "puzzles/boardtext.h"

namespace vk {

bool isAlwaysVisible(char c)
{
    return AlwaysVisibleMark.find(c) != std::string_view::npos;
}

std::string centredRow(std::string_view content)
{
    if (content.size() >= static_cast<std::size_t>(BoardColumns))
        return std::string(content);
    // For 10 characters: spare 5, 2 blanks left, 3 right.
    const std::size_t spare = BoardColumns - content.size();
    const std::size_t left = spare / 2;
    return std::string(left, ' ') + std::string(content) + std::string(spare - left, ' ');
}

} // namespace vk
