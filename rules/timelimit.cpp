#include "rules/timelimit.h"

#include "platform/clock.h"

#include <utility>

namespace vk {

TimeLimit::TimeLimit(GameState& state, GameDisplay& display, std::function<bool()> clockHeld, std::function<void()> ranOut)
    : state_(state), display_(display), clockHeld_(std::move(clockHeld)), ranOut_(std::move(ranOut))
{
    zeittimer.onTimer = [this] { zeittimerTimer(); };
}

void TimeLimit::On()
{
    // A pause counts only from the moment the limit runs, not from the previous limit's tick.
    state_.LetzterZeittakt = tickCount();
    if (zeittimer.enabled()) {
        Schedule();
        return;
    }
    // The beat starts now; its first step shows the time.
    timeGrid_ = state_.LetzterZeittakt;
    zeittimer.setInterval(TimeTick);
    zeittimer.setEnabled(true);
}

void TimeLimit::SetDeadline(std::int32_t seconds)
{
    state_.Fristende = tickCount() + static_cast<std::uint32_t>(seconds) * 1000u;
    // The new time shows at the next step of the beat, not only when the old second would have ended.
    Schedule();
}

void TimeLimit::CatchUp()
{
    if (!zeittimer.enabled())
        return;
    // The steps slept through changed no shown second; held, each moved the end on by its time.
    const std::uint32_t current = tickCount();
    const std::uint32_t latestStep = timeGrid_ + (current - timeGrid_) / TimeTick * TimeTick;
    if (static_cast<std::int32_t>(latestStep - state_.LetzterZeittakt) <= 0)
        return; // no step since the limit was (re)started
    if (ClockHeld())
        state_.Fristende += latestStep - state_.LetzterZeittakt;
    state_.LetzterZeittakt = latestStep;
    state_.Restzeit = static_cast<std::int32_t>(state_.Fristende - latestStep);
    timeGrid_ = latestStep;
}

void TimeLimit::Schedule()
{
    if (!zeittimer.enabled() || zeittimer.inHandler())
        return; // the handler plans its own next step when it is done
    const std::uint32_t sinceStep = (tickCount() - timeGrid_) % TimeTick;
    Wake(TimeTick - sinceStep);
}

void TimeLimit::Wake(std::uint32_t ms)
{
    if (zeittimer.interval() == ms && !zeittimer.inHandler()) {
        // The same interval would leave the countdown running from an earlier moment.
        zeittimer.setEnabled(false);
        zeittimer.setEnabled(true);
        return;
    }
    zeittimer.setInterval(ms);
}

void TimeLimit::zeittimerTimer()
{
    const std::uint32_t current = tickCount();
    // Held without a break since the step before (a change of hold accounts the steps first).
    const bool held = ClockHeld();
    if (held)
        state_.Fristende += current - state_.LetzterZeittakt;
    state_.LetzterZeittakt = current;
    timeGrid_ = current;
    state_.Restzeit = static_cast<std::int32_t>(state_.Fristende - current);
    if (state_.Restzeit >= 0) {
        const std::int32_t seconds = state_.Restzeit / 1000;
        display_.TimeShown(seconds);
        // Sleep to the first step at which a lower second shows or the limit has run out.
        const std::uint32_t steps =
            held ? 1u : static_cast<std::uint32_t>(state_.Restzeit - seconds * 1000) / TimeTick + 1u;
        Wake(steps * TimeTick);
        return;
    }
    // Run out: step on the plain beat (a busy phase may still end in this limit).
    Wake(TimeTick);
    ranOut_();
}

} // namespace vk
