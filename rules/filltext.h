#pragma once
// The game's texts with their blanks filled in: the first %d takes a number, the first %s a
// name (the player's, mostly). A text without a blank stays as it is.
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

std::string fillIn(std::string_view pattern, const std::string& name, std::int32_t number = 0);

} // namespace vk
