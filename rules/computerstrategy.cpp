#include "rules/computerstrategy.h"

#include "rules/letterclasses.h"
#include "platform/random.h"
#include "platform/text.h"

#include <string_view>

namespace vk {

using namespace literals;

namespace {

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
// nullopt when none does.
template <typename Passt>
std::optional<char> waehleAus(std::string_view liste, std::uint32_t start, Passt passt)
{
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const char buchstabe = liste[(start - 1 + i) % liste.size()];
        if (passt(buchstabe))
            return buchstabe;
    }
    return std::nullopt;
}

constexpr std::string_view Konsonantenliste = "sntrldgfbhkmpcqjvwxyz";

} // namespace

std::int32_t shownPercent(const GameState& state)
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

std::int32_t hiddenVowels(const GameState& state)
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

bool noHiddenConsonant(const GameState& state)
{
    for (int p = 1; p <= TafelFelder; ++p)
        if (state.FeldStatus[p] == FeldVerdeckt && !KonsonantVon(state.RaetselText[static_cast<std::size_t>(p - 1)]).empty())
            return false;
    return true;
}

TurnChoice ComputerStrategy::chooseAction(const GameState& state, std::int32_t vowelCost)
{
    const std::int32_t p = shownPercent(state);
    const std::int32_t geld = state.Spieler[state.AktuellerSpieler].Rundengeld;
    const bool vokalBezahlbar = geld >= vowelCost;
    const bool keineKonsonanten = noHiddenConsonant(state);
    TurnChoice wahl;
    int a = keineKonsonanten ? 0 : 1;
    if (p > 40 && p < 100 && hiddenVowels(state) > 0 && vokalBezahlbar && random(3) == 1)
        a = 2;
    if (keineKonsonanten) {
        if (vokalBezahlbar)
            a = 2;
        else {
            a = 3;
            wahl.bubble = std::string(p > 80 ? "Ich löse dann\reinfach mal..."_ansi : "Bin nicht sicher,\rmal versuchen...");
        }
    }
    if ((a == 1 || a == 2) && p > 75 && random(2) == 1)
        a = 3;
    if (a == 1) {
        static constexpr std::string_view texte[] = {"Ich werde dann\rmal drehen...", "Einmal am Rad\rdrehen bitte...", "Ein flinker Dreh...\r"};
        wahl.bubble = std::string(texte[random(3)]);
    } else if (a == 2) {
        static constexpr std::string_view texte[] = {"Ich kaufe einfach\rmal einen Vokal...", "Ein Vokal kann\rnicht schaden...", "Ob da noch ein\rVokal drin ist?"};
        wahl.bubble = std::string(texte[random(3)]);
    }
    wahl.action = a;
    return wahl;
}

std::optional<char> ComputerStrategy::chooseConsonant(const GameState& state)
{
    // Half the time any consonant not called yet, else one that is surely on the board.
    if (random(2) == 1)
        return waehleAus(Konsonantenliste, 1 + random(7), [&](char b) { return !gerufen(state, b); });
    return waehleAus(Konsonantenliste, 1 + random(21), [&](char b) { return verdecktAufTafel(state, b); });
}

std::optional<char> ComputerStrategy::chooseVowel(const GameState& state)
{
    return waehleAus("aeiou", 1 + random(5), [&](char b) { return !gerufen(state, b); });
}

std::optional<char> ComputerStrategy::solveKey(const GameState& state)
{
    return state.RaetselText[static_cast<std::size_t>(state.LoesungsPosition - 1)];
}

std::optional<char> ComputerStrategy::chooseBonusLetter(const GameState& state)
{
    return waehleAus("ernstl", 1 + random(6), [&](char b) { return !gerufen(state, b); });
}

std::optional<char> ComputerStrategy::bonusSolveKey(const GameState& state, std::int32_t cursor)
{
    // It knows the solution once more than half the board shows.
    if (shownPercent(state) > 54 && cursor >= 1 && cursor <= TafelFelder)
        return state.RaetselText[static_cast<std::size_t>(cursor - 1)];
    return std::nullopt;
}

} // namespace vk
