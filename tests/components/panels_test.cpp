/*
 * Exercises the panel widgets by grabbing them as images and counting their paints. TTexturpanel
 * tiles its texture, draws a border pen and a centred caption, and keeps one composed picture that
 * real changes rebuild and that child repaints copy from. TvkPanel either leaves painting to its
 * owner's onPaint or, with zeichnen set, draws a bevelled face itself. TImage takes its picture's
 * size and shows it unscaled.
 */
#include "components/image.h"
#include "components/texturen.h"
#include "components/vkpanel.h"
#include "paint_counter.h"
#include "tests/support/pixels.h"
#include "tests/support/plain_background.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace vk;

namespace {

using vk::testing::at;

// A texture whose every pixel has its own colour, so a panel pixel tells which one it shows.
QImage numberedTexture(int w, int h)
{
    // Pixel (x, y) gets red 10 + 20x and green 10 + 20y, so (2, 1) is (50, 30, 200); the channels
    // stay below 256 for the sizes used here, at most 6.
    QImage texture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture.setPixelColor(x, y, QColor(10 + 20 * x, 10 + 20 * y, 200));
    return texture;
}

} // namespace

TEST(Texturpanel, TilesOverlapByOnePixelAndMayStickOut)
{
    struct Case { const char* name; int w, h, tw, th; std::vector<QPoint> tiles; };
    // Tiles step by one less than their size, so each overlaps the one before by a pixel:
    // 100-pixel tiles start at 0, 99 and 198, the last reaching past 250. A start equal to the
    // width or height is still listed, as 4 for width 3 and step 2; a one-pixel tile steps by 1
    // rather than 0, and a texture of size 0 gives no tiles.
    const Case cases[] = {
        {"100 x 100 on 250 x 120", 250, 120, 100, 100,
         {{0, 0}, {99, 0}, {198, 0}, {0, 99}, {99, 99}, {198, 99}}},
        {"a tile starts on the far edge", 4, 1, 3, 2, {{0, 0}, {2, 0}, {4, 0}, {0, 1}, {2, 1}, {4, 1}}},
        {"one pixel wide tile steps by one", 2, 1, 1, 5, {{0, 0}, {1, 0}, {2, 0}}},
        {"one pixel square", 1, 1, 1, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"no texture", 50, 50, 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTexturpanel::tilePositions(c.w, c.h, c.tw, c.th), c.tiles) << c.name;
}

TEST(Texturpanel, EachPixelShowsTheLastTileThatCoversIt)
{
    const QImage source = numberedTexture(4, 3);
    TTexturpanel panel;
    panel.resize(10, 7);
    panel.setTexturbild(&source);
    const QImage image = panel.grab().toImage();
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(at(image, x, y), source.pixelColor(x % 3, y % 2)) << x << "," << y;
}

TEST(Texturpanel, TextureIsCopiedWhenNamedAndEmptiedByNothing)
{
    QImage source = numberedTexture(4, 3);
    TTexturpanel panel;
    panel.resize(20, 20);
    panel.setTexturbild(&source);
    source.fill(Qt::red);  // later changes of the picture are not seen
    EXPECT_EQ(at(panel.grab().toImage(), 0, 0), QColor(10, 10, 200));
    const QImage empty;
    panel.setTexturbild(&empty);  // a picture of no kind changes nothing
    EXPECT_EQ(panel.texture().size(), QSize(4, 3));
    // Passing no picture clears the texture, and the panel then shows its plain colour.
    panel.setTexturbild(nullptr);
    EXPECT_TRUE(panel.texture().isNull());
    EXPECT_EQ(at(panel.grab().toImage(), 5, 5), panel.color());
}

TEST(Texturpanel, BorderWidthIsKeptWithinOneToThirty)
{
    // Values outside 1 to 30 become 1 rather than the nearest limit, so 31 gives 1, not 30.
    const std::pair<int, int> cases[] = {{0, 1}, {31, 1}, {-5, 1}, {30, 30}, {1, 1}, {7, 7}};
    TTexturpanel panel;
    for (auto [given, stored] : cases) {
        panel.setRanddicke(given);
        EXPECT_EQ(panel.randdicke(), stored) << given;
    }
}

TEST(Texturpanel, BorderIsAPenCentredOnTheOutline)
{
    // (pen width, pixels inside on the left and top, pixels inside on the right and bottom)
    const std::tuple<int, int, int> cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 3}, {30, 15, 16}};
    const QColor border(0, 0x80, 0);
    for (auto [pen, leftTop, rightBottom] : cases) {
        TTexturpanel panel;
        panel.resize(60, 50);
        panel.setRandFarbe(border);
        panel.setRanddicke(pen);
        panel.setRand(true);
        const QImage image = panel.grab().toImage();
        // The border fills columns 0 to leftTop - 1 and the last rightBottom columns; for pen 4,
        // columns 0, 1 and 57 to 59 are border while 2 and 56 are not, and rows follow the same
        // rule.
        EXPECT_EQ(at(image, leftTop - 1, 25), border) << pen;
        EXPECT_NE(at(image, leftTop, 25), border) << pen;
        EXPECT_EQ(at(image, 30, leftTop - 1), border) << pen;
        EXPECT_NE(at(image, 30, leftTop), border) << pen;
        EXPECT_EQ(at(image, 60 - rightBottom, 25), border) << pen;
        EXPECT_NE(at(image, 59 - rightBottom, 25), border) << pen;
        EXPECT_EQ(at(image, 30, 50 - rightBottom), border) << pen;
        EXPECT_NE(at(image, 30, 49 - rightBottom), border) << pen;
    }
}

