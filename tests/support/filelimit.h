#pragma once
// A full disk for the tests of failed saves: while it lives, no file of this process can grow
// beyond the given size (a write past it fails instead of raising SIGXFSZ). Works for every user,
// also where folder permissions do not hold.
#include <csignal>
#include <sys/resource.h>

namespace vk::testing {

class FileLimit {
public:
    explicit FileLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileLimit(const FileLimit&) = delete;
    FileLimit& operator=(const FileLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

} // namespace vk::testing
