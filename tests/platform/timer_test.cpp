#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "tests/support/virtual_time.h"

#include <functional>
#include <memory>

using namespace vk;
using vk::testing::VirtualTime;

namespace {

class TimerSemantics : public VirtualTime {};

struct PropertyCase {
    const char* name;
    std::function<void(Timer&)> at60ms; // what happens to a 100 ms timer 60 ms after its start
    const char* firesWithin400ms;
};

} // namespace

TEST_F(TimerSemantics, PropertyChangesRestartOnlyWhenTheyChangeSomething)
{
    const PropertyCase cases[] = {
        {"untouched", [](Timer&) {}, "t@100 t@200 t@300 t@400"},
        {"same interval", [](Timer& t) { t.setInterval(100); }, "t@100 t@200 t@300 t@400"},
        {"enabled again", [](Timer& t) { t.setEnabled(true); }, "t@100 t@200 t@300 t@400"},
        {"new interval", [](Timer& t) { t.setInterval(50); }, "t@110 t@160 t@210 t@260 t@310 t@360"},
        {"off and on", [](Timer& t) { t.setEnabled(false); t.setEnabled(true); }, "t@160 t@260 t@360"},
        {"away and back", [](Timer& t) { t.setInterval(70); t.setInterval(100); }, "t@160 t@260 t@360"},
        {"interval 0", [](Timer& t) { t.setInterval(0); }, ""},
        {"interval 0, then back", [](Timer& t) { t.setInterval(0); t.setInterval(100); }, "t@160 t@260 t@360"},
        {"disabled", [](Timer& t) { t.setEnabled(false); }, ""},
        {"disabled, interval changed", [](Timer& t) { t.setEnabled(false); t.setInterval(10); }, ""},
    };
    for (const PropertyCase& c : cases) {
        useVirtualTime(1000);
        trace.clear();
        Timer timer(100);
        timer.onTimer = [&] { note("t"); };
        waitHandlingMessages(60);
        c.at60ms(timer);
        waitHandlingMessages(340);
        EXPECT_EQ(trace, c.firesWithin400ms) << c.name;
    }
}

TEST_F(TimerSemantics, ADisabledTimerKeepsItsIntervalAndStartsFromNowWhenEnabled)
{
    Timer timer(100, false);
    timer.onTimer = [&] { note("t"); };
    waitHandlingMessages(250);
    timer.setEnabled(true);
    waitHandlingMessages(200);
    EXPECT_EQ(trace, "t@350 t@450");
    EXPECT_EQ(timer.interval(), 100u);
}

TEST_F(TimerSemantics, DefaultTimerRunsEverySecond)
{
    Timer timer;
    timer.onTimer = [&] { note("t"); };
    waitHandlingMessages(2500);
    EXPECT_EQ(trace, "t@1000 t@2000");
}

TEST_F(TimerSemantics, ALateTimerFiresOnceAndThenKeepsItsRhythm)
{
    Timer timer(100);
    timer.onTimer = [&] { note("t"); };
    waitWithoutMessages(450);
    EXPECT_EQ(trace, "");
    waitHandlingMessages(200);
    EXPECT_EQ(trace, "t@450 t@550 t@650");
}

TEST_F(TimerSemantics, DueTimersFireByDueTimeThenByStartOrder)
{
    Timer slow(300);
    Timer first(100);
    Timer second(100);
    slow.onTimer = [&] { note("slow"); };
    first.onTimer = [&] { note("first"); };
    second.onTimer = [&] { note("second"); };
    waitHandlingMessages(300);
    EXPECT_EQ(trace, "first@100 second@100 first@200 second@200 slow@300 first@300 second@300");

    // Late ones fire once each, still ordered by the time they fell due.
    trace.clear();
    second.setInterval(50); // due at 350: earlier than the other two (400 and 600)
    waitWithoutMessages(300);
    processMessages();
    EXPECT_EQ(trace, "second@600 first@600 slow@600");
}