TEST(Texturpanel, CaptionIsCentredOnTheTexture)
{
    const QImage source = numberedTexture(1, 1);
    TTexturpanel panel;
    panel.resize(200, 60);
    panel.setTexturbild(&source);
    FontSpec font;
    font.color = QColor(0xFF, 0, 0);
    panel.setFont(font);
    panel.setCaption("Neues Spiel");
    const QImage image = panel.grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != QColor(10, 10, 200))
                ink |= QRect(x, y, 1, 1);
    const QFontMetrics metrics(font.toFont());
    // Expected ink box from the font metrics: the text's advance and line height centred on (100,
    // 30); the tolerances allow a few pixels where glyph ink differs from the advance.
    const int left = 100 - metrics.horizontalAdvance("Neues Spiel") / 2;
    const int top = 30 - metrics.height() / 2;
    EXPECT_NEAR(ink.left(), left, 2);
    EXPECT_NEAR(ink.right(), left + metrics.horizontalAdvance("Neues Spiel"), 3);
    EXPECT_GE(ink.top(), top);
    EXPECT_LE(ink.bottom(), top + metrics.height());
}

TEST(Texturpanel, BorderAndTextureSettersPaintAtOnceCaptionLater)
{
    QWidget form;
    auto* panel = new TTexturpanel(&form);
    form.show();
    QCoreApplication::processEvents();
    PaintCounter paints(panel);
    const QImage source = numberedTexture(3, 3);
    panel->setRand(true);
    panel->setRandFarbe(Qt::blue);
    panel->setRanddicke(3);
    panel->setTexturbild(&source);
    // Each of the four setters painted at once, while the caption's paint arrives only when events
    // are processed.
    EXPECT_EQ(paints.count, 4);
    panel->setCaption("x");
    EXPECT_EQ(paints.count, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 5);
}

