/*
 * Tests the behaviour of TVKButton through a shared Form fixture. Form is a shown, active window
 * with three buttons whose mouse and click handlers append "caption:event" strings to one log.
 * Each test drives mouse presses, keys or property changes, then compares the log, the focus flags
 * or pixels grabbed from the window against the colour constants below. A ground-coloured pixel in
 * a button grab means the button left the parent's fill visible there. Tests that time the pause
 * of a keyboard press first create VirtualTime, so the elapsed tickCount() can be compared
 * exactly.
 */
#include "components/vkbutton.h"
#include "platform/clock.h"
#include "paint_counter.h"
#include "tests/support/pixels.h"
#include "tests/support/plain_background.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// Face colour that the pixel checks expect on buttons that never get a setColor call.
const QColor red(0xFF, 0, 0);
const QColor black(0, 0, 0);
const QColor white(0xFF, 0xFF, 0xFF);
// Fill of the form behind the buttons; finding it inside a button's rectangle shows where the
// button painted nothing, as at the rounded corners.
const QColor ground(0, 0x80, 0);

using vk::testing::at;

// Scans every pixel row by row and stops at the first exact match. It is used where a colour's
// position depends on font rendering, such as the caption's shadow.
bool holds(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == color)
                return true;
    return false;
}

// Virtual time for the short pause of a keyboard press.
struct VirtualTime {
    // The switch is undone in the destructor, so it lasts only for the object's scope, even when
    // an ASSERT returns from the test early.
    VirtualTime() { useVirtualTime(1000); }
    ~VirtualTime() { useRealTime(); }
};

// A form with OK (default, at 10,10), Abbruch (cancel, at 10,40) and Hilfe (at 10,70), each
// 120 x 22, and an edit at 150,10. Every button writes its events into the log.
struct Form {
    // Entries appear in the order the handlers fire. The captions keep the ampersand of "&Hilfe",
    // so expected entries read "&Hilfe:click".
    QStringList log;
    // Members are built in declaration order, so window exists before the default initializers of
    // ok, cancel, help and edit pass it as the parent.
    QWidget window;
    TVKButton* ok = button("OK", 10);
    TVKButton* cancel = button("Abbruch", 40);
    // The ampersand makes H the accelerator that the dialog-key tests use.
    TVKButton* help = button("&Hilfe", 70);
    QLineEdit* edit = new QLineEdit(&window);

    Form()
    {
        vk::testing::fillBackground(window, ground);
        window.resize(300, 110);
        edit->setGeometry(150, 10, 100, 22);
        ok->setDefault(true);
        cancel->setCancel(true);
        window.show();
        // Key and mouse simulation needs an active window; the EXPECT reports a run where the wait
        // times out.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Parks the pointer at 290,100, outside all buttons and the edit, so no button starts a
        // test hovered.
        QTest::mouseMove(handle(), QPoint(290, 100));
        // Drops anything logged while the window was shown and the pointer moved, so each test
        // sees only its own events.
        log.clear();
    }
    TVKButton* button(const QString& caption, int top)
    {
        auto* b = new TVKButton(&window);
        b->setObjectName(caption);
        b->setCaption(caption);
        b->move(10, top);
        // Each lambda captures caption by value and the Form by pointer, so the Form must outlive
        // the buttons' handlers. Any button other than the left one logs ":rightdown".
        b->OnMouseDown = [this, caption](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
            log << caption + (button == Qt::LeftButton ? ":down" : ":rightdown");
        };
        b->OnMouseUp = [this, caption](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            log << caption + ":up";
        };
        b->OnClick = [this, caption](QWidget*) { log << caption + ":click"; };
        return b;
    }
    // Mouse events go to the native window at window coordinates, so help (top-left 10,70) is hit
    // at points such as 20,80.
    QWindow* handle() { return window.windowHandle(); }
    // Grabs the window region under the button, so the image includes the ground wherever the
    // button paints nothing.
    QImage look(TVKButton* b) { return window.grab(b->geometry()).toImage(); }
};

