/*
 * Forwards the clock calls to the process-wide scheduler, which holds the tick count and the time
 * mode.
 */
#include "platform/clock.h"

#include "platform/scheduler.h"
#include "platform/wait.h"

#include <stdexcept>

namespace vk {

using detail::Scheduler;

std::uint32_t tickCount()
{
    return Scheduler::instance().tickCount();
}

void useVirtualTime(std::uint32_t startTick)
{
    Scheduler::instance().useVirtual(startTick);
}

void useRealTime()
{
    Scheduler::instance().useReal();
}

bool isVirtualTime()
{
    return Scheduler::instance().isVirtual();
}

void advanceVirtualTime(std::uint32_t ms)
{
    if (!isVirtualTime())
        throw std::logic_error("advanceVirtualTime: the clock is real; call useVirtualTime() first");
    // Virtual time advances only by waiting, which fires the due timers on the way.
    waitHandlingMessages(ms);
}

} // namespace vk
