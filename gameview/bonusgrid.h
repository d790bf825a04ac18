#pragma once
// The picture of the bonus solution grid: 4 rows of 15 boxes, one per board cell, with the typed
// characters and the blinking cursor box. The main window copies it onto the grid's paint box.
#include "rules/gamedisplay.h"

#include <QImage>
#include <QRect>
#include <QRegion>

namespace vk {

inline constexpr int BonusGridWidth = 377;
inline constexpr int BonusGridHeight = 101;

// Draws the grid into pictureImage (made BonusGridWidth x BonusGridHeight when it has another size).
void ZeichneBonusRaster(QImage& pictureImage, const BonusGrid& grid);

// Brings pictureImage, which shows `shown`, up to `grid` by drawing only the boxes that differ
// (what a blink or a typed character changes), and gives back the area drawn; empty when
// nothing differs. A picture of another size is drawn whole.
QRegion UpdateBonusRaster(QImage& pictureImage, const BonusGrid& shown, const BonusGrid& grid);

// The box of a cell 1..60 in the grid's picture.
QRect BonusBox(int nr);

} // namespace vk
