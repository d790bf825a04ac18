#pragma once
// The hidden test buttons: clicks on the time display show them; they lead straight to a round
// end or show the solution, each only while a game runs.
#include "rules/gameparts.h"

#include <cstdint>

namespace vk {

class TestButtons {
public:
    explicit TestButtons(const GameParts& parts) : parts_(parts) {}

    // A click on the time display: the sixth shows the hidden test buttons.
    void TimeDisplayClick();
    // Clicks counted towards the hidden test buttons.
    std::int32_t clickCount() const { return Klickzaehler; }
    // A click on the title counts towards the test buttons without showing them; past ten the
    // count starts again.
    void countTitleClick();
    void resetClickCount() { Klickzaehler = 0; }
    void CheatToBonusRound();
    void CheatRoundWon();
    void ShowSolution();

private:
    friend class GameProbe;

    GameParts parts_;
    std::int32_t Klickzaehler = 0;
};

} // namespace vk
