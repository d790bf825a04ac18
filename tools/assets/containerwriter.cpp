/*
 * Collects BMP-encoded pictures in one block and serialises a header, an entry table and that
 * block. add checks the name and the block size before recording each picture's offset; bytes lays
 * out whatever was added so far.
 */
#include "tools/assets/containerwriter.h"

#include "tools/assets/painting.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vk::assets {

namespace {

constexpr std::size_t maxNamesLength = 20;

// Appends v little-endian: 258 becomes 02 01 00 00.
void number(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

void ContainerWriter::add(std::string_view name, const QImage& pictureImage)
{
    if (name.size() > maxNamesLength)
        throw std::invalid_argument("container name longer than 20 bytes: " + std::string(name));
    const QByteArray bmp = asBmp(pictureImage);
    if (bmp.isEmpty())
        throw std::runtime_error("picture could not be encoded: " + std::string(name));
    // Summed in 64 bits so the check itself cannot wrap.
    if (static_cast<std::uint64_t>(pictures_.size()) + static_cast<std::uint64_t>(bmp.size())
        > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("container picture block exceeds 4 GiB");
    // Offsets count from the start of the picture block, so the first picture gets 0.
    entries_.push_back({std::string(name), static_cast<std::uint32_t>(pictures_.size())});
    pictures_.append(bmp);
}

QByteArray ContainerWriter::bytes() const
{
    QByteArray out;
    const auto n = static_cast<std::uint32_t>(entries_.size());
    number(out, n);
    number(out, static_cast<std::uint32_t>(pictures_.size()));
    number(out, n > 0 ? 1 : 0); // link to the first entry; readers rebuild the chain themselves
    // Each entry is 6 + 1 + 20 + 4 + 4 + 4 = 39 bytes; links number entries from 1, so three
    // entries link 2, 3, 0.
    for (std::uint32_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        out.append(6, '\0');
        out.append(static_cast<char>(e.name.size()));
        out.append(e.name.data(), static_cast<qsizetype>(e.name.size()));
        out.append(static_cast<qsizetype>(maxNamesLength - e.name.size()), '\0');
        number(out, e.offset);
        number(out, 0);
        number(out, i + 1 < n ? i + 2 : 0); // next entry, 0 in the last
    }
    out.append(pictures_);
    return out;
}

} // namespace vk::assets
