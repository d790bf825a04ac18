// The wheel without a window, in virtual time: the power knob and its keys, the spin's steps and
// pace, the field it stops on and what that field does.
#include "rules/game.h"
#include "rules/wheel.h"
#include "rules/wheelvalues.h"

#include "rules/soundids.h"
#include "rules_fixtures.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace vk;
using namespace vk::literals;

namespace {

class WheelGame : public vk::testing::RulesInVirtualTime {};

// ---- Wheel ---------------------------------------------------------------------------------------------

TEST_F(WheelGame, ThePowerGivesTheNumberOfSteps)
{
    // 492 and 712 are the ends of the knob's track, as the key test below shows; each end gives a
    // spread of ten possible step counts.
    newGame("HALLO WELT");
    for (const auto& [left, deepest, highest] : {std::tuple{492, 15, 24}, std::tuple{712, 48, 57}}) {
        // The step count depends on the random generator, so forty seeds cover the spread at each
        // knob position.
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            randomSeed(seed);
            // The phase is reset by hand because the previous spin was stopped midway and left the
            // phase at spinning.
            state().Spielphase = PhaseAction;
            game.OfferActions(true, false, false);
            game.SetKnob(left);
            game.SpinClick();
            EXPECT_GE(game.wheel().spin().Drehschritte, deepest);
            EXPECT_LE(game.wheel().spin().Drehschritte, highest);
            // Stopping the spin timer ends this spin before the next seed, so no step runs on into
            // the next check.
            GameProbe::drehTimer(game).setEnabled(false);
        }
    }
    // A position beyond the track is clamped to 712, which gives full power.
    game.SetKnob(1000);
    EXPECT_EQ(game.wheel().spin().KnobLeft, 712);
    EXPECT_EQ(game.wheel().spin().Drehkraft, 100);
    game.SetKnob(603); // 111 / 220 = 50.45 %
    // 603 lies 111 units above 492 on a track 220 units wide, which gives a power of 50.
    EXPECT_EQ(game.wheel().spin().Drehkraft, 50);
}

TEST_F(WheelGame, ASpinSlowsDownAtTheEndAndMovesTheMarkerOneLessThanItsSteps)
{
    newGame("HALLO WELT");
    state().Spielphase = PhaseAction;
    const int start = state().Markerposition;
    game.SpinClick();
    const int steps = game.wheel().spin().Drehschritte;
    std::vector<std::uint32_t> intervals;
    // Paints are counted from zero here, so only the paints made during this spin are counted.
    display.wheelPaints = 0;
    while (state().Spielphase == PhaseSpin) {
        advanceVirtualTime(1);
        const Timer& spinTimer = GameProbe::drehTimer(game);
        // The timer is polled every millisecond, and an interval is recorded only when it changes.
        if (spinTimer.enabled() && (intervals.empty() || intervals.back() != spinTimer.interval()))
            intervals.push_back(spinTimer.interval());
    }
    EXPECT_EQ(display.wheelPaints, steps - 1);
    // The marker runs 1 to 24 and wraps: starting at 23 with 4 steps gives (22 + 3) % 24 + 1 = 2.
    EXPECT_EQ(state().Markerposition, (start - 1 + steps - 1) % 24 + 1);
    ASSERT_GE(intervals.size(), 8u);
    // Each interval is about four fifths of the one before: 80 * 0.8 = 64, and 64 * 0.8 = 51.2,
    // stored as 51.
    EXPECT_EQ(intervals[0], 80u);
    EXPECT_EQ(intervals[1], 64u);
    EXPECT_EQ(intervals[2], 51u);
    EXPECT_EQ(state().Drehwert, state().Radwerte[fieldAtMarker(state().Markerposition)]);
}

struct Landing {
    // The field that one last step of the spin lands on.
    int marker; // where the marker stops
    int rundenzaehler;
    std::int32_t drehwert;
    int sound; // a sound of the result, or 0
};

