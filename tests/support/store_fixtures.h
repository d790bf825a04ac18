#pragma once
// Byte builders for tree files, picture containers and BMP files, so that every damaged
// file a test needs is made in code.
#include <QBuffer>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk::fixtures {

inline std::string u32(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

struct Flags {
    std::uint8_t name, parent, value, props, children, next;
};

// A 42-byte node record with zero reference slots unless refs is given.
inline std::string nodeRecord(Flags f, std::uint32_t serial, std::string_view reserved = std::string(8, '\0'),
                              std::uint32_t refs = 0)
{
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += u32(refs);
    for (std::uint8_t b : {f.name, f.parent, f.value, f.props, f.children, f.next})
        out.push_back(static_cast<char>(b));
    out += u32(serial);
    out += std::string(reserved.substr(0, 8));
    return out;
}

inline std::string block(std::string_view bytes, std::uint32_t refSlot = 0)
{
    return u32(static_cast<std::uint32_t>(bytes.size())) + u32(refSlot) + std::string(bytes);
}

// The root "xml" with the element "KlangsetInfo" holding "version" = "2.0", as it is saved.
inline std::string exampleTreeFile()
{
    return nodeRecord({1, 0, 1, 0, 1, 0}, 0) + block("xml") + block("") +
           nodeRecord({1, 1, 1, 1, 0, 0}, 1) + block("KlangsetInfo") + block("") +
           nodeRecord({1, 1, 1, 0, 0, 0}, 2) + block("version") + block("2.0");
}

inline std::string bmpFile(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

} // namespace vk::fixtures
