// A called letter: its panels marked, the step-wise search over the board, the money credited
// or the vowel charged, and whether the same player goes on.
#include "rules/lettercall.h"

#include "rules/computerstrategy.h"
#include "rules/letterclasses.h"
#include "rules/moneydisplays.h"
#include "rules/timelimit.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace vk {

using namespace literals;

namespace {

// Upper case only, so ColourPanel, which receives upper-case letters, finds the vowels among them.
constexpr std::string_view VowelLetters = "AEIOU";

} // namespace

LetterCall::LetterCall(const GameParts& parts) : parts_(parts)
{
    // The timer drives the step-wise search. Each expiry runs one search step.
    schauenachTimer.onTimer = [this] { schauenachTimerTimer(); };
}

// Letters outside A to Z are ignored. The colour is recorded in search_ so that RotePanelsGelb can
// later find the red panels. Every bonus letter goes to the one bonus group, whether it is a vowel
// or not.
void LetterCall::ColourPanel(bool bonus, char letter, PanelColour colour)
{
    if (letter < 'A' || letter > 'Z')
        return;
    const auto i = static_cast<std::size_t>(letter - 'A');
    (bonus ? search_.BonusPanelColours : search_.PanelColours)[i] = colour;
    const LetterPanels group = bonus ? LetterPanels::Bonus
                                : VowelLetters.find(letter) != std::string_view::npos ? LetterPanels::Vowels
                                                                                            : LetterPanels::Consonants;
    parts_.display.LetterPanelColoured(group, letter, colour);
}

void LetterCall::MarkierePanelRot(TurnFlowKey, char letter)
{
    // Upper-cased first, so that a lower-case letter colours the same panel as its capital.
    ColourPanel(false, static_cast<char>(ansiUpper(static_cast<unsigned char>(letter))), PanelColour::Red);
}

void LetterCall::MarkiereBuchstabeGehabt(TurnFlowKey, char letter)
{
    // The called letter is recorded even when markGehabte is off. Only the silver marking depends
    // on that setting, and it covers every panel that GleicherBuchstabe treats as the same letter.
    parts_.state.GerufeneBuchstaben[static_cast<unsigned char>(largeAZ(letter))] = true;
    if (!parts_.settings.markGehabte)
        return;
    for (char panel = 'A'; panel <= 'Z'; ++panel)
        if (GleicherBuchstabe(panel, letter))
            ColourPanel(false, panel, PanelColour::Silver);
}

void LetterCall::PanelsZuruecksetzen(TurnFlowKey)
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        ColourPanel(false, panel, PanelColour::Yellow);
        ColourPanel(true, panel, PanelColour::Yellow);
    }
}

// Only red panels go back to yellow, and silver ones keep their mark.
void LetterCall::RotePanelsGelb()
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        const auto i = static_cast<std::size_t>(panel - 'A');
        if (search_.PanelColours[i] == PanelColour::Red)
            ColourPanel(false, panel, PanelColour::Yellow);
        if (search_.BonusPanelColours[i] == PanelColour::Red)
            ColourPanel(true, panel, PanelColour::Yellow);
    }
}

void LetterCall::StarteBuchstabenSuche(TurnFlowKey, char c)
{
    // Suchart 1 means a vowel purchase and 0 means a consonant paid at Drehwert. PhaseBusy shuts
    // off input while the search runs. The first step comes after 10 ms and the later ones after
    // 500 ms.
    search_.Suchart = parts_.state.Spielphase == PhaseVowel ? 1 : 0;
    parts_.display.TimeDigitsShown(0);
    parts_.state.Spielphase = PhaseBusy;
    search_.Suchposition = 1;
    search_.Suchtreffer = 0;
    search_.Suchbuchstabe = c;
    schauenachTimer.setInterval(10);
    schauenachTimer.setEnabled(true);
}

// Each tick uncovers at most one matching hidden cell. Trace with matches at cells 3 and 40: the
// first tick uncovers cell 3, the second uncovers cell 40, and the third scans to the end, finds
// nothing and evaluates. If the last match lies in the final cell, the evaluation runs in that
// same tick.
void LetterCall::schauenachTimerTimer()
{
    schauenachTimer.setInterval(500);
    bool found = false;
    while (!found && search_.Suchposition <= BoardCells) {
        const int p = search_.Suchposition;
        const char character = parts_.state.RaetselText[static_cast<std::size_t>(p - 1)];
        if (parts_.state.FeldStatus[p] == FieldHidden && GleicherBuchstabe(character, search_.Suchbuchstabe)) {
            ++search_.Suchtreffer;
            parts_.state.FeldStatus[p] = FieldShown;
            parts_.state.Tafel[p].Aufgedeckt = true;
            parts_.display.CellChanged(p);
            // The consonant message shows the running total, for example 2 hits at Drehwert 500
            // gives 1000 Euro.
            if (search_.Suchart == 0)
                parts_.display.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden! Das sind "
                                      + std::to_string(search_.Suchtreffer * parts_.state.Drehwert) + " Euro!");
            else
                parts_.display.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden!");
            parts_.display.SoundPlayed(SoundPresent);
            found = true;
        }
        ++search_.Suchposition;
    }
    if (search_.Suchposition > BoardCells) {
        schauenachTimer.setEnabled(false);
        WerteSucheAus();
    }
}

