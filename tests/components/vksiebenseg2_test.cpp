#include "components/vksiebenseg2.h"
#include "mouse.h"
#include "paint_counter.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using vk::TVKSiebenSeg2;

namespace {

// A strip in which every column x has its own red value x, so that a display pixel tells
// from which strip column it was copied. The bottom row is black throughout, so black is
// the key colour of every cell and no coded pixel is keyed out.
QImage columnCodedStrip(int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y + 1 < height; ++y)
            strip.setPixel(x, y, qRgb(x % 256, 100, 50));
        strip.setPixel(x, height - 1, qRgb(0, 0, 0));
    }
    return strip;
}

int sourceColumnAt(const QImage& shown, int x) { return qRed(shown.pixel(x, 0)); }

struct ShownDisplay {
    QWidget host;
    TVKSiebenSeg2* seg = new TVKSiebenSeg2(&host);
    ShownDisplay()
    {
        host.resize(400, 100);
        host.show();
    }
    QImage picture() { return seg->grab().toImage(); }
};

} // namespace

TEST(DigitDisplay, StartsWithFourPlacesAtItsCreationSize)
{
    TVKSiebenSeg2 seg;
    EXPECT_EQ(seg.stellen(), 4);
    EXPECT_EQ(seg.wert(), 0);
    EXPECT_EQ(seg.size(), QSize(120, 22));
}

TEST(DigitDisplay, CutsDigitCellsAtRoundedFractionalPositions)
{
    // Strip 251 wide: the cell width is 22.818..., each picture 23 wide.
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(251, 31));
    d.seg->setStellen(1);
    const int expected[] = {23, 46, 68, 91, 114, 137, 160, 183, 205, 228};
    for (int digit = 0; digit <= 9; ++digit) {
        d.seg->setWert(digit);
        const QImage shown = d.picture();
        EXPECT_EQ(sourceColumnAt(shown, 0), expected[digit]) << "digit " << digit;
        EXPECT_EQ(sourceColumnAt(shown, 22), expected[digit] + 22) << "digit " << digit;
    }
}

TEST(DigitDisplay, PlacesOverlapAndLeadingPlacesShowTheBlankCell)
{
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(251, 31));
    d.seg->setStellen(6);
    d.seg->setOverlap(3);
    EXPECT_EQ(d.seg->size(), QSize(122, 32));
    d.seg->setWert(1234);
    const QImage shown = d.picture();
    const int sourceOfPlace[] = {0, 0, 46, 68, 91, 114}; // blank, blank, 1, 2, 3, 4
    for (int k = 0; k < 6; ++k) {
        // A later place covers the last three columns of the one before it.
        EXPECT_EQ(sourceColumnAt(shown, 20 * k), sourceOfPlace[k]) << "place " << k;
        EXPECT_EQ(sourceColumnAt(shown, 20 * k + 19), sourceOfPlace[k] + 19) << "place " << k;
    }
    EXPECT_EQ(sourceColumnAt(shown, 121), 114 + 21);
}

TEST(DigitDisplay, SizeFollowsStripPlacesAndOverlap)
{
    struct Case {
        QSize strip;
        int stellen, overlap;
        QSize expected;
    };
    const Case cases[] = {
        {{251, 31}, 6, 3, {122, 32}},
        {{176, 21}, 2, 0, {32, 22}},
        {{176, 21}, 4, 2, {58, 22}},
        {{251, 31}, 0, 35, {35, 32}},  // no places: as wide as the overlap
        {{251, 31}, 0, 5, {20, 32}},   // ... but at least 20
        {{0, 0}, 4, 0, {20, 20}},      // an empty strip
        {{176, 21}, 25, 0, {320, 22}}, // more places than the display holds: 20
        {{176, 21}, -3, 0, {20, 22}},
    };
    for (const Case& c : cases) {
        TVKSiebenSeg2 seg;
        seg.setZiffernBitmap(c.strip.isEmpty() ? QImage() : columnCodedStrip(c.strip.width(), c.strip.height()));
        seg.setStellen(c.stellen);
        seg.setOverlap(c.overlap);
        EXPECT_EQ(seg.size(), c.expected) << c.stellen << " places, overlap " << c.overlap;
    }
}

TEST(DigitDisplay, PlaceValuesOfNumbers)
{
    struct Case {
        int value, places;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1234, 6, {-1, -1, 1, 2, 3, 4}},
        {123456, 4, {1, 2, 3, 4}}, // the most significant digits
        {0, 3, {-1, -1, 0}},
        {7, 0, {}},
        {-5, 4, {}}, // a minus sign ends the drawing before any digit
        {2147483647, 20, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVKSiebenSeg2::digitPlaces(c.value, c.places), c.expected) << c.value << " on " << c.places;
}

TEST(DigitDisplay, NegativeValueShowsOnlyTheBackground)
{
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(176, 21));
    d.seg->setBackgroundColor(QColor(10, 20, 30));
    d.seg->setWert(-5);
    const QImage shown = d.picture();
    for (int x = 0; x < shown.width(); x += 7)
        EXPECT_EQ(shown.pixel(x, 5), qRgb(10, 20, 30)) << x;
}

