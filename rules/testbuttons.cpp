/*
 * Counts clicks toward revealing the hidden test buttons and offers test shortcuts that act on the
 * shared game state through parts_: a jump to a round end with preset player money, an instant
 * round win with every letter uncovered, and a button captioned with the puzzle text. Each
 * shortcut does nothing while no game runs, and the two round-end shortcuts also do nothing in
 * PhaseBusy.
 */
#include "rules/testbuttons.h"

namespace vk {

void TestButtons::TimeDisplayClick()
{
    Klickzaehler += 1;
    // The sixth click and every click after it show the buttons again.
    if (Klickzaehler > 5)
        parts_.display.TestButtonsShown();
}

void TestButtons::countTitleClick()
{
    // The eleventh click resets the count to 0.
    if (++Klickzaehler > 10)
        Klickzaehler = 0;
}

void TestButtons::CheatToBonusRound()
{
    // The round end needs a player table and a player on turn: only within a running game.
    if (!parts_.state.SpielLaeuft || parts_.state.Spielphase == PhaseBusy)
        return;
    parts_.state.Spielphase = PhaseAction;
    parts_.state.RundeGewonnen = true;
    // One row per player: round money, rounds won and money of won rounds, with the round counter
    // set to 3 before roundEnd.
    static constexpr std::int32_t values[MaxPlayers][3] = {{30000, 2, 500}, {60000, 1, 600}, {60000, 0, 700}, {0, 0, 800}};
    for (int p = 1; p <= MaxPlayers; ++p) {
        parts_.state.Spieler[p].Rundengeld = values[p - 1][0];
        parts_.state.Spieler[p].GewonneneRunden = values[p - 1][1];
        parts_.state.Spieler[p].GeldGewonnenerRunden = values[p - 1][2];
    }
    parts_.state.Rundenzaehler = 3;
    parts_.steps.roundEnd();
}

void TestButtons::CheatRoundWon()
{
    if (!parts_.state.SpielLaeuft || parts_.state.Spielphase == PhaseBusy)
        return;
    parts_.steps.uncoverAll();
    parts_.state.Spielphase = PhaseAction;
    parts_.state.RundeGewonnen = true;
    parts_.steps.roundEnd();
}

void TestButtons::ShowSolution()
{
    if (!parts_.state.SpielLaeuft)
        return;
    const std::string& text = parts_.state.RaetselText;
    // Spaces are trimmed at both ends, so "  HAUS " captions "HAUS"; an all-space text captions
    // "".
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        parts_.display.SolutionButtonCaptioned("");
        return;
    }
    parts_.display.SolutionButtonCaptioned(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

} // namespace vk
