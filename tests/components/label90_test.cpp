/*
 * Checks TLabel90: the colour bands of its fade, a plain background when the fade is off or the
 * display has 8 or 4 bits, where the turned text lands for each style, how its width follows the
 * font cell, the turned font's weight, the name shown in place of an empty caption, and that
 * setters only schedule a repaint. shot turns a label of a given height into pixels, and inkRows
 * finds the rows that hold the caption's ink. DisplayGuard undoes the faked display depth.
 */
#include "components/label90.h"
#include "platform/widgets/display.h"
#include "paint_counter.h"
#include "tests/support/pixels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace vk;

namespace {

QImage shot(TLabel90& label, int height)
{
    // Only the height is set; the width stays what the label chose, since the label does not widen
    // beyond its font cell.
    label.resize(label.width(), height);
    return label.grab().toImage();
}

using vk::testing::at;

// Rows that hold pixels of the given colour (the caption's ink).
std::pair<int, int> inkRows(const QImage& image, const QColor& ink)
{
    // Both values stay -1 when the ink is nowhere in the image; matching is exact, so blended edge
    // pixels do not count.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == ink) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

struct DisplayGuard {
    // Resets the display facts even when an expectation fails, so a faked depth cannot leak into
    // later tests.
    ~DisplayGuard() { resetDisplayFacts(); }
};

} // namespace

TEST(Label90, FadeBandsRunFromTheBackgroundTowardBlack)
{
    struct Case { const char* name; QColor bg; int height; int y; QColor expected; };
    // The case names state the rules: band 0 keeps the background; band 1 starts at round(294/64),
    // that is round(4.59) = 5; the last band is dark but not black (0x80 gives 2, 0xFF gives 4);
    // and ties, in colour and at band edges, round to even.
    const Case cases[] = {
        {"first band is the background", QColor(0x80, 0x80, 0x80), 294, 0, QColor(0x80, 0x80, 0x80)},
        {"last row of band 0", QColor(0x80, 0x80, 0x80), 294, 4, QColor(0x80, 0x80, 0x80)},
        {"band 1 starts at round(294/64)", QColor(0x80, 0x80, 0x80), 294, 5, QColor(0x7E, 0x7E, 0x7E)},
        {"last band is not black", QColor(0x80, 0x80, 0x80), 294, 293, QColor(2, 2, 2)},
        {"channels fade apart", QColor(0xFF, 0x40, 0x00), 294, 293, QColor(4, 1, 0)},
        {"colour tie rounds to even", QColor(5, 0, 0), 6, 5, QColor(2, 0, 0)},
        {"band edge tie rounds to even", QColor(0x80, 0x80, 0x80), 200, 12, QColor(0x78, 0x78, 0x78)},
        {"strip of two rows keeps its colour", QColor(0x80, 0x80, 0x80), 2, 1, QColor(0x80, 0x80, 0x80)},
    };
    for (const Case& c : cases) {
        TLabel90 label;
        label.setCaption(" ");
        label.setBgColor(c.bg);
        const QImage image = shot(label, c.height);
        // Each case reads one pixel from the rightmost column, at row c.y.
        EXPECT_EQ(at(image, label.width() - 1, c.y), c.expected) << c.name;
    }
}

TEST(Label90, PlainBackgroundWithoutFadeOrOnEightBitDisplays)
{
    DisplayGuard guard;
    struct Case { const char* name; bool animation; int depth; };
    const Case cases[] = {{"fade off", false, 32}, {"8-bit display", true, 8}, {"4-bit display", true, 4}};
    for (const Case& c : cases) {
        DisplayFacts facts;
        facts.colorDepth = c.depth;
        // The colour depth is faked through setDisplayFacts; the guard resets it after the last
        // case.
        setDisplayFacts(facts);
        TLabel90 label;
        label.setCaption(" ");
        label.setAniniation(c.animation);
        const QImage image = shot(label, 120);
        for (int y : {0, 60, 119})
            EXPECT_EQ(at(image, 0, y), QColor(0x80, 0x80, 0x80)) << c.name << " y " << y;
    }
}

TEST(Label90, TextRunsUpwardFromItsAnchor)
{
    const QColor ink(0xFF, 0xFF, 0xFF);
    struct Case { const char* name; TLabel90::tstil style; const char* caption; };
    // Padding with spaces puts the W at the start or end of the caption, so its ink rows show
    // where each style anchors the text.
    const Case cases[] = {{"bottom: start of text at the bottom edge", TLabel90::Bottom, "W        "},
                          {"top: end of text at the top edge", TLabel90::sTop, "        W"},
                          {"center", TLabel90::Center, "W"}};
    for (const Case& c : cases) {
        TLabel90 label;
        FontSpec font = label.font();
        font.color = ink;
        label.setFont(font);
        label.setAniniation(false);
        label.setBgColor(QColor(0, 0, 0));
        label.setStyle(c.style);
        label.setCaption(c.caption);
        const int h = 300;
        const QImage image = shot(label, h);
        const QFontMetrics metrics(label.turnedFont());
        const int w = metrics.horizontalAdvance("W");
        const int tw = metrics.horizontalAdvance(c.caption);
        // The anchor is the row that the text's start sits on: the bottom edge for Bottom; tw for
        // sTop, so the text ends at the top edge; for Center, half the text below the middle, so a
        // text 40 wide in a strip 300 high gives 170.
        const int anchor = c.style == TLabel90::Bottom ? h : c.style == TLabel90::sTop ? tw : tw / 2 + h / 2;
        // The W is where the text begins (Bottom, Center) or ends (sTop).
        const int wBottom = c.style == TLabel90::sTop ? anchor - tw + w : anchor;
        const auto [first, last] = inkRows(image, ink);
        ASSERT_GE(first, 0) << c.name;
        // The tolerances of a few pixels allow for glyph bearings and antialiasing.
        EXPECT_GE(first, wBottom - w - 2) << c.name;
        EXPECT_LE(last, wBottom + 1) << c.name;
        EXPECT_GE(last, wBottom - 4) << c.name;
    }
}

TEST(Label90, WidthIsTheCellOfTheTurnedFont)
{
    TLabel90 label;
    label.setCaption(" Optionen");
    // The turned font's cell is font().size pixels high, and the strip is exactly that wide,
    // whatever the face's own line height comes to.
    EXPECT_EQ(label.width(), 24);
    // The face's own line height may be smaller than the cell but never larger.
    EXPECT_LE(QFontMetrics(label.turnedFont()).height(), 24);
    label.resize(60, 100);  // a form cannot make it wider than its font
    EXPECT_EQ(label.width(), 24);
    FontSpec larger = label.font();
    larger.size = 36;
    label.setFont(larger);
    // A 36-pixel font gives a strip 36 wide.
    EXPECT_EQ(label.width(), 36);
}

TEST(Label90, StripWithoutAnyTextHasNoWidth)
{
    TLabel90 label;
    const int cell = 24;
    // With no caption and no name the width is 0; a name alone already gives the 24 cell, since
    // the name is what gets drawn.
    EXPECT_EQ(label.width(), 0);
    label.setObjectName("Label901");
    EXPECT_EQ(label.width(), cell);
    label.setObjectName("");
    label.setCaption(" Optionen");
    EXPECT_EQ(label.width(), cell);
}

TEST(Label90, TurnedFontWeightFollowsBoldAndIgnoresOtherStyles)
{
    TLabel90 label;
    FontSpec font = label.font();
    font.italic = true;
    font.underline = true;
    label.setFont(font);
    // Not bold gives ExtraLight and bold gives ExtraBold; italic and underline are dropped.
    EXPECT_EQ(label.turnedFont().weight(), QFont::ExtraLight);
    EXPECT_FALSE(label.turnedFont().italic());
    EXPECT_FALSE(label.turnedFont().underline());
    font.bold = true;
    label.setFont(font);
    EXPECT_EQ(label.turnedFont().weight(), QFont::ExtraBold);
}

TEST(Label90, EmptyCaptionShowsTheNameUntilOneIsSet)
{
    const QColor ink(0xFF, 0xFF, 0xFF);
    TLabel90 label;
    label.setObjectName("Label901");
    FontSpec font = label.font();
    font.color = ink;
    label.setFont(font);
    label.setAniniation(false);
    const QImage named = shot(label, 200);
    // caption() returns the object name as long as no caption is set.
    EXPECT_EQ(label.caption(), QString("Label901"));
    // composePicture serves as the reference for what the widget paints.
    EXPECT_EQ(named, label.composePicture(200, "Label901"));
    label.setCaption(" Optionen");
    EXPECT_EQ(shot(label, 200), label.composePicture(200, " Optionen"));
    // The two pictures differ, so the comparisons above really tell the two texts apart.
    EXPECT_NE(named, label.composePicture(200, " Optionen"));
}

TEST(Label90, SettersRepaintLater)
{
    TLabel90 label;
    label.resize(label.width(), 100);
    label.show();
    QCoreApplication::processEvents();
    PaintCounter paints(&label);
    label.setCaption("x");
    label.setBgColor(Qt::blue);
    label.setStyle(TLabel90::Center);
    label.setAniniation(false);
    // None of the four setters paints at once; processing events then gives exactly one paint, so
    // the changes are merged into a single repaint.
    EXPECT_EQ(paints.count, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}
