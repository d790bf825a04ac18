#include "platform/wait.h"

#include "platform/clock.h"
#include "platform/scheduler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <string>
#include <thread>

namespace vk {

using detail::Scheduler;

namespace {

constexpr std::uint32_t oneHourMs = 60u * 60u * 1000u;
std::uint32_t waitUntilLimitMs = oneHourMs;

// How often a real waitUntil looks at its condition besides after each batch of events, for
// conditions that another thread changes.
constexpr int realConditionPollMs = 10;

// ---- virtual mode: the clock jumps from due timer to due timer ----

// Delivers what Qt has posted: repaints, queued signals, deleteLater. Objects deleted later
// are freed only when no handler of ours is on the stack, so that none is freed under a
// running handler.
void deliverPostedQtEvents()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    if (Scheduler::instance().handlerDepth() == 0 && QThread::currentThread()->loopLevel() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Everything that is pending at the current virtual moment.
void virtualStep()
{
    deliverPostedQtEvents();
    Scheduler::instance().fireDueTimers();
    deliverPostedQtEvents();
}

void virtualWait(std::uint32_t ms)
{
    Scheduler& scheduler = Scheduler::instance();
    const std::int64_t target = scheduler.now() + ms;
    for (;;) {
        virtualStep();
        const std::optional<std::int64_t> next = scheduler.nextDue(false);
        if (!next || *next > target)
            break;
        scheduler.advanceVirtualClockTo(*next);
    }
    if (scheduler.now() < target) {
        scheduler.advanceVirtualClockTo(target);
        virtualStep();
    }
}

void virtualWaitUntil(const std::function<bool()>& condition)
{
    Scheduler& scheduler = Scheduler::instance();
    const std::int64_t giveUpAt = scheduler.now() + waitUntilLimitMs;
    for (;;) {
        virtualStep();
        if (condition())
            return;
        // Timers without a handler change nothing; only the others can make the condition true.
        const std::optional<std::int64_t> next = scheduler.nextDue(true);
        if (!next)
            throw std::logic_error("waitUntil: the condition is false and no running timer is left that "
                                   "could ever make it true (virtual time would stand still)");
        if (*next > giveUpAt)
            throw std::logic_error("waitUntil: the condition is still false after " +
                                   std::to_string(waitUntilLimitMs) +
                                   " ms of virtual time (see setVirtualWaitUntilLimit)");
        scheduler.advanceVirtualClockTo(*next);
    }
}

// ---- real mode: Qt's event loop, never a spinning core ----

void realWait(std::uint32_t ms)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const std::uint32_t start = tickCount();
    for (std::uint32_t elapsed = 0; elapsed < ms; elapsed = ticksSince(start)) {
        deadline.start(static_cast<int>(std::min<std::uint32_t>(ms - elapsed, INT_MAX)));
        loop.exec();
        if (deadline.isActive())
            return; // the loop was ended from outside: the application is quitting
    }
}

void realWaitUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    const auto check = [&] {
        if (condition())
            loop.quit();
    };
    // Looked at after every batch of handled events (before the loop would sleep) ...
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    // ... and on a short timer.
    QTimer poll;
    poll.setInterval(realConditionPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start();
    loop.exec();
}

bool hasEventLoop()
{
    return QCoreApplication::instance() != nullptr;
}

// A slice of a wait without messages: short enough that a window shown or uncovered meanwhile is
// painted without a visible delay, long enough that the process mostly sleeps.
constexpr std::uint32_t paintSliceMs = 15;

// Window-system events that are not input (expose, resize, paint requests); keys and clicks stay
// queued for later, no timer fires and no socket is read.
void handleWindowSystemEventsOnly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

void realWaitWithoutMessages(std::uint32_t ms)
{
    const std::uint32_t start = tickCount();
    for (;;) {
        if (hasEventLoop())
            handleWindowSystemEventsOnly();
        const std::uint32_t elapsed = ticksSince(start);
        if (elapsed >= ms)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms - elapsed, paintSliceMs)));
    }
}

} // namespace

void waitHandlingMessages(std::uint32_t ms)
{
    if (isVirtualTime())
        virtualWait(ms);
    else if (!hasEventLoop())
        waitWithoutMessages(ms);
    else if (ms == 0)
        processMessages();
    else
        realWait(ms);
}

void waitWithoutMessages(std::uint32_t ms)
{
    if (isVirtualTime()) {
        Scheduler& scheduler = Scheduler::instance();
        scheduler.advanceVirtualClockTo(scheduler.now() + ms);
        return;
    }
    realWaitWithoutMessages(ms);
}

void waitUntil(const std::function<bool()>& condition)
{
    if (condition())
        return;
    if (isVirtualTime())
        virtualWaitUntil(condition);
    else if (hasEventLoop())
        realWaitUntil(condition);
    else
        throw std::logic_error("waitUntil: no event loop is there that could make the condition true");
}

void processMessages()
{
    if (isVirtualTime())
        virtualStep();
    else if (hasEventLoop())
        QCoreApplication::processEvents();
}

std::uint32_t setVirtualWaitUntilLimit(std::uint32_t ms)
{
    const std::uint32_t previous = waitUntilLimitMs;
    waitUntilLimitMs = ms;
    return previous;
}

} // namespace vk
