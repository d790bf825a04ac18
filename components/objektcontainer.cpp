/*
 * Loads a picture container file and looks up its pictures by name. The file is read with a size
 * limit, and its header's entry count and picture-block size must account for every byte of it.
 * The entry table and the picture block are then kept. Lookups scan the entries in file order, and
 * GetBitmap decodes a BMP from the block at the first matching entry's offset. loadFromBytes
 * empties the container before any check, so every thrown error leaves it empty.
 */
#include "objektcontainer.h"

#include "components/bmpbytes.h"
#include "components/littleendian.h"
#include "platform/errors.h"
#include "platform/readfile.h"
#include "platform/text.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace vk {

using namespace vk::literals;

namespace {

constexpr std::size_t nameOffset = 6;
constexpr std::size_t entryOffsetOffset = 27;

tObjektEntry readEntry(const char* record)
{
    // The name is stored with a length prefix: the byte at offset 6 gives its length, capped at 20
    // so the read stays inside the 39-byte record, and the name bytes run from offset 7 to 26,
    // directly before the offset at 27.
    const auto length = std::min<std::size_t>(static_cast<unsigned char>(record[nameOffset]),
                                              tObjektContainer::maxNameLength);
    return {std::string(record + nameOffset + 1, length), readU32LE(record + entryOffsetOffset)};
}

[[noreturn]] void damaged(const QString& source)
{
    throw ReadError("'" + toAnsi(source) + std::string("' ist beschädigt oder unvollständig"_ansi));
}

} // namespace

void tObjektContainer::LoadContainer(const QString& fileName)
{
    const ReadResult read = readFileLimited(fileName, maxFileSize);
    if (!read) {
        switch (read.error) {
        case ENOENT:
        case ENOTDIR:
        case EACCES:
        case EPERM:
        case EISDIR:
            return; // cannot be opened: nothing changes
        default:
            // Any other read error empties the container before FileError is thrown, unlike the
            // open failures above.
            clear();
            throw FileError("'" + toAnsi(fileName) + std::string("' kann nicht gelesen werden: "_ansi) + read.reason);
        }
    }
    loadFromBytes(read.bytes, fileName);
}

void tObjektContainer::loadFromBytes(std::string_view bytes, const QString& source)
{
    clear();
    if (bytes.size() < headerSize)
        damaged(source);
    tObjektHeader header{static_cast<std::int32_t>(readU32LE(bytes.data())), readU32LE(bytes.data() + 4)};
    // A negative count in the header is read as no entries.
    const std::size_t count = header.count > 0 ? static_cast<std::size_t>(header.count) : 0;
    // count < 2^31, so the table size cannot overflow; check it before anything is allocated.
    // The picture block ends the file: bytes after it belong to nothing and mark a damaged file.
    const std::size_t tableEnd = headerSize + entrySize * count;
    // For example, count 2 gives tableEnd 12 + 78 = 90, so a 190-byte file must declare blobSize
    // exactly 100.
    if (tableEnd > bytes.size() || header.blobSize != bytes.size() - tableEnd)
        damaged(source);

    std::vector<tObjektEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back(readEntry(bytes.data() + headerSize + entrySize * i));

    // The members are assigned only after every check has passed, so a throw never leaves a partly
    // filled container.
    blob_ = MemoryStream(std::string(bytes.substr(tableEnd, header.blobSize)));
    header_ = header;
    entries_ = std::move(entries);
}

void tObjektContainer::clear()
{
    blob_.clear();
    header_ = {};
    entries_.clear();
}

const tObjektEntry* tObjektContainer::find(std::string_view name) const
{
    for (const tObjektEntry& entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

bool tObjektContainer::Exists(std::string_view name) const
{
    return find(name) != nullptr;
}

std::optional<QImage> tObjektContainer::GetBitmap(std::string_view name) const
{
    const tObjektEntry* entry = find(name);
    if (!entry)
        return std::nullopt;
    const std::string& block = blob_.bytes();
    if (entry->offset >= block.size())
        return decodeBmp({}); // raises: no picture begins past the end of the block
    return decodeBmp(std::string_view(block).substr(entry->offset));
}

} // namespace vk
