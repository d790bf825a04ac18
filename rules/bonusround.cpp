// The bonus round: the leader chooses five consonants and one vowel, the board uncovers them
// slowly, and the solution is typed into a grid of boxes that mirrors the board.
#include "rules/bonusround.h"

#include "rules/filltext.h"
#include "rules/letterclasses.h"
#include "rules/lettercall.h"
#include "rules/timelimit.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace vk {

using namespace literals;

namespace {

// The cursor value one past the last box; reaching it ends the typing and triggers the solution
// check.
constexpr int BehindGrid = BoardCells + 1;

} // namespace

BonusRound::BonusRound(const GameParts& parts, LetterCall& letters) : parts_(parts), letters_(letters)
{
    // Each timer tick flips the cursor's blink phase and repaints the grid.
    bonusEditorTimer.onTimer = [this] { bonusEditorTimerTimer(); };
}

bool BonusRound::BonusFieldToType(int nr) const
{
    // RaetselText is 0-based while board cells are 1-based, hence nr - 1.
    const char character = parts_.state.RaetselText[static_cast<std::size_t>(nr - 1)];
    return character != ' ' && IstLoesungsZeichen(character);
}

// Colours every panel matching k, unless that panel is already red, so choosing the same letter
// twice does not count twice. Picks beyond five consonants or one vowel are ignored, and the
// prompt is shown again.
void BonusRound::BonusBuchstabeWaehlen(TurnFlowKey, char k)
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        if (!GleicherBuchstabe(panel, k) || letters_.search().BonusPanelColours[static_cast<std::size_t>(panel - 'A')] == PanelColour::Red)
            continue;
        if (VokalVon(panel).empty()) {
            if (parts_.state.BonusKonsonanten < 5) {
                letters_.ColourPanel(true, panel, PanelColour::Red);
                parts_.state.BonusKonsonanten += 1;
            }
        } else if (parts_.state.BonusVokale < 1) {
            letters_.ColourPanel(true, panel, PanelColour::Red);
            parts_.state.BonusVokale += 1;
        }
    }
    // Example: after two consonants, missing is 3, for the message asking for three more.
    const int missing = 5 - parts_.state.BonusKonsonanten;
    const std::string& name = parts_.PlayerName();
    // While the vowel is missing, its prompt comes first; the round goes on only with five
    // consonants and one vowel.
    if (parts_.state.BonusVokale == 0) {
        if (parts_.state.BonusKonsonanten < 4)
            parts_.display.MessageShown(fillIn("Gib noch %d Konsonanten und einen Vokal ein, %s!", name, missing));
        else if (parts_.state.BonusKonsonanten == 4)
            parts_.display.MessageShown(fillIn("%s, es fehlt noch ein Konsonant und ein Vokal!", name, missing));
        else
            parts_.display.MessageShown("Gib noch einen Vokal ein!");
        return;
    }
    if (parts_.state.BonusKonsonanten < 4) {
        parts_.display.MessageShown(fillIn("Gib noch %d Konsonanten ein, %s!", name, missing));
        return;
    }
    if (parts_.state.BonusKonsonanten == 4) {
        parts_.display.MessageShown(fillIn("Gib noch einen Konsonanten ein, %s!", name, missing));
        return;
    }
    // Input is closed before the slow uncovering, so no further letter can be chosen meanwhile.
    parts_.state.EingabeErlaubt = false;
    parts_.display.MessageShown("So, dann schauen wir mal...");
    parts_.display.LetterPanelsShown(LetterPanels::Bonus, false);
    BonusBuchstabenAufdecken();
}

