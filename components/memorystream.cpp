/*
 * Keeps a byte string and one shared read/write position, so a read continues behind earlier
 * writes, and a write past the end first pads the gap with zeros.
 */
#include "memorystream.h"

#include <algorithm>
#include <cstring>

namespace vk {

std::size_t MemoryStream::read(char* destination, std::size_t count)
{
    if (position_ >= bytes_.size())
        return 0;
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(destination, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::write(std::string_view data)
{
    if (position_ > bytes_.size())
        bytes_.resize(position_, '\0');
    // Only bytes that already exist from the position on are overwritten and the rest is appended:
    // six bytes written at position 8 of a 10-byte stream replace 2 and add 4.
    const std::size_t overlap = std::min(data.size(), bytes_.size() - position_);
    bytes_.replace(position_, overlap, data);
    position_ += data.size();
}

void MemoryStream::clear()
{
    bytes_.clear();
    position_ = 0;
}

} // namespace vk
