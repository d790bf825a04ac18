// Solving: a blinking cursor walks over the hidden letters in board order; the player types
// them one by one, each within its own time limit.
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "rules/filltext.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace vk {

using namespace literals;

void Game::StarteLoesen()
{
    // While paused, the solve request is ignored and nothing changes.
    if (state_.Pausiert)
        return;
    OfferActions(false, false, false);
    display_.MessageShown(fillIn("Gib bitte die Lösung ein, %s!"_ansi, parts_.PlayerName()));
    // Board cells are numbered from 1, while RaetselText is indexed from 0 (cell p holds character
    // p-1).
    state_.LoesungsPosition = 1;
    if (!LoesungsCursorWeiter())
        return; // nothing was hidden: the round has ended
    Flashtimer.setEnabled(true);
    timeLimit_.SetDeadline(settings_.TimLoesen);
    state_.Spielphase = PhaseSolve;
    // processMessages lets other handlers run; a new game or a cancel among them bumps
    // gameGeneration_, and then input must stay closed.
    const SameGame thisGame(gameGeneration_);
    processMessages();
    if (!thisGame.Still())
        return;
    state_.EingabeErlaubt = true;
}

bool Game::LoesungsCursorWeiter()
{
    // Moves to the first hidden cell at or after the current position, stopping at BoardCells.
    while (state_.FeldStatus[state_.LoesungsPosition] != FieldHidden && state_.LoesungsPosition < BoardCells)
        ++state_.LoesungsPosition;
    // No hidden cell remains, so every letter has been typed and the round is counted as won.
    if (state_.FeldStatus[state_.LoesungsPosition] != FieldHidden) {
        state_.RundeGewonnen = true;
        RundenEnde();
        return false;
    }
    state_.EingabeErlaubt = true;
    return true;
}

void Game::FlashtimerTimer()
{
    const int p = state_.LoesungsPosition;
    // A position outside 1..BoardCells draws nothing and leaves the blink phase as it is.
    if (p < 1 || p > BoardCells)
        return;
    // The painter knows the phases 0 and 1 only: each blink swaps them.
    state_.Blinkphase = state_.Blinkphase == 0 ? 1 : 0;
    state_.Blinkfeld = p;
    FeldNeuZeichnen(p);
}

void Game::SolutionStep(char k)
{
    state_.EingabeErlaubt = false;
    const int p = state_.LoesungsPosition;
    const char character = state_.RaetselText[static_cast<std::size_t>(p - 1)];
    if (GleicherBuchstabe(k, character)) {
        state_.FeldStatus[p] = FieldShown;
        state_.Tafel[p].Buchstabe = std::string(1, character);
        state_.Tafel[p].Aufgedeckt = true;
        state_.Blinkfeld = 0;
        FeldNeuZeichnen(p);
        StarteUmdrehen();
        if (LoesungsCursorWeiter()) {
            // Blinking once right away puts the cursor on the new cell without waiting for the
            // next tick.
            if (Flashtimer.enabled())
                FlashtimerTimer();
            // Each letter gets its own fresh TimLoesen limit.
            timeLimit_.SetDeadline(settings_.TimLoesen);
        }
        return;
    }
    // PhaseBusy makes TimeRunOut return at once while the wrong answer is being shown.
    state_.Spielphase = PhaseBusy;
    Flashtimer.setEnabled(false);
    state_.Blinkfeld = 0;
    FeldNeuZeichnen(p);
    display_.MessageShown("Leider Falsch!");
    display_.SoundPlayed(SoundNotPresent);
    // A false result from the wait ends the step here, without handing on the turn.
    if (!steps_.waitInGame(2000))
        return;
    if (!letters_.MeldeKeineKonsonanten())
        return;
    NaechsterSpieler();
    KommentiereZug();
}

} // namespace vk
