#pragma once
// Child processes for tests of what a process leaves when it is killed or signalled.
#include <QDir>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vk::testing {

// Runs `work` in a forked child, which then ends with status 0 unless work ended it first.
inline pid_t startChild(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    return child;
}

// The id of a process that ran and has ended (nobody runs under it now).
inline pid_t endedProcessId()
{
    const pid_t child = startChild([] {});
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Waits up to five seconds until a name in `folder` contains `part`.
inline bool waitForEntry(const QString& folder, const QString& part)
{
    for (int round = 0; round < 500; ++round) {
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.contains(part))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The wait status of an ended child.
inline int waitForChild(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace vk::testing
