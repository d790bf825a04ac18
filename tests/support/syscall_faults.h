#pragma once
// Failures of the system itself, injected where the programs meet it: a test program linked with
// vk_syscall_faults (a small shared library that stands in front of the C library's open and read)
// makes those calls fail for the files it names, as a failing disk or a missing permission would.
#include <string>

namespace vk::testing {

enum class FailingCall { Open, Read };

// Until the object ends, every `call` on a file whose path ends with `part` fails with `error`.
class ScopedCallFault {
public:
    ScopedCallFault(FailingCall call, const std::string& part, int error);
    ~ScopedCallFault();
    ScopedCallFault(const ScopedCallFault&) = delete;
    ScopedCallFault& operator=(const ScopedCallFault&) = delete;

private:
    FailingCall call_;
};

// How many calls failed on purpose so far (a test checks that its fault was met at all).
int injectedCallFailures();

} // namespace vk::testing
