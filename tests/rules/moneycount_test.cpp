// The slow-motion money count shared by the game's money displays and the standings' totals.
#include "rules/moneycount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using vk::MoneyCount;

struct CountCase {
    std::int32_t from;
    std::int32_t to;
    std::int32_t firstShown;  // after the first tick
    std::int32_t fiftiethShown;
    std::int32_t lastComputed; // the 99th step's own value, shown just before the target
};

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, NinetyNineTicksShowTheStepsAndTheLastShowsTheTarget)
{
    const CountCase& c = GetParam();
    MoneyCount count;
    count.start(c.from, c.to);
    std::vector<std::int32_t> shown;
    int ticks = 0;
    bool ended = false;
    while (!ended && ticks < 1000) {
        ended = count.step([&](std::int32_t value) { shown.push_back(value); });
        ++ticks;
    }
    EXPECT_EQ(ticks, 99);
    ASSERT_EQ(shown.size(), 100u); // one value a tick, and the target after the last
    EXPECT_EQ(shown.front(), c.firstShown);
    EXPECT_EQ(shown[49], c.fiftiethShown);
    EXPECT_EQ(shown[98], c.lastComputed);
    EXPECT_EQ(shown.back(), c.to);
}

// Up, down (a vowel's price), and a fraction truncated toward zero on either side.
INSTANTIATE_TEST_SUITE_P(MoneyCounts, Counts,
                         ::testing::Values(CountCase{0, 1000, 10, 500, 990}, CountCase{1000, 0, 990, 500, 10},
                                           CountCase{0, 250, 2, 125, 247}, CountCase{0, -250, -2, -125, -247},
                                           CountCase{300, 300, 300, 300, 300}));

TEST(MoneyCount, AStartedCountBeginsAgainFromItsFirstStep)
{
    MoneyCount count;
    count.start(0, 100);
    for (int i = 0; i < 40; ++i)
        count.step([](std::int32_t) {});
    count.start(500, 600); // a new count replaces the running one
    std::int32_t shown = 0;
    EXPECT_FALSE(count.step([&](std::int32_t value) { shown = value; }));
    EXPECT_EQ(shown, 501);
}

} // namespace
