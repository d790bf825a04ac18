#pragma once
// The time limit of a turn: the deadline, the beat it is counted on, the seconds shown, and the
// moments the clock stands still.
#include "rules/gamedisplay.h"
#include "rules/gamestate.h"
#include "platform/timer.h"

#include <cstdint>
#include <functional>

namespace vk {

// What holds the clock of a time limit still.
enum class ClockHold {
    Pause,        // the game is paused
    SpeechBubble, // a computer player's bubble stands
    Flip,         // letters turn
};

class TimeLimit {
public:
    // clockHeld: true while the clock stands still. ranOut: what the game does when the limit
    // has run out, at each step past the end.
    TimeLimit(GameState& state, GameDisplay& display, std::function<bool()> clockHeld, std::function<void()> ranOut);

    // The time limit steps on a 200 ms beat from the moment it was switched on, but the timer
    // wakes only at the step where the shown second changes or the limit runs out. A change of
    // what holds the clock still (pause, a computer's bubble, letters turning) goes through
    // HoldChanges.
    static constexpr std::uint32_t TimeTick = 200;

    // Switches the time-limit timer on (and notes the tick, so a pause counts from now).
    void On();
    void Off() { zeittimer.setEnabled(false); }
    // The running limit ends the given number of seconds from now.
    void SetDeadline(std::int32_t seconds);
    // Paused time does not count, nor the time a computer on turn cannot move.
    bool ClockHeld() const { return clockHeld_(); }
    // What holds the clock still changes (`why` names it): the steps passed so far are accounted
    // as they were, held or not, and the next step is planned with the change made.
    template <class Change>
    void HoldChanges([[maybe_unused]] ClockHold why, Change&& change)
    {
        CatchUp();
        change();
        Schedule();
    }

private:
    friend class GameProbe;

    void zeittimerTimer();

    void CatchUp();
    void Schedule();
    void Wake(std::uint32_t ms);

    GameState& state_;
    GameDisplay& display_;
    std::function<bool()> clockHeld_;
    std::function<void()> ranOut_;
    std::uint32_t timeGrid_ = 0; // tick of the latest step of the beat accounted for
    Timer zeittimer{200, false}; // on while a limit runs
};

} // namespace vk
