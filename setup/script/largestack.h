#pragma once
// Running a piece of work on a large stack of its own, on the calling thread: deep recursion of
// a script then needs no limit of its own, and windows that the work opens stay on their thread.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vk::script {

// Runs work on a fresh stack of stackBytes (mapped lazily: only what is used costs memory) and
// hands it the lowest address it may safely use; an error it raises comes out here. When no such
// stack can be had, work runs on the current stack and gets 0 as its limit.
void runOnLargeStack(std::size_t stackBytes, const std::function<void(std::uintptr_t lowest)>& work);

} // namespace vk::script
