#pragma once
// The 32-bit millisecond tick count and the two time modes.
//
// Real mode: the tick count follows a monotonic clock; timers are Qt timers; waits run the
// event loop or sleep. Virtual mode (tests): a deterministic scheduler owns a virtual clock;
// waits advance it and fire due timers in a stable order, so whole games run in seconds and
// the same seed gives the same trace.
#include <cstdint>

namespace vk {

// Milliseconds since an arbitrary start; a 32-bit count that wraps past 2^32.
std::uint32_t tickCount();
// Unsigned difference now - start, correct across the wrap.
inline std::uint32_t ticksSince(std::uint32_t start) { return tickCount() - start; }

// Switches to the virtual scheduler; the virtual tick count starts at startTick
// (tests use values near 2^32 to cross the wrap).
void useVirtualTime(std::uint32_t startTick = 0);
void useRealTime();
bool isVirtualTime();

// Virtual mode: moves the clock forward by ms while handling messages, firing every timer
// that falls due on the way, in order of due time (ties: the timer started first).
void advanceVirtualTime(std::uint32_t ms);

} // namespace vk
