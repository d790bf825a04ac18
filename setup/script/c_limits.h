#pragma once
// What keeps a run of a script within bounds: the lowest native stack address that evaluation may
// reach and, for runs that must end whatever the script does, a budget of evaluated nodes.
#include "setup/script/c_interpreter_errors.h"

#include <cstddef>
#include <cstdint>

namespace vk::script {

struct RunLimits {
    std::uint64_t stepLimit = 0; // 0: no budget
    std::uint64_t steps = 0;
    std::uintptr_t stackLimit = 0;

    // One evaluated node.
    void check()
    {
        if (currentStackPosition() < stackLimit)
            throw errors::stackExhausted();
        if (stepLimit && ++steps > stepLimit)
            throw errors::stepBudgetSpent();
    }
    // Big array work counts against the budget by the slots it touches.
    void chargeSlots(std::size_t touched)
    {
        constexpr std::size_t SlotsPerStep = 16;
        if (stepLimit && (steps += touched / SlotsPerStep) > stepLimit)
            throw errors::stepBudgetSpent();
    }
};

} // namespace vk::script