// Setting what the panel already shows neither paints nor asks for a paint.
TEST(Texturpanel, SettersThatChangeNothingPaintNothing)
{
    QWidget form;
    auto* panel = new TTexturpanel(&form);
    const QImage source = numberedTexture(3, 3);
    const QImage sameLook = source.copy();
    panel->setTexturbild(&source);
    panel->setRand(true);
    panel->setRanddicke(31); // stored as 1, which it is already
    panel->setCaption("Runde");
    panel->setColor(Qt::green);
    form.show();
    QCoreApplication::processEvents();
    PaintCounter paints(panel);
    // compositions() counts how often the kept picture was built, so a rebuild without a paint
    // would show here too.
    const int composed = panel->compositions();
    panel->setRand(true);
    panel->setRanddicke(1);
    // Black must already be the border colour, since no paint may follow.
    panel->setRandFarbe(QColor(0, 0, 0));
    panel->setTexturbild(&sameLook); // another picture that looks the same
    panel->setCaption("Runde");
    panel->setColor(Qt::green);
    panel->setFont(panel->font());
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(panel->compositions(), composed);
}

// Children repainting over the panel (a countdown) make it copy the covered part of its kept
// picture, never compose it anew.
TEST(Texturpanel, ChildRepaintsReuseThePicture)
{
    QWidget form;
    auto* panel = new TTexturpanel(&form);
    panel->resize(200, 60);
    const QImage source = numberedTexture(5, 4);
    panel->setTexturbild(&source);
    auto* child = new QWidget(panel); // paints nothing of its own: the panel shows through
    child->setGeometry(20, 10, 30, 20);
    form.show();
    QCoreApplication::processEvents();
    const int composed = panel->compositions();
    for (int i = 0; i < 10; ++i)
        child->repaint();
    // repaint() paints the child at once, and the panel beneath it must copy from its kept picture
    // each time without composing.
    EXPECT_EQ(panel->compositions(), composed);
    const QImage image = panel->grab().toImage();
    // The 5 by 4 texture steps by 4 and 3, so (25, 15) shows texture pixel (1, 0).
    EXPECT_EQ(at(image, 25, 15), source.pixelColor(25 % 4, 15 % 3));
    EXPECT_EQ(image, panel->composePicture());
}

// The kept picture follows every change of size, caption, colour, texture and border.
TEST(Texturpanel, KeptPictureFollowsEveryChange)
{
    QWidget form;
    auto* panel = new TTexturpanel(&form);
    panel->resize(120, 40);
    const QImage first = numberedTexture(4, 3);
    const QImage second = numberedTexture(6, 2);
    form.show();
    QCoreApplication::processEvents();
    FontSpec red;
    red.color = Qt::red;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"texture", [&] { panel->setTexturbild(&first); }},
        {"larger", [&] { panel->resize(180, 70); }},
        {"smaller", [&] { panel->resize(90, 30); }},
        {"caption", [&] { panel->setCaption("Wirbel"); }},
        {"font", [&] { panel->setFont(red); }},
        {"other texture", [&] { panel->setTexturbild(&second); }},
        {"border", [&] { panel->setRand(true); }},
        {"border width", [&] { panel->setRanddicke(5); }},
        {"border colour", [&] { panel->setRandFarbe(Qt::yellow); }},
        {"no texture", [&] { panel->setTexturbild(nullptr); }},
        {"colour", [&] { panel->setColor(Qt::darkCyan); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        QCoreApplication::processEvents();
        // Brought to one format before it is compared with the kept picture.
        const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, panel->composePicture()) << name;
    }
    // With the texture removed the interior shows the last colour; (45, 20) lies inside the
    // 5-pixel border of the 90 by 30 panel.
    EXPECT_EQ(at(panel->grab().toImage(), 45, 20), QColor(Qt::darkCyan));
}

TEST(Panels, BevelsKeepChildrenOffTheEdge)
{
    struct Case { TBevelCut inner, outer; int width, margin; };
    // The margin is the bevel width for each bevel that is not bvNone: one bevel gives 1, two give
    // 2, none give 0, and two of width 3 give 6.
    const Case cases[] = {{bvNone, bvRaised, 1, 1}, {bvLowered, bvRaised, 1, 2}, {bvNone, bvNone, 1, 0},
                          {bvRaised, bvLowered, 3, 6}};
    for (const Case& c : cases) {
        TvkPanel panel;
        panel.setBevelInner(c.inner);
        panel.setBevelOuter(c.outer);
        panel.setBevelWidth(c.width);
        EXPECT_EQ(panel.contentsMargins(), QMargins(c.margin, c.margin, c.margin, c.margin));
    }
}