// Plain look: the top band is white when released and black when pressed.
bool looksPressed(const QImage& image)
{
    // Reads a single pixel, so the result only means something for a plain-look button with the
    // 120 x 22 layout.
    return at(image, 10, 1) == black;
}

} // namespace

// An unnamed button's caption starts as UnsetCaption and takes the object name only when the
// button paints. grab() forces that paint, and an empty name gives an empty caption.
TEST(VKButton, NewButtonShowsItsNameOnceItPaints)
{
    struct Case { const char* name; const char* shown; };
    const Case cases[] = {{"VKButton1", "VKButton1"}, {"", ""}};
    for (const Case& c : cases) {
        TVKButton button;
        button.setObjectName(c.name);
        EXPECT_EQ(button.caption(), TVKButton::UnsetCaption);
        EXPECT_EQ(button.size(), QSize(120, 22));
        button.grab();
        EXPECT_EQ(button.caption(), QString(c.shown)) << c.name;
    }
}

// Counts repaints of help after each setter, both immediately and after processEvents, to tell
// synchronous paints from deferred ones. Per the table, a new caption paints once and a repeated
// one not at all. setNewStyle paints once even for the same value, and disabling paints once.
// Colour, font and shadow paint neither at once nor later.
TEST(VKButton, CaptionAndNewStylePaintAtOnceTheRestWaitsForTheNextPaint)
{
    Form form;
    // Flushes the paints still pending from showing the form, so the counter starts on a quiet
    // widget.
    QCoreApplication::processEvents();
    PaintCounter paints(form.help);
    struct Step { const char* name; std::function<void(TVKButton&)> change; int paints; };
    const Step steps[] = {
        {"new caption", [](TVKButton& b) { b.setCaption("Weiter"); }, 1},
        {"same caption", [](TVKButton& b) { b.setCaption("Weiter"); }, 0},
        {"new style", [](TVKButton& b) { b.setNewStyle(true); }, 1},
        {"same style", [](TVKButton& b) { b.setNewStyle(true); }, 1},
        {"colour", [](TVKButton& b) { b.setColor(Qt::yellow); }, 0},
        {"font", [](TVKButton& b) { b.setFont(FontSpec()); }, 0},
        {"shadow", [](TVKButton& b) { b.setSchatten(true); }, 0},
        {"disabled", [](TVKButton& b) { b.setEnabled(false); }, 1},
    };
    for (const Step& s : steps) {
        const int before = paints.count;
        s.change(*form.help);
        EXPECT_EQ(paints.count - before, s.paints) << s.name;
        // The second check catches a setter that only scheduled an update: after the queue runs,
        // the count must still equal the immediate one.
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count - before, s.paints) << s.name << " (no deferred paint either)";
    }
}

// Builds plain-look pictures off screen with composePlainPicture, once released and once while
// Space holds the button down. It compares fixed pixels with the table; the caption is emptied so
// that no text covers a checked pixel.
TEST(VKButton, PlainLookBandsFaceAndOutline)
{
    struct Pixel { int x, y; QColor released, pressed; };
    // W = 120, H = 22.
    const Pixel pixels[] = {
        {0, 10, black, black},        // outline
        {1, 10, white, black},        // left band
        {2, 2, white, red},           // the face grows up and left when pressed
        {10, 1, white, black},        // top band
        {10, 3, red, red},            // face
        {10, 4, red, red},
        {60, 11, red, red},
        {115, 11, red, red},          // face ends at W-5 (released) ...
        {116, 11, black, red},        // ... at W-4 when pressed
        {117, 11, black, black},
        {118, 11, black, black},      // outline at W-2
        {119, 11, black, black},
        {60, 20, black, black},       // outline at H-2
        {60, 17, red, red},
        {60, 18, black, red},
    };
    Form form;
    form.help->setCaption("");
    const QImage released = form.help->composePlainPicture();
    form.help->setFocus();
    QTest::keyPress(form.help, Qt::Key_Space);
    ASSERT_TRUE(form.help->keyPressed());
    const QImage pressed = form.help->composePlainPicture();
    QTest::keyRelease(form.help, Qt::Key_Space);
    for (const Pixel& p : pixels) {
        EXPECT_EQ(at(released, p.x, p.y), p.released) << p.x << "," << p.y << " released";
        // On a 120 x 22 button the focus rectangle runs along x = 3, x = 115, y = 3 and y = 17.
        // The released picture is composed before setFocus, so all its pixels are checked.
        const bool onFocusDots = p.x == 3 || p.x == 115 || p.y == 3 || p.y == 17;
        if (onFocusDots)
            continue;  // the pressed button has the focus: its dots run over the face
        EXPECT_EQ(at(pressed, p.x, p.y), p.pressed) << p.x << "," << p.y << " pressed";
    }
}

