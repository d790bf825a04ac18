// A called letter: its panels marked, the step-wise search over the board, the money credited
// or the vowel charged, and whether the same player goes on.
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace vk {

using namespace literals;

namespace {

// Only these five letters are vowel panels; every other A..Z letter paints in the consonant group.
constexpr std::string_view VowelLetters = "AEIOU";

char largeAZ(char k)
{
    return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
}

} // namespace

void Game::ColourPanel(bool bonus, char letter, PanelColour colour)
{
    if (letter < 'A' || letter > 'Z')
        return;
    // The panel index runs 0..25; for example, 'C' gives 2.
    const auto i = static_cast<std::size_t>(letter - 'A');
    (bonus ? search_.BonusPanelColours : search_.Panelfarben)[i] = colour;
    // The bonus flag overrides the letter: a bonus panel always paints in the bonus group, even
    // for a vowel.
    const LetterPanels group = bonus ? LetterPanels::Bonus
                                : VowelLetters.find(letter) != std::string_view::npos ? LetterPanels::Vowels
                                                                                            : LetterPanels::Consonants;
    display_.LetterPanelColoured(group, letter, colour);
}

void Game::MarkierePanelRot(char letter)
{
    // Upper-casing lets a lower-case call reach its panel; an accented letter stays outside A..Z,
    // and ColourPanel ignores it.
    ColourPanel(false, static_cast<char>(ansiUpper(static_cast<unsigned char>(letter))), PanelColour::Red);
}

void Game::MarkiereBuchstabeGehabt(char letter)
{
    // The call is recorded under its upper-cased byte, and this happens even when greying is
    // turned off in the settings.
    state_.GerufeneBuchstaben[static_cast<unsigned char>(largeAZ(letter))] = true;
    if (!settings_.markGehabte)
        return;
    // Every panel that counts as the same letter turns silver, so a call of 'ä' also greys 'A'.
    for (char panel = 'A'; panel <= 'Z'; ++panel)
        if (GleicherBuchstabe(panel, letter))
            ColourPanel(false, panel, PanelColour::Silver);
}

void Game::PanelsZuruecksetzen()
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        ColourPanel(false, panel, PanelColour::Yellow);
        ColourPanel(true, panel, PanelColour::Yellow);
    }
}

void Game::RotePanelsGelb()
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        const auto i = static_cast<std::size_t>(panel - 'A');
        // Only red panels go back to yellow; silver marks for letters already called stay.
        if (search_.Panelfarben[i] == PanelColour::Red)
            ColourPanel(false, panel, PanelColour::Yellow);
        if (search_.BonusPanelColours[i] == PanelColour::Red)
            ColourPanel(true, panel, PanelColour::Yellow);
    }
}

void Game::StarteBuchstabenSuche(char c)
{
    // Suchart is set from the phase before that phase is overwritten; the timer and WerteSucheAus
    // read it to choose between credit and charge.
    state_.Suchart = state_.Spielphase == PhaseVowel ? 1 : 0;
    display_.TimeDigitsShown(0);
    state_.Spielphase = PhaseBusy;
    // Board cells are numbered from 1.
    search_.Suchposition = 1;
    search_.Suchtreffer = 0;
    search_.Suchbuchstabe = c;
    // The first step comes after 10 ms, and each later step after 500 ms.
    schauenachTimer.setInterval(10);
    schauenachTimer.setEnabled(true);
}

