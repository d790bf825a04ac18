/*
 * Tests the font helpers. substituteFace maps classic face names to installed look-alikes,
 * pointsToPixels converts at 96 DPI, makeFont builds a font at a pixel height, and
 * fontWithCellHeight picks the largest pixel size whose line height fits the cell. The checks that
 * read QFontInfo need the Liberation and DejaVu faces installed.
 */
#include "platform/widgets/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace vk;

TEST(Fonts, ClassicFacesBecomeTheirTwinsAndOthersStay)
{
    struct Case { const char* original; const char* face; };
    // Matching ignores case; an unknown face such as Tahoma stays as it is, and an empty name
    // stays empty.
    const Case cases[] = {{"Arial", "Liberation Sans"},       {"arial", "Liberation Sans"},
                          {"MS Sans Serif", "Liberation Sans"}, {"Courier New", "Liberation Mono"},
                          {"Verdana", "DejaVu Sans"},           {"Tahoma", "Tahoma"},
                          {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(substituteFace(c.original), QString(c.face)) << c.original;
}

TEST(Fonts, PointsBecomePixelsOfA96DpiScreen)
{
    // Pixels are points times 96/72, rounded: 8 points is 10.67 and gives 11, and 10 points is
    // 13.33 and gives 13.
    const std::pair<int, int> cases[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {24, 32}, {0, 0}};
    for (auto [points, pixels] : cases)
        EXPECT_EQ(pointsToPixels(points), pixels) << points;
}

TEST(Fonts, MadeFontUsesTheInstalledTwinAtThePixelHeight)
{
    struct Case { const char* original; const char* family; bool bold; };
    const Case cases[] = {{"Arial", "Liberation Sans", true},
                          {"Courier New", "Liberation Mono", false},
                          {"Verdana", "DejaVu Sans", false}};
    for (const Case& c : cases) {
        // 32 is the pixel size; the last two arguments turn on italic and underline.
        const QFont font = makeFont(c.original, 32, c.bold, true, true);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString(c.family)) << c.original;
        EXPECT_EQ(info.pixelSize(), 32) << c.original;
        EXPECT_EQ(info.bold(), c.bold) << c.original;
        EXPECT_TRUE(font.italic());
        EXPECT_TRUE(font.underline());
    }
}

TEST(Fonts, CellHeightFontFitsItsCellAsCloselyAsTheFaceAllows)
{
    for (int cell : {8, 13, 24, 40}) {
        const QFont font = fontWithCellHeight(makeFont("Arial", 10), cell);
        EXPECT_LE(QFontMetrics(font).height(), cell) << cell;
        QFont larger = font;
        // One pixel more must overflow the cell, so the chosen size is the largest that fits.
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), cell) << cell;
    }
}

TEST(Fonts, DefaultDescriptionIsTheControlFontOfTheOldLibrary)
{
    const FontSpec description;
    const QFont font = description.toFont();
    // 11 pixels is the height the table above gives for 8 points.
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font).family(), QString("Liberation Sans"));
    EXPECT_EQ(description.color, QColor(0, 0, 0));
}
