#pragma once
// A timer with the old window-library semantics:
//  - interval 0 stops it (as does enabled = false); it fires only when enabled and interval > 0;
//  - setting a property to the value it has changes nothing (a running countdown goes on);
//  - any real change of interval or enabled restarts the countdown from now;
//  - the handler is never re-entered: while onTimer runs (also inside a nested wait), the
//    timer's own due ticks are dropped, not queued;
//  - a late timer fires once, not once per missed interval.
// Runs on the real event loop or on the virtual scheduler (see clock.h).
#include <cstdint>
#include <functional>
#include <memory>

namespace vk {

class Timer {
public:
    // Interval 1000 ms, enabled: the defaults of the old timer component.
    Timer();
    explicit Timer(std::uint32_t intervalMs, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(std::uint32_t ms);
    std::uint32_t interval() const;
    void setEnabled(bool enabled);
    bool enabled() const;
    // True while onTimer is running.
    bool inHandler() const;

    // Runs on the GUI thread. The timer may be deleted inside its own handler or from
    // another timer's handler. In virtual mode an exception leaves the wait that fired the
    // handler; in real mode it is shown in the application's error box.
    std::function<void()> onTimer;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// How many timers are counting down now (enabled with an interval), in either time mode.
int countingTimers();

} // namespace vk
