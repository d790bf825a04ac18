#pragma once
// Waits of the game flow. None of them spins a core: in real mode they run the event loop or
// sleep; in virtual mode they advance the virtual clock.
#include <cstdint>
#include <functional>

namespace vk {

// Handles window messages and timers for ms milliseconds (a wait of the game flow
// with message pumping).
void waitHandlingMessages(std::uint32_t ms);
// Blocks ms milliseconds without taking any input or firing any timer (sounds on other threads
// go on). Windows are still painted meanwhile: in real mode the wait handles the window system's
// other events in short slices and sleeps between them.
void waitWithoutMessages(std::uint32_t ms);
// Handles messages and timers until condition() holds (returns at once when it holds
// already). Virtual mode: the clock steps from due timer to due timer; when no timer with a
// handler is left that could make the condition true, or the limit below passes, it throws
// std::logic_error instead of hanging.
void waitUntil(const std::function<bool()>& condition);
// Handles what is pending now, without waiting (Application.ProcessMessages).
void processMessages();

// Virtual mode: the longest stretch of virtual time one waitUntil may take before it gives up
// (default one hour). Returns the previous limit.
std::uint32_t setVirtualWaitUntilLimit(std::uint32_t ms);

} // namespace vk
