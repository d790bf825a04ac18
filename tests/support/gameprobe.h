#pragma once
// The test's way into a game's inner parts: its timers (to look at, to stop, or to wrap a handler
// for a fault injected at the right moment), and the state, settings and working values a test
// sets up directly.
#include "rules/game.h"

namespace vk {

class GameProbe {
public:
    static Timer& zeittimer(Game& g) { return g.zeittimer; }
    static Timer& compiTimer(Game& g) { return g.compiTimer; }
    static Timer& drehTimer(Game& g) { return g.drehTimer; }
    static Timer& schauenachTimer(Game& g) { return g.schauenachTimer; }
    static Timer& wertanspringtimer(Game& g) { return g.wertanspringtimer; }
    static Timer& drehumtimer(Game& g) { return g.drehumtimer; }
    static Timer& Flashtimer(Game& g) { return g.Flashtimer; }
    static Timer& bonusEditorTimer(Game& g) { return g.bonusEditorTimer; }
    static Timer& sprechblasentimer(Game& g) { return g.sprechblasentimer; }

    static GameState& state(Game& g) { return g.state_; }
    static GameSettings& settings(Game& g) { return g.settings_; }
    static WheelSpin& spin(Game& g) { return g.spin_; }
    static LetterSearch& letterSearch(Game& g) { return g.search_; }
    static ComputerPlan& computerPlan(Game& g) { return g.plan_; }
    static std::int32_t& Klickzaehler(Game& g) { return g.Klickzaehler; }
};

} // namespace vk
