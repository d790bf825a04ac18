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
std::string inserted(std::string_view pattern, std::string_view placeholder, const std::string& value)
{
    std::string text(pattern);
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

void Game::RanglisteErstellen()
{
    CreateRanking(state_, settings_.RegelnBonus);
}

void Game::RundenEnde()
{
    zeittimer.setEnabled(false);
    state_.Rundenzaehler += 1;
    state_.EingabeErlaubt = false;
    state_.Spielphase = PhaseBusy;
    Flashtimer.setEnabled(false);
    OfferActions(false, false, false);
    const std::uint32_t generation = GameGeneration();
    processMessages();
    if (generation != GameGeneration())
        return;

    if (state_.RundeGewonnen) {
        const int winnerNumber = state_.AktuellerSpieler;
        TSpieler& winner = state_.Spieler[winnerNumber];
        display_.SoundPlayed(SoundStrongApplause);
        display_.MessageShown(inserted("Du hast gewonnen, %s...", "%s", winner.Name));
        display_.SoundPlayed(SoundWon);
        if (!WaitInGame(1500))
            return;
        display_.SoundPlayed(SoundApplauseLight);
        const bool bonusWon = state_.Rundenzaehler >= 4 && state_.BonusFaellig && state_.BonusrundeLaeuft;
        const std::int32_t price = bonusWon ? settings_.BonusBonus : settings_.RundenBonus;
        display_.MessageShown(inserted("...und bekommst noch %d Euro dazu!!", "%d", std::to_string(price)));
        ZaehleGuthabenHoch(winnerNumber, winner.Rundengeld + price, winner.Rundengeld);
        winner.Rundengeld += price;
        winner.GewonneneRunden += 1;
        for (int p = 1; p <= state_.SpielerAnzahl; ++p)
            state_.Spieler[p].Gesamtgeld += state_.Spieler[p].Rundengeld;
        winner.GeldGewonnenerRunden += winner.Rundengeld;
        if (!WaitInGame(2000))
            return;
    }

    if (settings_.zeigeKommentare && !state_.RaetselKommentar.empty()) {
        if (display_.PuzzleCommentShown(state_.RaetselKommentar))
            settings_.zeigeKommentare = false;
        if (generation != GameGeneration())
            return;
    }

    RanglisteErstellen();
    const bool fromBonus = state_.Rundenzaehler >= 4;
    if (fromBonus && !state_.BonusFaellig && !state_.BonusrundeLaeuft)
        state_.BonusFaellig = BonusEarned(state_, settings_.RegelnBonus);

    Standings standings;
    const std::string round = std::to_string(state_.Rundenzaehler);
    standings.startCaption = inserted("Die %d. Runde starten!", "%d", round);
    if (fromBonus && !state_.BonusFaellig)
        standings.startCaption = inserted("Kein Gewinner: Die %d. Runde starten!", "%d", round);
    if (fromBonus && state_.BonusFaellig)
        standings.startCaption = inserted("Bonusrunde für %s starten!"_ansi, "%s", state_.Rangliste[1].Name);
    const bool gameEnd = fromBonus && state_.BonusFaellig && state_.BonusrundeLaeuft;
    if (gameEnd) {
        standings.startCaption = "Das Spiel ist beendet.";
        display_.SoundsReleased();
    }

    waitUntil([this, generation] { return !drehumtimer.enabled() || generation != GameGeneration(); });
    if (generation != GameGeneration())
        return;
    display_.StandingsShown(standings);
    if (generation != GameGeneration())
        return;

    if (gameEnd && state_.Rundenzaehler > 4) {
        state_.SpielLaeuft = false;
        compiTimer.setEnabled(false);
        display_.RoundShown("Runde 0");
        display_.MessageShown("Das war's! Game over...");
        for (int i = 1; i <= state_.SpielerAnzahl; ++i)
            display_.HighscoreEntered(state_.Rangliste[i].Name, state_.Rangliste[i].Gesamtgeld);
        display_.HighscoreShown();
        return;
    }

    if (fromBonus && state_.BonusFaellig && !state_.BonusrundeLaeuft) {
        state_.AktuellerSpieler = FirstRankPlayer(state_);
        zeittimer.setEnabled(false);
        display_.TimeDigitsShown(0);
        state_.Spielphase = PhaseBonusChoice;
        display_.RoundShown("Bonusr.");
        display_.MessageShown(inserted("So, gib jetzt gemütlich 5 Konsonanten und 1 Vokal ein, %s!"_ansi, "%s", PlayerName()));
        RotePanelsGelb();
        state_.BonusKonsonanten = 0;
        state_.BonusVokale = 0;
        if (!NeuesRaetselAufTafel()) {
            CancelGame();
            return;
        }
        display_.LetterPanelsShown(LetterPanels::Bonus, true);
        for (int p = 1; p <= MaxPlayers; ++p) {
            state_.Spieler[p].Rundengeld = 0;
            SetzeAnzeige(p, 0);
        }
        display_.CurrentPlayerShown(state_.AktuellerSpieler);
        processMessages();
        if (generation != GameGeneration())
            return;
        state_.EingabeErlaubt = true;
        state_.BonusrundeLaeuft = true;
        state_.LetzteAktion = tickCount();
        ComputerTurnChange();
        return;
    }
    if (fromBonus && state_.BonusFaellig)
        return;

    display_.RoundShown("Runde " + round);
    RundeZuruecksetzen();
    state_.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state_.SpielerAnzahl))) + 1;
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
    if (!state_.SpielLaeuft || state_.Spielphase == PhaseBusy)
        return;
    state_.Spielphase = PhaseAction;
    state_.RundeGewonnen = true;
    static constexpr std::int32_t values[MaxPlayers][3] = {{30000, 2, 500}, {60000, 1, 600}, {60000, 0, 700}, {0, 0, 800}};
    for (int p = 1; p <= MaxPlayers; ++p) {
        state_.Spieler[p].Rundengeld = values[p - 1][0];
        state_.Spieler[p].GewonneneRunden = values[p - 1][1];
        state_.Spieler[p].GeldGewonnenerRunden = values[p - 1][2];
    }
    state_.Rundenzaehler = 3;
    RundenEnde();
}

void Game::CheatRoundWon()
{
    if (!state_.SpielLaeuft || state_.Spielphase == PhaseBusy)
        return;
    DeckeAllesAuf();
    state_.Spielphase = PhaseAction;
    state_.RundeGewonnen = true;
    RundenEnde();
}

void Game::ShowSolution()
{
    if (!state_.SpielLaeuft)
        return;
    const std::string& text = state_.RaetselText;
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        display_.SolutionButtonCaptioned("");
        return;
    }
    display_.SolutionButtonCaptioned(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

} // namespace vk
