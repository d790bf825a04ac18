#pragma once
// Letter classes of the game: which Windows-1252 characters are vowels, consonants or other
// characters, and which count as the same letter. Pure functions of single bytes.
#include <string>

namespace vk {

// The key that takes back the last character typed.
inline constexpr char Backspace = 8;

// a..z upper-cased; every other character stays as it came (umlauts too).
constexpr char largeAZ(char k)
{
    return k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k;
}

// True when a and b count as the same letter: equal after ANSI upper-casing, or both in one of
// the groups "áàâaä", "éèêe", "íìîi", "óòôoö", "úùûuü", "sß".
bool GleicherBuchstabe(char a, char b);
// The vowel as the game spells it in lower case ("Ä" gives "ä"), or "" when c is no vowel.
std::string VokalVon(char c);
// The same for consonants ("B" gives "b", "ß" gives "ß").
std::string KonsonantVon(char c);
bool IstBuchstabe(char c);
// A letter, or one of the other characters that the bonus solution may hold: 0-9 ? ! - . , : & / =
bool IstLoesungsZeichen(char c);
// Accents, umlauts and the sharp s folded away: folded letters come out in lower case ("Ä" gives
// "a", "ß" gives "s"), every other character stays as it came ("B" stays "B").
char OhneAkzent(char c);

} // namespace vk
