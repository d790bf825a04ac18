// Computer players: a 300 ms look at the game that, after a human-like pause, asks the player's
// strategy what to do and does it with the same keys and buttons a person would use; decisions
// are announced in a speech bubble.
#include "rules/computerstrategy.h"
#include "rules/game.h"
#include "platform/clock.h"
#include "platform/random.h"

#include <algorithm>

namespace vk {

namespace {

constexpr int BubblesHub = 55; // the bubble of a decision stands this much above the mark

} // namespace

std::int32_t Game::AufgedecktProzent() const { return shownPercent(state_); }

std::int32_t Game::VerdeckteVokale() const { return hiddenVowels(state_); }

void Game::ComputerTurnChange()
{
    // A plan belongs to the player who made it.
    plan_.CompiZugGeplant = false;
    plan_.CompiAktion = 0;
    const bool computer = state_.SpielLaeuft && state_.AktuellerSpieler >= 1 && state_.AktuellerSpieler <= state_.SpielerAnzahl
        && state_.Spieler[state_.AktuellerSpieler].IstComputer;
    compiTimer.setEnabled(computer);
}

void Game::PlayerSpeechBubble(const std::string& text)
{
    TimeLimitCatchUp();
    plan_.SprechblaseOffen = true;
    TimeLimitSchedule();
    display_.SpeechBubbleShown(state_.AktuellerSpieler, BubblesHub, text);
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

Game::BonusPace Game::BonusKeyPace(std::uint32_t ownGap) const
{
    int left = 0;
    for (int nr = std::max(bonus_.BonusCursor, 1); nr <= BoardCells; ++nr)
        left += BonusFieldToType(nr) ? 1 : 0;
    if (left == 0)
        return {ownGap, 1};
    // Its own pace, held to the time it has: every box left is typed before the limit, with two
    // looks to spare (a look may come late while the window is busy).
    const std::int32_t spare = static_cast<std::int32_t>(state_.Fristende - tickCount()) - 2 * ComputerLook;
    const std::uint32_t perKey = spare > 0 ? static_cast<std::uint32_t>(spare) / static_cast<std::uint32_t>(left) : 0;
    if (perKey >= ComputerLook)
        return {std::min(ownGap, perKey), 1};
    // Faster than one key a look: several keys at each look.
    const int keys = perKey == 0 ? left : static_cast<int>((ComputerLook + perKey - 1) / perKey);
    return {0, std::min(keys, left)};
}

void Game::compiTimerTimer()
{
    if (!state_.SpielLaeuft || !state_.Spieler[state_.AktuellerSpieler].IstComputer) {
        compiTimer.setEnabled(false);
        return;
    }
    if (plan_.SprechblaseOffen || state_.Pausiert)
        return;
    const auto elapsed = [this] { return tickCount() - state_.LetzteAktion; };
    const auto noteAction = [this] { state_.LetzteAktion = tickCount(); };

    if (state_.Spielphase == PhaseSolve && state_.EingabeErlaubt && elapsed() > 200 + random(600)) {
        const std::optional<char> keyCode = computer_->solveKey(state_);
        noteAction();
        if (keyCode)
            VerarbeiteTaste(*keyCode);
    }
    if (state_.Spielphase == PhaseBonusSolve && state_.EingabeErlaubt) {
        const BonusPace pace = BonusKeyPace(200 + random(600));
        if (elapsed() > pace.gap) {
            noteAction();
            const std::uint32_t generation = GameGeneration();
            for (int typed = 0; typed < pace.keys; ++typed) {
                if (state_.Spielphase != PhaseBonusSolve || !state_.EingabeErlaubt || generation != GameGeneration())
                    break;
                const std::optional<char> keyCode = computer_->bonusSolveKey(state_, bonus_.BonusCursor);
                if (!keyCode)
                    break;
                VerarbeiteTaste(*keyCode);
            }
        }
    }
    if (state_.Spielphase == PhaseBonusChoice && state_.EingabeErlaubt && elapsed() > 300 + random(500)) {
        const std::optional<char> letter = computer_->chooseBonusLetter(state_);
        noteAction();
        if (letter)
            VerarbeiteTaste(*letter);
    }
    if (state_.Spielphase == PhaseAction && plan_.CompiZugGeplant) {
        plan_.CompiZugGeplant = false;
        noteAction();
        static constexpr char keys[] = {'D', 'K', 'L'};
        if (plan_.CompiAktion >= 1 && plan_.CompiAktion <= 3)
            VerarbeiteTaste(keys[plan_.CompiAktion - 1]);
    }
    if (state_.Spielphase == PhaseAction && !plan_.CompiZugGeplant && elapsed() > 500) {
        const TurnChoice choice = computer_->chooseAction(state_, settings_.VokalKosten);
        if (!choice.bubble.empty())
            PlayerSpeechBubble(choice.bubble);
        plan_.CompiZugGeplant = true;
        plan_.CompiAktion = choice.action;
        noteAction();
    }
    if (state_.Spielphase == PhaseVowel && state_.EingabeErlaubt && elapsed() > 1000) {
        if (const std::optional<char> vowel = computer_->chooseVowel(state_)) {
            noteAction();
            VerarbeiteTaste(*vowel);
        }
    }
    if (state_.Spielphase == PhaseConsonant && state_.EingabeErlaubt && elapsed() > 1000) {
        if (const std::optional<char> consonant = computer_->chooseConsonant(state_)) {
            noteAction();
            VerarbeiteTaste(*consonant);
        }
    }
}

} // namespace vk