TEST(VkPanel, WithoutZeichnenTheOwnerPaintsOrTheParentShows)
{
    QWidget form;
    vk::testing::fillBackground(form, QColor(0, 0, 0xFF));
    form.resize(100, 100);
    auto* panel = new TvkPanel(&form);
    panel->setGeometry(10, 10, 50, 40);
    EXPECT_FALSE(panel->zeichnen());
    // The panel draws nothing itself here, so the form's blue shows through at (30, 30), inside
    // the panel.
    EXPECT_EQ(form.grab().toImage().pixelColor(30, 30), QColor(0, 0, 0xFF));

    int calls = 0;
    panel->onPaint = [&](QWidget* sender) {
        ++calls;
        QPainter(sender).fillRect(0, 0, 10, 10, QColor(0, 0xFF, 0));
    };
    // grab paints the panel, which calls onPaint; the green square at panel (0, 0) lands at form
    // (10, 10) to (19, 19), and the rest still shows blue.
    const QImage drawn = form.grab().toImage();
    EXPECT_GE(calls, 1);
    EXPECT_EQ(drawn.pixelColor(15, 15), QColor(0, 0xFF, 0));
    EXPECT_EQ(drawn.pixelColor(30, 30), QColor(0, 0, 0xFF));
}

TEST(VkPanel, WithZeichnenItIsAPlainPanelAndNeverAsksTheOwner)
{
    TvkPanel panel;
    panel.resize(50, 40);
    panel.setZeichnen(true);
    int calls = 0;
    panel.onPaint = [&](QWidget*) { ++calls; };
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(calls, 0);
    // Raised bevel: highlight on the top row and left column, shadow on the right column and
    // bottom row, which also take the corners (49, 0) and (0, 39); the inside is button face.
    EXPECT_EQ(at(image, 0, 0), clBtnHighlight);
    EXPECT_EQ(at(image, 0, 38), clBtnHighlight);
    EXPECT_EQ(at(image, 48, 0), clBtnHighlight);
    EXPECT_EQ(at(image, 49, 0), clBtnShadow);
    EXPECT_EQ(at(image, 0, 39), clBtnShadow);
    EXPECT_EQ(at(image, 49, 39), clBtnShadow);
    EXPECT_EQ(at(image, 25, 20), clBtnFace);
}

TEST(VkPanel, ZeichnenRepaintsLater)
{
    QWidget form;
    auto* panel = new TvkPanel(&form);
    form.show();
    QCoreApplication::processEvents();
    PaintCounter paints(panel);
    panel->setZeichnen(true);
    // setZeichnen only asks for a paint; it arrives when events are processed.
    EXPECT_EQ(paints.count, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}

TEST(TImage, TakesItsPicturesSizeAndShowsItUnscaledAtTheTopLeft)
{
    const QImage source = numberedTexture(5, 4);
    TImage image;
    image.resize(20, 20);
    image.setPicture(source);
    // The 20 by 20 size is replaced by the picture's 5 by 4.
    EXPECT_EQ(image.size(), QSize(5, 4));
    const QImage shown = image.grab().toImage();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(at(shown, x, y), source.pixelColor(x, y)) << x << "," << y;

    // Code draws on the canvas; a null picture leaves the control as large as it was.
    image.picture().fill(Qt::red);
    // Drawing on picture() changes what is shown, so it gives the stored picture rather than a
    // copy.
    EXPECT_EQ(at(image.grab().toImage(), 4, 3), QColor(Qt::red));
    image.setPicture(QImage());
    EXPECT_EQ(image.size(), QSize(5, 4));
}