// The focus rectangle alternates inverted and face pixels. Red at 3,3 inverts to 0,255,255, its
// neighbours 4,3 and 3,4 stay red, and the next pixel along each edge is inverted again. Moving
// focus to OK clears help's flag, and the dot at 3,3 returns to red.
TEST(VKButton, FocusIsADottedInvertedRectangle)
{
    Form form;
    form.help->setCaption("");
    form.help->setFocus();
    ASSERT_TRUE(form.help->hasFocusFlag());
    const QImage image = form.look(form.help);
    const QColor inverted(0, 0xFF, 0xFF);
    EXPECT_EQ(at(image, 3, 3), inverted);
    EXPECT_EQ(at(image, 4, 3), red);
    EXPECT_EQ(at(image, 5, 3), inverted);
    EXPECT_EQ(at(image, 3, 4), red);
    EXPECT_EQ(at(image, 3, 5), inverted);
    EXPECT_EQ(at(image, 10, 10), red);
    form.ok->setFocus();
    EXPECT_FALSE(form.help->hasFocusFlag());
    EXPECT_EQ(at(form.look(form.help), 3, 3), red);
}

// Each case composes five I's in blue 14-point Arial and searches the whole picture, since glyph
// placement varies. With shadow, an enabled button must contain 200,0,0 and a disabled one
// 128,128,128. A disabled face turns 192,192,192, and the blue text colour appears in every case.
TEST(VKButton, ShadowAndDisabledColours)
{
    struct Case { bool enabled; bool shadow; QColor face; QColor shadowColor; };
    const Case cases[] = {{true, true, red, QColor(200, 0, 0)},
                          {false, true, QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80)},
                          {true, false, red, QColor()}};
    for (const Case& c : cases) {
        TVKButton button;
        FontSpec font;
        font.face = "Arial";
        font.size = 14;
        font.color = QColor(0, 0, 0xFF);
        button.setFont(font);
        button.setCaption("IIIII");
        button.setSchatten(c.shadow);
        button.setEnabled(c.enabled);
        const QImage image = button.composePlainPicture();
        EXPECT_EQ(at(image, 10, 10), c.face);
        // Without shadow, only the absence of the enabled shadow colour is checked.
        if (c.shadow)
            EXPECT_TRUE(holds(image, c.shadowColor)) << c.enabled;
        else
            EXPECT_FALSE(holds(image, QColor(200, 0, 0)));
        EXPECT_TRUE(holds(image, QColor(0, 0, 0xFF)));
    }
}

