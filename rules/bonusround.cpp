// The bonus round: the leader chooses five consonants and one vowel, the board uncovers them
// slowly, and the solution is typed into a grid of boxes that mirrors the board.
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/wait.h"

namespace vk {

using namespace literals;

namespace {

constexpr char Backspace = 8;
constexpr int BehindGrid = BoardCells + 1;

std::string filled(std::string_view pattern, int number, const std::string& name)
{
    std::string text(pattern);
    std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

bool Game::BonusFieldToType(int nr) const
{
    const char character = state_.RaetselText[static_cast<std::size_t>(nr - 1)];
    return character != ' ' && IstLoesungsZeichen(character);
}

void Game::BonusBuchstabeWaehlen(char k)
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        if (!GleicherBuchstabe(panel, k) || search_.BonusPanelColours[static_cast<std::size_t>(panel - 'A')] == PanelColour::Red)
            continue;
        if (VokalVon(panel).empty()) {
            if (state_.BonusKonsonanten < 5) {
                ColourPanel(true, panel, PanelColour::Red);
                state_.BonusKonsonanten += 1;
            }
        } else if (state_.BonusVokale < 1) {
            ColourPanel(true, panel, PanelColour::Red);
            state_.BonusVokale += 1;
        }
    }
    const int missing = 5 - state_.BonusKonsonanten;
    const std::string& name = PlayerName();
    if (state_.BonusVokale == 0) {
        if (state_.BonusKonsonanten < 4)
            display_.MessageShown(filled("Gib noch %d Konsonanten und einen Vokal ein, %s!", missing, name));
        else if (state_.BonusKonsonanten == 4)
            display_.MessageShown(filled("%s, es fehlt noch ein Konsonant und ein Vokal!", missing, name));
        else
            display_.MessageShown("Gib noch einen Vokal ein!");
        return;
    }
    if (state_.BonusKonsonanten < 4) {
        display_.MessageShown(filled("Gib noch %d Konsonanten ein, %s!", missing, name));
        return;
    }
    if (state_.BonusKonsonanten == 4) {
        display_.MessageShown(filled("Gib noch einen Konsonanten ein, %s!", missing, name));
        return;
    }
    state_.EingabeErlaubt = false;
    display_.MessageShown("So, dann schauen wir mal...");
    display_.LetterPanelsShown(LetterPanels::Bonus, false);
    BonusBuchstabenAufdecken();
}

void Game::BonusBuchstabenAufdecken()
{
    const std::uint32_t generation = GameGeneration();
    for (const char letter : std::string_view("ZYXWVTSRQPNMLKJHGFDCBAEIOU")) {
        if (search_.BonusPanelColours[static_cast<std::size_t>(letter - 'A')] != PanelColour::Red)
            continue;
        DeckeBuchstabenLangsamAuf(letter);
        if (generation != GameGeneration())
            return;
    }
    StarteUmdrehen();
    display_.MessageShown("Jetzt drehen wir die Buchstaben um...");
    waitUntil([this, generation] { return !drehumtimer.enabled() || generation != GameGeneration(); });
    if (generation != GameGeneration())
        return;
    display_.MessageShown(filled("Und ab jetzt hast Du %d Sekunden Zeit, %s!", settings_.TimBonusLoesen, PlayerName()));
    processMessages();
    if (generation != GameGeneration())
        return;
    state_.Spielphase = PhaseBonusSolve;
    state_.LetzteAktion = tickCount();
    StarteBonusEingabe();
    if (state_.Spielphase != PhaseBonusSolve || generation != GameGeneration())
        return; // a grid with nothing to type was complete at once
    SetDeadline(settings_.TimBonusLoesen);
    display_.TimeDigitsShown(2);
    TimeLimitOn();
}

void Game::DeckeBuchstabenLangsamAuf(char k)
{
    const std::uint32_t generation = GameGeneration();
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = state_.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (state_.FeldStatus[nr] != FieldHidden || !GleicherBuchstabe(character, k))
            continue;
        state_.FeldStatus[nr] = FieldShown;
        state_.Tafel[nr].Buchstabe = std::string(1, character);
        state_.Tafel[nr].Aufgedeckt = true;
        FeldNeuZeichnen(nr);
        display_.SoundPlayed(SoundPresent);
        if (!WaitInGame(500) || generation != GameGeneration())
            return;
    }
}

