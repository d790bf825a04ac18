#pragma once
// What a player on turn chooses, asked by the game object whenever such a player may act: the
// action of its turn, the letters it calls and the keys it types when solving. The game keeps the
// timing (when to ask), carries a choice out with the keys and buttons a person would use, and
// shows the speech bubbles.
#include "rules/gamestate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vk {

// The action a player chooses at the start of its turn, and what it says about it (empty: nothing).
struct TurnChoice {
    std::int32_t action = 0; // 1 spin, 2 buy a vowel, 3 solve
    std::string bubble;      // Windows-1252, "\r" breaks a line
};

class PlayerStrategy {
public:
    virtual ~PlayerStrategy() = default;

    // The action of the turn; a vowel costs vowelCost from the player's round money.
    virtual TurnChoice chooseAction(const GameState& state, std::int32_t vowelCost) = 0;
    // The consonant to call after a spin; nullopt: none for now.
    virtual std::optional<char> chooseConsonant(const GameState& state) = 0;
    // The vowel to buy; nullopt: none for now.
    virtual std::optional<char> chooseVowel(const GameState& state) = 0;
    // The next key of the solution while solving (the cursor at LoesungsPosition).
    virtual std::optional<char> solveKey(const GameState& state) = 0;
    // A letter chosen for the bonus round; nullopt: none for now.
    virtual std::optional<char> chooseBonusLetter(const GameState& state) = 0;
    // The next key of the bonus solution for the grid box under the cursor (1..60); nullopt:
    // nothing typed this time.
    virtual std::optional<char> bonusSolveKey(const GameState& state, std::int32_t cursor) = 0;
};

} // namespace vk
