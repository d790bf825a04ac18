#pragma once
// The test's way into a game's inner parts: its timers (to look at, to stop, or to wrap a handler
// for a fault injected at the right moment), and the state, settings and parts a test sets up
// directly. Benchmarks use it too; the programs never do.
#include "rules/game.h"

namespace vk {

class GameProbe {
public:
    static Timer& zeittimer(Game& g) { return g.timeLimit_.zeittimer; }
    static Timer& compiTimer(Game& g) { return g.computers_.compiTimer; }
    static Timer& drehTimer(Game& g) { return g.wheel_.drehTimer; }
    static Timer& schauenachTimer(Game& g) { return g.letters_.schauenachTimer; }
    static Timer& wertanspringtimer(Game& g) { return g.money_.wertanspringtimer; }
    static Timer& drehumtimer(Game& g) { return g.drehumtimer; }
    static Timer& Flashtimer(Game& g) { return g.Flashtimer; }
    static Timer& bonusEditorTimer(Game& g) { return g.bonus_.bonusEditorTimer; }
    static Timer& sprechblasentimer(Game& g) { return g.computers_.sprechblasentimer; }

    static GameState& state(Game& g) { return g.state_; }
    static GameSettings& settings(Game& g) { return g.settings_; }
    static WheelSpin& spin(Game& g) { return g.wheel_.spin_; }
    static LetterSearch& letterSearch(Game& g) { return g.letters_.search_; }
    static ComputerPlan& computerPlan(Game& g) { return g.computers_.plan_; }
    static std::int32_t& Klickzaehler(Game& g) { return g.testButtons_.Klickzaehler; }

    // The parts, for a test that fires a handler or a step of theirs at a moment it chose.
    static Wheel& wheel(Game& g) { return g.wheel_; }
    static LetterCall& letters(Game& g) { return g.letters_; }
    static ComputerPlayers& computers(Game& g) { return g.computers_; }
    static MoneyDisplays& money(Game& g) { return g.money_; }
};

} // namespace vk