// ---- Solution grid ------------------------------------------------------------------------------------

namespace {

BonusGrid gridOf(const std::string& input, const GameState& state, int cursor, int phase)
{
    BonusGrid grid;
    grid.typed = input;
    for (int nr = 1; nr <= BoardCells; ++nr)
        grid.used[static_cast<std::size_t>(nr - 1)] = state.RaetselText[static_cast<std::size_t>(nr - 1)] != ' ';
    grid.cursor = cursor;
    grid.cursorPhase = phase;
    return grid;
}

} // namespace

void Game::StarteBonusEingabe()
{
    display_.BonusGridShown(true);
    // A character that cannot be typed stands in its box from the start; the cursor skips it.
    bonus_.BonusEingabe = std::string(BoardCells, ' ');
    for (int nr = 1; nr <= BoardCells; ++nr)
        if (!BonusFieldToType(nr))
            bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)] = state_.RaetselText[static_cast<std::size_t>(nr - 1)];
    bonusEditorTimer.setEnabled(true);
    bonus_.BonusCursor = 0;
    BonusZeichenWeiter();
    if (state_.Spielphase != PhaseBonusSolve || !bonusEditorTimer.enabled())
        return;
    display_.BonusGridPainted(gridOf(bonus_.BonusEingabe, state_, 0, 0));
    state_.EingabeErlaubt = true;
}

void Game::BonusZeichenWeiter()
{
    if (bonus_.BonusCursor < BehindGrid) {
        do
            ++bonus_.BonusCursor;
        while (bonus_.BonusCursor < BehindGrid && !BonusFieldToType(bonus_.BonusCursor));
    }
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
    if (bonus_.BonusCursor > BoardCells) {
        bonusEditorTimer.setEnabled(false);
        PruefeBonusLoesung();
        return;
    }
    const std::uint32_t generation = GameGeneration();
    processMessages();
    if (generation == GameGeneration() && state_.Spielphase == PhaseBonusSolve)
        state_.EingabeErlaubt = true;
}

void Game::BonusZeichenZurueck()
{
    if (bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= BoardCells)
        bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = ' ';
    for (int nr = std::min(bonus_.BonusCursor, BehindGrid) - 1; nr >= 1; --nr)
        if (BonusFieldToType(nr)) {
            bonus_.BonusCursor = nr;
            break;
        }
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
}

void Game::BonusSolutionKey(char k)
{
    if (k == Backspace) {
        BonusZeichenZurueck();
        return;
    }
    if (!IstLoesungsZeichen(k) || bonus_.BonusCursor < 1 || bonus_.BonusCursor > BoardCells)
        return;
    state_.EingabeErlaubt = false;
    // Only a..z become capitals; an umlaut stands in the grid as typed.
    bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = static_cast<char>(asciiUpper(static_cast<unsigned char>(k)));
    BonusZeichenWeiter();
}

void Game::PruefeBonusLoesung()
{
    bool right = true;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = state_.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (character != ' ' && !GleicherBuchstabe(bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)], character))
            right = false;
    }
    if (!right) {
        display_.MessageShown(filled("Tut mir Leid, %s, aber das war's noch nicht.", 0, PlayerName()));
        display_.SoundPlayed(SoundNotPresent);
        StarteBonusEingabe();
        return;
    }
    StoppeBonusEingabe();
    zeittimer.setEnabled(false);
    for (int nr = 1; nr <= BoardCells; ++nr) {
        const char character = state_.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (character == ' ')
            continue;
        state_.FeldStatus[nr] = FieldShown;
        state_.Tafel[nr].Buchstabe = std::string(1, character);
        state_.Tafel[nr].Aufgedeckt = true;
        FeldNeuZeichnen(nr);
    }
    StarteUmdrehen();
    state_.RundeGewonnen = true;
    RundenEnde();
}

void Game::StoppeBonusEingabe()
{
    bonusEditorTimer.setEnabled(false);
    display_.BonusGridShown(false);
}

void Game::bonusEditorTimerTimer()
{
    bonus_.BonusCursorPhase = 1 - bonus_.BonusCursorPhase;
    const int cursor = bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= BoardCells ? bonus_.BonusCursor : 0;
    display_.BonusGridPainted(gridOf(bonus_.BonusEingabe, state_, cursor, bonus_.BonusCursorPhase));
}

} // namespace vk
