#pragma once
// A full disk for the tests of failed saves: while it lives, no file of this process can grow
// beyond the given size (a write past it fails instead of raising SIGXFSZ). Works for every user,
// also where folder permissions do not hold.
#include <csignal>
#include <sys/resource.h>

namespace vk::testing {

class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &vorher_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher_;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signal_);
    }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    rlimit vorher_{};
    void (*signal_)(int) = SIG_DFL;
};

} // namespace vk::testing
