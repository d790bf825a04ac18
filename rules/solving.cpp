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
    BieteAktionenAn(false, false, false);
    std::string text(std::string_view("Gib bitte die Lösung ein, %s!"_ansi));
    text.replace(text.find("%s"), 2, SpielerName());
    display_.MessageShown(text);
    state.LoesungsPosition = 1;
    if (!LoesungsCursorWeiter())
        return; // nothing was hidden: the round has ended
    Flashtimer.setEnabled(true);
    SetzeFrist(settings.TimLoesen);
    state.Spielphase = PhaseLoesen;
    const std::uint32_t generation = Spielgeneration();
    processMessages();
    if (generation != Spielgeneration())
        return;
    state.EingabeErlaubt = true;
}

bool Game::LoesungsCursorWeiter()
{
    while (state.FeldStatus[state.LoesungsPosition] != FeldVerdeckt && state.LoesungsPosition < TafelFelder)
        ++state.LoesungsPosition;
    if (state.FeldStatus[state.LoesungsPosition] != FeldVerdeckt) {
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
    if (p < 1 || p > TafelFelder)
        return;
    // The painter knows the phases 0 and 1 only: each blink swaps them.
    state.Blinkphase = state.Blinkphase == 0 ? 1 : 0;
    state.Blinkfeld = p;
    FeldNeuZeichnen(p);
}

void Game::LoesungsSchritt(char k)
{
    state.EingabeErlaubt = false;
    const int p = state.LoesungsPosition;
    const char zeichen = state.RaetselText[static_cast<std::size_t>(p - 1)];
    if (GleicherBuchstabe(k, zeichen)) {
        state.FeldStatus[p] = FeldGezeigt;
        state.Tafel[p].Buchstabe = std::string(1, zeichen);
        state.Tafel[p].Aufgedeckt = true;
        state.Blinkfeld = 0;
        FeldNeuZeichnen(p);
        StarteUmdrehen();
        if (LoesungsCursorWeiter()) {
            if (Flashtimer.enabled())
                FlashtimerTimer();
            SetzeFrist(settings.TimLoesen);
        }
        return;
    }
    state.Spielphase = PhaseBeschaeftigt;
    Flashtimer.setEnabled(false);
    state.Blinkfeld = 0;
    FeldNeuZeichnen(p);
    display_.MessageShown("Leider Falsch!");
    display_.SoundPlayed(SoundNichtvorhanden);
    if (!WarteImSpiel(2000))
        return;
    if (!MeldeKeineKonsonanten())
        return;
    NaechsterSpieler();
    KommentiereZug();
}

} // namespace vk
