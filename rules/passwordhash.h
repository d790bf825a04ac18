#pragma once
// The hash under which the puzzle editor's password is kept (the setting "PassRat"): the options
// dialog sets it, the editor's password prompt checks against it.
#include <cstdint>
#include <string_view>

namespace vk {

// Hash of the editor password (Windows-1252 bytes); the empty password gives 0, which means
// "no password", and every other password a value other than 0.
std::uint32_t PasswortHash(std::string_view password);

} // namespace vk
