// The time limit of a turn without a window, in virtual time: the seconds shown on the beat, the
// limit running out, pauses, and a new limit shown as soon as it is set.
#include "rules/game.h"
#include "rules/timelimit.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using namespace vk;
using namespace vk::literals;

namespace {

class TimeLimitGame : public vk::testing::RulesInVirtualTime {};

// ---- Time limits ------------------------------------------------------------------------------------

class TimeLimits : public TimeLimitGame, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    std::uint32_t startTick() const override { return GetParam(); }
};

TEST_P(TimeLimits, TheThinkingLimitRunsOutAndTheTurnPasses)
{
    newGame("HALLO WELT");
    const int first = state().AktuellerSpieler;
    advanceVirtualTime(static_cast<std::uint32_t>(settings().TimBedenk) * 1000 - 100);
    EXPECT_EQ(display.seconds, 0);
    EXPECT_EQ(state().Spielphase, PhaseAction);
    display.calls.clear();
    advanceVirtualTime(300);
    // The notice, its sound, a wait of two seconds, then the next player.
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
    EXPECT_EQ(display.sounds.back(), SoundNotPresent);
    EXPECT_GE(tickCount() - startTick(), static_cast<std::uint32_t>(settings().TimBedenk) * 1000 + 2000);
    EXPECT_NE(state().AktuellerSpieler, first);
    EXPECT_EQ(state().Spielphase, PhaseAction);
}

TEST_P(TimeLimits, APauseOfThirtySecondsLeavesTheSameTimeLeft)
{
    newGame("HALLO WELT");
    settings().TimEingabe = 10;
    game.KaufeVokal();
    advanceVirtualTime(2000);
    // The time left, not the remainder noted at the last wake: the timer sleeps between seconds.
    const auto before = static_cast<std::int32_t>(state().Fristende - tickCount());
    game.Pause1Click();
    advanceVirtualTime(30000);
    game.VKButton3Click();
    advanceVirtualTime(1);
    EXPECT_EQ(state().Spielphase, PhaseVowel);
    advanceVirtualTime(199);
    EXPECT_NEAR(static_cast<std::int32_t>(state().Fristende - tickCount()), before - 200, 200);
    EXPECT_EQ(display.seconds, 7);
}

// The limit counts on a beat of 200 ms from the moment it was switched on: at each step the display
// shows the whole seconds left, a step while paused moves the end on by its time, and the first step
// past the end passes the turn. The display may change only on a step, and only once a second: a game
// that waits for a person must not wake the process in between.
TEST_P(TimeLimits, TheTimeShowsEverySecondOnTheBeatAndTheLimitEndsOnIt)
{
    struct Case {
        std::uint32_t pauseFrom; // ms after the limit started; 0 for no pause
        std::uint32_t pauseDuration;
    };
    for (const Case c : {Case{0, 0}, Case{5100, 30000}, Case{7000, 1234}, Case{12345, 200}}) {
        SCOPED_TRACE(c.pauseFrom);
        settings().TimBedenk = 20;
        newGame("HALLO WELT"); // a fresh limit of 20 s on a beat that starts with it
        const std::uint32_t start = tickCount();
        std::uint32_t finish = state().Fristende;
        ASSERT_EQ(finish - start, 20000u);
        // The beat began when the game switched the timer on.
        const std::uint32_t tick = state().LetzterZeittakt;
        std::uint32_t lastStep = tick;
        display.calls.clear();
        std::int32_t expected = display.seconds;
        std::uint32_t expiredAt = 0;
        for (std::uint32_t t = 1; t <= 60000 && expiredAt == 0; ++t) {
            const bool pausiert = c.pauseFrom != 0 && t > c.pauseFrom && t <= c.pauseFrom + c.pauseDuration;
            if (c.pauseFrom != 0 && t == c.pauseFrom + 1)
                game.Pause1Click();
            if (c.pauseFrom != 0 && t == c.pauseFrom + c.pauseDuration + 1)
                game.VKButton3Click();
            advanceVirtualTime(1);
            const std::uint32_t current = start + t;
            if ((current - tick) % 200 == 0) {
                if (pausiert)
                    finish += current - lastStep;
                lastStep = current;
                const auto rest = static_cast<std::int32_t>(finish - current);
                if (rest >= 0)
                    expected = rest / 1000;
                else
                    expiredAt = current;
            }
            ASSERT_EQ(display.seconds, expected) << "at " << t << " ms";
            ASSERT_EQ(reported("Das dauert aber viel zu lange!"), expiredAt != 0) << "at " << t << " ms";
        }
        ASSERT_NE(expiredAt, 0u);
        EXPECT_GT(expiredAt - start, 20000u + (c.pauseFrom != 0 ? c.pauseDuration - 200 : 0));
        // Once a second, and once for a changed second after a pause, not five times a second.
        EXPECT_LE(display.callsStartingWith("time").size(), 22u + (c.pauseFrom != 0 ? c.pauseDuration / 200 + 2 : 0));
        if (c.pauseFrom == 0) {
            EXPECT_LE(display.callsStartingWith("time").size(), 21u);
        }
        game.CancelGame();
    }
}

