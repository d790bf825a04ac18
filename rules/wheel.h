#pragma once
// The wheel: the power knob, the spin animation and what the field it stops on does to the turn.
#include "rules/gameparts.h"
#include "platform/timer.h"

#include <cstdint>

namespace vk {

// The turn of the wheel: the power knob and the animation's working values.
struct WheelSpin {
    std::int32_t KnobLeft = 492;    // left edge of the power knob, at Wheel::KnobLeftMin
    std::int32_t Drehkraft = 0;     // 0..100 from the knob
    std::int32_t Drehschritte = 0;
    std::int32_t Drehtakt = 0;
    double Drehintervall = 100;
};

class Wheel {
public:
    explicit Wheel(const GameParts& parts);

    static constexpr int KnobLeftMin = 492;
    static constexpr int KnobLeftMax = 712;
    static constexpr int KnobRange = KnobLeftMax - KnobLeftMin; // pixels from no power to full power
    const WheelSpin& spin() const { return spin_; }
    // Moves the power knob (clamped to KnobLeftMin..KnobLeftMax) and sets Drehkraft from it.
    void SetKnob(std::int32_t left);
    // Only the turn flow starts a spin: a key or the spin button, when the spin is offered.
    void StarteDrehung(TurnFlowKey);
    void drehTimerTimer();
    void WerteDrehungAus();
    // The wheel stops turning (a new game, an abort).
    void Stop(TurnFlowKey) { drehTimer.setEnabled(false); }

private:
    friend class GameProbe;

    GameParts parts_;
    WheelSpin spin_;
    Timer drehTimer{100, false}; // on while the wheel turns
};

static_assert(WheelSpin{}.KnobLeft == Wheel::KnobLeftMin);

} // namespace vk
