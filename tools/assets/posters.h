#pragma once
// The game's larger pictures: the start-up picture, the about-box logo, the advertisements of
// the standings window, the computer-player mark and the folder chooser's glyph.
#include <QImage>

namespace vk::assets {

QImage splash();
QImage logo();
// Advertisement 1..4.
QImage advert(int number);
QImage computerMark();
QImage folderPicture();

} // namespace vk::assets
