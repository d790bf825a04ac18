#pragma once
// Decoding of a whole BMP file held in memory, as stored in tree files and picture containers.
#include <QImage>
#include <string_view>

namespace vk {

// The picture of the BMP file that begins at the first byte; bytes behind it are ignored.
// Raises GraphicsError when no valid BMP file begins there.
QImage decodeBmp(std::string_view bytes);

} // namespace vk
