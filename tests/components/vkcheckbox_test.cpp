/*
 * Tests TVKCheckbox on a BoxOnForm fixture: a shown form with a teal ground, holding a box whose
 * change, click, down and up handlers append strings to events. Each test presses, releases or
 * sets properties through testmouse or the setters. It then compares the event order, the checked
 * and pressed state, paint counts or grabbed pixels.
 */
#include "components/vkcheckbox.h"
#include "mouse.h"
#include "paint_counter.h"
#include "platform/widgets/dialogkeys.h"
#include "tests/support/plain_background.h"

#include <QApplication>
#include <cmath>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vk::TVKCheckbox;

namespace {

// Any pixel of this colour in a grab is the parent's fill, showing where the box painted nothing.
const QRgb ground = qRgb(0, 128, 128);

struct BoxOnForm {
    QWidget form;
    TVKCheckbox* box = new TVKCheckbox(&form);
    std::vector<std::string> events;
    // The height defaults to 17, the size a new box has; the centring test passes other heights.
    explicit BoxOnForm(int height = 17)
    {
        vk::testing::fillBackground(form, QColor(ground));
        form.resize(200, 60);
        box->setGeometry(10, 10, 150, height);
        box->setCaption("Computerspieler");
        // The handler checks that the box is the sender and records the state after the toggle.
        box->OnChange = [this](QWidget* s) {
            EXPECT_EQ(s, box);
            events.push_back(box->checked() ? "change:on" : "change:off");
        };
        box->OnClick = [this](QWidget*) { events.push_back("click"); };
        box->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            events.push_back("down");
        };
        box->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            events.push_back("up");
        };
        form.show();
        QApplication::processEvents();
    }
    QImage look() { return form.grab(box->geometry()).toImage(); }
};

// Top row of caption ink (pixels far from the ground) right of the picture; -1 if none.
int topInkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 20; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 40)
                return y;
    return -1;
}

} // namespace

TEST(CheckBox, StartsUncheckedWithItsCreationSize)
{
    TVKCheckbox box;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_FALSE(box.checked());
    EXPECT_TRUE(box.schatten());
    EXPECT_EQ(box.caption(), "/*-/");
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

// The toggle and its change event come with the left press, before down. The release then reports
// up, and a click only when it is inside the box. A right press or a disabled box reports down and
// up without toggling, and only an enabled left press sets pressed().
TEST(CheckBox, PressTogglesAtOnceAndReleaseClicks)
{
    struct Case {
        bool enabled;
        Qt::MouseButton button;
        QPoint release;
        bool checkedAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true, Qt::LeftButton, {5, 5}, true, {"change:on", "down", "up", "click"}},
        {true, Qt::LeftButton, {300, 5}, true, {"change:on", "down", "up"}}, // released outside: kept
        {true, Qt::RightButton, {5, 5}, false, {"down", "up"}},
        {false, Qt::LeftButton, {5, 5}, false, {"down", "up"}}, // disabled: reported, not toggled
    };
    for (const Case& c : cases) {
        BoxOnForm f;
        f.box->setEnabled(c.enabled);
        testmouse::press(f.box, {5, 5}, c.button);
        EXPECT_EQ(f.box->checked(), c.checkedAfter); // before the release
        EXPECT_EQ(f.box->pressed(), c.enabled && c.button == Qt::LeftButton);
        testmouse::release(f.box, c.release, c.button);
        EXPECT_EQ(f.box->checked(), c.checkedAfter);
        EXPECT_FALSE(f.box->pressed());
        EXPECT_EQ(f.events, c.events);
    }
}

// Two clicks toggle back to unchecked, and setChecked from code changes the state without any
// event.
TEST(CheckBox, SecondPressUnchecksAndSettingInCodeFiresNothing)
{
    BoxOnForm f;
    testmouse::click(f.box, {5, 5});
    testmouse::click(f.box, {5, 5});
    EXPECT_FALSE(f.box->checked());
    f.events.clear();
    f.box->setChecked(true);
    EXPECT_TRUE(f.box->checked());
    EXPECT_TRUE(f.events.empty());
}

