/*
 * Tests a picture button that sizes itself from three pictures, draws the one for its state,
 * reports a click and repaints. The ShownButton fixture puts the button on a shown host with three
 * one-colour pictures and a click counter. Because each picture has its own colour, one pixel from
 * a grab of the button tells which picture was drawn.
 */
#include "components/vkgraphicbutton.h"
#include "mouse.h"
#include "paint_counter.h"

#include <QApplication>
#include <gtest/gtest.h>

using vk::tVKGraphicButton;

namespace {

// Builds an opaque one-colour picture, so any pixel inside it identifies it.
QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Three colours that differ from each other and from the host, so each sampled pixel maps to
// exactly one of the up, down and inactive pictures.
const QRgb upColor = qRgb(200, 0, 0);
const QRgb downColor = qRgb(0, 200, 0);
const QRgb inactiveColor = qRgb(90, 90, 90);

struct ShownButton {
    QWidget host;
    // Declared after host so the parent exists when the button is made; as a Qt child it is
    // deleted with host.
    tVKGraphicButton* button = new tVKGraphicButton(&host);
    int clicks = 0;
    ShownButton()
    {
        host.resize(200, 100);
        button->setBitmapUp(solid(85, 22, upColor));
        button->setBitmapDown(solid(85, 22, downColor));
        button->setBitmapInactive(solid(85, 22, inactiveColor));
        // Checks the sender on every click, then counts it for the tests to compare.
        button->OnClick = [this](QWidget* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        };
        host.show();
        // Lets the show take effect before any test grabs or clicks the button.
        QApplication::processEvents();
    }
    // Samples (40, 10), a point inside the 85x22 pictures the fixture sets.
    QRgb shown() { return button->grab().toImage().pixel(40, 10); }
};

} // namespace

// Each side is the largest over the three pictures, but at least 20: 85x22, 60x30 and 10x10 give
// 85x30, and 19x40 alone gives 20x40.
TEST(ImageButton, SizeFitsTheLargestPictureButAtLeastTwenty)
{
    struct Case {
        QSize up, down, inactive, expected;
    };
    const Case cases[] = {
        {{85, 22}, {85, 22}, {85, 22}, {85, 22}},
        {{85, 22}, {60, 30}, {10, 10}, {85, 30}},
        {{0, 0}, {0, 0}, {0, 0}, {20, 20}},
        {{10, 10}, {0, 0}, {12, 5}, {20, 20}},
        {{0, 0}, {0, 0}, {19, 40}, {20, 40}},
    };
    for (const Case& c : cases) {
        tVKGraphicButton button;
        // Before any picture is set, the button has this size.
        EXPECT_EQ(button.size(), QSize(120, 22));
        // An empty size yields a null picture, which counts as 0x0.
        const auto picture = [](QSize s) { return s.isEmpty() ? QImage() : solid(s.width(), s.height(), upColor); };
        button.setBitmapUp(picture(c.up));
        button.setBitmapDown(picture(c.down));
        button.setBitmapInactive(picture(c.inactive));
        EXPECT_EQ(button.size(), c.expected);
    }
}

TEST(ImageButton, ShowsThePictureOfItsStateAndClicksEvenWhenInactive)
{
    struct Case {
        bool enabled;
        Qt::MouseButton button;
        QPoint release;
        QRgb whilePressed, afterwards;
        int clicks;
    };
    const Case cases[] = {
        {true, Qt::LeftButton, {40, 10}, downColor, upColor, 1},
        {false, Qt::LeftButton, {40, 10}, inactiveColor, inactiveColor, 1}, // still clicks
        {true, Qt::RightButton, {40, 10}, downColor, upColor, 0},
        {true, Qt::LeftButton, {150, 10}, downColor, upColor, 0}, // released off the button
    };
    for (const Case& c : cases) {
        ShownButton b;
        b.button->setEnabled(c.enabled);
        testmouse::press(b.button, {40, 10}, c.button);
        // The state is 1 while any mouse button is down, the right one included, and 0 after
        // release.
        EXPECT_EQ(b.button->state(), 1);
        EXPECT_EQ(b.shown(), c.whilePressed);
        testmouse::release(b.button, c.release, c.button);
        EXPECT_EQ(b.button->state(), 0);
        EXPECT_EQ(b.shown(), c.afterwards);
        EXPECT_EQ(b.clicks, c.clicks);
        // setEnabled(false) only switches to the inactive picture; the widget stays enabled, so it
        // still gets mouse events and still clicks.
        EXPECT_TRUE(b.button->isEnabled()); // the widget itself always takes the mouse
    }
}

// With down 60x30 and inactive 85x22 the button is 85x30; the 10x10 up picture fills only x and y
// 0 to 9, so (10, 10) shows something else.
TEST(ImageButton, PicturesAreDrawnUnscaledAtTheTopLeft)
{
    ShownButton b;
    b.button->setBitmapDown(solid(60, 30, downColor));
    b.button->setBitmapUp(solid(10, 10, upColor));
    const QImage shot = b.button->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(85, 30));
    EXPECT_EQ(shot.pixel(0, 0), upColor);
    EXPECT_EQ(shot.pixel(9, 9), upColor);
    EXPECT_NE(shot.pixel(10, 10), upColor);
}

// setEnabled and setTransparent repaint at once, even without a change; a new picture does not;
// press and release repaint once each.
TEST(ImageButton, EnabledAndTransparentPaintAtOncePicturesDoNot)
{
    ShownButton b;
    PaintCounter paints(b.button);
    b.button->setEnabled(true); // also when it stays
    EXPECT_EQ(paints.count, 1);
    b.button->setEnabled(false);
    EXPECT_EQ(paints.count, 2);
    b.button->setTransparent(true);
    EXPECT_EQ(paints.count, 3);
    b.button->setBitmapUp(solid(85, 22, qRgb(1, 2, 3)));
    EXPECT_EQ(paints.count, 3);
    testmouse::press(b.button, {5, 5});
    EXPECT_EQ(paints.count, 4);
    testmouse::release(b.button, {5, 5});
    EXPECT_EQ(paints.count, 5);
}
