#pragma once
// The picture of the bonus solution grid: 4 rows of 15 boxes, one per board cell, with the typed
// characters and the blinking cursor box. The main window copies it onto the grid's paint box.
#include "rules/gamedisplay.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>

namespace vk {

inline constexpr int BonusGridWidth = 377;
inline constexpr int BonusGridHeight = 101;

// The grid's font ("Arial", 14) and its measures, made once for all the blinks of a round.
class BonusGridFont {
public:
    BonusGridFont();
    const QFont& font() const { return font_; }
    const QFontMetrics& metrics() const { return metrics_; }

private:
    QFont font_;
    QFontMetrics metrics_;
};

// Draws the grid into pictureImage (made BonusGridWidth x BonusGridHeight when it has another size).
void ZeichneBonusRaster(QImage& pictureImage, const BonusGrid& grid, const BonusGridFont& typeface);

// Brings pictureImage, which shows `shown`, up to `grid` by drawing only the boxes that differ
// (what a blink or a typed character changes), and gives back the area drawn; empty when
// nothing differs. A picture of another size is drawn whole.
QRegion UpdateBonusRaster(QImage& pictureImage, const BonusGrid& shown, const BonusGrid& grid,
                          const BonusGridFont& typeface);

// The box of a cell 1..60 in the grid's picture.
QRect BonusBox(int nr);

} // namespace vk