TEST(DigitDisplay, BottomLeftColourOfACellShowsTheBackground)
{
    // Every cell: a blue ground with a white bar in its middle columns.
    QImage strip(176, 21, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 255));
    QPainter p(&strip);
    for (int cell = 0; cell < 11; ++cell)
        p.fillRect(cell * 16 + 6, 2, 4, 15, Qt::white);
    p.end();

    ShownDisplay d;
    d.seg->setZiffernBitmap(strip);
    d.seg->setBackgroundColor(QColor(0, 128, 0));
    d.seg->setStellen(2);
    d.seg->setWert(5);
    const QImage shown = d.picture();
    for (int place = 0; place < 2; ++place) {
        const int left = place * 16;
        EXPECT_EQ(shown.pixel(left + 1, 1), qRgb(0, 128, 0)) << place;   // the key colour
        EXPECT_EQ(shown.pixel(left + 7, 5), qRgb(255, 255, 255)) << place; // the bar
    }
    EXPECT_EQ(shown.pixel(5, 21), qRgb(0, 128, 0)); // the row below the strip
}

TEST(DigitDisplay, EverySetterThatChangesAValuePaintsAtOnce)
{
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(176, 21));
    QApplication::processEvents();
    PaintCounter paints(d.seg);
    const std::function<void()> setters[] = {
        [&] { d.seg->setWert(17); },
        [&] { d.seg->setWert(18); },
        [&] { d.seg->setStellen(5); },
        [&] { d.seg->setOverlap(1); },
        [&] { d.seg->setBackgroundColor(Qt::red); },
        [&] { d.seg->setEnabled(false); },
        [&] { d.seg->setTransparent(true); },
    };
    int expected = 0;
    for (const auto& set : setters) {
        set();
        EXPECT_EQ(paints.count, ++expected);
    }
}

// The time limit sets the same second five times a second: nothing may be drawn for that.
TEST(DigitDisplay, SettersThatChangeNothingPaintNothing)
{
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(176, 21));
    d.seg->setWert(42);
    d.seg->setStellen(2);
    d.seg->setOverlap(3);
    d.seg->setBackgroundColor(Qt::blue);
    QApplication::processEvents();
    PaintCounter paints(d.seg);
    PaintCounter hostPaints(&d.host);
    d.seg->setWert(42);
    d.seg->setStellen(2);
    d.seg->setStellen(25); // stored as 20: a change
    EXPECT_EQ(paints.count, 1);
    d.seg->setStellen(20);
    d.seg->setOverlap(3);
    d.seg->setBackgroundColor(Qt::blue);
    d.seg->setEnabled(true);
    d.seg->setTransparent(false);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(hostPaints.count, 0); // the display covers its area: the form behind is not drawn
}

// A repaint without a change draws the kept picture; each change shows at once and is right.
TEST(DigitDisplay, KeptPictureFollowsEveryChange)
{
    ShownDisplay d;
    d.seg->setZiffernBitmap(columnCodedStrip(251, 31));
    d.seg->setStellen(3);
    QApplication::processEvents();
    const int composed = d.seg->compositions();
    d.seg->repaint();
    d.seg->repaint();
    EXPECT_EQ(d.seg->compositions(), composed);
    const std::function<void()> changes[] = {
        [&] { d.seg->setWert(7); },
        [&] { d.seg->setWert(59); },
        [&] { d.seg->setStellen(6); },
        [&] { d.seg->setOverlap(3); },
        [&] { d.seg->setBackgroundColor(Qt::green); },
        [&] { d.seg->setZiffernBitmap(columnCodedStrip(176, 21)); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(d.picture().convertToFormat(QImage::Format_RGB32), d.seg->composePicture());
    }
    // 59 on six places of the small strip (cells 16 wide, overlap 3): the 5 at x = 52 from
    // column 16 * 6, the 9 over it from x = 65 on, from column 16 * 10.
    EXPECT_EQ(sourceColumnAt(d.picture(), 52), 96);
    EXPECT_EQ(sourceColumnAt(d.picture(), 65), 160);
}

TEST(DigitDisplay, PressSetsThePressedFlagAndAClickFiresWhateverEnabledSays)
{
    struct Case {
        bool enabled;
        Qt::MouseButton button;
        QPoint release;
        int clicks;
    };
    const Case cases[] = {
        {true, Qt::LeftButton, {5, 5}, 1},
        {false, Qt::LeftButton, {5, 5}, 1},
        {true, Qt::RightButton, {5, 5}, 0},
        {true, Qt::LeftButton, {500, 5}, 0}, // released outside
    };
    for (const Case& c : cases) {
        TVKSiebenSeg2 seg;
        seg.setEnabled(c.enabled);
        int clicks = 0;
        seg.OnClick = [&](QWidget* sender) {
            EXPECT_EQ(sender, &seg);
            ++clicks;
        };
        testmouse::press(&seg, {5, 5}, c.button);
        EXPECT_TRUE(seg.pressed());
        testmouse::release(&seg, c.release, c.button);
        EXPECT_FALSE(seg.pressed());
        EXPECT_EQ(clicks, c.clicks);
    }
}