void LetterCall::WerteSucheAus()
{
    const int h = search_.Suchtreffer;
    const int playerNumber = parts_.state.AktuellerSpieler;
    TSpieler& spieler = parts_.state.Spieler[playerNumber];
    // When a wait returns false, the method returns at once and skips the shared ending below. A
    // missed vowel charges nothing here.
    if (h == 0) {
        parts_.display.MessageShown("Leider nicht vorhanden!");
        parts_.display.SoundPlayed(SoundNotPresent);
        if (!parts_.steps.waitInGame(1500))
            return;
        parts_.steps.nextPlayer();
        parts_.steps.commentMove();
    } else if (search_.Suchart == 0) {
        // For example, 3 hits at Drehwert 300 gives 900 Euro.
        const std::int32_t win = h * parts_.state.Drehwert;
        parts_.steps.startFlip();
        parts_.display.SoundPlayed(SoundApplauseLight);
        parts_.display.MessageShown("Es werden Dir " + std::to_string(win) + " Euro gutgeschrieben!");
        if (spieler.IstComputer && win >= 2500)
            parts_.steps.speechBubble("Das hat sich\rrichtig gelohnt :-)");
        if (!parts_.steps.waitInGame(1500))
            return;
        parts_.state.Spielphase = PhaseBusy;
        // The counter receives the new total and the old one, and Rundengeld itself is updated
        // only after that.
        parts_.money.ZaehleGuthabenHoch(playerNumber, spieler.Rundengeld + win, spieler.Rundengeld);
        spieler.Rundengeld += win;
        parts_.steps.commentMove();
        // The notice waits with input still closed; only then the player may act again.
        if (!MeldeKeineKonsonanten())
            return;
        parts_.steps.offerTurnActions();
    } else {
        parts_.steps.startFlip();
        parts_.display.SoundPlayed(SoundApplauseLight);
        // The vowel cost is charged once, however many cells were uncovered.
        parts_.display.MessageShown(std::to_string(parts_.settings.VokalKosten) + " Euro werden vom Konto abgezogen...");
        parts_.state.Spielphase = PhaseBusy;
        parts_.money.ZaehleGuthabenHoch(playerNumber, spieler.Rundengeld - parts_.settings.VokalKosten, spieler.Rundengeld);
        spieler.Rundengeld -= parts_.settings.VokalKosten;
        parts_.steps.commentMove();
        parts_.steps.offerTurnActions();
    }
    // The ending is shared by all three outcomes, including a miss after the turn has passed. It
    // hides the panels, turns the red ones yellow, starts the thinking time and ends the round
    // once no cell is hidden.
    parts_.display.LetterPanelsShown(LetterPanels::Consonants, false);
    parts_.display.LetterPanelsShown(LetterPanels::Vowels, false);
    RotePanelsGelb();
    parts_.timeLimit.SetDeadline(parts_.settings.TimBedenk);
    parts_.state.Spielphase = PhaseAction;
    parts_.display.TimeDigitsShown(2);
    parts_.state.RundeGewonnen = true;
    if (AllesAufgedeckt())
        parts_.steps.roundEnd();
}

bool LetterCall::KeineKonsonantenMehr() const { return noHiddenConsonant(parts_.state); }

// Returns true when no cell is hidden, which includes a board with no letters at all.
bool LetterCall::AllesAufgedeckt() const
{
    for (int p = 1; p <= BoardCells; ++p)
        if (parts_.state.FeldStatus[p] == FieldHidden)
            return false;
    return true;
}

bool LetterCall::MeldeKeineKonsonanten()
{
    // Returns true without a notice while consonants remain or once the board is fully uncovered.
    // Otherwise it shows the notice and returns the result of the wait, where false tells the
    // caller to stop.
    if (!KeineKonsonantenMehr() || AllesAufgedeckt())
        return true;
    parts_.display.MessageShown("Es sind keine weiteren Konsonanten mehr vorhanden!");
    parts_.display.SoundPlayed(SoundNomoreConsonants);
    return parts_.steps.waitInGame(1500);
}

} // namespace vk
