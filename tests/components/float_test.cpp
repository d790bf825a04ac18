/*
 * Tests TFloat, a toolbar button that sizes itself from its captions and icon and paints over its
 * parent with white left transparent. Toolbar puts the button at (10,10) on a pure blue window, so
 * window grabs show what shows through, while composePicture checks the button's own drawing. The
 * cases cover width and height, transparency, the hover frame and content shift, the grey icon at
 * rest, clicks only while enabled, the half-blended disabled look, which setters repaint at once,
 * and caption placement under the icon.
 */
#include "components/float.h"
#include "paint_counter.h"
#include "tests/support/plain_background.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// Pure blue differs in every channel from the icon colours, so shining through and blending are
// easy to tell apart.
const QColor ground(0, 0, 0xFF);  // the toolbar below the button

// A width of 0 gives a null image, which stands for having no icon.
QImage icon(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A toolbar of one colour with the button at 10,10, 39 high.
struct Toolbar {
    QWidget window;
    // The window owns the button and deletes it.
    TFloat* button = new TFloat(&window);
    Toolbar()
    {
        vk::testing::fillBackground(window, ground);
        window.resize(200, 80);
        button->move(10, 10);
        // The caption tests compute their expected rows from this height of 39.
        button->resize(button->width(), 39);
        button->setBitmap(icon(32, 16, QColor(0xFF, 0, 0)));
        button->setBitmapInactive(icon(32, 16, QColor(0x80, 0x80, 0x80)));
    }
    void show()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Parks the pointer away from the button, so the button starts unhovered.
        QTest::mouseMove(window.windowHandle(), QPoint(190, 70));
    }
    // Window point (17,40) is point (7,30) inside the button.
    void hover() { QTest::mouseMove(window.windowHandle(), QPoint(12 + 5, 10 + 30)); }
    void leave() { QTest::mouseMove(window.windowHandle(), QPoint(190, 70)); }
    // Grabs the whole window instead of the button alone, so transparent pixels come out as the
    // blue ground.
    QImage shot() { return button->grab().toImage(); }
    // Pixel of the button as it shows over the toolbar.
    QColor seen(int x, int y) { return window.grab().toImage().pixelColor(10 + x, 10 + y); }
};

} // namespace

TEST(Float, WidthIsTheWidestOfCaptionsAndIconPlusTwelve)
{
    const QFontMetrics metrics(FontSpec().toFont());
    struct Case { const char* c1; const char* c2; int iconWidth; };
    const Case cases[] = {{"", "", 0}, {"", "", 32}, {"Neues Spiel", "", 16}, {"Hilfe", "Datei laden", 0},
                          {"a", "b", 40}};
    for (const Case& c : cases) {
        TFloat button;
        // The cases include no icon with no captions, an icon wider than its caption, and a second
        // caption wider than the first.
        button.setBitmap(icon(c.iconWidth, c.iconWidth ? 16 : 0, Qt::red));
        button.setCaption1(c.c1);
        button.setCaption2(c.c2);
        const int expected =
            std::max({metrics.horizontalAdvance(c.c1), metrics.horizontalAdvance(c.c2), c.iconWidth}) + 12;
        EXPECT_NEAR(button.width(), expected, 2) << c.c1 << "|" << c.c2;
        // Before any resize, the height is 17.
        EXPECT_EQ(button.width(), button.contentWidth());
        EXPECT_EQ(button.height(), 17);
    }
}

