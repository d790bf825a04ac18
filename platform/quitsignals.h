#pragma once
// The termination requests of the desktop and the terminal (SIGTERM at logout, SIGINT for
// Ctrl+C) turned into a call on the event loop, so that the program can end as after its own
// Quit command (asking, saving its settings) instead of being cut off.
#include <functional>

namespace vk {

// From now on each SIGTERM or SIGINT calls handler once from the event loop of the calling
// thread. The call replaces an earlier handler; an empty one restores the default signals.
void onQuitSignals(std::function<void()> handler);

// For a program without anything to ask or keep at the end (the installer): from now on each
// SIGTERM or SIGINT ends the process at once with `status`, as a failure ends it, after deleting
// the temporary file that a save was writing, so that no torn file stays behind.
void endAtQuitSignals(int status);

} // namespace vk
