/*
 * Checks the wait functions first under the VirtualWaits fixture, where the clock moves only as
 * far as the waits move it, and then against the real Qt event loop. In the virtual tests each
 * handler calls note(), which appends name@elapsed-milliseconds to trace. Each expected trace
 * string therefore fixes both the order and the virtual moment of every firing and queued call.
 * Timers begin counting when constructed, and Timer(n, false) starts disabled. The real-time tests
 * only bound durations, firing counts and CPU use with wide margins, so a slow machine does not
 * fail them.
 */
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "tests/support/virtual_time.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace vk;
using vk::testing::VirtualTime;

namespace {

// Empty subclass of VirtualTime that only gives the virtual-time tests their own suite name.
class VirtualWaits : public VirtualTime {};

// Counts how often Qt paints it.
class PaintCounter : public QWidget {
public:
    // Public so a test can compare the count before and after a wait; each widget starts at zero.
    int paints = 0;

protected:
    // Counts every paint event Qt delivers and draws nothing, so the count measures only how often
    // a repaint reached the widget.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Qt::QueuedConnection puts the call into the application object's event queue instead of running
// it now, so it runs only when some wait processes events; the tests use this to see which waits
// deliver posted events.
void postToEventLoop(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

} // namespace

TEST_F(VirtualWaits, WaitingWithoutMessagesMovesTheClockButFiresNothing)
{
    Timer timer(20);
    timer.onTimer = [&] { note("t"); };
    bool posted = false;
    postToEventLoop([&] { posted = true; });
    // The 20 ms timer falls due five times within these 100 ms and the posted call is queued, yet
    // this wait only moves the clock.
    waitWithoutMessages(100);
    EXPECT_EQ(elapsed(), 100u);
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(posted);
    // A zero-length wait that handles messages delivers what is due: the timer fires once at 100,
    // not five times, so missed periods are not made up, and the queued call runs too.
    waitHandlingMessages(0);
    EXPECT_EQ(trace, "t@100");
    EXPECT_TRUE(posted);
}

TEST_F(VirtualWaits, WaitingHandlingMessagesEndsExactlyAtItsDeadline)
{
    Timer timer(30);
    timer.onTimer = [&] { note("t"); };
    // Period 30 within 100 ms fires at 30, 60 and 90, and the wait still runs on to exactly 100
    // instead of stopping at the last firing or going on to 120.
    waitHandlingMessages(100);
    EXPECT_EQ(elapsed(), 100u);
    // A second zero wait adds no time and fires nothing, because the next firing is not due until
    // 120.
    waitHandlingMessages(0);
    EXPECT_EQ(elapsed(), 100u);
    EXPECT_EQ(trace, "t@30 t@60 t@90");
}

TEST_F(VirtualWaits, ANestedWaitThatOverrunsTheOuterDeadlineDoesNotTurnTheClockBack)
{
    Timer timer(10);
    timer.onTimer = [&] {
        note("t");
        // Disabling first keeps the nested wait from firing this same timer again, so the trace
        // holds a single entry.
        timer.setEnabled(false);
        // Runs from 10 to 510, far past the outer deadline of 50.
        waitHandlingMessages(500);
    };
    waitHandlingMessages(50);
    // The outer wait finds the clock already beyond its deadline and returns at 510 instead of
    // setting time back to 50.
    EXPECT_EQ(elapsed(), 510u);
    EXPECT_EQ(trace, "t@10");
}

TEST_F(VirtualWaits, AdvanceVirtualTimeIsAWaitHandlingMessages)
{
    Timer timer(25);
    timer.onTimer = [&] { note("t"); };
    // Period 25 over 50 ms fires at 25 and at 50, just as waitHandlingMessages(50) would.
    advanceVirtualTime(50);
    EXPECT_EQ(trace, "t@25 t@50");
    useRealTime();
    // Once real time is in use, asking to advance virtual time is a logic error.
    EXPECT_THROW(advanceVirtualTime(1), std::logic_error);
}

TEST_F(VirtualWaits, PostedQtEventsAreDeliveredAtEachStep)
{
    // Queued calls posted by a handler run before the next timer fires.
    Timer poster(10);
    Timer later(15);
    poster.onTimer = [&] {
        note("poster");
        poster.setEnabled(false);
        // Posted at 10, the queued note must appear before the other timer's firing at 15.
        postToEventLoop([&] { note("queued"); });
    };
    later.onTimer = [&] {
        note("later");
        later.setEnabled(false);
    };
    waitHandlingMessages(20);
    EXPECT_EQ(trace, "poster@10 queued@10 later@15");
}

TEST_F(VirtualWaits, ObjectsDeletedLaterAreFreedByTheNextWait)
{
    QPointer<QObject> fromTest = new QObject;
    QPointer<QObject> fromHandler = new QObject;
    // Deferred deletion asked for by the test body itself; the zero wait below frees it.
    fromTest->deleteLater();
    Timer timer(10);
    timer.onTimer = [&] {
        timer.setEnabled(false);
        fromHandler->deleteLater();
        processMessages(); // not while the handler that asked for it still runs
        // A deleteLater asked for inside a handler is held back while that handler is still on the
        // stack, even across processMessages().
        EXPECT_FALSE(fromHandler.isNull());
    };
    waitHandlingMessages(0);
    EXPECT_TRUE(fromTest.isNull());
    // The handler ran at 10 and returned, and the same wait then carried out its deferred
    // deletion.
    waitHandlingMessages(10);
    EXPECT_TRUE(fromHandler.isNull());
}

TEST_F(VirtualWaits, WidgetsRepaintDuringWaits)
{
    PaintCounter widget;
    widget.resize(50, 50);
    widget.show();
    // The first 10 ms let the show produce at least one paint, and that count is the baseline.
    waitHandlingMessages(10);
    const int paintsAfterShow = widget.paints;
    EXPECT_GE(paintsAfterShow, 1);

    Timer timer(100);
    timer.onTimer = [&] { widget.update(); };
    waitHandlingMessages(300);
    // The updates at 100, 200 and 300 give exactly three more paints, so a wait that handles
    // messages also flushes repaints and merges none of them away.
    EXPECT_EQ(widget.paints, paintsAfterShow + 3);
}

TEST_F(VirtualWaits, WaitUntilStepsFromTimerToTimerUntilTheConditionHolds)
{
    Timer timer(40);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    Timer idle(7); // has no handler: cannot make the condition true, but still ticks

    // The condition is checked after each timer step. The 7 ms steps leave ticks unchanged, and
    // the third 40 ms firing at 120 makes it true, so the wait ends at 120 and not at the next 7
    // ms step at 126.
    waitUntil([&] { return ticks == 3; });
    EXPECT_EQ(elapsed(), 120u);

    // A condition that already holds ends the wait before any step.
    waitUntil([&] { return true; }); // holds already: no time passes
    EXPECT_EQ(elapsed(), 120u);
}

TEST_F(VirtualWaits, WaitUntilSeesWhatAQueuedCallDoes)
{
    bool done = false;
    postToEventLoop([&] { done = true; });
    // The queued call runs before any time passes, so the condition holds at 0 ms.
    waitUntil([&] { return done; });
    EXPECT_EQ(elapsed(), 0u);
}

TEST_F(VirtualWaits, WaitUntilFailsLoudlyWhenNothingCouldEverMakeItTrue)
{
    bool never = false;
    // Wrapped so that the same endless wait can be tried both from the test body and from inside a
    // handler.
    const auto waitForNever = [&] { waitUntil([&] { return never; }); };
    // A disabled timer with a handler and an enabled timer without one: neither can ever change
    // never.
    Timer stopped(10, false);
    stopped.onTimer = [] {};
    Timer noHandler(10);

    Timer self(10, false);
    bool throwsInside = false;
    self.onTimer = [&] {
        self.setEnabled(false);
        self.setEnabled(true);
        // Only this timer could act, and it cannot fire while its handler runs.
        try {
            waitForNever();
        } catch (const std::logic_error&) {
            throwsInside = true;
        }
    };

    // With self still disabled, nothing could make never true, so waitUntil throws instead of
    // waiting for ever.
    EXPECT_THROW(waitForNever(), std::logic_error);
    // Enabling self lets it fire at the next 10 ms step, and its handler then tries the same
    // hopeless wait from inside.
    self.setEnabled(true);
    waitHandlingMessages(10);
    EXPECT_TRUE(throwsInside);
}

TEST_F(VirtualWaits, WaitUntilGivesUpAfterItsLimitWhileTimersRunOn)
{
    Timer clockwork(200);
    clockwork.onTimer = [] {};
    // The 200 ms timer keeps firing, so only this limit can end the wait; the returned old limit
    // is kept so it can be put back.
    const std::uint32_t previous = setVirtualWaitUntilLimit(10'000);
    try {
        waitUntil([] { return false; });
        ADD_FAILURE() << "waitUntil returned";
    } catch (const std::logic_error& e) {
        // The error text names the limit, here "10000 ms".
        EXPECT_NE(std::string(e.what()).find("10000 ms"), std::string::npos) << e.what();
    }
    // Restored after both outcomes, since the try block either records a failure or lands in the
    // catch.
    setVirtualWaitUntilLimit(previous);
    // The wait stops at or before the limit; 200 ms steps reach exactly 10000, and the lower bound
    // allows stopping one step short, at 9800.
    EXPECT_LE(elapsed(), 10'000u);
    EXPECT_GE(elapsed(), 9'800u);
}

// ---- real time: the Qt event loop; generous margins, no timing benchmark ----

namespace {

// CPU time of the whole process in seconds via std::clock; compared with elapsed wall time to tell
// a sleeping wait from a spinning one.
double processCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

TEST(RealWaits, ATimerFiresInAWaitHandlingMessagesButNotInAWaitWithout)
{
    // Stops at once if virtual time is still active, since every bound below is in real
    // milliseconds.
    ASSERT_FALSE(isVirtualTime());
    int ticks = 0;
    Timer timer(20);
    timer.onTimer = [&] { ++ticks; };

    // Period 20 would fall due about five times in these 100 ms, yet none of them fires.
    waitWithoutMessages(100);
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(false);
    timer.setEnabled(true);
    const std::uint32_t start = tickCount();
    waitHandlingMessages(200);
    EXPECT_GE(ticksSince(start), 200u);
    EXPECT_GE(ticks, 1);
    // About ten firings are expected in 200 ms; 15 leaves room for scheduling slack.
    EXPECT_LE(ticks, 15);
}

TEST(RealWaits, AWaitWithoutMessagesStillPaintsWindowsButFiresNoTimer)
{
    ASSERT_FALSE(isVirtualTime());
    PaintCounter shown;
    shown.resize(60, 40);
    shown.show();
    // Waits for the first paint, so that before counts only what precedes this test's own update.
    waitUntil([&] { return shown.paints > 0; });
    int ticks = 0;
    Timer timer(10);
    timer.onTimer = [&] { ++ticks; };

    // A repaint asked for before the wait, and a window shown just before it, as a speech bubble
    // is before the game pauses: both are on screen while the wait blocks.
    const int before = shown.paints;
    shown.update();
    PaintCounter fresh;
    fresh.resize(60, 40);
    fresh.show();
    // Both the pending repaint of shown and the first paint of fresh must happen during this wait,
    // while the 10 ms timer must not fire.
    waitWithoutMessages(200);
    EXPECT_GT(shown.paints, before);
    EXPECT_GT(fresh.paints, 0);
    EXPECT_EQ(ticks, 0);
}

TEST(RealWaits, WaitsSleepInsteadOfSpinning)
{
    Timer timer(50);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    struct Case {
        const char* name;
        std::function<void()> wait;
    };
    // The until case takes its bound from ticks when that case runs, not when the array is built,
    // because the inner lambda is created only inside c.wait(); it then waits for six more 50 ms
    // firings, about 300 ms like the other two cases.
    const Case cases[] = {
        {"handling messages", [] { waitHandlingMessages(300); }},
        {"until", [&] { waitUntil([&, until = ticks + 6] { return ticks >= until; }); }},
        {"without messages", [] { waitWithoutMessages(300); }},
    };
    // Each wait may use less CPU time than half of the wall time it took.
    for (const Case& c : cases) {
        const std::uint32_t start = tickCount();
        const double cpuBefore = processCpuSeconds();
        c.wait();
        const double cpuUsed = processCpuSeconds() - cpuBefore;
        // A busy loop would burn the whole time.
        EXPECT_LT(cpuUsed, 0.5 * ticksSince(start) / 1000.0) << c.name;
    }
}

TEST(RealWaits, WaitUntilReturnsOnceATimerMadeTheConditionTrue)
{
    bool done = false;
    // Read before the timer starts counting, so that its 30 ms lie wholly after the start.
    const std::uint32_t start = tickCount();
    Timer timer(30);
    timer.onTimer = [&] {
        // Disabled first so that the timer fires only once.
        timer.setEnabled(false);
        done = true;
    };
    waitUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_GE(ticksSince(start), 30u);
    // The 5000 ms bound only catches a wait that hangs long after the firing.
    EXPECT_LT(ticksSince(start), 5000u);
}

TEST(RealWaits, WaitUntilNoticesAConditionThatAnotherThreadMakesTrue)
{
    std::atomic<bool> done = false;
    // Only wakes the event loop long after the other thread is done.
    Timer late(3000);
    late.onTimer = [] {};
    const std::uint32_t start = tickCount();
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        done = true;
    });
    // The late timer fires only after 3000 ms, so returning well before that shows waitUntil
    // noticed the other thread's change without a timer step.
    waitUntil([&] { return done.load(); });
    other.join();
    EXPECT_LT(ticksSince(start), 2000u);
}

TEST(RealWaits, OtherTimersRunInANestedWaitButTheWaitingHandlerIsNotReEntered)
{
    Timer busy(5);
    Timer other(10);
    int depth = 0;
    int deepest = 0;
    int busyCalls = 0;
    int otherCallsInside = 0;
    // Only the first call nests a 100 ms wait; depth counts how many busy handlers are on the
    // stack at once.
    busy.onTimer = [&] {
        ++busyCalls;
        deepest = std::max(deepest, ++depth);
        if (busyCalls == 1)
            waitHandlingMessages(100);
        --depth;
    };
    other.onTimer = [&] {
        if (depth > 0)
            ++otherCallsInside;
    };
    waitUntil([&] { return busyCalls >= 3; });
    // deepest stays 1: although busy falls due every 5 ms, it never fires while its own handler
    // still runs.
    EXPECT_EQ(deepest, 1);
    // other, due every 10 ms, fires at least three times during the nested 100 ms wait.
    EXPECT_GE(otherCallsInside, 3);
}

TEST(RealWaits, AnExceptionFromAHandlerIsShownAndTheTimersRunOn)
{
    MessageBoxRecorder boxes;
    Timer timer(10);
    int calls = 0;
    timer.onTimer = [&] {
        if (++calls == 1)
            throw FileError("Die Datei fehlt.");
    };
    // Only the first call throws, so reaching three calls shows the timer kept firing after the
    // exception.
    waitUntil([&] { return calls >= 3; });
    // Exactly one box, carrying the exception's text and the error icon.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Die Datei fehlt.");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
}
