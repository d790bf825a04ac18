#pragma once
// Writes picture container files: a 12-byte header, one 39-byte entry per picture, then the
// pictures as whole BMP files back to back (the layout the game's container reader expects).
#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace vk::assets {

class ContainerWriter {
public:
    // Adds a picture under a name of Windows-1252 bytes, at most 20 of them; a longer name
    // could never be found again and raises std::invalid_argument.
    void add(std::string_view name, const QImage& pictureImage);
    // The whole container file.
    QByteArray bytes() const;
    int amount() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        std::uint32_t offset;
    };
    std::vector<Entry> entries_;
    QByteArray pictures_;
};

} // namespace vk::assets