void BonusRound::BonusBuchstabenAufdecken()
{
    // Every step here that waits or pumps messages is followed by a Still() check, and the method
    // returns when that check fails.
    const SameGame thisGame(parts_.generation);
    // All 26 letters once each: consonants from Z down, then the vowels A, E, I, O, U. Only the
    // red, chosen panels are uncovered.
    for (const char letter : std::string_view("ZYXWVTSRQPNMLKJHGFDCBAEIOU")) {
        if (letters_.search().BonusPanelColours[static_cast<std::size_t>(letter - 'A')] != PanelColour::Red)
            continue;
        DeckeBuchstabenLangsamAuf(letter);
        if (!thisGame.Still())
            return;
    }
    parts_.steps.startFlip();
    parts_.display.MessageShown("Jetzt drehen wir die Buchstaben um...");
    // Blocks until the flip animation is over or this game is no longer still running.
    waitUntil([this, thisGame] { return !parts_.steps.flipping() || !thisGame.Still(); });
    if (!thisGame.Still())
        return;
    parts_.display.MessageShown(fillIn("Und ab jetzt hast Du %d Sekunden Zeit, %s!", parts_.PlayerName(), parts_.settings.TimBonusLoesen));
    processMessages();
    if (!thisGame.Still())
        return;
    // The phase is set before the input starts, because BonusZeichenWeiter only reopens input in
    // PhaseBonusSolve.
    parts_.state.Spielphase = PhaseBonusSolve;
    parts_.state.LetzteAktion = tickCount();
    StarteBonusEingabe();
    if (parts_.state.Spielphase != PhaseBonusSolve || !thisGame.Still())
        return; // a grid with nothing to type was complete at once
    // The deadline is set only once the grid is ready, so the seconds count from the first key
    // that can be typed.
    parts_.timeLimit.SetDeadline(parts_.settings.TimBonusLoesen);
    parts_.display.TimeDigitsShown(2);
    parts_.timeLimit.On();
}

// Shows each hidden cell of letter k in board order, with a sound and a 500 ms pause after each
// one.
void BonusRound::DeckeBuchstabenLangsamAuf(char k)
{
    const SameGame thisGame(parts_.generation);
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = parts_.state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (parts_.state.FeldStatus[nr] != FieldHidden || !GleicherBuchstabe(character, k))
            continue;
        parts_.state.FeldStatus[nr] = FieldShown;
        parts_.state.Tafel[nr].Buchstabe = std::string(1, character);
        parts_.state.Tafel[nr].Aufgedeckt = true;
        parts_.display.CellChanged(nr);
        parts_.display.SoundPlayed(SoundPresent);
        // A wait cut short, or a game no longer still running, ends the uncovering at once.
        if (!parts_.steps.waitInGame(500) || !thisGame.Still())
            return;
    }
}

// ---- Solution grid ------------------------------------------------------------------------------------

namespace {

BonusGrid gridOf(const std::string& input, const GameState& state, int cursor, int phase)
{
    BonusGrid grid;
    grid.typed = input;
    // A box is part of the grid exactly where the puzzle has a non-blank character.
    for (int nr = 1; nr <= BoardCells; ++nr)
        grid.used[static_cast<std::size_t>(nr - 1)] = state.RaetselText[static_cast<std::size_t>(nr - 1)] != ' ';
    grid.cursor = cursor;
    grid.cursorPhase = phase;
    return grid;
}

} // namespace

// Used both at the start and after a wrong solution, so it rebuilds the whole input from scratch
// each time.
void BonusRound::StarteBonusEingabe()
{
    parts_.display.BonusGridShown(true);
    // A character that cannot be typed stands in its box from the start; the cursor skips it.
    bonus_.BonusEingabe = std::string(BoardCells, ' ');
    for (int nr = 1; nr <= BoardCells; ++nr)
        if (!BonusFieldToType(nr))
            bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)] = parts_.state.RaetselText[static_cast<std::size_t>(nr - 1)];
    // The timer is switched on before advancing, because BonusZeichenWeiter switches it off when
    // there is no box to type; the check below reads enabled() to detect that.
    bonusEditorTimer.setEnabled(true);
    // Starting at 0 makes the advance land on the first typeable box. If box 1 is pre-filled and
    // box 2 is typeable, the cursor goes 0 → 1 → 2.
    bonus_.BonusCursor = 0;
    BonusZeichenWeiter();
    if (parts_.state.Spielphase != PhaseBonusSolve || !bonusEditorTimer.enabled())
        return;
    parts_.display.BonusGridPainted(gridOf(bonus_.BonusEingabe, parts_.state, 0, 0));
    parts_.state.EingabeErlaubt = true;
}

