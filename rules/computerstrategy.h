#pragma once
// The computer players' strategy, and the facts about the board it decides by.
#include "rules/playerstrategy.h"

namespace vk {

// Shown cells as a percentage of the non-blank cells (100 for a board without any).
std::int32_t shownPercent(const GameState& state);
// Hidden cells that hold a vowel.
std::int32_t hiddenVowels(const GameState& state);
// No hidden cell holds a consonant.
bool noHiddenConsonant(const GameState& state);

// Plays like a careful person: spins while consonants are left, buys a vowel now and then once
// part of the board shows, solves when much shows or nothing else is left; calls letters not
// called yet. Its draws come from the process's random generator.
class ComputerStrategy final : public PlayerStrategy {
public:
    TurnChoice chooseAction(const GameState& state, std::int32_t vowelCost) override;
    std::optional<char> chooseConsonant(const GameState& state) override;
    std::optional<char> chooseVowel(const GameState& state) override;
    std::optional<char> solveKey(const GameState& state) override;
    std::optional<char> chooseBonusLetter(const GameState& state) override;
    std::optional<char> bonusSolveKey(const GameState& state, std::int32_t cursor) override;
};

} // namespace vk
