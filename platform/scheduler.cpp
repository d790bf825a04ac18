#include "platform/scheduler.h"

#include "platform/applicationtitle.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <climits>

namespace vk::detail {

namespace {

std::int64_t monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Marks a timer as running its handler for the handler's whole run, also when the handler
// throws, and leaves the timer alone when the handler deleted it. When the run ends, a late
// timer has fired once, and ticks that fell due while the handler ran (in a nested wait) are
// dropped: the countdown goes on one interval from now.
class HandlerRun {
public:
    HandlerRun(Timer::Impl* timer, int& depth, const Scheduler& scheduler)
        : timer_(timer), depth_(depth), scheduler_(scheduler)
    {
        timer_->inHandler = true;
        timer_->destroyedDuringHandler = &destroyed_;
        ++depth_;
    }
    ~HandlerRun()
    {
        --depth_;
        if (destroyed_)
            return;
        timer_->inHandler = false;
        timer_->destroyedDuringHandler = nullptr;
        const std::int64_t now = scheduler_.now();
        if (timer_->counting && timer_->due <= now)
            timer_->due = now + timer_->interval;
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;

private:
    Timer::Impl* timer_;
    int& depth_;
    const Scheduler& scheduler_;
    bool destroyed_ = false;
};

void armTimersMadeBeforeTheApplication()
{
    Scheduler::instance().armRealDriver();
}
Q_COREAPP_STARTUP_FUNCTION(armTimersMadeBeforeTheApplication)

} // namespace

Scheduler& Scheduler::instance()
{
    // Never destroyed: timers that live until the very end of the process may still
    // unregister themselves.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

std::int64_t Scheduler::now() const
{
    return virtual_ ? virtualNow_ : monotonicMs();
}

std::uint32_t Scheduler::tickCount() const
{
    if (virtual_)
        return virtualStartTick_ + static_cast<std::uint32_t>(virtualNow_);
    return static_cast<std::uint32_t>(monotonicMs());
}

void Scheduler::useVirtual(std::uint32_t startTick)
{
    virtual_ = true;
    virtualNow_ = 0;
    virtualStartTick_ = startTick;
    if (realDriver_)
        realDriver_->stop();
    restartAll();
}

void Scheduler::useReal()
{
    virtual_ = false;
    restartAll();
}

void Scheduler::restartAll()
{
    // Due times of the old clock mean nothing on the new one; keep the start order.
    std::vector<Timer::Impl*> byStart = timers_;
    std::sort(byStart.begin(), byStart.end(),
              [](const Timer::Impl* a, const Timer::Impl* b) { return a->startOrder < b->startOrder; });
    for (Timer::Impl* timer : byStart)
        if (timer->counting)
            restart(timer);
    armRealDriver();
}

void Scheduler::add(Timer::Impl* timer)
{
    timers_.push_back(timer);
}

void Scheduler::remove(Timer::Impl* timer)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
    armRealDriver();
}

void Scheduler::restart(Timer::Impl* timer)
{
    timer->counting = timer->enabled && timer->interval > 0;
    if (timer->counting) {
        timer->due = now() + timer->interval;
        timer->startOrder = ++nextStartOrder_;
    }
    armRealDriver();
}

Timer::Impl* Scheduler::earliestDue(std::int64_t by) const
{
    Timer::Impl* best = nullptr;
    for (Timer::Impl* timer : timers_) {
        if (!timer->canFire() || timer->due > by)
            continue;
        if (!best || timer->due < best->due || (timer->due == best->due && timer->startOrder < best->startOrder))
            best = timer;
    }
    return best;
}

std::optional<std::int64_t> Scheduler::nextDue(bool handlersOnly) const
{
    std::optional<std::int64_t> next;
    for (const Timer::Impl* timer : timers_) {
        if (!timer->canFire() || (handlersOnly && !timer->owner->onTimer))
            continue;
        if (!next || timer->due < *next)
            next = timer->due;
    }
    return next;
}

int Scheduler::countingTimers() const
{
    return static_cast<int>(std::ranges::count_if(timers_, [](const Timer::Impl* timer) { return timer->counting; }));
}

void Scheduler::fireDueTimers()
{
    // Due times are judged against one moment, so that a handler slower than its own
    // interval cannot keep this loop busy: each timer fires at most once per call.
    const std::int64_t moment = now();
    while (Timer::Impl* timer = earliestDue(moment))
        fire(timer);
    armRealDriver();
}

void Scheduler::fire(Timer::Impl* timer)
{
    timer->due += timer->interval;
    // The handler runs from a copy, so that deleting the timer inside it is safe.
    const std::function<void()> handler = timer->owner->onTimer;
    HandlerRun run(timer, handlerDepth_, *this);
    // Real time: the other timers must keep running in waits inside this handler.
    armRealDriver();
    if (handler)
        handler();
}

void Scheduler::advanceVirtualClockTo(std::int64_t t)
{
    virtualNow_ = std::max(virtualNow_, t);
}

void Scheduler::armRealDriver()
{
    if (virtual_ || !QCoreApplication::instance())
        return;
    if (!realDriver_) {
        // One precise single-shot Qt timer wakes the event loop at the earliest due time;
        // parented to the application so that it goes with it.
        realDriver_ = new QTimer(QCoreApplication::instance());
        realDriver_->setSingleShot(true);
        realDriver_->setTimerType(Qt::PreciseTimer);
        QObject::connect(realDriver_.data(), &QTimer::timeout, [this] { onRealDriver(); });
    }
    const std::optional<std::int64_t> next = nextDue(false);
    if (!next) {
        realDriver_->stop();
        return;
    }
    const std::int64_t delay = std::clamp<std::int64_t>(*next - now(), 0, INT_MAX);
    realDriver_->start(static_cast<int>(delay));
}

void Scheduler::onRealDriver()
{
    // Exceptions must not cross Qt's event loop: a handler that let one escape gets the
    // application's error box, and the program goes on.
    try {
        fireDueTimers();
    } catch (const std::exception& e) {
        messageBox(applicationTitle(), errorText(e), MsgIcon::Error);
    }
    armRealDriver();
}

} // namespace vk::detail
