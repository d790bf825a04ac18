#include "rules/ranking.h"

#include <utility>

namespace vk {

std::int32_t RankKey(const TRangEintrag& entry, std::int32_t rule)
{
    switch (rule) {
    case RuleRounds:
        return entry.GewonneneRunden;
    case RuleMoneyRounds:
        return entry.GeldGewonnenerRunden;
    default:
        return entry.Gesamtgeld;
    }
}

void CreateRanking(GameState& state, std::int32_t rule)
{
    const int n = state.SpielerAnzahl;
    for (int i = 1; i <= n; ++i) {
        const TSpieler& spieler = state.Spieler[i];
        state.Rangliste[i] = {spieler.Name, spieler.Gesamtgeld, spieler.GewonneneRunden, spieler.GeldGewonnenerRunden};
    }
    // Swapping only on a strictly smaller upper key keeps equal keys in player order.
    for (int pass = 1; pass <= n; ++pass)
        for (int i = 1; i < n; ++i)
            if (RankKey(state.Rangliste[i], rule) < RankKey(state.Rangliste[i + 1], rule))
                std::swap(state.Rangliste[i], state.Rangliste[i + 1]);
}

bool BonusEarned(const GameState& state, std::int32_t rule)
{
    if (state.SpielerAnzahl <= 1)
        return true;
    return RankKey(state.Rangliste[1], rule) > RankKey(state.Rangliste[2], rule);
}

std::int32_t FirstRankPlayer(const GameState& state)
{
    // The ranking holds names, and two players may share one: find the first player whose
    // entry matches the leader's in every field.
    const TRangEintrag& first = state.Rangliste[1];
    for (int p = 1; p <= state.SpielerAnzahl; ++p) {
        const TSpieler& s = state.Spieler[p];
        if (s.Name == first.Name && s.Gesamtgeld == first.Gesamtgeld && s.GewonneneRunden == first.GewonneneRunden
            && s.GeldGewonnenerRunden == first.GeldGewonnenerRunden)
            return p;
    }
    return 1;
}

} // namespace vk
