/*
 * Tests DrawnControl, a widget that turns Qt's mouse events into down, up, click, double-click,
 * enter and leave calls, paints on request and takes cancel-mode notices. Recorder overrides each
 * of these to append a word to its trace. It passes down, up and click on to the base class, so
 * the base class's own handling still runs. Each test builds a Form holding one Recorder and
 * drives it through the form's window handle with QTest, so positions are given in form
 * coordinates.
 */
#include "platform/widgets/dialogkeys.h"
#include "platform/widgets/drawncontrol.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;

namespace {

class Recorder : public DrawnControl {
public:
    using DrawnControl::DrawnControl;
    QStringList trace;
    int paints = 0;
    bool paintNowInPaint = false;

protected:
    // Forwards after recording, so the base class's handling, which the handler test relies on,
    // still runs.
    void mouseDown(Qt::MouseButton b, Qt::KeyboardModifiers s, QPoint p) override
    {
        trace << QStringLiteral("down%1").arg(b == Qt::LeftButton ? "L" : "R");
        DrawnControl::mouseDown(b, s, p);
    }
    void mouseUp(Qt::MouseButton b, Qt::KeyboardModifiers s, QPoint p) override
    {
        trace << QStringLiteral("up%1").arg(b == Qt::LeftButton ? "L" : "R");
        DrawnControl::mouseUp(b, s, p);
    }
    void click() override { trace << "click"; DrawnControl::click(); }
    void dblClick() override { trace << "dblclick"; }
    void mouseEnter() override { trace << "enter"; }
    void mouseLeave() override { trace << "leave"; }
    void cancelMode(QWidget* sender) override { trace << "cancel:" + sender->objectName(); }
    // Counts every paint. With paintNowInPaint set, it calls paintNow from inside the paint, and
    // the paint test expects no second paint from that.
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        if (paintNowInPaint)
            paintNow();
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

// A form with the control at 10,10, 40 x 20; points are given in form coordinates.
struct Form {
    QWidget window;
    Recorder* control = new Recorder(&window);
    Form()
    {
        window.resize(100, 60);
        control->setGeometry(10, 10, 40, 20);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWindow* handle() { return window.windowHandle(); }
};

// Relative to the control at 10,10, these are 10,10 and 20,5 inside it; 80,50 lies right of its
// edge at 50 and below its edge at 30.
const QPoint inside(20, 20);
const QPoint inside2(30, 15);
const QPoint outside(80, 50);

} // namespace

TEST(DrawnControl, MouseEventsComeInTheOrderOfTheOldLibrary)
{
    enum Step { Move, Press, Release, RightPress, RightRelease, DoubleClick };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, QPoint>> steps;
        QStringList trace;
    };
    // A click needs a press and a release both inside. Leaving while held gives leave and up but
    // no click; coming back in restores the click. The right button never clicks. In the double
    // click, the second press shows as dblclick before its own down and up, with no second click.
    const Case cases[] = {
        {"click", {{Move, outside}, {Move, inside}, {Press, inside}, {Release, inside}},
         {"enter", "downL", "upL", "click"}},
        {"release elsewhere inside", {{Move, inside}, {Press, inside}, {Move, inside2}, {Release, inside2}},
         {"enter", "downL", "upL", "click"}},
        {"leave while held", {{Move, inside}, {Press, inside}, {Move, outside}, {Release, outside}},
         {"enter", "downL", "leave", "upL"}},
        {"back in while held", {{Move, inside}, {Press, inside}, {Move, outside}, {Move, inside2}, {Release, inside2}},
         {"enter", "downL", "leave", "enter", "upL", "click"}},
        {"right button", {{Move, inside}, {RightPress, inside}, {RightRelease, inside}},
         {"enter", "downR", "upR"}},
        {"double click", {{Move, inside}, {DoubleClick, inside}},
         {"enter", "downL", "upL", "click", "dblclick", "downL", "upL"}},
    };
    for (const Case& c : cases) {
        Form form;
        // Starts outside, so the first move inside yields the enter that each expected trace
        // begins with; the trace is then cleared of what setup caused.
        QTest::mouseMove(form.handle(), outside);
        form.control->trace.clear();
        for (auto [step, pos] : c.steps) {
            switch (step) {
            case Move: QTest::mouseMove(form.handle(), pos); break;
            case Press: QTest::mousePress(form.handle(), Qt::LeftButton, {}, pos); break;
            case Release: QTest::mouseRelease(form.handle(), Qt::LeftButton, {}, pos); break;
            case RightPress: QTest::mousePress(form.handle(), Qt::RightButton, {}, pos); break;
            case RightRelease: QTest::mouseRelease(form.handle(), Qt::RightButton, {}, pos); break;
            case DoubleClick: QTest::mouseDClick(form.handle(), Qt::LeftButton, {}, pos); break;
            }
        }
        // Flushes events still queued before the trace is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(form.control->trace, c.trace) << c.name;
        // Leaving afterwards gives exactly one more leave (or none when already outside).
        const bool wasInside = form.control->mouseInside();
        form.control->trace.clear();
        QTest::mouseMove(form.handle(), outside);
        EXPECT_EQ(form.control->trace, wasInside ? QStringList{"leave"} : QStringList{}) << c.name;
    }
}

TEST(DrawnControl, HandlersGetTheSenderAndPosition)
{
    Form form;
    QStringList seen;
    // The press at form point 20,20 is 10,10 in the control, so the handler should see that
    // position and the control as sender, printed as 1.
    form.control->OnMouseDown = [&](QWidget* s, Qt::MouseButton, Qt::KeyboardModifiers, QPoint p) {
        seen << QStringLiteral("down %1 %2,%3").arg(s == form.control).arg(p.x()).arg(p.y());
    };
    form.control->OnMouseUp = [&](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { seen << "up"; };
    form.control->OnClick = [&](QWidget* s) { seen << QStringLiteral("click %1").arg(s == form.control); };
    QTest::mouseClick(form.handle(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(seen, (QStringList{"down 1 10,10", "up", "click 1"}));
}

TEST(DrawnControl, PaintNowDrawsBeforeReturningAndInvalidateLater)
{
    Form form;
    // Lets the first paint after showing happen, so the count starts from a steady value.
    QCoreApplication::processEvents();
    const int before = form.control->paints;
    form.control->paintNow();
    EXPECT_EQ(form.control->paints, before + 1);
    // invalidate only schedules a paint, which happens at the next processEvents.
    form.control->invalidate();
    EXPECT_EQ(form.control->paints, before + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.control->paints, before + 2);
    // Asked from inside its own paint, the control does not paint again.
    form.control->paintNowInPaint = true;
    form.control->paintNow();
    EXPECT_EQ(form.control->paints, before + 3);
}

TEST(DrawnControl, HiddenControlDoesNotPaint)
{
    Form form;
    // paintNow on a hidden control must not paint at all.
    form.control->hide();
    const int before = form.control->paints;
    form.control->paintNow();
    EXPECT_EQ(form.control->paints, before);
}

TEST(DrawnControl, CancelModeReachesTheFocusedControlOfTheActiveForm)
{
    Form form;
    auto* other = new QWidget(&form.window);
    other->setObjectName("other");
    // The control must accept focus and the window must be active, because the notice goes to the
    // focused control of the active form.
    form.control->setFocusPolicy(Qt::StrongFocus);
    form.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
    form.control->setFocus();
    form.control->trace.clear();
    // The notice carries the sender, which the trace shows by its object name.
    sendCancelMode(other);
    EXPECT_EQ(form.control->trace, QStringList{"cancel:other"});
}
