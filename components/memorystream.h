#pragma once
// A run of bytes in memory with a read/write position: the stream form in which the tree
// store hands out binary values and takes them in (sound waves, BMP files, installed files).
#include <cstddef>
#include <string>
#include <string_view>

namespace vk {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    // The position may lie past the end; reads there give nothing, a write there fills the gap with zeros.
    void setPosition(std::size_t position) { position_ = position; }

    // Copies up to count bytes from the position on and moves the position behind them.
    std::size_t read(char* destination, std::size_t count);
    // Writes at the position, overwriting or growing the stream, and moves the position behind the bytes.
    void write(std::string_view data);
    void clear();

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

} // namespace vk
