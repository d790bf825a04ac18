#pragma once
// Inside of the time layer: the one scheduler that owns every vk::Timer, the clock of the
// current mode and the order in which due timers fire. Used by clock.cpp, timer.cpp,
// wait.cpp and modal.cpp only; the rest of the code sees clock.h, timer.h and wait.h.
//
// Times here are 64-bit milliseconds on the scheduler's own clock, so due times never wrap;
// only tickCount() folds them into the 32-bit count of the programs.
#include "platform/timer.h"

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

namespace vk {

struct Timer::Impl {
    explicit Impl(Timer* t) : owner(t) {}

    Timer* owner;
    std::uint32_t interval = 1000;
    bool enabled = true;
    bool inHandler = false;
    // Points at a flag on the dispatcher's stack while the handler runs, so that a timer
    // deleted inside its own handler is noticed after the handler returns.
    bool* destroyedDuringHandler = nullptr;
    bool counting = false; // the countdown runs (enabled and interval > 0)
    std::int64_t due = 0;
    std::uint64_t startOrder = 0; // ties of equal due times: the timer started first fires first

    bool canFire() const { return counting && !inHandler; }
};

namespace detail {

class Scheduler {
public:
    static Scheduler& instance();

    bool isVirtual() const { return virtual_; }
    // Now on the scheduler's clock (virtual or monotonic milliseconds).
    std::int64_t now() const;
    std::uint32_t tickCount() const;

    void useVirtual(std::uint32_t startTick);
    void useReal();

    void add(Timer::Impl* timer);
    void remove(Timer::Impl* timer);
    // Starts the countdown from now when the timer is enabled with an interval, else stops it.
    void restart(Timer::Impl* timer);

    // Fires, once each, every timer that is due at the moment of the call, earliest due time
    // first (ties: start order). A timer whose handler is running is skipped.
    void fireDueTimers();
    // The earliest due time among timers that can fire; with handlersOnly, timers without a
    // handler (which can change nothing) are left out.
    std::optional<std::int64_t> nextDue(bool handlersOnly) const;
    // Number of timers whose countdown runs now.
    int countingTimers() const;
    // Number of timer handlers running now (nested waits inside handlers raise it).
    int handlerDepth() const { return handlerDepth_; }

    // Virtual mode: moves the clock forward to t (never backwards).
    void advanceVirtualClockTo(std::int64_t t);

    // Real mode: sets Qt's timer that wakes the event loop at the earliest due time. Timers
    // made before the application object get it when the application is created.
    void armRealDriver();

private:
    Scheduler() = default;
    Timer::Impl* earliestDue(std::int64_t by) const;
    void fire(Timer::Impl* timer);
    void restartAll();
    void onRealDriver();

    bool virtual_ = false;
    std::int64_t virtualNow_ = 0;
    std::uint32_t virtualStartTick_ = 0;
    std::uint64_t nextStartOrder_ = 0;
    int handlerDepth_ = 0;
    std::vector<Timer::Impl*> timers_;
    QPointer<QTimer> realDriver_; // a child of the application object; see armRealDriver()
};

} // namespace detail
} // namespace vk
