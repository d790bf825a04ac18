#pragma once
// Stone-like textures from seeded noise. Textured panels tile them with a step one pixel less
// than their size, so the last row and column repeat the first ones exactly.
#include <QImage>

namespace vk::assets {

QImage steintextur();  // light, weathered limestone
QImage steindunkel();  // dark slate
QImage textur2();      // warm layered sandstone
QImage paneltextur();  // fine speckled granite
QImage wolken();       // a light sky with soft clouds, under black text

} // namespace vk::assets
