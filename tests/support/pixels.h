#pragma once
// Reading the pixels of a rendered picture in tests.
#include <QColor>
#include <QImage>

namespace vk::testing {

// The colour of one pixel.
inline QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace vk::testing
