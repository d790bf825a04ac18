#include "bmpbytes.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <QByteArray>

namespace vk {

using namespace vk::literals;

QImage decodeBmp(std::string_view bytes)
{
    // No copy: the reader works on the caller's bytes for the length of this call.
    const QByteArray view = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QImage image = QImage::fromData(view, "BMP");
    if (image.isNull())
        throw GraphicsError(std::string("Bitmap ist ungültig"_ansi));
    return image;
}

} // namespace vk
