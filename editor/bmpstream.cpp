/*
 * Writes a 24-bit uncompressed BMP file of width by height pixels without holding the whole
 * picture: paint fills one band of rows at a time, bottom band first, and each band is converted
 * and handed to saveFileSafely's sink as soon as it is drawn. Returns an empty string on success,
 * otherwise a German error sentence.
 */
#include "editor/bmpstream.h"

#include "platform/safesave.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vk {

namespace {

void put16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

constexpr std::uint32_t HeaderBytes = 14 + 40;

} // namespace

QString writeBmpInBands(const QString& path, int width, int height, const BandPainter& paint, int bandRows)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("Das Bild ist leer.");
    // Each BMP row is padded to a multiple of 4 bytes; a width of 5 gives 15 bytes, rounded up to
    // 16.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(height);
    // The file size field in the header is 32-bit, so larger images are refused before anything is
    // written.
    if (pixelBytes + HeaderBytes > std::numeric_limits<std::uint32_t>::max())
        return QStringLiteral("Das Bild ist zu groß für eine Bitmap-Datei.");

    std::vector<char> header;
    header.reserve(HeaderBytes);
    header.push_back('B');
    header.push_back('M');
    put32(header, static_cast<std::uint32_t>(pixelBytes + HeaderBytes));
    put32(header, 0);
    put32(header, HeaderBytes);
    put32(header, 40);
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    put16(header, 1);
    put16(header, 24);
    put32(header, 0); // no compression
    put32(header, static_cast<std::uint32_t>(pixelBytes));
    put32(header, 3780); // 96 dpi
    put32(header, 3780);
    put32(header, 0);
    put32(header, 0);

    // The bands go to the disk as they are drawn, through the one safe save.
    const SaveResult saved = saveFileSafely(path, [&](const SaveSink& write) {
        if (!write(std::string_view(header.data(), header.size())))
            return;
        // The file holds the bottom row first, so the bands are drawn from the bottom up.
        std::vector<char> rows;
        QImage band;
        for (int bottom = height; bottom > 0;) {
            const int top = std::max(0, bottom - bandRows);
            // The band image is reused and rebuilt only when its height changes. With height 250
            // and bandRows 100, the bands cover rows 150–250, then 50–150, then a 50-row band for
            // 0–50.
            if (band.height() != bottom - top)
                band = QImage(width, bottom - top, QImage::Format_RGB32);
            // Pixels that paint leaves untouched come out white.
            band.fill(Qt::white);
            paint(band, top);
            rows.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(band.height()), 0);
            char* out = rows.data();
            // The band's rows are written in reverse, bottom first, as blue, green, red bytes. The
            // padding bytes keep the zeros set by assign.
            for (int y = band.height() - 1; y >= 0; --y, out += rowBytes) {
                const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    out[3 * x] = static_cast<char>(qBlue(line[x]));
                    out[3 * x + 1] = static_cast<char>(qGreen(line[x]));
                    out[3 * x + 2] = static_cast<char>(qRed(line[x]));
                }
            }
            if (!write(std::string_view(rows.data(), rows.size())))
                return;
            bottom = top;
        }
    });
    if (!saved)
        return saved.text();
    return {};
}

} // namespace vk
