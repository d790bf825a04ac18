/*
 * Interposes the C library's open, open64, openat and read so that tests can make them fail for
 * chosen files. A ScopedCallFault arms one Fault record per call kind with a path suffix and an
 * errno value. Each wrapped call checks its record, sets errno and returns -1 on a match, and
 * otherwise forwards to the next definition found through dlsym(RTLD_NEXT). Because read only gets
 * a descriptor, its path comes from the /proc/self/fd link. A shared counter records every
 * injected failure.
 */
#include "tests/support/syscall_faults.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The active flag is read without the lock, so unarmed calls never lock; part and error are only
// touched under the lock.
struct Fault {
    std::atomic<bool> active{false};
    std::mutex lock;
    std::string part;
    int error = 0;
};

Fault& faultOf(vk::testing::FailingCall call)
{
    // Function-local statics are built on first use, so they exist whenever an interposed call
    // first arrives.
    static Fault open;
    static Fault read;
    return call == vk::testing::FailingCall::Open ? open : read;
}

std::atomic<int>& failures()
{
    static std::atomic<int> count{0};
    return count;
}

// The error to fail with for this path, or 0.
int errorFor(vk::testing::FailingCall call, const char* path)
{
    Fault& fault = faultOf(call);
    if (!fault.active.load() || path == nullptr)
        return 0;
    const std::lock_guard guard(fault.lock);
    // Suffix match: with part "a.str" and path "/x/a.str" (length 8), the comparison starts at
    // offset 3. An empty part never matches.
    const std::size_t length = std::strlen(path);
    if (fault.part.empty() || length < fault.part.size()
        || std::strcmp(path + length - fault.part.size(), fault.part.c_str()) != 0)
        return 0;
    ++failures();
    return fault.error;
}

int errorForDescriptor(int fd)
{
    if (!faultOf(vk::testing::FailingCall::Read).active.load())
        return 0;
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink does not add a terminator, so one byte is kept free for it.
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return errorFor(vk::testing::FailingCall::Read, path);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int modeOf(int flags, va_list& rest)
{
    // A mode argument is passed only with O_CREAT or O_TMPFILE. O_TMPFILE shares bits with
    // O_DIRECTORY, so all of its bits must be present.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, int) : 0;
}

// True, with errno set, when the test makes opening this path fail.
bool openRefused(const char* path)
{
    const int error = errorFor(vk::testing::FailingCall::Open, path);
    if (error)
        errno = error;
    return error != 0;
}

} // namespace

namespace vk::testing {

ScopedCallFault::ScopedCallFault(FailingCall call, const std::string& part, int error) : call_(call)
{
    Fault& fault = faultOf(call);
    {
        const std::lock_guard guard(fault.lock);
        fault.part = part;
        fault.error = error;
    }
    fault.active.store(true);
}

ScopedCallFault::~ScopedCallFault()
{
    faultOf(call_).active.store(false);
}

int injectedCallFailures()
{
    return failures().load();
}

} // namespace vk::testing

extern "C" {

// Each open call fails as the test asked, or goes on to the real one.
int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = modeOf(flags, rest);
    va_end(rest);
    // Resolved once; later calls reuse the pointer.
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return openRefused(path) ? -1 : real(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = modeOf(flags, rest);
    va_end(rest);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return openRefused(path) ? -1 : real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int mode = modeOf(flags, rest);
    va_end(rest);
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return openRefused(path) ? -1 : real(folder, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t count)
{
    if (const int error = errorForDescriptor(fd)) {
        errno = error;
        return -1;
    }
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return real(fd, buffer, count);
}

} // extern "C"
