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

constexpr std::string_view VokalBuchstaben = "AEIOU";

char grossAZ(char k)
{
    return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
}

} // namespace

void Game::FaerbePanel(bool bonus, char buchstabe, PanelColour farbe)
{
    if (buchstabe < 'A' || buchstabe > 'Z')
        return;
    const auto i = static_cast<std::size_t>(buchstabe - 'A');
    (bonus ? search_.Bonuspanelfarben : search_.Panelfarben)[i] = farbe;
    const LetterPanels gruppe = bonus ? LetterPanels::Bonus
                                : VokalBuchstaben.find(buchstabe) != std::string_view::npos ? LetterPanels::Vowels
                                                                                            : LetterPanels::Consonants;
    display_.LetterPanelColoured(gruppe, buchstabe, farbe);
}

void Game::MarkierePanelRot(char buchstabe)
{
    FaerbePanel(false, static_cast<char>(ansiUpper(static_cast<unsigned char>(buchstabe))), PanelColour::Red);
}

void Game::MarkiereBuchstabeGehabt(char buchstabe)
{
    state.GerufeneBuchstaben[static_cast<unsigned char>(grossAZ(buchstabe))] = true;
    if (!settings.markGehabte)
        return;
    for (char panel = 'A'; panel <= 'Z'; ++panel)
        if (GleicherBuchstabe(panel, buchstabe))
            FaerbePanel(false, panel, PanelColour::Silver);
}

void Game::PanelsZuruecksetzen()
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        FaerbePanel(false, panel, PanelColour::Yellow);
        FaerbePanel(true, panel, PanelColour::Yellow);
    }
}

void Game::RotePanelsGelb()
{
    for (char panel = 'A'; panel <= 'Z'; ++panel) {
        const auto i = static_cast<std::size_t>(panel - 'A');
        if (search_.Panelfarben[i] == PanelColour::Red)
            FaerbePanel(false, panel, PanelColour::Yellow);
        if (search_.Bonuspanelfarben[i] == PanelColour::Red)
            FaerbePanel(true, panel, PanelColour::Yellow);
    }
}

void Game::StarteBuchstabenSuche(char c)
{
    state.Suchart = state.Spielphase == PhaseVokal ? 1 : 0;
    display_.TimeDigitsShown(0);
    state.Spielphase = PhaseBeschaeftigt;
    search_.Suchposition = 1;
    search_.Suchtreffer = 0;
    search_.Suchbuchstabe = c;
    schauenachTimer.setInterval(10);
    schauenachTimer.setEnabled(true);
}

void Game::schauenachTimerTimer()
{
    schauenachTimer.setInterval(500);
    bool gefunden = false;
    while (!gefunden && search_.Suchposition <= TafelFelder) {
        const int p = search_.Suchposition;
        const char zeichen = state.RaetselText[static_cast<std::size_t>(p - 1)];
        if (state.FeldStatus[p] == FeldVerdeckt && GleicherBuchstabe(zeichen, search_.Suchbuchstabe)) {
            ++search_.Suchtreffer;
            state.FeldStatus[p] = FeldGezeigt;
            state.Tafel[p].Aufgedeckt = true;
            FeldNeuZeichnen(p);
            if (state.Suchart == 0)
                display_.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden! Das sind "
                                      + std::to_string(search_.Suchtreffer * state.Drehwert) + " Euro!");
            else
                display_.MessageShown(std::to_string(search_.Suchtreffer) + " mal vorhanden!");
            display_.SoundPlayed(SoundVorhanden);
            gefunden = true;
        }
        ++search_.Suchposition;
    }
    if (search_.Suchposition > TafelFelder) {
        schauenachTimer.setEnabled(false);
        WerteSucheAus();
    }
}

void Game::WerteSucheAus()
{
    const int h = search_.Suchtreffer;
    const int spielerNr = state.AktuellerSpieler;
    TSpieler& spieler = state.Spieler[spielerNr];
    if (h == 0) {
        display_.MessageShown("Leider nicht vorhanden!");
        display_.SoundPlayed(SoundNichtvorhanden);
        if (!WarteImSpiel(1500))
            return;
        NaechsterSpieler();
        KommentiereZug();
    } else if (state.Suchart == 0) {
        const std::int32_t gewinn = h * state.Drehwert;
        StarteUmdrehen();
        display_.SoundPlayed(SoundApplausLight);
        display_.MessageShown("Es werden Dir " + std::to_string(gewinn) + " Euro gutgeschrieben!");
        if (spieler.IstComputer && gewinn >= 2500)
            SprechblaseDesSpielers("Das hat sich\rrichtig gelohnt :-)");
        if (!WarteImSpiel(1500))
            return;
        state.Spielphase = PhaseBeschaeftigt;
        ZaehleGuthabenHoch(spielerNr, spieler.Rundengeld + gewinn, spieler.Rundengeld);
        spieler.Rundengeld += gewinn;
        KommentiereZug();
        // The notice waits with input still closed; only then the player may act again.
        if (!MeldeKeineKonsonanten())
            return;
        AktionenFreigeben();
    } else {
        StarteUmdrehen();
        display_.SoundPlayed(SoundApplausLight);
        display_.MessageShown(std::to_string(settings.VokalKosten) + " Euro werden vom Konto abgezogen...");
        state.Spielphase = PhaseBeschaeftigt;
        ZaehleGuthabenHoch(spielerNr, spieler.Rundengeld - settings.VokalKosten, spieler.Rundengeld);
        spieler.Rundengeld -= settings.VokalKosten;
        KommentiereZug();
        AktionenFreigeben();
    }
    display_.LetterPanelsShown(LetterPanels::Consonants, false);
    display_.LetterPanelsShown(LetterPanels::Vowels, false);
    RotePanelsGelb();
    SetzeFrist(settings.TimBedenk);
    state.Spielphase = PhaseAktion;
    display_.TimeDigitsShown(2);
    state.RundeGewonnen = true;
    if (AllesAufgedeckt())
        RundenEnde();
}

bool Game::KeineKonsonantenMehr() const { return noHiddenConsonant(state); }

bool Game::AllesAufgedeckt() const
{
    for (int p = 1; p <= TafelFelder; ++p)
        if (state.FeldStatus[p] == FeldVerdeckt)
            return false;
    return true;
}

bool Game::MeldeKeineKonsonanten()
{
    if (!KeineKonsonantenMehr() || AllesAufgedeckt())
        return true;
    display_.MessageShown("Es sind keine weiteren Konsonanten mehr vorhanden!");
    display_.SoundPlayed(SoundNomoreKonsonanten);
    return WarteImSpiel(1500);
}

} // namespace vk