// In the new style the corners and the far-left middle pixel show the ground, so the capsule is
// clipped there. Pixels 3 and 116 on the middle row are painted. A top edge greener than the
// bottom one shows the light edge on top.
TEST(VKButton, RoundedLookIsClippedToTheCapsule)
{
    Form form;
    form.help->setCaption("");
    form.help->setNewStyle(true);
    const QImage image = form.look(form.help);
    EXPECT_EQ(at(image, 0, 0), ground);
    EXPECT_EQ(at(image, 119, 21), ground);
    EXPECT_EQ(at(image, 0, 11), ground);    // the sides bulge to x = 2 only
    EXPECT_EQ(at(image, 60, 11), red);      // the face, untouched by the blur in the middle
    EXPECT_NE(at(image, 3, 11), ground);
    EXPECT_NE(at(image, 116, 11), ground);
    // The light edge is on top while released.
    EXPECT_GT(at(image, 60, 1).green(), at(image, 60, 20).green());
}

// Captures three looks of help: hovered after moving onto it, pressed with the left button down,
// and plain after moving away and giving focus to OK. The pressed grab must have its lighter edge
// at the bottom, the hovered one at the top.
TEST(VKButton, RoundedLookPressedHasItsLightEdgeBelowAndHoverAHalo)
{
    Form form;
    form.help->setCaption("Hilfe");
    form.help->setNewStyle(true);
    QTest::mouseMove(form.handle(), QPoint(15, 81));
    ASSERT_TRUE(form.help->hover());
    const QImage hovered = form.look(form.help);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, QPoint(15, 81));
    const QImage pressed = form.look(form.help);
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, QPoint(15, 81));
    QTest::mouseMove(form.handle(), QPoint(290, 100));
    form.help->clearFocus();
    form.ok->setFocus();
    const QImage plain = form.look(form.help);

    EXPECT_GT(at(pressed, 60, 20).green(), at(pressed, 60, 1).green());
    EXPECT_GT(at(hovered, 60, 1).green(), at(hovered, 60, 20).green());
    // The halo: blurred caption pixels beside the sharp text; without hover only the text.
    int differing = 0;
    for (int y = 4; y < 18; ++y)
        for (int x = 20; x < 100; ++x)
            differing += at(hovered, x, y) != at(plain, x, y);
    EXPECT_GT(differing, 20);
}

// Runs smoothFourPasses on tiny images. A 3 x 1 row of 100,50,200 leaves only the middle pixel, at
// 3,1,7, with black ends. A 3 x 2 image with a grey top row gives 1,1,1 in both rows of the middle
// column. A uniform 30 x 10 image keeps its colour at the centre.
TEST(VKButton, SmoothingTruncatesAndRepeatsTheEdgeRows)
{
    QImage row(3, 1, QImage::Format_RGB32);
    row.fill(QColor(100, 50, 200));
    const QImage smoothedRow = smoothFourPasses(row);
    EXPECT_EQ(at(smoothedRow, 1, 0), QColor(3, 1, 7));
    EXPECT_EQ(at(smoothedRow, 0, 0), black);
    EXPECT_EQ(at(smoothedRow, 2, 0), black);

    QImage column(3, 2, QImage::Format_RGB32);
    column.fill(black);
    for (int x = 0; x < 3; ++x)
        column.setPixelColor(x, 0, QColor(90, 90, 90));
    const QImage smoothedColumn = smoothFourPasses(column);
    EXPECT_EQ(at(smoothedColumn, 1, 0), QColor(1, 1, 1));
    EXPECT_EQ(at(smoothedColumn, 1, 1), QColor(1, 1, 1));

    QImage uniform(30, 10, QImage::Format_RGB32);
    uniform.fill(QColor(90, 180, 45));
    EXPECT_EQ(at(smoothFourPasses(uniform), 15, 5), QColor(90, 180, 45));
}

