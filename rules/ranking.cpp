#include "rules/ranking.h"

#include <utility>

namespace vk {

std::int32_t Rangschluessel(const TRangEintrag& eintrag, std::int32_t regel)
{
    switch (regel) {
    case RegelRunden:
        return eintrag.GewonneneRunden;
    case RegelGeldRunden:
        return eintrag.GeldGewonnenerRunden;
    default:
        return eintrag.Gesamtgeld;
    }
}

void ErstelleRangliste(GameState& state, std::int32_t regel)
{
    const int n = state.SpielerAnzahl;
    for (int i = 1; i <= n; ++i) {
        const TSpieler& spieler = state.Spieler[i];
        state.Rangliste[i] = {spieler.Name, spieler.Gesamtgeld, spieler.GewonneneRunden, spieler.GeldGewonnenerRunden};
    }
    // Swapping only on a strictly smaller upper key keeps equal keys in player order.
    for (int pass = 1; pass <= n; ++pass)
        for (int i = 1; i < n; ++i)
            if (Rangschluessel(state.Rangliste[i], regel) < Rangschluessel(state.Rangliste[i + 1], regel))
                std::swap(state.Rangliste[i], state.Rangliste[i + 1]);
}

bool BonusVerdient(const GameState& state, std::int32_t regel)
{
    if (state.SpielerAnzahl <= 1)
        return true;
    return Rangschluessel(state.Rangliste[1], regel) > Rangschluessel(state.Rangliste[2], regel);
}

std::int32_t SpielerDesErstenRangs(const GameState& state)
{
    // The ranking holds names, and two players may share one: find the first player whose
    // entry matches the leader's in every field.
    const TRangEintrag& erster = state.Rangliste[1];
    for (int p = 1; p <= state.SpielerAnzahl; ++p) {
        const TSpieler& s = state.Spieler[p];
        if (s.Name == erster.Name && s.Gesamtgeld == erster.Gesamtgeld && s.GewonneneRunden == erster.GewonneneRunden
            && s.GeldGewonnenerRunden == erster.GeldGewonnenerRunden)
            return p;
    }
    return 1;
}

} // namespace vk
