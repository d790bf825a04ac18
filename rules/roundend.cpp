// The end of a round: the winner's prize, the totals, the puzzle's comment, the ranking by the
// bonus rule, the standings, and then the next round, the bonus round or the game's end. Also
// the hidden test buttons that lead straight to a round end.
#include "rules/game.h"
#include "rules/ranking.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <cstdio>

namespace vk {

using namespace literals;

namespace {

// A text with one %s (or %d) filled in.
std::string eingesetzt(std::string_view muster, std::string_view platzhalter, const std::string& wert)
{
    std::string text(muster);
    const std::size_t at = text.find(platzhalter);
    if (at != std::string::npos)
        text.replace(at, platzhalter.size(), wert);
    return text;
}

} // namespace

void Game::RanglisteErstellen()
{
    ErstelleRangliste(state, settings.RegelnBonus);
}

void Game::RundenEnde()
{
    zeittimer.setEnabled(false);
    state.Rundenzaehler += 1;
    state.EingabeErlaubt = false;
    state.Spielphase = PhaseBeschaeftigt;
    Flashtimer.setEnabled(false);
    BieteAktionenAn(false, false, false);
    const std::uint32_t generation = Spielgeneration();
    processMessages();
    if (generation != Spielgeneration())
        return;

    if (state.RundeGewonnen) {
        const int sieger = state.AktuellerSpieler;
        TSpieler& gewinner = state.Spieler[sieger];
        display_.SoundPlayed(SoundStarkerApplaus);
        display_.MessageShown(eingesetzt("Du hast gewonnen, %s...", "%s", gewinner.Name));
        display_.SoundPlayed(SoundGewonnen);
        if (!WarteImSpiel(1500))
            return;
        display_.SoundPlayed(SoundApplausLight);
        const bool bonusGewonnen = state.Rundenzaehler >= 4 && state.BonusFaellig && state.BonusrundeLaeuft;
        const std::int32_t preis = bonusGewonnen ? settings.BonusBonus : settings.RundenBonus;
        display_.MessageShown(eingesetzt("...und bekommst noch %d Euro dazu!!", "%d", std::to_string(preis)));
        ZaehleGuthabenHoch(sieger, gewinner.Rundengeld + preis, gewinner.Rundengeld);
        gewinner.Rundengeld += preis;
        gewinner.GewonneneRunden += 1;
        for (int p = 1; p <= state.SpielerAnzahl; ++p)
            state.Spieler[p].Gesamtgeld += state.Spieler[p].Rundengeld;
        gewinner.GeldGewonnenerRunden += gewinner.Rundengeld;
        if (!WarteImSpiel(2000))
            return;
    }

    if (settings.zeigeKommentare && !state.RaetselKommentar.empty()) {
        if (display_.PuzzleCommentShown(state.RaetselKommentar))
            settings.zeigeKommentare = false;
        if (generation != Spielgeneration())
            return;
    }

    RanglisteErstellen();
    const bool abBonus = state.Rundenzaehler >= 4;
    if (abBonus && !state.BonusFaellig && !state.BonusrundeLaeuft)
        state.BonusFaellig = BonusVerdient(state, settings.RegelnBonus);

    Standings stand;
    for (int i = 1; i <= state.SpielerAnzahl; ++i)
        stand.ranking.push_back({state.Rangliste[i].Name, state.Rangliste[i].Gesamtgeld, state.Rangliste[i].GewonneneRunden});
    const std::string runde = std::to_string(state.Rundenzaehler);
    stand.startCaption = eingesetzt("Die %d. Runde starten!", "%d", runde);
    if (abBonus && !state.BonusFaellig)
        stand.startCaption = eingesetzt("Kein Gewinner: Die %d. Runde starten!", "%d", runde);
    if (abBonus && state.BonusFaellig)
        stand.startCaption = eingesetzt("Bonusrunde für %s starten!"_ansi, "%s", state.Rangliste[1].Name);
    const bool spielEnde = abBonus && state.BonusFaellig && state.BonusrundeLaeuft;
    if (spielEnde) {
        stand.startCaption = "Das Spiel ist beendet.";
        display_.SoundsReleased();
    }

    waitUntil([this, generation] { return !drehumtimer.enabled() || generation != Spielgeneration(); });
    if (generation != Spielgeneration())
        return;
    display_.StandingsShown(stand);
    if (generation != Spielgeneration())
        return;

    if (spielEnde && state.Rundenzaehler > 4) {
        state.SpielLaeuft = false;
        compiTimer.setEnabled(false);
        display_.RoundShown("Runde 0");
        display_.MessageShown("Das war's! Game over...");
        for (int i = 1; i <= state.SpielerAnzahl; ++i)
            display_.HighscoreEntered(state.Rangliste[i].Name, state.Rangliste[i].Gesamtgeld);
        display_.HighscoreShown();
        return;
    }

    if (abBonus && state.BonusFaellig && !state.BonusrundeLaeuft) {
        state.AktuellerSpieler = SpielerDesErstenRangs(state);
        zeittimer.setEnabled(false);
        display_.TimeDigitsShown(0);
        state.Spielphase = PhaseBonusWahl;
        display_.RoundShown("Bonusr.");
        display_.MessageShown(eingesetzt("So, gib jetzt gemütlich 5 Konsonanten und 1 Vokal ein, %s!"_ansi, "%s", SpielerName()));
        RotePanelsGelb();
        state.BonusKonsonanten = 0;
        state.BonusVokale = 0;
        if (!NeuesRaetselAufTafel()) {
            SpielAbbrechen();
            return;
        }
        display_.LetterPanelsShown(LetterPanels::Bonus, true);
        for (int p = 1; p <= MaxSpieler; ++p) {
            state.Spieler[p].Rundengeld = 0;
            SetzeAnzeige(p, 0);
        }
        display_.CurrentPlayerShown(state.AktuellerSpieler);
        processMessages();
        if (generation != Spielgeneration())
            return;
        state.EingabeErlaubt = true;
        state.BonusrundeLaeuft = true;
        state.LetzteAktion = tickCount();
        ComputerZugwechsel();
        return;
    }
    if (abBonus && state.BonusFaellig)
        return;

    display_.RoundShown("Runde " + runde);
    RundeZuruecksetzen();
    state.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state.SpielerAnzahl))) + 1;
    NaechsterSpieler();
    ZeigeSpielerNamen();
    KommentiereZug();
    if (!NeuesRaetselAufTafel())
        SpielAbbrechen();
}