TEST_F(TimerSemantics, AHandlerIsNeverReEnteredAndItsMissedTicksAreDropped)
{
    Timer busy(10);
    Timer other(20);
    int depth = 0;
    int deepest = 0;
    bool nestedWaitDone = false;
    busy.onTimer = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        note("busy");
        EXPECT_TRUE(busy.inHandler());
        if (!nestedWaitDone) {
            nestedWaitDone = true;
            waitHandlingMessages(100); // 10 of its own ticks pass meanwhile
        }
        --depth;
    };
    other.onTimer = [&] { note("other"); };
    waitHandlingMessages(135);
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(busy.inHandler());
    EXPECT_EQ(trace, "busy@10 other@20 other@40 other@60 other@80 other@100 busy@120 other@120 busy@130");
}

TEST_F(TimerSemantics, AHandlerThatChangesItsOwnIntervalRestartsFromNow)
{
    // The wheel slows down by lengthening its timer's interval on every tick.
    Timer wheel(10);
    wheel.onTimer = [&] {
        note("w");
        wheel.setInterval(wheel.interval() * 2);
    };
    waitHandlingMessages(160);
    EXPECT_EQ(trace, "w@10 w@30 w@70 w@150");
}

TEST_F(TimerSemantics, AHandlerThatStopsItsTimerInsideANestedWaitStaysStopped)
{
    Timer timer(10);
    timer.onTimer = [&] {
        note("t");
        waitHandlingMessages(50);
        timer.setEnabled(false);
    };
    waitHandlingMessages(200);
    EXPECT_EQ(trace, "t@10");
}

TEST_F(TimerSemantics, TimersDeletedInsideHandlersAreSafe)
{
    // Deleted by its own handler (the sanitizer build checks the memory).
    auto* self = new Timer(10);
    int selfCalls = 0;
    self->onTimer = [&, self] {
        ++selfCalls;
        delete self;
    };

    // Deleted by another handler just before it would fire at the same moment.
    auto victim = std::make_unique<Timer>(20);
    Timer killer(20);
    killer.onTimer = [&] { victim.reset(); };
    // The killer was started after the victim, so make the victim restart after the killer.
    victim->setInterval(21);
    victim->setInterval(20);
    victim->onTimer = [&] { note("victim"); };

    // Deleted by another timer while its own handler is running a nested wait.
    auto waiter = std::make_unique<Timer>(30);
    Timer reaper(35);
    reaper.onTimer = [&] {
        note("reaper");
        waiter.reset();
        reaper.setEnabled(false);
    };
    waiter->onTimer = [&] {
        note("waiter");
        waitHandlingMessages(20);
        note("waiter returns");
    };

    waitHandlingMessages(200);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(trace, "waiter@30 reaper@35 waiter returns@50");
}

TEST_F(TimerSemantics, AnExceptionLeavesTheWaitAndALateTimerStillFiresOnlyOnce)
{
    Timer timer(10);
    bool thrown = false;
    timer.onTimer = [&] {
        note("t");
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("handler failed");
        }
    };
    waitWithoutMessages(35);
    EXPECT_THROW(waitHandlingMessages(0), std::runtime_error);
    EXPECT_FALSE(timer.inHandler());
    waitHandlingMessages(20);
    EXPECT_EQ(trace, "t@35 t@45 t@55");
}

namespace {

// Starts 100 ms before the 32-bit tick count wraps.
class TickWrap : public VirtualTime {
protected:
    TickWrap() : VirtualTime(0xFFFFFFFFu - 99u) {}
};

} // namespace

TEST_F(TickWrap, TimersAndElapsedTimeWorkAcrossTheWrap)
{
    const std::uint32_t start = tickCount();
    Timer timer(40);
    timer.onTimer = [&] { note("t"); };
    waitHandlingMessages(250);
    EXPECT_EQ(trace, "t@40 t@80 t@120 t@160 t@200 t@240");
    EXPECT_LT(tickCount(), start); // the count has wrapped ...
    EXPECT_EQ(ticksSince(start), 250u); // ... the unsigned difference has not
    EXPECT_EQ(tickCount(), 150u);
}

TEST_F(TickWrap, ADeadlineSetBeforeTheWrapExpiresOnTimeAfterIt)
{
    // The way time limits are kept: deadline = now + limit; remaining = signed(deadline - now).
    const std::uint32_t deadline = tickCount() + 300u;
    const auto remaining = [&] { return static_cast<std::int32_t>(deadline - tickCount()); };
    waitWithoutMessages(150);
    EXPECT_EQ(remaining(), 150);
    waitWithoutMessages(200);
    EXPECT_EQ(remaining(), -50);
}