TEST(Float, WhiteShowsTheGroundAndNearWhiteDoesNot)
{
    Toolbar bar;
    bar.button->setBitmap(icon(32, 16, QColor(0xFE, 0xFE, 0xFE)));
    bar.button->setBitmapInactive(QImage());
    // Icon at x = W/2 - 16 + 1, y = 7.
    const int iconLeft = bar.button->width() / 2 - 16 + 1;
    // A 0xFE icon pixel stays visible, whereas the button's white background shows the blue ground
    // on both sides of the icon.
    EXPECT_EQ(bar.seen(0, 0), ground);
    EXPECT_EQ(bar.seen(iconLeft, 7), QColor(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(bar.seen(iconLeft - 1, 7), ground);
    EXPECT_EQ(bar.seen(iconLeft + 31, 22), QColor(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(bar.seen(iconLeft + 32, 22), ground);
}

TEST(Float, HoverDrawsTheFrameAtOnceAndShiftsTheContent)
{
    Toolbar bar;
    bar.show();
    const int w = bar.button->width();
    const int iconLeft = w / 2 - 16 + 1;
    // At rest there is no frame and the grey icon is shown.
    EXPECT_FALSE(bar.button->rand());
    EXPECT_EQ(bar.seen(iconLeft, 7), QColor(0x80, 0x80, 0x80)) << "grey icon while not hovered";
    EXPECT_EQ(bar.seen(1, 20), ground);

    PaintCounter paints(bar.button);
    bar.hover();
    EXPECT_TRUE(bar.button->rand());
    EXPECT_GE(paints.count, 1) << "the frame is drawn at once";
    struct Pixel { int x, y; QColor color; };
    // The frame runs black, 0x80 grey and 0xC0 grey from the edge inward, and the white inside it
    // is transparent. The corner is rounded. The now-red icon moves 2 pixels right and 2 pixels
    // down: red at (iconLeft+2, 9), ground one pixel left of it and one pixel above it.
    const Pixel frame[] = {{0, 20, ground},
                           {1, 20, QColor(0, 0, 0)},
                           {2, 20, QColor(0x80, 0x80, 0x80)},
                           {3, 20, QColor(0xC0, 0xC0, 0xC0)},
                           {4, 20, ground},  // the white inside is transparent too
                           {20, 1, QColor(0, 0, 0)},
                           {w - 1, 20, QColor(0, 0, 0)},
                           {w - 2, 20, QColor(0x80, 0x80, 0x80)},
                           {20, 38, QColor(0, 0, 0)},
                           {1, 1, ground},  // rounded corner
                           {iconLeft + 2, 9, QColor(0xFF, 0, 0)},
                           {iconLeft + 1, 9, ground},
                           {iconLeft + 2, 8, ground}};
    for (const Pixel& px : frame)
        EXPECT_EQ(bar.seen(px.x, px.y), px.color) << px.x << "," << px.y;

    // Leaving removes the frame and brings back the grey icon, which takes at least one more
    // paint.
    const int before = paints.count;
    bar.leave();
    EXPECT_FALSE(bar.button->rand());
    EXPECT_EQ(bar.seen(1, 20), ground);
    EXPECT_EQ(bar.seen(iconLeft, 7), QColor(0x80, 0x80, 0x80));
    EXPECT_GT(paints.count, before);
}

// With a null grey icon, the red one shows even while not hovered.
TEST(Float, EmptyGreyIconShowsTheColouredOneAlways)
{
    Toolbar bar;
    bar.button->setBitmapInactive(QImage());
    const int iconLeft = bar.button->width() / 2 - 16 + 1;
    EXPECT_EQ(bar.seen(iconLeft, 7), QColor(0xFF, 0, 0));
}

TEST(Float, ClickFiresOnlyWhileEnabled)
{
    for (bool enabled : {true, false}) {
        Toolbar bar;
        bar.show();
        bar.button->setEnabled(enabled);
        int clicks = 0;
        bar.button->OnClick = [&](QWidget*) { ++clicks; };
        bar.hover();
        EXPECT_EQ(bar.button->rand(), enabled);
        // Clicks at the window point inside the button, with the pointer already hovering.
        QTest::mouseClick(bar.window.windowHandle(), Qt::LeftButton, {}, QPoint(17, 40));
        EXPECT_EQ(clicks, enabled ? 1 : 0);
    }
}

TEST(Float, DisabledButtonIsBlendedHalfIntoTheGround)
{
    Toolbar bar;
    bar.button->setEnabled(false);
    const int iconLeft = bar.button->width() / 2 - 16 + 1;
    // Half of grey 0x80 over blue 0x0000FF gives 0x40 red and green and (0x80+0xFF)/2 = 0xBF blue.
    const QColor blended = bar.seen(iconLeft + 4, 10);  // grey icon 808080 over 0000FF
    EXPECT_NEAR(blended.red(), 0x40, 2);
    EXPECT_NEAR(blended.green(), 0x40, 2);
    EXPECT_NEAR(blended.blue(), 0xBF, 2);
    EXPECT_EQ(bar.seen(0, 0), ground);
}

TEST(Float, IconsPaintAtOnceTextAndFrameLater)
{
    Toolbar bar;
    bar.show();
    QCoreApplication::processEvents();
    PaintCounter paints(bar.button);
    bar.button->setBitmap(icon(20, 16, Qt::green));
    bar.button->setBitmapInactive(icon(20, 16, Qt::gray));
    // Each icon setter paints synchronously, once per call.
    EXPECT_EQ(paints.count, 2);
    bar.button->setCaption1("Hilfe");
    bar.button->setCaption2("");
    bar.button->setRand(true);
    bar.button->setFont(FontSpec());
    // Captions, frame and font only schedule a repaint.
    EXPECT_EQ(paints.count, 2);
    QCoreApplication::processEvents();
    // The event loop merges the four scheduled repaints into one paint.
    EXPECT_EQ(paints.count, 3);
}

TEST(Float, CaptionLinesSitAboveTheBottomEdge)
{
    const int th = QFontMetrics(FontSpec().toFont()).height();
    // An empty second line takes no room: a single line sits 4 pixels above the bottom edge.
    struct Case { const char* c1; const char* c2; int firstLineTop; };
    // th is the font's line height. One line starts at 39-th-4 and two lines start at 39-2*th-4.
    // An empty second line therefore adds no height.
    const Case cases[] = {{"Beenden", "", 39 - th - 4}, {"Datei", "laden", 39 - 2 * th - 4}};
    for (const Case& c : cases) {
        TFloat button;
        button.resize(button.width(), 39);
        button.setCaption1(c.c1);
        button.setCaption2(c.c2);
        // Without an icon, any non-white pixel here is caption ink.
        const QImage picture = button.composePicture(39);
        int inkTop = -1, inkBottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != QColor(0xFF, 0xFF, 0xFF)) {
                    if (inkTop < 0)
                        inkTop = y;
                    inkBottom = y;
                }
        EXPECT_GE(inkTop, c.firstLineTop) << c.c1;
        EXPECT_LT(inkTop, c.firstLineTop + th / 2) << c.c1;
        // The last ink stays at least 4 pixels above the bottom edge.
        EXPECT_LE(inkBottom, 39 - 4) << c.c1;
    }
}

// Whatever the caption face, one blank row stays between the icon and the letters, at rest and
// hovered; a face that fits keeps its place.
TEST(Float, CaptionKeepsABlankRowUnderTheIcon)
{
    // Skips 5 columns at each side so the hover frame at x 1 to 3 and at the right edge does not
    // count as ink.
    auto inkRow = [](const QImage& picture, int y) {
        for (int x = 5; x < picture.width() - 5; ++x)
            if (picture.pixelColor(x, y) != QColor(0xFF, 0xFF, 0xFF))
                return true;
        return false;
    };
    for (const int points : {8, 10, 11, 12}) {
        for (const bool hovered : {false, true}) {
            // Hovering shifts the content 2 pixels down.
            const int d = hovered ? 2 : 0;
            FontSpec font;
            font.size = points;
            TFloat button;
            button.setFont(font);
            button.setCaption1(QStringLiteral("Rätseleditor"));
            button.resize(button.width(), 39);
            button.setBitmap(icon(32, 16, QColor(0, 0, 0)));
            button.setRand(hovered);
            const QImage picture = button.composePicture(39);
            // This is the last row of the 16-high icon, which starts at row 7 plus the hover
            // shift: 22 at rest, 24 hovered.
            const int iconEnd = 7 + d + 16 - 1;
            ASSERT_TRUE(inkRow(picture, iconEnd)) << points;
            EXPECT_FALSE(inkRow(picture, iconEnd + 1)) << points << (hovered ? " hovered" : "");
            int inkTop = -1;
            for (int y = iconEnd + 1; y < 39 && inkTop < 0; ++y)
                if (inkRow(picture, y))
                    inkTop = y;
            // At least one blank row must separate the icon from the first letter ink.
            ASSERT_GT(inkTop, iconEnd + 1) << points;
            // A line that already clears the icon stays where the bottom margin puts it.
            const QFontMetrics metrics(font.toFont());
            // This is the line top from the bottom margin, plus the ascent, plus the tight
            // bounding rect's top (negative, above the baseline). The sum is the row where the
            // first ink would fall if nothing pushed the line down.
            const int unshifted = 39 - metrics.height() - 4 + d + metrics.ascent() +
                                  metrics.tightBoundingRect(QStringLiteral("Rätseleditor")).top();
            // A line that would overlap the icon is pushed down until its ink starts exactly one
            // blank row below the icon.
            if (unshifted > iconEnd + 1)
                EXPECT_EQ(inkTop, unshifted) << points;
            else
                EXPECT_EQ(inkTop, iconEnd + 2) << points;
        }
    }
}
