// Computer players: a 300 ms look at the game that, after a human-like pause, asks the player's
// strategy what to do and does it with the same keys and buttons a person would use; decisions
// are announced in a speech bubble.
#include "rules/computerstrategy.h"
#include "rules/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace vk {

namespace {

constexpr int BlasenHub = 55; // the bubble of a decision stands this much above the mark

} // namespace

std::int32_t Game::AufgedecktProzent() const { return shownPercent(state); }

std::int32_t Game::VerdeckteVokale() const { return hiddenVowels(state); }

void Game::ComputerZugwechsel()
{
    // A plan belongs to the player who made it.
    plan_.CompiZugGeplant = false;
    plan_.CompiAktion = 0;
    const bool computer = state.SpielLaeuft && state.AktuellerSpieler >= 1 && state.AktuellerSpieler <= state.SpielerAnzahl
        && state.Spieler[state.AktuellerSpieler].IstComputer;
    compiTimer.setEnabled(computer);
}

void Game::SprechblaseDesSpielers(const std::string& text)
{
    ZeitlimitNachholen();
    plan_.SprechblaseOffen = true;
    ZeitlimitPlanen();
    display_.SpeechBubbleShown(state.AktuellerSpieler, BlasenHub, text);
    // A new bubble stays its full time, also when it replaces one whose time was still running.
    sprechblasentimer.setEnabled(false);
    sprechblasentimer.setEnabled(true);
}

void Game::sprechblasentimerTimer()
{
    sprechblasentimer.setEnabled(false);
    display_.SpeechBubbleClosed();
    ZeitlimitNachholen();
    plan_.SprechblaseOffen = false;
    ZeitlimitPlanen();
}

void Game::compiTimerTimer()
{
    if (!state.SpielLaeuft || !state.Spieler[state.AktuellerSpieler].IstComputer) {
        compiTimer.setEnabled(false);
        return;
    }
    if (plan_.SprechblaseOffen || state.Pausiert)
        return;
    const auto vergangen = [this] { return tickCount() - state.LetzteAktion; };
    const auto gezogen = [this] { state.LetzteAktion = tickCount(); };

    if (state.Spielphase == PhaseLoesen && state.EingabeErlaubt && vergangen() > 200 + random(600)) {
        const std::optional<char> taste = computer_->solveKey(state);
        gezogen();
        if (taste)
            VerarbeiteTaste(*taste);
    }
    if (state.Spielphase == PhaseBonusLoesen && state.EingabeErlaubt && vergangen() > 200 + random(600)) {
        const std::optional<char> taste = computer_->bonusSolveKey(state, bonus_.BonusCursor);
        gezogen();
        if (taste)
            VerarbeiteTaste(*taste);
    }
    if (state.Spielphase == PhaseBonusWahl && state.EingabeErlaubt && vergangen() > 300 + random(500)) {
        const std::optional<char> buchstabe = computer_->chooseBonusLetter(state);
        gezogen();
        if (buchstabe)
            VerarbeiteTaste(*buchstabe);
    }
    if (state.Spielphase == PhaseAktion && plan_.CompiZugGeplant) {
        plan_.CompiZugGeplant = false;
        gezogen();
        static constexpr char tasten[] = {'D', 'K', 'L'};
        if (plan_.CompiAktion >= 1 && plan_.CompiAktion <= 3)
            VerarbeiteTaste(tasten[plan_.CompiAktion - 1]);
    }
    if (state.Spielphase == PhaseAktion && !plan_.CompiZugGeplant && vergangen() > 500) {
        const TurnChoice wahl = computer_->chooseAction(state, settings.VokalKosten);
        if (!wahl.bubble.empty())
            SprechblaseDesSpielers(wahl.bubble);
        plan_.CompiZugGeplant = true;
        plan_.CompiAktion = wahl.action;
        gezogen();
    }
    if (state.Spielphase == PhaseVokal && state.EingabeErlaubt && vergangen() > 1000) {
        if (const std::optional<char> vokal = computer_->chooseVowel(state)) {
            gezogen();
            VerarbeiteTaste(*vokal);
        }
    }
    if (state.Spielphase == PhaseKonsonant && state.EingabeErlaubt && vergangen() > 1000) {
        if (const std::optional<char> konsonant = computer_->chooseConsonant(state)) {
            gezogen();
            VerarbeiteTaste(*konsonant);
        }
    }
}

} // namespace vk
