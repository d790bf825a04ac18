// Computer players: a 300 ms look at the game that, after a human-like pause, asks the player's
// strategy what to do and does it with the same keys and buttons a person would use; decisions
// are announced in a speech bubble.
#include "rules/computerstrategy.h"
#include "rules/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace vk {

namespace {

constexpr int BubblesHub = 55; // the bubble of a decision stands this much above the mark

} // namespace

std::int32_t Game::AufgedecktProzent() const { return shownPercent(state); }

std::int32_t Game::VerdeckteVokale() const { return hiddenVowels(state); }

void Game::ComputerTurnChange()
{
    // A plan belongs to the player who made it.
    plan_.CompiZugGeplant = false;
    plan_.CompiAktion = 0;
    const bool computer = state.SpielLaeuft && state.AktuellerSpieler >= 1 && state.AktuellerSpieler <= state.SpielerAnzahl
        && state.Spieler[state.AktuellerSpieler].IstComputer;
    compiTimer.setEnabled(computer);
}

void Game::PlayerSpeechBubble(const std::string& text)
{
    TimeLimitCatchUp();
    plan_.SprechblaseOffen = true;
    TimeLimitSchedule();
    display_.SpeechBubbleShown(state.AktuellerSpieler, BubblesHub, text);
    // A new bubble stays its full time, also when it replaces one whose time was still running.
    sprechblasentimer.setEnabled(false);
    sprechblasentimer.setEnabled(true);
}

void Game::sprechblasentimerTimer()
{
    sprechblasentimer.setEnabled(false);
    display_.SpeechBubbleClosed();
    TimeLimitCatchUp();
    plan_.SprechblaseOffen = false;
    TimeLimitSchedule();
}

void Game::compiTimerTimer()
{
    if (!state.SpielLaeuft || !state.Spieler[state.AktuellerSpieler].IstComputer) {
        compiTimer.setEnabled(false);
        return;
    }
    if (plan_.SprechblaseOffen || state.Pausiert)
        return;
    const auto elapsed = [this] { return tickCount() - state.LetzteAktion; };
    const auto drawn = [this] { state.LetzteAktion = tickCount(); };

    if (state.Spielphase == PhaseSolve && state.EingabeErlaubt && elapsed() > 200 + random(600)) {
        const std::optional<char> keyCode = computer_->solveKey(state);
        drawn();
        if (keyCode)
            VerarbeiteTaste(*keyCode);
    }
    if (state.Spielphase == PhaseBonusSolve && state.EingabeErlaubt && elapsed() > 200 + random(600)) {
        const std::optional<char> keyCode = computer_->bonusSolveKey(state, bonus_.BonusCursor);
        drawn();
        if (keyCode)
            VerarbeiteTaste(*keyCode);
    }
    if (state.Spielphase == PhaseBonusChoice && state.EingabeErlaubt && elapsed() > 300 + random(500)) {
        const std::optional<char> buchstabe = computer_->chooseBonusLetter(state);
        drawn();
        if (buchstabe)
            VerarbeiteTaste(*buchstabe);
    }
    if (state.Spielphase == PhaseAction && plan_.CompiZugGeplant) {
        plan_.CompiZugGeplant = false;
        drawn();
        static constexpr char keys[] = {'D', 'K', 'L'};
        if (plan_.CompiAktion >= 1 && plan_.CompiAktion <= 3)
            VerarbeiteTaste(keys[plan_.CompiAktion - 1]);
    }
    if (state.Spielphase == PhaseAction && !plan_.CompiZugGeplant && elapsed() > 500) {
        const TurnChoice choice = computer_->chooseAction(state, settings.VokalKosten);
        if (!choice.bubble.empty())
            PlayerSpeechBubble(choice.bubble);
        plan_.CompiZugGeplant = true;
        plan_.CompiAktion = choice.action;
        drawn();
    }
    if (state.Spielphase == PhaseVowel && state.EingabeErlaubt && elapsed() > 1000) {
        if (const std::optional<char> vowel = computer_->chooseVowel(state)) {
            drawn();
            VerarbeiteTaste(*vowel);
        }
    }
    if (state.Spielphase == PhaseConsonant && state.EingabeErlaubt && elapsed() > 1000) {
        if (const std::optional<char> consonant = computer_->chooseConsonant(state)) {
            drawn();
            VerarbeiteTaste(*consonant);
        }
    }
}

} // namespace vk
