/*
 * Checks Lcg against ReferenceGenerator, which does the same step in 64-bit arithmetic: state =
 * (state * 134775813 + 1) mod 2^32, then a draw of floor(state * n / 2^32). The process-wide
 * generator reached through randomSeed, random and randomGenerator is checked as well. randomize
 * is run under the virtual clock from clock.h, so its seed is known in advance.
 */
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace vk;

namespace {

// The generator written out in 64-bit arithmetic, independent of the 32-bit wrap-around the
// implementation relies on.
struct ReferenceGenerator {
    // Starts from a 32-bit seed and stays below 2^32, because each step reduces it modulo 2^32.
    std::uint64_t state;
    // Example from seed 0 with n = 100: the state becomes 1 and 1 * 100 / 2^32 gives 0; next the
    // state is 134775814, and 134775814 * 100 / 2^32 is about 3.1, giving 3. These are the first
    // two values FirstDrawsFromSeedZero expects.
    std::uint64_t next(std::uint64_t n)
    {
        state = (state * 134775813ull + 1ull) % 4294967296ull;
        // Both factors are below 2^32, so the product fits in 64 bits.
        return (state * n) / 4294967296ull;
    }
};

} // namespace

TEST(Random, FirstDrawsFromSeedZero)
{
    // The well-known start of the sequence for Random(100) with an unseeded generator.
    Lcg generator;
    const std::vector<std::uint32_t> expected = {0, 3, 86, 20, 27, 67, 31, 16};
    std::vector<std::uint32_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i)
        drawn.push_back(generator.next(100));
    EXPECT_EQ(drawn, expected);
    // The state after all eight draws is checked too, so the accessor follows the same sequence as
    // the values.
    EXPECT_EQ(generator.state(), 694906232u);
}

TEST(Random, FollowsTheFormulaForEverySeedAndRange)
{
    const std::uint32_t seeds[] = {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu};
    // The ranges include 1 and the largest 32-bit value, where state * n comes closest to 2^64.
    const std::uint32_t ranges[] = {1u, 2u, 7u, 100u, 65536u, 0x7FFFFFFFu, 0xFFFFFFFFu};
    for (std::uint32_t seed : seeds) {
        for (std::uint32_t n : ranges) {
            Lcg generator(seed);
            ReferenceGenerator reference{seed};
            for (int i = 0; i < 50; ++i) {
                const std::uint32_t value = generator.next(n);
                ASSERT_EQ(value, reference.next(n)) << "seed " << seed << ", n " << n << ", draw " << i;
                // Since state < 2^32, state * n / 2^32 < n holds for every n of at least 1.
                ASSERT_LT(value, n);
            }
            // Equal final states show that each of the 50 draws advanced both generators alike.
            EXPECT_EQ(generator.state(), reference.state);
        }
    }
}

TEST(Random, ZeroAndOneAlwaysGiveZeroButStillAdvanceTheState)
{
    Lcg generator(4711);
    ReferenceGenerator reference{4711};
    for (int i = 0; i < 20; ++i) {
        // n alternates between 0 and 1. The reference always draws with 1, and its state step does
        // not depend on n, so equal states at the end show that n = 0 still advances the
        // generator.
        EXPECT_EQ(generator.next(i % 2), 0u);
        reference.next(1);
    }
    EXPECT_EQ(generator.state(), reference.state);
}

TEST(Random, ProcessWideGeneratorIsSeededAndDrawnThroughTheFreeFunctions)
{
    // The generator is shared by the whole process, so seeding it first makes the following draws
    // fixed, whatever earlier tests drew.
    randomSeed(12345);
    EXPECT_EQ(random(100), 38u);
    EXPECT_EQ(random(100), 28u);
    EXPECT_EQ(random(0), 0u);
    EXPECT_EQ(randomGenerator().state(), 342459380u);
}

TEST(Random, RandomizeSeedsFromTheTickCount)
{
    // Under virtual time the tick count is taken as the seed unchanged.
    useVirtualTime(0xDEADBEEFu);
    randomize();
    EXPECT_EQ(randomGenerator().state(), 0xDEADBEEFu);
    // Restores the real clock, so later tests do not see the virtual tick count.
    useRealTime();
}
