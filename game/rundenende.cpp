// The end of a round. Until the round end with its prize, ranking and standings is built here,
// a solved puzzle only stops play: no timer runs on, no input is taken, no action is offered.
#include "game/game.h"

namespace vk {

void Game::RundenEnde()
{
    zeittimer.setEnabled(false);
    Flashtimer.setEnabled(false);
    state.EingabeErlaubt = false;
    state.Spielphase = PhaseBeschaeftigt;
    BieteAktionenAn(false, false, false);
}

// Without the round end no bonus round begins, so these phases are never reached, and no
// computer player takes a turn.
void Game::BonusLoesungsTaste(char) {}
void Game::BonusBuchstabeWaehlen(char) {}
void Game::StoppeBonusEingabe() {}
void Game::SprechblaseDesSpielers(const std::string&) {}

} // namespace vk