// ---- Hidden test buttons ------------------------------------------------------------------------------

void Game::ZeitanzeigeKlick()
{
    Klickzaehler += 1;
    if (Klickzaehler > 5)
        display_.TestButtonsShown();
}

void Game::countTitleClick()
{
    if (++Klickzaehler > 10)
        Klickzaehler = 0;
}

void Game::CheatZurBonusrunde()
{
    // The round end needs a player table and a player on turn: only within a running game.
    if (!state.SpielLaeuft || state.Spielphase == PhaseBeschaeftigt)
        return;
    state.Spielphase = PhaseAktion;
    state.RundeGewonnen = true;
    static constexpr std::int32_t werte[MaxSpieler][3] = {{30000, 2, 500}, {60000, 1, 600}, {60000, 0, 700}, {0, 0, 800}};
    for (int p = 1; p <= MaxSpieler; ++p) {
        state.Spieler[p].Rundengeld = werte[p - 1][0];
        state.Spieler[p].GewonneneRunden = werte[p - 1][1];
        state.Spieler[p].GeldGewonnenerRunden = werte[p - 1][2];
    }
    state.Rundenzaehler = 3;
    RundenEnde();
}

void Game::CheatRundeGewonnen()
{
    if (!state.SpielLaeuft || state.Spielphase == PhaseBeschaeftigt)
        return;
    DeckeAllesAuf();
    state.Spielphase = PhaseAktion;
    state.RundeGewonnen = true;
    RundenEnde();
}

void Game::LoesungZeigen()
{
    if (!state.SpielLaeuft)
        return;
    const std::string& text = state.RaetselText;
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        display_.SolutionButtonCaptioned("");
        return;
    }
    display_.SolutionButtonCaptioned(text.substr(anfang, text.find_last_not_of(' ') - anfang + 1));
}

} // namespace vk