class LandingFields : public WheelGame, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingFields, TheMarkerPositionGivesTheFieldAndTheRoundItsValue)
{
    newGame("HALLO WELT");
    const Landing c = GetParam();
    settings().WerteInDerZweitenRunde = 2;
    settings().WerteInDerDrittenRunde = 3;
    state().Rundenzaehler = c.rundenzaehler;
    // Places the marker one field before the target, wrapping from 1 back to 24.
    state().Markerposition = c.marker == 1 ? 24 : c.marker - 1;
    GameProbe::spin(game).Drehschritte = 2; // the next step ends the spin
    GameProbe::spin(game).Drehtakt = 1;
    state().Spielphase = PhaseSpin;
    // Clears the recorded sounds, so only sounds made by the landing are checked.
    display.sounds.clear();
    GameProbe::wheel(game).drehTimerTimer();
    EXPECT_EQ(state().Markerposition, c.marker);
    EXPECT_EQ(state().Drehwert, c.drehwert);
    if (c.sound != 0) {
        EXPECT_NE(std::find(display.sounds.begin(), display.sounds.end(), c.sound), display.sounds.end());
    }
}

// Round values are multiplied by the round's factor, e.g. field 7 gives 300 in round 1 and 900 in
// round 3; -1 for bankruptcy and 0 for losing a turn stay unmultiplied.
INSTANTIATE_TEST_SUITE_P(WheelTest, LandingFields,
                         ::testing::Values(Landing{7, 1, 300, 0}, Landing{6, 1, 150, 0}, Landing{1, 1, 750, 0},
                                           Landing{12, 1, 5000, SoundStrongApplause},
                                           Landing{12, 2, 10000, SoundStrongApplause},
                                           Landing{19, 2, -1, SoundBankrupt}, Landing{8, 2, 0, SoundLoseTurn},
                                           Landing{7, 3, 900, 0},
                                           // rounds after a tie keep the third round's multiplier
                                           Landing{7, 4, 900, 0}, Landing{12, 6, 15000, SoundStrongApplause},
                                           Landing{19, 4, -1, SoundBankrupt}));

TEST_F(WheelGame, LoseATurnAndBankruptcyPassTheTurnBankruptcyClearsTheRoundMoneyOnly)
{
    newGame("HALLO WELT");
    const int first = state().AktuellerSpieler;
    atMove().Rundengeld = 1200;
    atMove().Gesamtgeld = 5000;
    // A value of -1 is the bankruptcy case; the value 0 below is losing a turn.
    state().Drehwert = -1;
    GameProbe::wheel(game).WerteDrehungAus();
    EXPECT_EQ(state().Spieler[first].Rundengeld, 0);
    EXPECT_EQ(state().Spieler[first].Gesamtgeld, 5000);
    // Players are numbered from 1, while the display's money list starts at 0.
    EXPECT_EQ(display.money[static_cast<std::size_t>(first - 1)], 0);
    EXPECT_NE(state().AktuellerSpieler, first);
    EXPECT_EQ(state().Spielphase, PhaseAction);

    const int second = state().AktuellerSpieler;
    state().Drehwert = 0;
    GameProbe::wheel(game).WerteDrehungAus();
    EXPECT_NE(state().AktuellerSpieler, second);
}

TEST_F(WheelGame, SpinningWithoutConsonantsLeftGivesTheHintAndKeepsThePhase)
{
    // The puzzle has only vowels, so no consonant is left to name after a spin.
    newGame("AUA EI");
    game.SpinClick();
    EXPECT_EQ(state().Spielphase, PhaseAction);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Wählen Sie bitte eine andere Aktion - Konsonanten sind alle :-)"));
    EXPECT_EQ(display.sounds.back(), SoundNomoreConsonants);
}

// ---- The power knob's keys ------------------------------------------------------------------------------------

TEST_F(WheelGame, PlusAndMinusMoveThePowerKnobByTenWithinItsTrack)
{
    newGame("HALLO WELT", 1);
    state().Spielphase = PhaseAction;
    // Each key moves the knob by 10 but never past the track's ends, so 705 goes up to 712, not
    // 715, and 497 goes down to 492.
    for (const auto& [of, keyCode, to] : {std::tuple{600, '+', 610}, std::tuple{600, '-', 590},
                                          std::tuple{705, '+', 712}, std::tuple{712, '+', 712},
                                          std::tuple{497, '-', 492}}) {
        game.SetKnob(of);
        game.FormKeyPress(keyCode);
        EXPECT_EQ(game.wheel().spin().KnobLeft, to) << of << " " << keyCode;
        EXPECT_EQ(display.knob, to);
    }
}

} // namespace
