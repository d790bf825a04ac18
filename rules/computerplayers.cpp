// Computer players: a 300 ms look at the game that, after a human-like pause, asks the player's
// strategy what to do and does it with the same keys and buttons a person would use; decisions
// are announced in a speech bubble.
#include "rules/computerplayers.h"

#include "rules/bonusround.h"
#include "rules/timelimit.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace vk {

namespace {

constexpr int BubblesHub = 55; // the bubble of a decision stands this much above the mark

} // namespace

ComputerPlayers::ComputerPlayers(const GameParts& parts, const BonusRound& bonus) : parts_(parts), bonus_(bonus)
{
    // Each timer calls back into this object, so the timers must not outlive it.
    compiTimer.onTimer = [this] { compiTimerTimer(); };
    sprechblasentimer.onTimer = [this] { sprechblasentimerTimer(); };
}

std::int32_t ComputerPlayers::AufgedecktProzent() const { return shownPercent(parts_.state); }

std::int32_t ComputerPlayers::VerdeckteVokale() const { return hiddenVowels(parts_.state); }

void ComputerPlayers::ComputerTurnChange(TurnFlowKey)
{
    // A plan belongs to the player who made it.
    plan_.CompiZugGeplant = false;
    plan_.CompiAktion = 0;
    // The player index is range-checked before Spieler is indexed.
    const bool computer = parts_.state.SpielLaeuft && parts_.state.AktuellerSpieler >= 1 && parts_.state.AktuellerSpieler <= parts_.state.SpielerAnzahl
        && parts_.state.Spieler[parts_.state.AktuellerSpieler].IstComputer;
    compiTimer.setEnabled(computer);
}

void ComputerPlayers::PlayerSpeechBubble(const std::string& text)
{
    // Opening and closing at sprechblasentimerTimer both change the flag inside the same
    // SpeechBubble hold of the time limit.
    parts_.timeLimit.HoldChanges(ClockHold::SpeechBubble, [this] { plan_.SprechblaseOffen = true; });
    parts_.display.SpeechBubbleShown(parts_.state.AktuellerSpieler, BubblesHub, text);
    // A new bubble stays its full time, also when it replaces one whose time was still running.
    sprechblasentimer.setEnabled(false);
    sprechblasentimer.setEnabled(true);
}

void ComputerPlayers::sprechblasentimerTimer()
{
    // Works as a one-shot: the first tick switches the timer off again.
    sprechblasentimer.setEnabled(false);
    parts_.display.SpeechBubbleClosed();
    parts_.timeLimit.HoldChanges(ClockHold::SpeechBubble, [this] { plan_.SprechblaseOffen = false; });
}

void ComputerPlayers::compiTimerTimer()
{
    if (!parts_.state.SpielLaeuft || !parts_.state.Spieler[parts_.state.AktuellerSpieler].IstComputer) {
        compiTimer.setEnabled(false);
        return;
    }
    // An open bubble holds everything. A decision made at one look is keyed only on the first look
    // after its 1500 ms bubble closes.
    if (plan_.SprechblaseOffen || parts_.state.Pausiert)
        return;
    const auto elapsed = [this] { return tickCount() - parts_.state.LetzteAktion; };
    const auto noteAction = [this] { parts_.state.LetzteAktion = tickCount(); };

    // The pause, 200 plus random(600) ms, is drawn anew on each look, so the wait varies from key
    // to key.
    if (parts_.state.Spielphase == PhaseSolve && parts_.state.EingabeErlaubt && elapsed() > 200 + random(600)) {
        const std::optional<char> keyCode = computer_->solveKey(parts_.state);
        noteAction();
        if (keyCode)
            parts_.steps.key(*keyCode);
    }
    if (parts_.state.Spielphase == PhaseBonusSolve && parts_.state.EingabeErlaubt && elapsed() > 200 + random(600)) {
        // The strategy is given the grid cursor so it can type the box under it.
        const std::optional<char> keyCode = computer_->bonusSolveKey(parts_.state, bonus_.input().BonusCursor);
        noteAction();
        if (keyCode)
            parts_.steps.key(*keyCode);
    }
    if (parts_.state.Spielphase == PhaseBonusChoice && parts_.state.EingabeErlaubt && elapsed() > 300 + random(500)) {
        const std::optional<char> letter = computer_->chooseBonusLetter(parts_.state);
        noteAction();
        if (letter)
            parts_.steps.key(*letter);
    }
    // Carrying out the plan comes before planning. The stamp at noteAction makes elapsed() nearly
    // 0, so the planning branch below cannot plan again in the same look.
    if (parts_.state.Spielphase == PhaseAction && plan_.CompiZugGeplant) {
        plan_.CompiZugGeplant = false;
        noteAction();
        // Action 1..3 maps to the keys D, K and L; any other value presses nothing.
        static constexpr char keys[] = {'D', 'K', 'L'};
        if (plan_.CompiAktion >= 1 && plan_.CompiAktion <= 3)
            parts_.steps.key(keys[plan_.CompiAktion - 1]);
    }
    // A plan is made only after 500 ms without an action.
    if (parts_.state.Spielphase == PhaseAction && !plan_.CompiZugGeplant && elapsed() > 500) {
        const TurnChoice choice = computer_->chooseAction(parts_.state, parts_.settings.VokalKosten);
        if (!choice.bubble.empty())
            PlayerSpeechBubble(choice.bubble);
        plan_.CompiZugGeplant = true;
        plan_.CompiAktion = choice.action;
        noteAction();
    }
    if (parts_.state.Spielphase == PhaseVowel && parts_.state.EingabeErlaubt && elapsed() > 1000) {
        // The action is stamped only when a letter comes back, so a strategy with nothing to offer
        // is asked again at every look.
        if (const std::optional<char> vowel = computer_->chooseVowel(parts_.state)) {
            noteAction();
            parts_.steps.key(*vowel);
        }
    }
    if (parts_.state.Spielphase == PhaseConsonant && parts_.state.EingabeErlaubt && elapsed() > 1000) {
        if (const std::optional<char> consonant = computer_->chooseConsonant(parts_.state)) {
            noteAction();
            parts_.steps.key(*consonant);
        }
    }
}

} // namespace vk