TEST(CheckBox, DisabledParentDisablesTheBox)
{
    BoxOnForm f;
    auto* panel = new QWidget(&f.form);
    panel->setGeometry(0, 0, 200, 60);
    f.box->setParent(panel);
    f.box->show();
    panel->show();
    panel->setEnabled(false);
    EXPECT_FALSE(f.box->enabled());
}

// Each of the four checked/enabled combinations leaves the ground at the corners, at the gap x 17
// and at the right end. Their 18 x 17 picture crops must all differ pairwise.
TEST(CheckBox, DrawsPictureAndCaptionOnTheParentsGround)
{
    struct State {
        bool checked, enabled;
    };
    const State states[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    std::vector<QImage> looks;
    for (const State& s : states) {
        BoxOnForm f;
        f.box->setChecked(s.checked);
        f.box->setEnabled(s.enabled);
        const QImage look = f.look();
        EXPECT_EQ(look.pixel(0, 0), ground);
        EXPECT_EQ(look.pixel(17, 8), ground);  // between picture and caption
        EXPECT_EQ(look.pixel(1, 16), ground);
        EXPECT_EQ(look.pixel(149, 8), ground); // right of the caption
        EXPECT_NE(look.pixel(8, 8), ground);   // the picture
        EXPECT_GE(topInkRow(look), 2);         // the caption, black on the ground
        looks.push_back(look.copy(0, 0, 18, 17));
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_NE(looks[i], looks[j]) << "states " << i << " and " << j << " look alike";
}

TEST(CheckBox, CaptionIsCentredVerticallyWithTiesToEven)
{
    // The caption's cell starts at round((H - text height) / 2), halves to even: of the
    // heights 17 to 20 two give a half (one rounds down, the other up).
    const int th = QFontMetrics(vk::FontSpec().toFont()).height();
    // Example: with a text height of 15, h = 17 gives 1.0, and h = 18 gives 1.5, which nearbyint
    // rounds to 2 in the default to-nearest-even mode.
    const auto cellTop = [th](int h) { return static_cast<int>(std::nearbyint((h - th) / 2.0)); };
    BoxOnForm reference(17);
    const int referenceInk = topInkRow(reference.look());
    ASSERT_GE(referenceInk, cellTop(17));
    // Comparing against the 17-high reference cancels the offset of the glyph ink inside its cell.
    for (int h : {18, 19, 20, 27}) {
        BoxOnForm f(h);
        EXPECT_EQ(topInkRow(f.look()) - referenceInk, cellTop(h) - cellTop(17)) << h;
    }
}

TEST(CheckBox, UnnamedCaptionShowsTheControlsName)
{
    BoxOnForm named;
    BoxOnForm unnamed;
    unnamed.box->setObjectName("Computerspieler");
    unnamed.box->setCaption("/*-/");
    EXPECT_EQ(unnamed.look(), named.look());
    EXPECT_EQ(unnamed.box->caption(), "Computerspieler");
}

// Neither the Alt+C accelerator nor Return is routed to the box, Space does not toggle it, and a
// click leaves it without focus.
TEST(CheckBox, TakesNoKeysAndNoFocus)
{
    BoxOnForm f;
    f.box->setCaption("&Computer");
    EXPECT_FALSE(vk::routeDialogChar(&f.form, QChar('c'), Qt::AltModifier));
    EXPECT_FALSE(vk::routeDialogKey(&f.form, Qt::Key_Return, Qt::NoModifier));
    QTest::keyClick(f.box, Qt::Key_Space);
    EXPECT_FALSE(f.box->checked());
    EXPECT_FALSE(f.box->hasFocus());
    testmouse::click(f.box, {5, 5});
    EXPECT_FALSE(f.box->hasFocus());
}

// Press and release each paint at once, one paint apiece. setChecked and setCaption only schedule
// an update, and the two merge into a single paint on processEvents.
TEST(CheckBox, PressAndReleasePaintAtOnceSettersLater)
{
    BoxOnForm f;
    PaintCounter paints(f.box);
    testmouse::press(f.box, {5, 5});
    EXPECT_EQ(paints.count, 1);
    testmouse::release(f.box, {5, 5});
    EXPECT_EQ(paints.count, 2);
    f.box->setChecked(false);
    f.box->setCaption("Neu");
    EXPECT_EQ(paints.count, 2);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 3);
}