void Game::schauenachTimerTimer()
{
    schauenachTimer.setInterval(500);
    bool found = false;
    // One tick uncovers at most one matching hidden cell, so hits appear one by one; cells that
    // are shown or empty are skipped.
    while (!found && search_.Suchposition <= BoardCells) {
        const int p = search_.Suchposition;
        // RaetselText is 0-based while the cells are 1-based, hence the p - 1.
        const char character = state_.RaetselText[static_cast<std::size_t>(p - 1)];
        if (state_.FeldStatus[p] == FieldHidden && GleicherBuchstabe(character, search_.Suchbuchstabe)) {
            ++search_.Suchtreffer;
            state_.FeldStatus[p] = FieldShown;
            state_.Tafel[p].Aufgedeckt = true;
            FeldNeuZeichnen(p);
            // The consonant message shows a running total; for example, the third hit with a
            // Drehwert of 300 gives "3 mal ... 900 Euro".
            if (state_.Suchart == 0)
                display_.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden! Das sind "
                                      + std::to_string(search_.Suchtreffer * state_.Drehwert) + " Euro!");
            else
                display_.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden!");
            display_.SoundPlayed(SoundPresent);
            found = true;
        }
        // The position moves past the hit, so the next tick resumes after it.
        ++search_.Suchposition;
    }
    // A hit on the last cell also ends the search in this same tick.
    if (search_.Suchposition > BoardCells) {
        schauenachTimer.setEnabled(false);
        WerteSucheAus();
    }
}

void Game::WerteSucheAus()
{
    const int h = search_.Suchtreffer;
    const int playerNumber = state_.AktuellerSpieler;
    TSpieler& spieler = state_.Spieler[playerNumber];
    if (h == 0) {
        display_.MessageShown("Leider nicht vorhanden!");
        display_.SoundPlayed(SoundNotPresent);
        // A false from WaitInGame means the game ended during the wait, so nothing else is
        // changed.
        if (!WaitInGame(1500))
            return;
        NaechsterSpieler();
        KommentiereZug();
    } else if (state_.Suchart == 0) {
        // For example, 2 hits at a Drehwert of 500 win 1000.
        const std::int32_t win = h * state_.Drehwert;
        StarteUmdrehen();
        display_.SoundPlayed(SoundApplauseLight);
        display_.MessageShown("Es werden Dir " + std::to_string(win) + " Euro gutgeschrieben!");
        if (spieler.IstComputer && win >= 2500)
            PlayerSpeechBubble("Das hat sich\rrichtig gelohnt :-)");
        if (!WaitInGame(1500))
            return;
        state_.Spielphase = PhaseBusy;
        // The count runs from the old to the new amount before the addition, so both values are
        // still at hand.
        ZaehleGuthabenHoch(playerNumber, spieler.Rundengeld + win, spieler.Rundengeld);
        spieler.Rundengeld += win;
        KommentiereZug();
        // The notice waits with input still closed; only then the player may act again.
        if (!MeldeKeineKonsonanten())
            return;
        AktionenFreigeben();
    } else {
        StarteUmdrehen();
        display_.SoundPlayed(SoundApplauseLight);
        // A vowel with at least one hit is charged here, and the same player goes on.
        display_.MessageShown(std::to_string(settings_.VokalKosten) + " Euro werden vom Konto abgezogen...");
        state_.Spielphase = PhaseBusy;
        ZaehleGuthabenHoch(playerNumber, spieler.Rundengeld - settings_.VokalKosten, spieler.Rundengeld);
        spieler.Rundengeld -= settings_.VokalKosten;
        KommentiereZug();
        AktionenFreigeben();
    }
    // All three branches end here: the panels are hidden, red marks return to yellow, and a new
    // thinking deadline starts.
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    RotePanelsGelb();
    SetDeadline(settings_.TimBedenk);
    state_.Spielphase = PhaseAction;
    display_.TimeDigitsShown(2);
    // RundenEnde pays the prize only while RundeGewonnen is set, so a fully uncovered board
    // credits the current player.
    state_.RundeGewonnen = true;
    if (AllesAufgedeckt())
        RundenEnde();
}

bool Game::KeineKonsonantenMehr() const { return noHiddenConsonant(state_); }

bool Game::AllesAufgedeckt() const
{
    for (int p = 1; p <= BoardCells; ++p)
        if (state_.FeldStatus[p] == FieldHidden)
            return false;
    return true;
}

bool Game::MeldeKeineKonsonanten()
{
    // The notice appears only while cells are still hidden; otherwise this returns true at once
    // without a wait.
    if (!KeineKonsonantenMehr() || AllesAufgedeckt())
        return true;
    display_.MessageShown("Es sind keine weiteren Konsonanten mehr vorhanden!");
    display_.SoundPlayed(SoundNomoreConsonants);
    return WaitInGame(1500);
}

} // namespace vk
