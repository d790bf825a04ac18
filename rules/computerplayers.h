#pragma once
// Computer players: a look at the game every 300 ms that, after a human-like pause, asks the
// player's strategy what to do and does it with the same keys a person would use; decisions are
// announced in a speech bubble.
#include "rules/computerstrategy.h"
#include "rules/gameparts.h"
#include "rules/playerstrategy.h"
#include "platform/timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace vk {

class BonusRound;

// What the computer player on turn has decided and whether its speech bubble stands.
struct ComputerPlan {
    bool CompiZugGeplant = false;
    std::int32_t CompiAktion = 0; // 1 spin, 2 buy a vowel, 3 solve
    bool SprechblaseOffen = false;
};

class ComputerPlayers {
public:
    ComputerPlayers(const GameParts& parts, const BonusRound& bonus);

    const ComputerPlan& plan() const { return plan_; }
    // Another strategy for the computer players (a test's scripted player).
    void setComputerStrategy(std::unique_ptr<PlayerStrategy> strategy) { computer_ = std::move(strategy); }
    void compiTimerTimer();
    static constexpr std::uint32_t ComputerLook = 300; // the computer looks at the game this often (ms)
    // The turn changed: a plan of the player before is dropped; the computer timer runs while a
    // computer player is on turn.
    void ComputerTurnChange(TurnFlowKey);
    // The computer players stop looking at the game (its end, an abort).
    void Stop(TurnFlowKey) { compiTimer.setEnabled(false); }
    // Shown cells as a percentage of the non-blank cells (100 for a board without any).
    std::int32_t AufgedecktProzent() const;
    std::int32_t VerdeckteVokale() const;
    // The current computer player says something in a speech bubble over its panel.
    void PlayerSpeechBubble(const std::string& text);

private:
    friend class GameProbe;

    void sprechblasentimerTimer();

    GameParts parts_;
    const BonusRound& bonus_;
    ComputerPlan plan_;
    std::unique_ptr<PlayerStrategy> computer_ = std::make_unique<ComputerStrategy>();
    Timer compiTimer{ComputerLook, false}; // moves of computer players: on while one is on turn
    Timer sprechblasentimer{1500, false};  // closes a computer player's speech bubble
};

} // namespace vk