// Each case builds a new Form, plays a sequence of mouse steps on help at 20,80, then checks the
// log, the pressed look and the focus. Leaving while held logs an up at once, and a later release
// outside logs a second up but no click. The right button logs rightdown and up, with no click.
TEST(VKButton, MouseEventsAndLook)
{
    enum Step { Enter, Press, Release, LeaveHeld, ReleaseOutside, RightPress, RightRelease };
    struct Case { const char* name; std::vector<Step> steps; QStringList log; bool pressedAtEnd; };
    const Case cases[] = {
        {"click", {Enter, Press, Release}, {"&Hilfe:down", "&Hilfe:up", "&Hilfe:click"}, false},
        {"held", {Enter, Press}, {"&Hilfe:down"}, true},
        {"leaving while held ends the press", {Enter, Press, LeaveHeld}, {"&Hilfe:down", "&Hilfe:up"}, false},
        {"release outside gives no click", {Enter, Press, LeaveHeld, ReleaseOutside},
         {"&Hilfe:down", "&Hilfe:up", "&Hilfe:up"}, false},
        {"right button", {Enter, RightPress, RightRelease}, {"&Hilfe:rightdown", "&Hilfe:up"}, false},
    };
    const QPoint inside(20, 80), outside(290, 100);
    for (const Case& c : cases) {
        Form form;
        for (Step s : c.steps) {
            switch (s) {
            case Enter: QTest::mouseMove(form.handle(), inside); break;
            case Press: QTest::mousePress(form.handle(), Qt::LeftButton, {}, inside); break;
            case Release: QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, inside); break;
            case LeaveHeld: QTest::mouseMove(form.handle(), outside); break;
            case ReleaseOutside: QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, outside); break;
            case RightPress: QTest::mousePress(form.handle(), Qt::RightButton, {}, inside); break;
            case RightRelease: QTest::mouseRelease(form.handle(), Qt::RightButton, {}, inside); break;
            }
        }
        EXPECT_EQ(form.log, c.log) << c.name;
        EXPECT_EQ(looksPressed(form.look(form.help)), c.pressedAtEnd) << c.name;
        // steps[1] is the press in every case. Only a left press gives help both its focus flag
        // and Qt focus; a right press gives neither.
        const bool left = c.steps[1] == Press;
        EXPECT_EQ(form.help->hasFocusFlag(), left) << c.name;
        EXPECT_EQ(form.help->hasFocus(), left) << c.name;
    }
}

// A left press moves the focus flag from OK to help, and keyClickBlocked stays set from the press
// until the release.
TEST(VKButton, PressFocusesTheButtonAndTellsTheOthers)
{
    Form form;
    form.ok->setFocus();
    ASSERT_TRUE(form.ok->hasFocusFlag());
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, QPoint(20, 80));
    EXPECT_TRUE(form.help->hasFocusFlag());
    EXPECT_FALSE(form.ok->hasFocusFlag());
    EXPECT_TRUE(form.help->keyClickBlocked());
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, QPoint(20, 80));
    EXPECT_FALSE(form.help->keyClickBlocked());
}

// Space alone logs nothing on press and shows the pressed look. Its release logs up and then
// click, with no down entry.
TEST(VKButton, SpaceOnTheFocusedButtonPressesAndClicks)
{
    Form form;
    form.help->setFocus();
    QTest::keyPress(form.help, Qt::Key_Space);
    EXPECT_TRUE(looksPressed(form.look(form.help)));
    EXPECT_TRUE(form.log.isEmpty());
    QTest::keyRelease(form.help, Qt::Key_Space);
    EXPECT_FALSE(looksPressed(form.look(form.help)));
    EXPECT_EQ(form.log, (QStringList{"&Hilfe:up", "&Hilfe:click"}));
}

// While the mouse holds help, a Space press and release add nothing to the log. Only the mouse
// release produces up and click.
TEST(VKButton, SpaceWhileTheMouseHoldsTheButtonGivesOnlyTheMouseClick)
{
    Form form;
    const QPoint inside(20, 80);
    QTest::mouseMove(form.handle(), inside);
    QTest::mousePress(form.handle(), Qt::LeftButton, {}, inside);
    QTest::keyPress(form.help, Qt::Key_Space);
    QTest::keyRelease(form.help, Qt::Key_Space);
    EXPECT_EQ(form.log, (QStringList{"&Hilfe:down"}));
    QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(form.log, (QStringList{"&Hilfe:down", "&Hilfe:up", "&Hilfe:click"}));
}

