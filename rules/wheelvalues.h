#pragma once
// The wheel's 24 fields, shared by the game and the generator of the wheel picture, so that the
// value the marker lands on is the value painted there. Plain data: no library needed.
#include <array>
#include <cstdint>

namespace vk {

inline constexpr int WheelFields = 24;
inline constexpr std::int32_t WheelLoseTurn = 0;
inline constexpr std::int32_t WheelBankrupt = -1;
inline constexpr std::int32_t WheelTopValue = 5000; // the best field: loud applause, painted gold

// What a field does to the turn: money for each consonant found, the turn lost, or the round's
// money lost with it (every negative value).
enum class WheelFieldKind { Money, LoseTurn, Bankrupt };

inline constexpr WheelFieldKind wheelFieldKind(std::int32_t value)
{
    if (value < 0)
        return WheelFieldKind::Bankrupt;
    return value == WheelLoseTurn ? WheelFieldKind::LoseTurn : WheelFieldKind::Money;
}

// Euro per consonant, clockwise from field 1; 0 lose a turn, -1 bankrupt.
inline constexpr std::array<std::int32_t, WheelFields> WheelFieldValues = {
    300, 0, 900, 450, 250, 5000, 200, 300, 850, 200, 600, 150,
    -1, 2500, 100, 600, 450, 1000, 750, 500, 350, 100, 250, 150};

// The angle of marker position 1..24 in degrees, counted from straight down towards the right.
inline constexpr double markerAngleDegrees(int markerposition)
{
    return markerposition * 15.0 + 2;
}

// The field (1..24) whose value the marker at a position (1..24) stands on: six behind it.
inline constexpr int fieldAtMarker(int markerposition)
{
    const int field = markerposition - 6;
    return field < 1 ? field + WheelFields : field;
}

} // namespace vk
