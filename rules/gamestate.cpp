/*
 * Starts every board cell empty and copies the wheel's values into Radwerte.
 */
#include "rules/gamestate.h"

namespace vk {

GameState::GameState()
{
    FeldStatus.fill(FieldEmpty);
    for (int i = 1; i <= WheelFields; ++i)
        Radwerte[i] = WheelFieldValues[static_cast<std::size_t>(i - 1)];
}

} // namespace vk
