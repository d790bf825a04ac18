/*
 * Gives each Timer a heap-held Impl that the shared Scheduler tracks. The constructor registers it
 * and starts its countdown, each real change of interval or enabled restarts it, and the
 * destructor unregisters it.
 */
#include "platform/timer.h"

#include "platform/scheduler.h"

namespace vk {

using detail::Scheduler;

Timer::Timer() : Timer(1000, true) {}

Timer::Timer(std::uint32_t intervalMs, bool enabled) : impl_(std::make_unique<Impl>(this))
{
    impl_->interval = intervalMs;
    impl_->enabled = enabled;
    Scheduler::instance().add(impl_.get());
    Scheduler::instance().restart(impl_.get());
}

Timer::~Timer()
{
    // A non-null destroyedDuringHandler points to a flag outside the timer; setting it tells its
    // holder that the timer is gone.
    if (impl_->destroyedDuringHandler)
        *impl_->destroyedDuringHandler = true;
    Scheduler::instance().remove(impl_.get());
}

void Timer::setInterval(std::uint32_t ms)
{
    if (ms == impl_->interval)
        return;
    impl_->interval = ms;
    Scheduler::instance().restart(impl_.get());
}

std::uint32_t Timer::interval() const
{
    return impl_->interval;
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == impl_->enabled)
        return;
    impl_->enabled = enabled;
    Scheduler::instance().restart(impl_.get());
}

bool Timer::enabled() const
{
    return impl_->enabled;
}

bool Timer::inHandler() const
{
    return impl_->inHandler;
}

int countingTimers()
{
    return Scheduler::instance().countingTimers();
}

} // namespace vk
