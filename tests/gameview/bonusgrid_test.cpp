// The picture of the bonus solution grid, checked by its pixels and written as a PNG.
#include "gameview/bonusgrid.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace vk;

namespace {

QRgb rgbAt(const QImage& pictureImage, int x, int y)
{
    return pictureImage.pixel(x, y) & 0xFFFFFF;
}

TEST(BonusGridTest, BoxesOfCellsWithACharacterAreGreyTheCursorBlinksAndTypedCharactersShow)
{
    BonusGrid grid;
    grid.typed = std::string(60, ' ');
    const std::string puzzleLine = "  HALLO (WELT)";
    for (std::size_t i = 0; i < puzzleLine.size(); ++i)
        grid.used[15 + i] = puzzleLine[i] != ' ';
    grid.typed.replace(17, 5, "HALLO");
    grid.typed[23] = '(';
    grid.cursor = 15 + 9 + 1; // on the W
    grid.cursorPhase = 1;
    QImage pictureImage;
    ZeichneBonusRaster(pictureImage, grid, BonusGridFont());
    ASSERT_EQ(pictureImage.size(), QSize(BonusGridWidth, BonusGridHeight));
    EXPECT_TRUE(pictureImage.save(QStringLiteral(VK_BUILD_DIR "/bonus-grid.png")));

    EXPECT_EQ(rgbAt(pictureImage, 0, 0), 0xC0C0C0u);   // the ground
    EXPECT_EQ(rgbAt(pictureImage, 25 * 5 + 3, 3), 0xC0C0C0u);  // a box of an empty cell, row 1
    EXPECT_EQ(rgbAt(pictureImage, 25 * 10 + 3, 25 + 3), 0x808080u);  // the E of WELT, nothing typed: grey
    EXPECT_EQ(rgbAt(pictureImage, 25 * 9 + 3, 25 + 3), 0xFFFF00u);  // the cursor box on the W, phase 1
    // Outlined in its fill colour: the whole box is yellow, its edges too.
    for (const QPoint edge : {QPoint(25 * 9 + 1, 25 + 1), QPoint(25 * 9 + 24, 25 + 12), QPoint(25 * 9 + 12, 25 + 24)})
        EXPECT_EQ(rgbAt(pictureImage, edge.x(), edge.y()), 0xFFFF00u) << edge.x() << "," << edge.y();
    grid.cursorPhase = 0;
    ZeichneBonusRaster(pictureImage, grid, BonusGridFont());
    EXPECT_EQ(rgbAt(pictureImage, 25 * 9 + 3, 25 + 3), 0x808080u);
    // A typed character leaves black pixels in its box.
    int black = 0;
    for (int y = 26; y < 50; ++y)
        for (int x = 25 * 2 + 1; x < 25 * 3; ++x)
            black += rgbAt(pictureImage, x, y) == 0 ? 1 : 0;
    EXPECT_GT(black, 10);
}

// The grid of "  HALLO (WELT)" in the second row with what is typed so far and the cursor.
BonusGrid helloWorld(const std::string& typedSoFar, int cursor, int phase)
{
    BonusGrid grid;
    grid.typed = std::string(60, ' ');
    const std::string puzzleLine = "  HALLO (WELT)";
    for (std::size_t i = 0; i < puzzleLine.size(); ++i)
        grid.used[15 + i] = puzzleLine[i] != ' ';
    grid.typed.replace(17, typedSoFar.size(), typedSoFar);
    grid.cursor = cursor;
    grid.cursorPhase = phase;
    return grid;
}

QRegion boxes(std::initializer_list<int> numbers)
{
    QRegion area;
    for (int nr : numbers)
        area += BonusBox(nr);
    return area;
}

TEST(BonusGridTest, AnUpdateDrawsOnlyTheChangedBoxesAndEndsAsTheWholeDrawing)
{
    struct Step {
        const char* what;
        BonusGrid before;
        BonusGrid after;
        QRegion changed; // the boxes that must be drawn; nothing far from them
    } steps[] = {
        {"a blink", helloWorld("HA", 20, 0), helloWorld("HA", 20, 1), boxes({20})},
        {"the blink back", helloWorld("HA", 20, 1), helloWorld("HA", 20, 0), boxes({20})},
        {"a typed character", helloWorld("HA", 20, 1), helloWorld("HAL", 21, 1), boxes({20, 21})},
        {"a wide character over the cursor", helloWorld("HALLO", 24, 1), helloWorld("HALLO W", 26, 1), boxes({24, 26})},
        {"backspace", helloWorld("HAL", 21, 1), helloWorld("HA", 20, 1), boxes({20, 21})},
        {"a wrong entry emptied", helloWorld("HALLOXWELT", 0, 0), helloWorld("", 18, 1), boxes({18, 19, 20, 21, 22, 23, 24, 25, 26, 27})},
        {"the cursor gone", helloWorld("HALLO", 24, 1), helloWorld("HALLO", 0, 0), boxes({24})},
        {"nothing changed", helloWorld("HA", 20, 1), helloWorld("HA", 20, 1), QRegion()},
    };
    for (const Step& step : steps) {
        QImage updated;
        ZeichneBonusRaster(updated, step.before, BonusGridFont());
        const QRegion drawn = UpdateBonusRaster(updated, step.before, step.after, BonusGridFont());
        QImage whole;
        ZeichneBonusRaster(whole, step.after, BonusGridFont());
        EXPECT_EQ(updated, whole) << step.what;
        EXPECT_TRUE((step.changed - drawn).isEmpty()) << step.what;
        // Nothing beyond the changed boxes and the gap and ink around them.
        QRegion near;
        for (const QRect& box : step.changed)
            near += box.adjusted(-4, -4, 4, 4);
        EXPECT_TRUE((drawn - near).isEmpty()) << step.what << ": " << drawn.boundingRect().width() << " x "
                                              << drawn.boundingRect().height();
    }
    // A picture of another size (not made yet) is drawn whole.
    QImage none;
    EXPECT_EQ(UpdateBonusRaster(none, helloWorld("", 18, 0), helloWorld("", 18, 1), BonusGridFont()), QRegion(0, 0, BonusGridWidth, BonusGridHeight));
    QImage whole;
    ZeichneBonusRaster(whole, helloWorld("", 18, 1), BonusGridFont());
    EXPECT_EQ(none, whole);
}

} // namespace

