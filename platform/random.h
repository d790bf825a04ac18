#pragma once
// The one process-wide linear congruential generator of both programs:
//   state := state * 134775813 + 1 (mod 2^32);  random(n) := (state * n) >> 32 (64-bit product).
// The state starts at 0; the game seeds it once at start, the installer never does.
#include <cstdint>

namespace vk {

class Lcg {
public:
    explicit Lcg(std::uint32_t seed = 0) : state_(seed) {}
    std::uint32_t next(std::uint32_t n)
    {
        state_ = state_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
    }
    std::uint32_t state() const { return state_; }
    void seed(std::uint32_t s) { state_ = s; }

private:
    std::uint32_t state_;
};

// The process-wide generator.
Lcg& randomGenerator();
// A whole number in [0, n); 0 for n == 0.
inline std::uint32_t random(std::uint32_t n) { return randomGenerator().next(n); }
inline void randomSeed(std::uint32_t seed) { randomGenerator().seed(seed); }
// Seeds from the tick count (the game's start-up).
void randomize();

} // namespace vk
