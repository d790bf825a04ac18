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
std::string inserted(std::string_view pattern, std::string_view placeholder, const std::string& wert)
{
    std::string text(pattern);
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), wert);
    return text;
}

} // namespace

void Game::RanglisteErstellen()
{
    CreateRanking(state, settings.RegelnBonus);
}

void Game::RundenEnde()
{
    zeittimer.setEnabled(false);
    state.Rundenzaehler += 1;
    state.EingabeErlaubt = false;
    state.Spielphase = PhaseBusy;
    Flashtimer.setEnabled(false);
    OfferActions(false, false, false);
    const std::uint32_t generation = GameGeneration();
    processMessages();
    if (generation != GameGeneration())
        return;

    if (state.RundeGewonnen) {
        const int victor = state.AktuellerSpieler;
        TSpieler& winner = state.Spieler[victor];
        display_.SoundPlayed(SoundStrongApplause);
        display_.MessageShown(inserted("Du hast gewonnen, %s...", "%s", winner.Name));
        display_.SoundPlayed(SoundWon);
        if (!WaitInGame(1500))
            return;
        display_.SoundPlayed(SoundApplauseLight);
        const bool bonusWon = state.Rundenzaehler >= 4 && state.BonusFaellig && state.BonusrundeLaeuft;
        const std::int32_t price = bonusWon ? settings.BonusBonus : settings.RundenBonus;
        display_.MessageShown(inserted("...und bekommst noch %d Euro dazu!!", "%d", std::to_string(price)));
        ZaehleGuthabenHoch(victor, winner.Rundengeld + price, winner.Rundengeld);
        winner.Rundengeld += price;
        winner.GewonneneRunden += 1;
        for (int p = 1; p <= state.SpielerAnzahl; ++p)
            state.Spieler[p].Gesamtgeld += state.Spieler[p].Rundengeld;
        winner.GeldGewonnenerRunden += winner.Rundengeld;
        if (!WaitInGame(2000))
            return;
    }

    if (settings.zeigeKommentare && !state.RaetselKommentar.empty()) {
        if (display_.PuzzleCommentShown(state.RaetselKommentar))
            settings.zeigeKommentare = false;
        if (generation != GameGeneration())
            return;
    }

    RanglisteErstellen();
    const bool fromBonus = state.Rundenzaehler >= 4;
    if (fromBonus && !state.BonusFaellig && !state.BonusrundeLaeuft)
        state.BonusFaellig = BonusEarned(state, settings.RegelnBonus);

    Standings stand;
    for (int i = 1; i <= state.SpielerAnzahl; ++i)
        stand.ranking.push_back({state.Rangliste[i].Name, state.Rangliste[i].Gesamtgeld, state.Rangliste[i].GewonneneRunden});
    const std::string round = std::to_string(state.Rundenzaehler);
    stand.startCaption = inserted("Die %d. Runde starten!", "%d", round);
    if (fromBonus && !state.BonusFaellig)
        stand.startCaption = inserted("Kein Gewinner: Die %d. Runde starten!", "%d", round);
    if (fromBonus && state.BonusFaellig)
        stand.startCaption = inserted("Bonusrunde für %s starten!"_ansi, "%s", state.Rangliste[1].Name);
    const bool gameEnd = fromBonus && state.BonusFaellig && state.BonusrundeLaeuft;
    if (gameEnd) {
        stand.startCaption = "Das Spiel ist beendet.";
        display_.SoundsReleased();
    }

    waitUntil([this, generation] { return !drehumtimer.enabled() || generation != GameGeneration(); });
    if (generation != GameGeneration())
        return;
    display_.StandingsShown(stand);
    if (generation != GameGeneration())
        return;

    if (gameEnd && state.Rundenzaehler > 4) {
        state.SpielLaeuft = false;
        compiTimer.setEnabled(false);
        display_.RoundShown("Runde 0");
        display_.MessageShown("Das war's! Game over...");
        for (int i = 1; i <= state.SpielerAnzahl; ++i)
            display_.HighscoreEntered(state.Rangliste[i].Name, state.Rangliste[i].Gesamtgeld);
        display_.HighscoreShown();
        return;
    }

    if (fromBonus && state.BonusFaellig && !state.BonusrundeLaeuft) {
        state.AktuellerSpieler = FirstRankPlayer(state);
        zeittimer.setEnabled(false);
        display_.TimeDigitsShown(0);
        state.Spielphase = PhaseBonusChoice;
        display_.RoundShown("Bonusr.");
        display_.MessageShown(inserted("So, gib jetzt gemütlich 5 Konsonanten und 1 Vokal ein, %s!"_ansi, "%s", PlayerName()));
        RotePanelsGelb();
        state.BonusKonsonanten = 0;
        state.BonusVokale = 0;
        if (!NeuesRaetselAufTafel()) {
            CancelGame();
            return;
        }
        display_.LetterPanelsShown(LetterPanels::Bonus, true);
        for (int p = 1; p <= MaxPlayers; ++p) {
            state.Spieler[p].Rundengeld = 0;
            SetzeAnzeige(p, 0);
        }
        display_.CurrentPlayerShown(state.AktuellerSpieler);
        processMessages();
        if (generation != GameGeneration())
            return;
        state.EingabeErlaubt = true;
        state.BonusrundeLaeuft = true;
        state.LetzteAktion = tickCount();
        ComputerTurnChange();
        return;
    }
    if (fromBonus && state.BonusFaellig)
        return;

    display_.RoundShown("Runde " + round);
    RundeZuruecksetzen();
    state.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state.SpielerAnzahl))) + 1;
    NaechsterSpieler();
    ZeigeSpielerNamen();
    KommentiereZug();
    if (!NeuesRaetselAufTafel())
        CancelGame();
}

// ---- Hidden test buttons ------------------------------------------------------------------------------

void Game::TimeDisplayClick()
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

void Game::CheatToBonusRound()
{
    // The round end needs a player table and a player on turn: only within a running game.
    if (!state.SpielLaeuft || state.Spielphase == PhaseBusy)
        return;
    state.Spielphase = PhaseAction;
    state.RundeGewonnen = true;
    static constexpr std::int32_t values[MaxPlayers][3] = {{30000, 2, 500}, {60000, 1, 600}, {60000, 0, 700}, {0, 0, 800}};
    for (int p = 1; p <= MaxPlayers; ++p) {
        state.Spieler[p].Rundengeld = values[p - 1][0];
        state.Spieler[p].GewonneneRunden = values[p - 1][1];
        state.Spieler[p].GeldGewonnenerRunden = values[p - 1][2];
    }
    state.Rundenzaehler = 3;
    RundenEnde();
}

void Game::CheatRoundWon()
{
    if (!state.SpielLaeuft || state.Spielphase == PhaseBusy)
        return;
    DeckeAllesAuf();
    state.Spielphase = PhaseAction;
    state.RundeGewonnen = true;
    RundenEnde();
}

void Game::ShowSolution()
{
    if (!state.SpielLaeuft)
        return;
    const std::string& text = state.RaetselText;
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        display_.SolutionButtonCaptioned("");
        return;
    }
    display_.SolutionButtonCaptioned(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

} // namespace vk
