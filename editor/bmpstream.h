#pragma once
// Writing a picture as a Windows bitmap file (24 bits per pixel, rows bottom-up) band by band,
// so that a picture far taller than memory would hold at once can still be saved.
#include <QImage>
#include <QString>
#include <functional>

namespace vk {

// Draws the rows top..top+band.height()-1 of the picture into band (already sized).
using BandPainter = std::function<void(QImage& band, int top)>;

// Writes a width x height picture to path through the platform's safe save, so that the target
// is replaced only when complete. Returns an empty text on success, otherwise why it failed (in
// German, as the safe save gives it); drawing stops at the first failed write.
QString writeBmpInBands(const QString& path, int width, int height, const BandPainter& paint, int bandRows = 256);

} // namespace vk
