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
constexpr int HinterDemRaster = TafelFelder + 1;

std::string ausgefuellt(std::string_view muster, int zahl, const std::string& name)
{
    std::string text(muster);
    std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(zahl));
    at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

bool Game::BonusFeldZuTippen(int nr) const
{
    const char zeichen = state.RaetselText[static_cast<std::size_t>(nr - 1)];
    return zeichen != ' ' && IstLoesungsZeichen(zeichen);
}

void Game::BonusBuchstabeWaehlen(char k)
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        if (!GleicherBuchstabe(panel, k) || search_.Bonuspanelfarben[static_cast<std::size_t>(panel - 'A')] == PanelColour::Red)
            continue;
        if (VokalVon(panel).empty()) {
            if (state.BonusKonsonanten < 5) {
                FaerbePanel(true, panel, PanelColour::Red);
                state.BonusKonsonanten += 1;
            }
        } else if (state.BonusVokale < 1) {
            FaerbePanel(true, panel, PanelColour::Red);
            state.BonusVokale += 1;
        }
    }
    const int fehlend = 5 - state.BonusKonsonanten;
    const std::string& name = SpielerName();
    if (state.BonusVokale == 0) {
        if (state.BonusKonsonanten < 4)
            display_.MessageShown(ausgefuellt("Gib noch %d Konsonanten und einen Vokal ein, %s!", fehlend, name));
        else if (state.BonusKonsonanten == 4)
            display_.MessageShown(ausgefuellt("%s, es fehlt noch ein Konsonant und ein Vokal!", fehlend, name));
        else
            display_.MessageShown("Gib noch einen Vokal ein!");
        return;
    }
    if (state.BonusKonsonanten < 4) {
        display_.MessageShown(ausgefuellt("Gib noch %d Konsonanten ein, %s!", fehlend, name));
        return;
    }
    if (state.BonusKonsonanten == 4) {
        display_.MessageShown(ausgefuellt("Gib noch einen Konsonanten ein, %s!", fehlend, name));
        return;
    }
    state.EingabeErlaubt = false;
    display_.MessageShown("So, dann schauen wir mal...");
    display_.LetterPanelsShown(LetterPanels::Bonus, false);
    BonusBuchstabenAufdecken();
}

void Game::BonusBuchstabenAufdecken()
{
    const std::uint32_t generation = Spielgeneration();
    for (const char buchstabe : std::string_view("ZYXWVTSRQPNMLKJHGFDCBAEIOU")) {
        if (search_.Bonuspanelfarben[static_cast<std::size_t>(buchstabe - 'A')] != PanelColour::Red)
            continue;
        DeckeBuchstabenLangsamAuf(buchstabe);
        if (generation != Spielgeneration())
            return;
    }
    StarteUmdrehen();
    display_.MessageShown("Jetzt drehen wir die Buchstaben um...");
    waitUntil([this, generation] { return !drehumtimer.enabled() || generation != Spielgeneration(); });
    if (generation != Spielgeneration())
        return;
    display_.MessageShown(ausgefuellt("Und ab jetzt hast Du %d Sekunden Zeit, %s!", settings.TimBonusLoesen, SpielerName()));
    processMessages();
    if (generation != Spielgeneration())
        return;
    state.Spielphase = PhaseBonusLoesen;
    state.LetzteAktion = tickCount();
    StarteBonusEingabe();
    if (state.Spielphase != PhaseBonusLoesen || generation != Spielgeneration())
        return; // a grid with nothing to type was complete at once
    SetzeFrist(settings.TimBonusLoesen);
    display_.TimeDigitsShown(2);
    ZeitlimitAn();
}

void Game::DeckeBuchstabenLangsamAuf(char k)
{
    const std::uint32_t generation = Spielgeneration();
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        const char zeichen = state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (state.FeldStatus[nr] != FeldVerdeckt || !GleicherBuchstabe(zeichen, k))
            continue;
        state.FeldStatus[nr] = FeldGezeigt;
        state.Tafel[nr].Buchstabe = std::string(1, zeichen);
        state.Tafel[nr].Aufgedeckt = true;
        FeldNeuZeichnen(nr);
        display_.SoundPlayed(SoundVorhanden);
        if (!WarteImSpiel(500) || generation != Spielgeneration())
            return;
    }
}

// ---- Solution grid ------------------------------------------------------------------------------------

