#pragma once
// Writes picture container files: a 12-byte header, one 39-byte entry per picture, then the
// pictures as whole BMP files back to back (the layout the game's container reader expects).
#include <QByteArray>
#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace vk::assets {

class ContainerSchreiber {
public:
    // Adds a picture under a name of Windows-1252 bytes, at most 20 of them; a longer name
    // could never be found again and raises std::invalid_argument.
    void fuegeHinzu(std::string_view name, const QImage& bild);
    // The whole container file.
    QByteArray bytes() const;
    int anzahl() const { return static_cast<int>(eintraege_.size()); }

private:
    struct Eintrag {
        std::string name;
        std::uint32_t offset;
    };
    std::vector<Eintrag> eintraege_;
    QByteArray bilder_;
};

} // namespace vk::assets