// Keys go to the focused cancel button. Return and keypad Enter reach OK, the default, and Escape
// reaches cancel, each as down, up and click. A Ctrl or Shift modifier, a hidden, disabled or
// unset default, or a disabled accelerator target gives no events. A bare H reaches help as a
// click alone.
TEST(VKButton, DialogKeysPressTheDefaultAndCancelButtons)
{
    VirtualTime time;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        std::function<void(Form&)> prepare;
        QStringList log;
    };
    const Case cases[] = {
        {"enter", Qt::Key_Return, {}, nullptr, {"OK:down", "OK:up", "OK:click"}},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, nullptr, {"OK:down", "OK:up", "OK:click"}},
        {"escape", Qt::Key_Escape, {}, nullptr, {"Abbruch:down", "Abbruch:up", "Abbruch:click"}},
        {"ctrl+enter", Qt::Key_Return, Qt::ControlModifier, nullptr, {}},
        {"shift+escape", Qt::Key_Escape, Qt::ShiftModifier, nullptr, {}},
        {"hidden default", Qt::Key_Return, {}, [](Form& f) { f.ok->hide(); }, {}},
        {"disabled default", Qt::Key_Return, {}, [](Form& f) { f.ok->setEnabled(false); }, {}},
        {"no default", Qt::Key_Return, {}, [](Form& f) { f.ok->setDefault(false); }, {}},
        {"accelerator", Qt::Key_H, {}, nullptr, {"&Hilfe:click"}},
        {"accelerator of a disabled button", Qt::Key_H, {}, [](Form& f) { f.help->setEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        Form form;
        if (c.prepare)
            c.prepare(form);
        form.cancel->setFocus();
        // Under VirtualTime the tick count advances only by the pause of the keyboard press, so
        // the difference must be exactly 20.
        const std::uint32_t start = tickCount();
        QTest::keyClick(form.cancel, c.key, c.shift);
        EXPECT_EQ(form.log, c.log) << c.name;
        if (c.log.size() == 3) {
            EXPECT_EQ(tickCount() - start, 20u) << c.name << ": the pressed look shows for 20 ms";
            // Only Escape presses cancel; the three-event Return and Enter cases land on OK.
            TVKButton* pressedButton = c.key == Qt::Key_Escape ? form.cancel : form.ok;
            EXPECT_TRUE(pressedButton->hasFocusFlag()) << c.name;
            // Afterwards the pressed button holds focus and hover but no longer looks pressed.
            EXPECT_TRUE(pressedButton->hover()) << c.name << ": a keyboard press leaves the hover set";
            EXPECT_FALSE(looksPressed(form.look(pressedButton))) << c.name;
        }
    }
}

// Alt+H typed in the edit clicks help and puts no text in the edit. A plain H right after it is
// typed as "h" with no click.
TEST(VKButton, AltAcceleratorReachesTheButtonFromAnEdit)
{
    Form form;
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(form.log, QStringList{"&Hilfe:click"});
    EXPECT_EQ(form.edit->text(), QString());
    QTest::keyClick(form.edit, Qt::Key_H);
    EXPECT_EQ(form.log, QStringList{"&Hilfe:click"});
    EXPECT_EQ(form.edit->text(), QString("h"));
}

// A mouse click and Space on a disabled button log nothing, and its middle face pixel shows
// 192,192,192.
TEST(VKButton, DisabledButtonTakesNoClicks)
{
    Form form;
    form.help->setEnabled(false);
    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, QPoint(20, 80));
    form.help->setFocus();
    QTest::keyClick(form.help, Qt::Key_Space);
    EXPECT_TRUE(form.log.isEmpty());
    EXPECT_EQ(at(form.look(form.help), 60, 11), QColor(0xC0, 0xC0, 0xC0));
}
