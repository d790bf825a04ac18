#include "setup/script/largestack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define VK_FIBER_ANNOTATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_FIBER_ANNOTATIONS 1
#endif
#endif
#ifdef VK_FIBER_ANNOTATIONS
#include <sanitizer/common_interface_defs.h>
#endif

namespace vk::script {

namespace {

// What the switch to the new stack and back needs to know.
struct Fiber {
    const std::function<void(std::uintptr_t)>* work = nullptr;
    std::uintptr_t lowest = 0;
    ucontext_t caller{};
    ucontext_t self{};
    std::exception_ptr error;
    // The sanitizer must be told which stack is in use, or it takes the new one for a smashed old one.
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

// The memory of one stack, with a page at its low end that faults instead of being overrun.
class StackMapping {
public:
    explicit StackMapping(std::size_t bytes) : bytes_(bytes)
    {
        void* p = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                         -1, 0);
        if (p == MAP_FAILED)
            return;
        base_ = static_cast<char*>(p);
        ::mprotect(base_, pageSize(), PROT_NONE);
        // Large pages where the system offers them: a deep recursion then takes a fault per
        // large page rather than per small one, which is most of its cost.
        ::madvise(base_, bytes_, MADV_HUGEPAGE);
    }
    ~StackMapping()
    {
        if (base_)
            ::munmap(base_, bytes_);
    }
    StackMapping(const StackMapping&) = delete;
    StackMapping& operator=(const StackMapping&) = delete;

    static std::size_t pageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }
    char* usable() const { return base_ + pageSize(); }
    std::size_t usableBytes() const { return bytes_ - pageSize(); }
    explicit operator bool() const { return base_ != nullptr; }

private:
    std::size_t bytes_;
    char* base_ = nullptr;
};

// makecontext passes only ints: the fiber's address travels in two halves.
void fiberMain(unsigned high, unsigned low)
{
    auto* fiber = reinterpret_cast<Fiber*>((static_cast<std::uintptr_t>(high) << 32) | low);
#ifdef VK_FIBER_ANNOTATIONS
    __sanitizer_finish_switch_fiber(nullptr, &fiber->callerBottom, &fiber->callerSize);
#endif
    try {
        (*fiber->work)(fiber->lowest);
    } catch (...) {
        fiber->error = std::current_exception();
    }
#ifdef VK_FIBER_ANNOTATIONS
    // Leaving for good: the sanitizer may drop what it kept for this stack.
    __sanitizer_start_switch_fiber(nullptr, fiber->callerBottom, fiber->callerSize);
#endif
    ::swapcontext(&fiber->self, &fiber->caller);
}

} // namespace

void runOnLargeStack(std::size_t stackBytes, const std::function<void(std::uintptr_t lowest)>& work)
{
    static_assert(sizeof(std::uintptr_t) == 8, "the fiber's address is passed in two 32-bit halves");
    const std::size_t page = StackMapping::pageSize();
    stackBytes = (stackBytes + page - 1) / page * page;
    StackMapping stack(stackBytes < 4 * page ? 4 * page : stackBytes);
    Fiber fiber;
    if (!stack || ::getcontext(&fiber.self) != 0) {
        work(0);
        return;
    }
    fiber.work = &work;
    fiber.lowest = reinterpret_cast<std::uintptr_t>(stack.usable());
    fiber.self.uc_stack.ss_sp = stack.usable();
    fiber.self.uc_stack.ss_size = stack.usableBytes();
    fiber.self.uc_link = nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(&fiber);
    ::makecontext(&fiber.self, reinterpret_cast<void (*)()>(&fiberMain), 2, static_cast<unsigned>(address >> 32),
                  static_cast<unsigned>(address & 0xFFFFFFFFu));
#ifdef VK_FIBER_ANNOTATIONS
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, stack.usable(), stack.usableBytes());
#endif
    ::swapcontext(&fiber.caller, &fiber.self);
#ifdef VK_FIBER_ANNOTATIONS
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
    if (fiber.error)
        std::rethrow_exception(fiber.error);
}

} // namespace vk::script
