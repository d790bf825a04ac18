/*
 * Gives the computer players their choices, plus board measures the caller also uses.
 * shownPercent, hiddenVowels and noHiddenConsonant count over the 1-based board cells by
 * FeldStatus, reading the puzzle text 0-based. ComputerStrategy turns these measures, the player's
 * round money and random draws into an action with a speech-bubble text, or a letter. The letter
 * choices walk a fixed list through chooseFrom from a random start and skip letters that do not
 * fit.
 */
#include "rules/computerstrategy.h"

#include "rules/letterclasses.h"
#include "platform/random.h"
#include "platform/text.h"

#include <string_view>

namespace vk {

using namespace literals;

namespace {

bool called(const GameState& state, char letter)
{
    // Called letters are looked up by their upper-case form, so 'e' and 'E' share one entry.
    return state.GerufeneBuchstaben[static_cast<unsigned char>(largeAZ(letter))];
}

bool hiddenOnBoard(const GameState& state, char letter)
{
    for (int nr = 1; nr <= BoardCells; ++nr)
        if (state.FeldStatus[nr] == FieldHidden && GleicherBuchstabe(state.RaetselText[static_cast<std::size_t>(nr - 1)], letter))
            return true;
    return false;
}

// Walks the list once, cyclically from start (1-based), and gives the first letter that fits;
// nullopt when none does.
template <typename Fits>
std::optional<char> chooseFrom(std::string_view letterOrder, std::uint32_t start, Fits fits)
{
    for (std::size_t i = 0; i < letterOrder.size(); ++i) {
        // Example: with "aeiou" and start 3, the letters are tried in the order i, o, u, a, e.
        const char letter = letterOrder[(start - 1 + i) % letterOrder.size()];
        if (fits(letter))
            return letter;
    }
    return std::nullopt;
}

constexpr std::string_view ConsonantList = "sntrldgfbhkmpcqjvwxyz";

} // namespace

std::int32_t shownPercent(const GameState& state)
{
    int filledCells = 0;
    int shownCells = 0;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        if (state.FeldStatus[nr] == FieldEmpty)
            continue;
        ++filledCells;
        if (state.FeldStatus[nr] == FieldShown)
            ++shownCells;
    }
    // A board without any character has nothing left to uncover.
    return filledCells == 0 ? 100 : shownCells * 100 / filledCells;
}

std::int32_t hiddenVowels(const GameState& state)
{
    int amount = 0;
    for (int nr = 1; nr <= BoardCells; ++nr) {
        if (state.FeldStatus[nr] != FieldHidden)
            continue;
        const char character = state.RaetselText[static_cast<std::size_t>(nr - 1)];
        for (const char vowel : std::string_view("aeiou"))
            if (GleicherBuchstabe(character, vowel)) {
                ++amount;
                break;
            }
    }
    return amount;
}

bool noHiddenConsonant(const GameState& state)
{
    for (int p = 1; p <= BoardCells; ++p)
        if (state.FeldStatus[p] == FieldHidden && !KonsonantVon(state.RaetselText[static_cast<std::size_t>(p - 1)]).empty())
            return false;
    return true;
}

TurnChoice ComputerStrategy::chooseAction(const GameState& state, std::int32_t vowelCost)
{
    const std::int32_t p = shownPercent(state);
    const std::int32_t cash = state.Spieler[state.AktuellerSpieler].Rundengeld;
    const bool vowelAffordable = cash >= vowelCost;
    const bool noConsonants = noHiddenConsonant(state);
    TurnChoice choice;
    // Spinning (1) is the default while any consonant is hidden.
    int a = noConsonants ? 0 : 1;
    // With more than 40 and less than 100 percent shown, a hidden vowel and enough money, a draw
    // of 1 from random(3) turns the choice to buying a vowel.
    if (p > 40 && p < 100 && hiddenVowels(state) > 0 && vowelAffordable && random(3) == 1)
        a = 2;
    // With no consonant left to find, it buys a vowel if it can afford one, else it solves.
    if (noConsonants) {
        if (vowelAffordable)
            a = 2;
        else {
            a = 3;
            choice.bubble = std::string(p > 80 ? "Ich löse dann\reinfach mal..."_ansi : "Bin nicht sicher,\rmal versuchen...");
        }
    }
    // Example: at 80 percent shown, a draw of 1 from random(2) turns a spin or vowel purchase into
    // solving.
    if ((a == 1 || a == 2) && p > 75 && random(2) == 1)
        a = 3;
    if (a == 1) {
        static constexpr std::string_view texte[] = {"Ich werde dann\rmal drehen...", "Einmal am Rad\rdrehen bitte...", "Ein flinker Dreh...\r"};
        // The bubble is drawn from three texts by random(3), which must stay below 3.
        choice.bubble = std::string(texte[random(3)]);
    } else if (a == 2) {
        static constexpr std::string_view texte[] = {"Ich kaufe einfach\rmal einen Vokal...", "Ein Vokal kann\rnicht schaden...", "Ob da noch ein\rVokal drin ist?"};
        choice.bubble = std::string(texte[random(3)]);
    }
    choice.action = a;
    return choice;
}

std::optional<char> ComputerStrategy::chooseConsonant(const GameState& state)
{
    // Half the time any consonant not called yet, else one that is surely on the board.
    if (random(2) == 1)
        return chooseFrom(ConsonantList, 1 + random(7), [&](char b) { return !called(state, b); });
    // A consonant hidden on the board is taken whenever one exists; nullopt only when none is
    // hidden.
    return chooseFrom(ConsonantList, 1 + random(21), [&](char b) { return hiddenOnBoard(state, b); });
}

std::optional<char> ComputerStrategy::chooseVowel(const GameState& state)
{
    return chooseFrom("aeiou", 1 + random(5), [&](char b) { return !called(state, b); });
}

std::optional<char> ComputerStrategy::solveKey(const GameState& state)
{
    // The computer types the true character at the solution position; this always returns a value.
    return state.RaetselText[static_cast<std::size_t>(state.LoesungsPosition - 1)];
}

std::optional<char> ComputerStrategy::chooseBonusLetter(const GameState& state)
{
    // Picks among e, r, n, s, t and l those not yet called; nullopt once all six are called.
    return chooseFrom("ernstl", 1 + random(6), [&](char b) { return !called(state, b); });
}

std::optional<char> ComputerStrategy::bonusSolveKey(const GameState& state, std::int32_t cursor)
{
    // It knows the solution once more than half the board shows.
    if (shownPercent(state) > 54 && cursor >= 1 && cursor <= BoardCells)
        return state.RaetselText[static_cast<std::size_t>(cursor - 1)];
    return std::nullopt;
}

} // namespace vk
