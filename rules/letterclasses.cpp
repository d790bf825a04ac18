/*
 * Classifies single Windows-1252 bytes by looking them up case-blind in fixed letter lists. Each
 * test upper-cases both sides with ansiUpper before comparing, so lower- and upper-case forms
 * match alike. VokalVon and KonsonantVon return the list's own spelling and are the base of
 * IstBuchstabe and IstLoesungsZeichen, while GleicherBuchstabe and OhneAkzent work from the groups
 * of accented forms.
 */
#include "rules/letterclasses.h"

#include "platform/text.h"

#include <algorithm>
#include <string_view>

namespace vk {

using namespace literals;

namespace {

constexpr std::string_view kVowels = "aeiouáàâéèêíìîóòôúùûäöü"_ansi;
constexpr std::string_view kConsonants = "bcdfghjklmnpqrstvwxyzß"_ansi;
// Each group holds a plain letter and its accented forms, with 's' and 'ß' as one group, so
// letters from one group count as the same letter.
constexpr std::string_view kSameLetterGroups[] = {"áàâaä"_ansi, "éèêe"_ansi, "íìîi"_ansi,
                                                  "óòôoö"_ansi, "úùûuü"_ansi, "sß"_ansi};
// Digits and signs have no case, so a plain find is used here instead of the case-blind scan.
constexpr std::string_view kOtherSolutionCharacters = "0123456789?!-.,:&/=";

unsigned char upper(char c)
{
    return ansiUpper(static_cast<unsigned char>(c));
}

bool containsCaseBlind(std::string_view letters, unsigned char upperCased)
{
    return std::any_of(letters.begin(), letters.end(), [&](char l) { return upper(l) == upperCased; });
}

// The list's own spelling of c, compared case-blind.
std::string spellingIn(std::string_view letters, char c)
{
    // The first list entry that matches wins; for example, 'Ä' finds the list's 'ä'.
    const unsigned char wanted = upper(c);
    for (const char l : letters)
        if (upper(l) == wanted)
            return std::string(1, l);
    // The empty string means c is not in the list, and the callers test for exactly that.
    return {};
}

} // namespace

bool GleicherBuchstabe(char a, char b)
{
    const unsigned char ua = upper(a);
    const unsigned char ub = upper(b);
    if (ua == ub)
        return true;
    // Two different bytes match only when one group holds both: 'É' and 'e' match, 'ä' and 'e' do
    // not.
    return std::any_of(std::begin(kSameLetterGroups), std::end(kSameLetterGroups), [&](std::string_view group) {
        return containsCaseBlind(group, ua) && containsCaseBlind(group, ub);
    });
}

std::string VokalVon(char c)
{
    return spellingIn(kVowels, c);
}

std::string KonsonantVon(char c)
{
    return spellingIn(kConsonants, c);
}

bool IstBuchstabe(char c)
{
    return !VokalVon(c).empty() || !KonsonantVon(c).empty();
}

bool IstLoesungsZeichen(char c)
{
    return IstBuchstabe(c) || kOtherSolutionCharacters.find(c) != std::string_view::npos;
}

char OhneAkzent(char c)
{
    struct Fold {
        std::string_view accented;
        char plain;
    };
    // The fold groups do not overlap, so at most one of them can match.
    static constexpr Fold kFolds[] = {{"ß"_ansi, 's'},   {"áàâä"_ansi, 'a'}, {"éèê"_ansi, 'e'},
                                      {"íìî"_ansi, 'i'}, {"óòôö"_ansi, 'o'}, {"úùûü"_ansi, 'u'}};
    const unsigned char uc = upper(c);
    for (const Fold& fold : kFolds)
        if (containsCaseBlind(fold.accented, uc))
            return fold.plain;
    // A byte that is not folded keeps its case, so 'B' stays upper case.
    return c;
}

} // namespace vk
