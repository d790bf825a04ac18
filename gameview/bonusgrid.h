#pragma once
// The picture of the bonus solution grid: 4 rows of 15 boxes, one per board cell, with the typed
// characters and the blinking cursor box. The main window copies it onto the grid's paint box.
#include "rules/gamedisplay.h"

#include <QImage>

namespace vk {

inline constexpr int BonusGridWidth = 377;
inline constexpr int BonusGridHeight = 101;

// Draws the grid into pictureImage (made BonusGridWidth x BonusGridHeight when it has another size).
void ZeichneBonusRaster(QImage& pictureImage, const BonusGrid& grid);

} // namespace vk
