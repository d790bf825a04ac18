/*
 * Shows the players' money displays, either at once or, with SloMo, counted in steps by a
 * MoneyCount on a 10 ms timer. The count belongs to one player at a time, held in ZaehlerAnzeige.
 * The flag state_.ZaehlerAktiv marks a running count, and the timer also switches itself off once
 * that flag is cleared elsewhere.
 */
#include "rules/moneydisplays.h"

namespace vk {

MoneyDisplays::MoneyDisplays(GameState& state, const GameSettings& settings, GameDisplay& display)
    : state_(state), settings_(settings), display_(display)
{
    wertanspringtimer.onTimer = [this] { wertanspringtimerTimer(); };
}

void MoneyDisplays::SetzeAnzeige(int player, std::int32_t value)
{
    display_.MoneyShown(player, value);
}

void MoneyDisplays::ZaehleGuthabenHoch(int player, std::int32_t newAmount, std::int32_t oldAmount)
{
    if (!settings_.SloMo) {
        SetzeAnzeige(player, newAmount);
        return;
    }
    // Equal amounts start no count, so ZaehlerAktiv stays off.
    if (newAmount == oldAmount)
        return;
    // Starting a count replaces any count that is already running.
    count_.start(oldAmount, newAmount);
    ZaehlerAnzeige = player;
    state_.ZaehlerAktiv = true;
    wertanspringtimer.setEnabled(true);
}

void MoneyDisplays::wertanspringtimerTimer()
{
    if (!state_.ZaehlerAktiv) {
        wertanspringtimer.setEnabled(false);
        return;
    }
    if (count_.step([this](std::int32_t shown) { SetzeAnzeige(ZaehlerAnzeige, shown); })) {
        state_.ZaehlerAktiv = false;
        wertanspringtimer.setEnabled(false);
    }
}

void MoneyDisplays::StopCount()
{
    if (state_.ZaehlerAktiv) {
        state_.ZaehlerAktiv = false;
        wertanspringtimer.setEnabled(false);
    }
}

} // namespace vk
