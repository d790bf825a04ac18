// Computer players: a 300 ms look at the game that, after a human-like pause, does what a player
// would do with the same keys and buttons; decisions are announced in a speech bubble.
#include "rules/letterclasses.h"
#include "rules/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"

namespace vk {

using namespace literals;

namespace {

constexpr int BlasenHub = 55; // the bubble of a decision stands this much above the mark

bool gerufen(const GameState& state, char buchstabe)
{
    const unsigned char gross = static_cast<unsigned char>(buchstabe >= 'a' && buchstabe <= 'z' ? buchstabe - 'a' + 'A' : buchstabe);
    return state.GerufeneBuchstaben[gross];
}

bool verdecktAufTafel(const GameState& state, char buchstabe)
{
    for (int nr = 1; nr <= TafelFelder; ++nr)
        if (state.FeldStatus[nr] == FeldVerdeckt && GleicherBuchstabe(state.RaetselText[static_cast<std::size_t>(nr - 1)], buchstabe))
            return true;
    return false;
}

// Walks the list once, cyclically from start (1-based), and gives the first letter that fits;
// 0 when none does.
template <typename Passt>
char waehleAus(std::string_view liste, std::uint32_t start, Passt passt)
{
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const char buchstabe = liste[(start - 1 + i) % liste.size()];
        if (passt(buchstabe))
            return buchstabe;
    }
    return 0;
}

constexpr std::string_view Konsonantenliste = "sntrldgfbhkmpcqjvwxyz";

} // namespace

std::int32_t Game::AufgedecktProzent() const
{
    int belegt = 0;
    int gezeigt = 0;
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        if (state.FeldStatus[nr] == FeldLeer)
            continue;
        ++belegt;
        if (state.FeldStatus[nr] == FeldGezeigt)
            ++gezeigt;
    }
    // A board without any character has nothing left to uncover.
    return belegt == 0 ? 100 : gezeigt * 100 / belegt;
}

std::int32_t Game::VerdeckteVokale() const
{
    int anzahl = 0;
    for (int nr = 1; nr <= TafelFelder; ++nr) {
        if (state.FeldStatus[nr] != FeldVerdeckt)
            continue;
        const char zeichen = state.RaetselText[static_cast<std::size_t>(nr - 1)];
        for (const char vokal : std::string_view("aeiou"))
            if (GleicherBuchstabe(zeichen, vokal)) {
                ++anzahl;
                break;
            }
    }
    return anzahl;
}

void Game::ComputerZugwechsel()
{
    // A plan belongs to the player who made it.
    plan_.CompiZugGeplant = false;
    plan_.CompiAktion = 0;
    const bool computer = state.SpielLaeuft && state.AktuellerSpieler >= 1 && state.AktuellerSpieler <= state.SpielerAnzahl
        && state.Spieler[state.AktuellerSpieler].IstComputer;
    compiTimer.setEnabled(computer);
}

void Game::SprechblaseDesSpielers(const std::string& text)
{
    ZeitlimitNachholen();
    plan_.SprechblaseOffen = true;
    ZeitlimitPlanen();
    display_.SpeechBubbleShown(state.AktuellerSpieler, BlasenHub, text);
    // A new bubble stays its full time, also when it replaces one whose time was still running.
    sprechblasentimer.setEnabled(false);
    sprechblasentimer.setEnabled(true);
}

void Game::sprechblasentimerTimer()
{
    sprechblasentimer.setEnabled(false);
    display_.SpeechBubbleClosed();
    ZeitlimitNachholen();
    plan_.SprechblaseOffen = false;
    ZeitlimitPlanen();
}

