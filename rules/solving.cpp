// Solving: a blinking cursor walks over the hidden letters in board order; the player types
// them one by one, each within its own time limit.
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace vk {

using namespace literals;

void Game::StarteLoesen()
{
    if (state.Pausiert)
        return;
    OfferActions(false, false, false);
    // Through a named view: clang 14 crashes on a string made straight from the literal.
    const std::string_view prompt = "Gib bitte die Lösung ein, %s!"_ansi;
    std::string text(prompt);
    text.replace(text.find("%s"), 2, PlayerName());
    display_.MessageShown(text);
    state.LoesungsPosition = 1;
    if (!LoesungsCursorWeiter())
        return; // nothing was hidden: the round has ended
    Flashtimer.setEnabled(true);
    SetDeadline(settings.TimLoesen);
    state.Spielphase = PhaseSolve;
    const std::uint32_t generation = GameGeneration();
    processMessages();
    if (generation != GameGeneration())
        return;
    state.EingabeErlaubt = true;
}

bool Game::LoesungsCursorWeiter()
{
    while (state.FeldStatus[state.LoesungsPosition] != FieldHidden && state.LoesungsPosition < BoardCells)
        ++state.LoesungsPosition;
    if (state.FeldStatus[state.LoesungsPosition] != FieldHidden) {
        state.RundeGewonnen = true;
        RundenEnde();
        return false;
    }
    state.EingabeErlaubt = true;
    return true;
}

void Game::FlashtimerTimer()
{
    const int p = state.LoesungsPosition;
    if (p < 1 || p > BoardCells)
        return;
    // The painter knows the phases 0 and 1 only: each blink swaps them.
    state.Blinkphase = state.Blinkphase == 0 ? 1 : 0;
    state.Blinkfeld = p;
    FeldNeuZeichnen(p);
}

void Game::SolutionStep(char k)
{
    state.EingabeErlaubt = false;
    const int p = state.LoesungsPosition;
    const char character = state.RaetselText[static_cast<std::size_t>(p - 1)];
    if (GleicherBuchstabe(k, character)) {
        state.FeldStatus[p] = FieldShown;
        state.Tafel[p].Buchstabe = std::string(1, character);
        state.Tafel[p].Aufgedeckt = true;
        state.Blinkfeld = 0;
        FeldNeuZeichnen(p);
        StarteUmdrehen();
        if (LoesungsCursorWeiter()) {
            if (Flashtimer.enabled())
                FlashtimerTimer();
            SetDeadline(settings.TimLoesen);
        }
        return;
    }
    state.Spielphase = PhaseBusy;
    Flashtimer.setEnabled(false);
    state.Blinkfeld = 0;
    FeldNeuZeichnen(p);
    display_.MessageShown("Leider Falsch!");
    display_.SoundPlayed(SoundNotPresent);
    if (!WaitInGame(2000))
        return;
    if (!MeldeKeineKonsonanten())
        return;
    NaechsterSpieler();
    KommentiereZug();
}

} // namespace vk
