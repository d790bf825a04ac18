// The picture of the bonus solution grid, checked by its pixels and written as a PNG.
#include "gameview/bonusgrid.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace vk;

namespace {

QRgb farbe(const QImage& bild, int x, int y)
{
    return bild.pixel(x, y) & 0xFFFFFF;
}

TEST(BonusRaster, BoxesOfCellsWithACharacterAreGreyTheCursorBlinksAndTypedCharactersShow)
{
    BonusGrid raster;
    raster.typed = std::string(60, ' ');
    const std::string zeile = "  HALLO (WELT)";
    for (std::size_t i = 0; i < zeile.size(); ++i)
        raster.used[15 + i] = zeile[i] != ' ';
    raster.typed.replace(17, 5, "HALLO");
    raster.typed[23] = '(';
    raster.cursor = 15 + 9 + 1; // on the W
    raster.cursorPhase = 1;
    QImage bild;
    ZeichneBonusRaster(bild, raster);
    ASSERT_EQ(bild.size(), QSize(BonusRasterBreite, BonusRasterHoehe));
    EXPECT_TRUE(bild.save(QStringLiteral(VK_BUILD_DIR "/bonus-grid.png")));

    EXPECT_EQ(farbe(bild, 0, 0), 0xC0C0C0u);                 // the ground
    EXPECT_EQ(farbe(bild, 25 * 5 + 3, 3), 0xC0C0C0u);        // a box of an empty cell, row 1
    EXPECT_EQ(farbe(bild, 25 * 10 + 3, 25 + 3), 0x808080u);  // the E of WELT, nothing typed: grey
    EXPECT_EQ(farbe(bild, 25 * 9 + 3, 25 + 3), 0xFFFF00u);   // the cursor box on the W, phase 1
    // Outlined in its fill colour: the whole box is yellow, its edges too.
    for (const QPoint kante : {QPoint(25 * 9 + 1, 25 + 1), QPoint(25 * 9 + 24, 25 + 12), QPoint(25 * 9 + 12, 25 + 24)})
        EXPECT_EQ(farbe(bild, kante.x(), kante.y()), 0xFFFF00u) << kante.x() << "," << kante.y();
    raster.cursorPhase = 0;
    ZeichneBonusRaster(bild, raster);
    EXPECT_EQ(farbe(bild, 25 * 9 + 3, 25 + 3), 0x808080u);
    // A typed character leaves black pixels in its box.
    int schwarz = 0;
    for (int y = 26; y < 50; ++y)
        for (int x = 25 * 2 + 1; x < 25 * 3; ++x)
            schwarz += farbe(bild, x, y) == 0 ? 1 : 0;
    EXPECT_GT(schwarz, 10);
}

} // namespace
