// The end of a round: the winner's prize, the totals, the puzzle's comment, the ranking by the
// bonus rule, the standings, and then the next round, the bonus round or the game's end.
#include "rules/game.h"
#include "rules/filltext.h"
#include "rules/ranking.h"
#include "rules/soundids.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <cstdio>

namespace vk {

using namespace literals;

void Game::RanglisteErstellen()
{
    CreateRanking(state_, settings_.RegelnBonus);
}

void Game::RundenEnde()
{
    timeLimit_.Off();
    // The counter is raised first, so every bonus test below compares the new count.
    state_.Rundenzaehler += 1;
    state_.EingabeErlaubt = false;
    state_.Spielphase = PhaseBusy;
    Flashtimer.setEnabled(false);
    OfferActions(false, false, false);
    const SameGame thisGame(gameGeneration_);
    // Processing messages may start another game; from then on, each thisGame.Still() check stops
    // this one.
    processMessages();
    if (!thisGame.Still())
        return;

    if (state_.RundeGewonnen) {
        const int winnerNumber = state_.AktuellerSpieler;
        TSpieler& winner = state_.Spieler[winnerNumber];
        display_.SoundPlayed(SoundStrongApplause);
        display_.MessageShown(fillIn("Du hast gewonnen, %s...", winner.Name));
        display_.SoundPlayed(SoundWon);
        if (!steps_.waitInGame(1500))
            return;
        display_.SoundPlayed(SoundApplauseLight);
        // The bonus prize is paid only when the bonus round itself was running.
        const bool bonusWon = state_.Rundenzaehler >= 4 && state_.BonusFaellig && state_.BonusrundeLaeuft;
        const std::int32_t price = bonusWon ? settings_.BonusBonus : settings_.RundenBonus;
        display_.MessageShown(fillIn("...und bekommst noch %d Euro dazu!!", {}, price));
        money_.ZaehleGuthabenHoch(winnerNumber, winner.Rundengeld + price, winner.Rundengeld);
        winner.Rundengeld += price;
        winner.GewonneneRunden += 1;
        // Every player's round money goes into the total, and the winner's includes the prize.
        for (int p = 1; p <= state_.SpielerAnzahl; ++p)
            state_.Spieler[p].Gesamtgeld += state_.Spieler[p].Rundengeld;
        winner.GeldGewonnenerRunden += winner.Rundengeld;
        if (!steps_.waitInGame(2000))
            return;
    }

    if (settings_.zeigeKommentare && !state_.RaetselKommentar.empty()) {
        // A true return from the comment display turns comments off for the rest of the session.
        if (display_.PuzzleCommentShown(state_.RaetselKommentar))
            settings_.zeigeKommentare = false;
        if (!thisGame.Still())
            return;
    }

    RanglisteErstellen();
    const bool fromBonus = state_.Rundenzaehler >= 4;
    // The bonus is decided only while none is due or running; a tie at the top leaves it open, and
    // a round with the caption "Kein Gewinner" follows.
    if (fromBonus && !state_.BonusFaellig && !state_.BonusrundeLaeuft)
        state_.BonusFaellig = BonusEarned(state_, settings_.RegelnBonus);

    Standings standings;
    const std::string round = std::to_string(state_.Rundenzaehler);
    standings.startCaption = fillIn("Die %d. Runde starten!", {}, state_.Rundenzaehler);
    if (fromBonus && !state_.BonusFaellig)
        standings.startCaption = fillIn("Kein Gewinner: Die %d. Runde starten!", {}, state_.Rundenzaehler);
    if (fromBonus && state_.BonusFaellig)
        standings.startCaption = fillIn("Bonusrunde für %s starten!"_ansi, state_.Rangliste[1].Name);
    // A finished bonus round ends the game.
    const bool gameEnd = fromBonus && state_.BonusFaellig && state_.BonusrundeLaeuft;
    if (gameEnd) {
        standings.startCaption = "Das Spiel ist beendet.";
        display_.SoundsReleased();
    }

    // The standings wait until the flip timer has stopped, or until another game has started.
    waitUntil([this, thisGame] { return !drehumtimer.enabled() || !thisGame.Still(); });
    if (!thisGame.Still())
        return;
    display_.StandingsShown(standings);
    if (!thisGame.Still())
        return;

    if (gameEnd && state_.Rundenzaehler > 4) {
        state_.SpielLaeuft = false;
        computers_.Stop(TurnFlowKey{});
        display_.RoundShown("Runde 0");
        display_.MessageShown("Das war's! Game over...");
        for (int i = 1; i <= state_.SpielerAnzahl; ++i)
            display_.HighscoreEntered(state_.Rangliste[i].Name, state_.Rangliste[i].Gesamtgeld);
        display_.HighscoreShown();
        return;
    }

    if (fromBonus && state_.BonusFaellig && !state_.BonusrundeLaeuft) {
        // The bonus player is the one the ranking's first entry stands for.
        state_.AktuellerSpieler = FirstRankPlayer(state_);
        timeLimit_.Off();
        display_.TimeDigitsShown(0);
        state_.Spielphase = PhaseBonusChoice;
        display_.RoundShown("Bonusr.");
        display_.MessageShown(fillIn("So, gib jetzt gemütlich 5 Konsonanten und 1 Vokal ein, %s!"_ansi, parts_.PlayerName()));
        letters_.RotePanelsGelb();
        state_.BonusKonsonanten = 0;
        state_.BonusVokale = 0;
        // If no puzzle can be drawn, the game is cancelled instead of starting an empty bonus
        // round.
        if (!NeuesRaetselAufTafel()) {
            CancelGame();
            return;
        }
        display_.LetterPanelsShown(LetterPanels::Bonus, true);
        // Round money is cleared for every player slot up to MaxPlayers, not only for the players
        // in the game.
        for (int p = 1; p <= MaxPlayers; ++p) {
            state_.Spieler[p].Rundengeld = 0;
            money_.SetzeAnzeige(p, 0);
        }
        display_.CurrentPlayerShown(state_.AktuellerSpieler);
        processMessages();
        if (!thisGame.Still())
            return;
        state_.EingabeErlaubt = true;
        state_.BonusrundeLaeuft = true;
        state_.LetzteAktion = tickCount();
        computers_.ComputerTurnChange(TurnFlowKey{});
        return;
    }
    // Any other case with the bonus due ends here without a new round.
    if (fromBonus && state_.BonusFaellig)
        return;

    display_.RoundShown("Runde " + round);
    RundeZuruecksetzen();
    // A player is chosen at random, and NaechsterSpieler then moves the turn on from that player.
    state_.AktuellerSpieler = static_cast<std::int32_t>(random(static_cast<std::uint32_t>(state_.SpielerAnzahl))) + 1;
    NaechsterSpieler();
    ZeigeSpielerNamen();
    KommentiereZug();
    // A store that gives no puzzle cancels the game.
    if (!NeuesRaetselAufTafel())
        CancelGame();
}

} // namespace vk