void BonusRound::BonusZeichenWeiter()
{
    if (bonus_.BonusCursor < BehindGrid) {
        do
            ++bonus_.BonusCursor;
        while (bonus_.BonusCursor < BehindGrid && !BonusFieldToType(bonus_.BonusCursor));
    }
    // The phase is reset to 0 and then toggled to 1 by the repaint, so the cursor shows at once in
    // its new box.
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
    // Passing the last box (cursor 61) closes typing and checks the solution.
    if (bonus_.BonusCursor > BoardCells) {
        bonusEditorTimer.setEnabled(false);
        PruefeBonusLoesung();
        return;
    }
    const SameGame thisGame(parts_.generation);
    // Pending events run first; input reopens only if the same game is still in the solving phase.
    processMessages();
    if (thisGame.Still() && parts_.state.Spielphase == PhaseBonusSolve)
        parts_.state.EingabeErlaubt = true;
}

void BonusRound::BonusZeichenZurueck()
{
    // Backspace empties the box under the cursor, then moves back. With the cursor on box 5 and
    // box 3 the previous typeable one, box 5 is cleared and box 3 keeps its character.
    if (bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= BoardCells)
        bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = ' ';
    // With no typeable box before it, the cursor stays where it is.
    for (int nr = std::min(bonus_.BonusCursor, BehindGrid) - 1; nr >= 1; --nr)
        if (BonusFieldToType(nr)) {
            bonus_.BonusCursor = nr;
            break;
        }
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
}

void BonusRound::BonusSolutionKey(TurnFlowKey, char k)
{
    // Backspace is handled before the character test, because it is not a solution character.
    if (k == Backspace) {
        BonusZeichenZurueck();
        return;
    }
    if (!IstLoesungsZeichen(k) || bonus_.BonusCursor < 1 || bonus_.BonusCursor > BoardCells)
        return;
    // Input stays closed until BonusZeichenWeiter has moved the cursor and reopened it.
    parts_.state.EingabeErlaubt = false;
    // Only a..z become capitals; an umlaut stands in the grid as typed.
    bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = static_cast<char>(asciiUpper(static_cast<unsigned char>(k)));
    BonusZeichenWeiter();
}

void BonusRound::PruefeBonusLoesung()
{
    bool right = true;
    // Pre-filled boxes hold their own puzzle character, so only typed boxes can fail.
    // GleicherBuchstabe decides the match.
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = parts_.state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (character != ' ' && !GleicherBuchstabe(bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)], character))
            right = false;
    }
    if (!right) {
        parts_.display.MessageShown(fillIn("Tut mir Leid, %s, aber das war's noch nicht.", parts_.PlayerName()));
        parts_.display.SoundPlayed(SoundNotPresent);
        // A wrong solution restarts the grid from its first box; the time limit is not touched and
        // keeps running.
        StarteBonusEingabe();
        return;
    }
    StoppeBonusEingabe();
    parts_.timeLimit.Off();
    // After a right solution every non-blank cell is shown and turned, then the round ends as won.
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = parts_.state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (character == ' ')
            continue;
        parts_.state.FeldStatus[nr] = FieldShown;
        parts_.state.Tafel[nr].Buchstabe = std::string(1, character);
        parts_.state.Tafel[nr].Aufgedeckt = true;
        parts_.display.CellChanged(nr);
    }
    parts_.steps.startFlip();
    parts_.state.RundeGewonnen = true;
    parts_.steps.roundEnd();
}

void BonusRound::StoppeBonusEingabe()
{
    bonusEditorTimer.setEnabled(false);
    parts_.display.BonusGridShown(false);
}

void BonusRound::bonusEditorTimerTimer()
{
    // Phase alternates 0 and 1 on each 150 ms tick. A cursor outside 1..BoardCells is passed as 0,
    // so no box is marked.
    bonus_.BonusCursorPhase = 1 - bonus_.BonusCursorPhase;
    const int cursor = bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= BoardCells ? bonus_.BonusCursor : 0;
    parts_.display.BonusGridPainted(gridOf(bonus_.BonusEingabe, parts_.state, cursor, bonus_.BonusCursorPhase));
}

} // namespace vk