void Game::compiTimerTimer()
{
    if (!state.SpielLaeuft || !state.Spieler[state.AktuellerSpieler].IstComputer) {
        compiTimer.setEnabled(false);
        return;
    }
    if (plan_.SprechblaseOffen || state.Pausiert)
        return;
    const auto vergangen = [this] { return tickCount() - state.LetzteAktion; };
    const auto gezogen = [this] { state.LetzteAktion = tickCount(); };

    if (state.Spielphase == PhaseLoesen && state.EingabeErlaubt && vergangen() > 200 + random(600)) {
        gezogen();
        VerarbeiteTaste(state.RaetselText[static_cast<std::size_t>(state.LoesungsPosition - 1)]);
    }
    if (state.Spielphase == PhaseBonusLoesen && state.EingabeErlaubt && vergangen() > 200 + random(600)) {
        gezogen();
        if (AufgedecktProzent() > 54 && bonus_.BonusCursor >= 1 && bonus_.BonusCursor <= TafelFelder)
            VerarbeiteTaste(state.RaetselText[static_cast<std::size_t>(bonus_.BonusCursor - 1)]);
    }
    if (state.Spielphase == PhaseBonusWahl && state.EingabeErlaubt && vergangen() > 300 + random(500)) {
        const char buchstabe = waehleAus("ernstl", 1 + random(6), [this](char b) { return !gerufen(state, b); });
        gezogen();
        if (buchstabe != 0)
            VerarbeiteTaste(buchstabe);
    }
    if (state.Spielphase == PhaseAktion && plan_.CompiZugGeplant) {
        plan_.CompiZugGeplant = false;
        gezogen();
        static constexpr char tasten[] = {'D', 'K', 'L'};
        if (plan_.CompiAktion >= 1 && plan_.CompiAktion <= 3)
            VerarbeiteTaste(tasten[plan_.CompiAktion - 1]);
    }
    if (state.Spielphase == PhaseAktion && !plan_.CompiZugGeplant && vergangen() > 500) {
        const std::int32_t p = AufgedecktProzent();
        const std::int32_t geld = state.Spieler[state.AktuellerSpieler].Rundengeld;
        const bool vokalBezahlbar = geld >= settings.VokalKosten;
        const bool keineKonsonanten = KeineKonsonantenMehr();
        int a = keineKonsonanten ? 0 : 1;
        if (p > 40 && p < 100 && VerdeckteVokale() > 0 && vokalBezahlbar && random(3) == 1)
            a = 2;
        if (keineKonsonanten) {
            if (vokalBezahlbar)
                a = 2;
            else {
                a = 3;
                SprechblaseDesSpielers(std::string(p > 80 ? "Ich löse dann\reinfach mal..."_ansi : "Bin nicht sicher,\rmal versuchen..."));
            }
        }
        if ((a == 1 || a == 2) && p > 75 && random(2) == 1)
            a = 3;
        if (a == 1) {
            static constexpr std::string_view texte[] = {"Ich werde dann\rmal drehen...", "Einmal am Rad\rdrehen bitte...", "Ein flinker Dreh...\r"};
            SprechblaseDesSpielers(std::string(texte[random(3)]));
        } else if (a == 2) {
            static constexpr std::string_view texte[] = {"Ich kaufe einfach\rmal einen Vokal...", "Ein Vokal kann\rnicht schaden...", "Ob da noch ein\rVokal drin ist?"};
            SprechblaseDesSpielers(std::string(texte[random(3)]));
        }
        plan_.CompiZugGeplant = true;
        plan_.CompiAktion = a;
        gezogen();
    }
    if (state.Spielphase == PhaseVokal && state.EingabeErlaubt && vergangen() > 1000) {
        const char vokal = waehleAus("aeiou", 1 + random(5), [this](char b) { return !gerufen(state, b); });
        if (vokal != 0) {
            gezogen();
            VerarbeiteTaste(vokal);
        }
    }
    if (state.Spielphase == PhaseKonsonant && state.EingabeErlaubt && vergangen() > 1000) {
        char konsonant = 0;
        if (random(2) == 1)
            konsonant = waehleAus(Konsonantenliste, 1 + random(7), [this](char b) { return !gerufen(state, b); });
        else
            konsonant = waehleAus(Konsonantenliste, 1 + random(21), [this](char b) { return verdecktAufTafel(state, b); });
        if (konsonant != 0) {
            gezogen();
            VerarbeiteTaste(konsonant);
        }
    }
}

} // namespace vk
