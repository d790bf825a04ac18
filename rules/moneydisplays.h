#pragma once
// The players' money displays: set at once, or counted up in slow motion on a 10 ms timer.
#include "rules/gamedisplay.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "rules/moneycount.h"
#include "platform/timer.h"

#include <cstdint>

namespace vk {

class MoneyDisplays {
public:
    MoneyDisplays(GameState& state, const GameSettings& settings, GameDisplay& display);

    void SetzeAnzeige(int player, std::int32_t value);
    // Sets a money display at once, or with SloMo counts it from oldAmount to newAmount.
    void ZaehleGuthabenHoch(int player, std::int32_t newAmount, std::int32_t oldAmount);
    void wertanspringtimerTimer();
    // A count that runs stops where it is.
    void StopCount();

private:
    friend class GameProbe;

    GameState& state_;
    const GameSettings& settings_;
    GameDisplay& display_;
    MoneyCount count_;
    std::int32_t ZaehlerAnzeige = 1;    // the player (1..4) whose money display counts
    Timer wertanspringtimer{10, false}; // on while a count runs
};

} // namespace vk