// Near the end of the 32-bit tick count the limits cross the wrap unharmed.
INSTANTIATE_TEST_SUITE_P(Tick, TimeLimits, ::testing::Values(1000u, 0xFFFFFFFFu - 3000u));

TEST_F(TimeLimitGame, SolvingTimesOutPerLetterWithTheCursorTakenAway)
{
    newGame("HALLO WELT");
    game.StarteLoesen();
    const int cursor = state().LoesungsPosition;
    advanceVirtualTime(1000);
    EXPECT_EQ(state().Blinkfeld, cursor);
    // A right letter renews the limit.
    advanceVirtualTime(8000);
    game.FormKeyPress('h');
    advanceVirtualTime(5000);
    EXPECT_EQ(state().Spielphase, PhaseSolve);
    const int player = state().AktuellerSpieler;
    advanceVirtualTime(5200);
    EXPECT_TRUE(reported("Das dauert aber viel zu lange!"));
    EXPECT_FALSE(GameProbe::Flashtimer(game).enabled());
    EXPECT_EQ(state().Blinkfeld, 0);
    EXPECT_NE(state().AktuellerSpieler, player);
}

TEST_F(TimeLimitGame, ThePauseCountsOnlyFromWhenTheLimitRuns)
{
    newGame("HALLO WELT");
    game.SpinClick(); // the limit stands still while the wheel turns
    const std::uint32_t standstill = tickCount();
    game.Pause1Click();
    advanceVirtualTime(20000);
    game.VKButton3Click();
    EXPECT_GE(tickCount() - standstill, 20000u);
    // Whatever the wheel gave, the limit now running began when the wheel stopped: the time
    // the wheel turned before it is no paused time of this limit.
    advanceVirtualTime(200);
    const std::int32_t limit = state().Spielphase == PhaseConsonant ? settings().TimEingabe : settings().TimBedenk;
    EXPECT_LE(state().Restzeit, limit * 1000 - 200);
}

// ---- A new limit ---------------------------------------------------------------------------------------

// A limit set while another runs shows its own time at the next step of the beat, not only when
// the old limit's shown second would have changed.
struct NewLimit {
    const char* name;
    char key;               // the key that sets the new limit, or 0 for the button
    void (Game::*click)();  // the button that sets it
    std::uint8_t phase;     // the phase the new limit runs in
    std::int32_t GameSettings::*seconds;
};

void PrintTo(const NewLimit& c, std::ostream* os) { *os << c.name; }

class NewLimits : public TimeLimitGame, public ::testing::WithParamInterface<NewLimit> {};

TEST_P(NewLimits, ANewLimitShowsItsTimeAtTheNextStepOfTheBeat)
{
    const NewLimit c = GetParam();
    settings().TimBedenk = 30;
    settings().TimEingabe = 10;
    settings().TimLoesen = 15;
    newGame("HALLO WELT");
    for (int p = 1; p <= MaxPlayers; ++p)
        state().Spieler[p].Rundengeld = 1000;
    loseATurn(); // the actions offered anew, a vowel now within reach
    ASSERT_EQ(state().Spielphase, PhaseAction);
    ASSERT_TRUE(display.actions[1]);
    advanceVirtualTime(2000);
    // Right after the shown second changed: the thinking limit shows its next second only a second later.
    const std::int32_t shown = display.seconds;
    for (int ms = 0; ms < 1100 && display.seconds == shown; ++ms)
        advanceVirtualTime(1);
    ASSERT_NE(display.seconds, shown);
    ASSERT_GT(display.seconds, 20);
    if (c.key != 0)
        game.FormKeyPress(c.key);
    else
        (game.*c.click)();
    ASSERT_EQ(state().Spielphase, c.phase);
    advanceVirtualTime(TimeLimit::TimeTick);
    EXPECT_EQ(display.seconds, settings().*c.seconds - 1);
    advanceVirtualTime(1000);
    EXPECT_EQ(display.seconds, settings().*c.seconds - 2);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NewLimits,
                         ::testing::Values(NewLimit{"vowel key", 'k', nullptr, PhaseVowel, &GameSettings::TimEingabe},
                                           NewLimit{"vowel button", 0, &Game::VowelClick, PhaseVowel, &GameSettings::TimEingabe},
                                           NewLimit{"solve key", 'l', nullptr, PhaseSolve, &GameSettings::TimLoesen},
                                           NewLimit{"solve button", 0, &Game::SolveClick, PhaseSolve, &GameSettings::TimLoesen}),
                         vk::testing::caseName<NewLimit>);

} // namespace
