#pragma once
// The picture container: read-only access by name to the BMP pictures of one container file
// (a 12-byte header, a table of 39-byte entries, then the pictures back to back). The whole
// picture block stays in memory; each request decodes a new picture from it.
#include "components/memorystream.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct tObjektEntry {
    std::string name;       // at most 20 bytes
    std::uint32_t offset = 0; // start of the entry's BMP file within the picture block
};

struct tObjektHeader {
    std::int32_t count = 0;
    std::uint32_t blobSize = 0;
};

class tObjektContainer {
public:
    static constexpr std::size_t headerSize = 12;
    static constexpr std::size_t entrySize = 39;
    static constexpr std::size_t maxNameLength = 20;

    // The largest container file that is read.
    static constexpr std::uint64_t maxFileSize = 64 * 1024 * 1024;

    // Reads the whole file, replacing what the container held. A file that cannot be opened
    // (missing, no permission) changes nothing. Something that is no regular file (a FIFO, a
    // device) or is larger than maxFileSize is refused unread: the container is left empty and
    // FileError says why. A damaged file (too short for its header's counts, or with bytes after
    // its picture block) leaves the container empty and raises ReadError.
    void LoadContainer(const QString& fileName);
    // The same for the bytes of a container file; source names the file in the message.
    void loadFromBytes(std::string_view bytes, const QString& source);

    bool Exists(std::string_view name) const;
    // A new picture decoded from the first entry of exactly that name; null when there is none.
    // Raises GraphicsError when no valid BMP begins at the entry's offset.
    std::optional<QImage> GetBitmap(std::string_view name) const;

    const tObjektHeader& header() const { return header_; }
    // The entries in file order; lookups take the first match.
    const std::vector<tObjektEntry>& entries() const { return entries_; }

private:
    void clear();
    const tObjektEntry* find(std::string_view name) const;

    MemoryStream blob_;
    tObjektHeader header_;
    std::vector<tObjektEntry> entries_;
};

} // namespace vk
