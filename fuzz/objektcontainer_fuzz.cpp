// Any bytes given to the picture-container reader either load, using every byte, or raise the
// damaged-file error; every picture asked for afterwards decodes or raises the graphics error.
#include "components/objektcontainer.h"
#include "fuzz/seeds.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QImage>

#include <cstdlib>
#include <utility>

namespace {

std::string u32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
            static_cast<char>(v >> 24)};
}

std::string bmp(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(250, 220, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// A container of two pictures: a 12-byte header, two 39-byte entries, the pictures.
std::string container()
{
    const std::string first = bmp(4, 4);
    const std::string second = bmp(3, 2);
    std::string out = u32(2) + u32(static_cast<std::uint32_t>(first.size() + second.size())) + u32(0);
    std::uint32_t offset = 0;
    for (const auto& [name, picture] : {std::pair{std::string("letter yellow"), first}, std::pair{std::string("letter gray"), second}}) {
        std::string padded = name;
        padded.resize(20, '.');
        out += std::string(6, 'r') + static_cast<char>(name.size()) + padded + u32(offset) + "rsvd" + u32(0);
        offset += static_cast<std::uint32_t>(picture.size());
    }
    return out + first + second;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] { return std::vector<std::string>{container()}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vk::tObjektContainer container;
    try {
        container.loadFromBytes(bytes, QStringLiteral("fuzz"));
    } catch (const vk::ReadError&) {
        if (!container.entries().empty())
            std::abort();
        return 0;
    }
    // A container that loaded used every byte: header, table and picture block, nothing after.
    const std::size_t entries = container.header().count > 0 ? static_cast<std::size_t>(container.header().count) : 0;
    if (vk::tObjektContainer::headerSize + vk::tObjektContainer::entrySize * entries + container.header().blobSize != size)
        std::abort();
    std::size_t decoded = 0;
    for (const vk::tObjektEntry& entry : container.entries()) {
        if (++decoded > 4)
            break;
        try {
            container.GetBitmap(entry.name);
        } catch (const vk::GraphicsError&) {
        }
    }
    return 0;
}
