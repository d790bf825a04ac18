/*
 * Holds the process-wide generator and seeds it from the tick count.
 */
#include "platform/random.h"

#include "platform/clock.h"

namespace vk {

Lcg& randomGenerator()
{
    static Lcg generator;
    return generator;
}

void randomize()
{
    randomSeed(tickCount());
}

} // namespace vk