namespace {

BonusGrid rasterVon(const std::string& eingabe, const GameState& state, int cursor, int phase)
{
    BonusGrid raster;
    raster.typed = eingabe;
    for (int nr = 1; nr <= TafelFelder; ++nr)
        raster.used[static_cast<std::size_t>(nr - 1)] = state.RaetselText[static_cast<std::size_t>(nr - 1)] != ' ';
    raster.cursor = cursor;
    raster.cursorPhase = phase;
    return raster;
}

} // namespace

void Game::StarteBonusEingabe()
{
    display_.BonusGridShown(true);
    // A character that cannot be typed stands in its box from the start; the cursor skips it.
    bonus_.BonusEingabe = std::string(TafelFelder, ' ');
    for (int nr = 1; nr <= TafelFelder; ++nr)
        if (!BonusFeldZuTippen(nr))
            bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)] = state.RaetselText[static_cast<std::size_t>(nr - 1)];
    bonusEditorTimer.setEnabled(true);
    bonus_.BonusCursor = 0;
    BonusZeichenWeiter();
    if (state.Spielphase != PhaseBonusLoesen || !bonusEditorTimer.enabled())
        return;
    display_.BonusGridPainted(rasterVon(bonus_.BonusEingabe, state, 0, 0));
    state.EingabeErlaubt = true;
}

void Game::BonusZeichenWeiter()
{
    if (bonus_.BonusCursor < HinterDemRaster) {
        do
            ++bonus_.BonusCursor;
        while (bonus_.BonusCursor < HinterDemRaster && !BonusFeldZuTippen(bonus_.BonusCursor));
    }
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
    if (bonus_.BonusCursor > TafelFelder) {
        bonusEditorTimer.setEnabled(false);
        PruefeBonusLoesung();
        return;
    }
    const std::uint32_t generation = Spielgeneration();
    processMessages();
    if (generation == Spielgeneration() && state.Spielphase == PhaseBonusLoesen)
        state.EingabeErlaubt = true;
}

void Game::BonusZeichenZurueck()
{
    if (bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= TafelFelder)
        bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = ' ';
    for (int nr = std::min(bonus_.BonusCursor, HinterDemRaster) - 1; nr >= 1; --nr)
        if (BonusFeldZuTippen(nr)) {
            bonus_.BonusCursor = nr;
            break;
        }
    bonus_.BonusCursorPhase = 0;
    bonusEditorTimerTimer();
}

void Game::BonusLoesungsTaste(char k)
{
    if (k == Backspace) {
        BonusZeichenZurueck();
        return;
    }
    if (!IstLoesungsZeichen(k) || bonus_.BonusCursor < 1 || bonus_.BonusCursor > TafelFelder)
        return;
    state.EingabeErlaubt = false;
    // Only a..z become capitals; an umlaut stands in the grid as typed.
    bonus_.BonusEingabe[static_cast<std::size_t>(bonus_.BonusCursor - 1)] = static_cast<char>(asciiUpper(static_cast<unsigned char>(k)));
    BonusZeichenWeiter();
}

void Game::PruefeBonusLoesung()
{
    bool richtig = true;
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        const char zeichen = state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (zeichen != ' ' && !GleicherBuchstabe(bonus_.BonusEingabe[static_cast<std::size_t>(nr - 1)], zeichen))
            richtig = false;
    }
    if (!richtig) {
        display_.MessageShown(ausgefuellt("Tut mir Leid, %s, aber das war's noch nicht.", 0, SpielerName()));
        display_.SoundPlayed(SoundNichtvorhanden);
        StarteBonusEingabe();
        return;
    }
    StoppeBonusEingabe();
    zeittimer.setEnabled(false);
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        const char zeichen = state.RaetselText[static_cast<std::size_t>(nr - 1)];
        if (zeichen == ' ')
            continue;
        state.FeldStatus[nr] = FeldGezeigt;
        state.Tafel[nr].Buchstabe = std::string(1, zeichen);
        state.Tafel[nr].Aufgedeckt = true;
        FeldNeuZeichnen(nr);
    }
    StarteUmdrehen();
    state.RundeGewonnen = true;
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
    const int cursor = bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= TafelFelder ? bonus_.BonusCursor : 0;
    display_.BonusGridPainted(rasterVon(bonus_.BonusEingabe, state, cursor, bonus_.BonusCursorPhase));
}

} // namespace vk
