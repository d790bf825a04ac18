#pragma once
// Runs each test on the virtual scheduler, starting at a given tick count, and puts the real
// clock back afterwards.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace vk::testing {

class VirtualTime : public ::testing::Test {
protected:
    explicit VirtualTime(std::uint32_t startTick = 1000) : startTick_(startTick) {}
    void SetUp() override { useVirtualTime(startTick_); }
    void TearDown() override { useRealTime(); }

    // Milliseconds since the test began.
    std::uint32_t elapsed() const { return ticksSince(startTick_); }

    // A trace of events: "name@ms" since the test began, separated by blanks.
    void note(const std::string& name)
    {
        trace += (trace.empty() ? "" : " ") + name + "@" + std::to_string(elapsed());
    }
    std::string trace;

private:
    std::uint32_t startTick_;
};

} // namespace vk::testing
