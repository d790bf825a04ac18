#pragma once
// The built-ins that only compute a value, as plain functions on Windows-1252 text.
#include <cstdint>
#include <string>
#include <string_view>

namespace vk::setup {

std::string chr(std::int32_t code);
// The colour reference of red, green and blue (each cut to its low byte).
std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b);
// The MD5 digest of the bytes as 32 upper-case hexadecimal digits.
std::string md5Hex(std::string_view text);
// s2 in s1 replaced by s3, the result cut to 255 characters. While s2 occurs, its leftmost
// occurrence is replaced and the search starts again (so a removal that joins a new occurrence
// replaces that too). When s3 itself holds s2 that would never end: then each occurrence in
// the current text is replaced once, from left to right.
std::string replaceText(std::string_view s1, std::string_view s2, std::string_view s3);

} // namespace vk::setup
