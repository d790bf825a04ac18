#pragma once
// The game's settings between the settings store and the values in memory (spielstand.h): which
// are read when the main window is made, which on its first show, and writing all of them when it
// closes. A whole number keeps its default when its text is empty; a switch that is on by default
// stays on unless it reads "Nein", one that is off by default is on exactly for "Ja".
#include <string_view>

namespace vk {

class TSoundClass;

// "Sounds", "SloMo", "markGehabte" and the four time limits.
void LiesEinstellungenBeimErstellen();
// Every other setting, and the user's own wave files into the sound player.
void LiesEinstellungenBeimErstenZeigen(TSoundClass& sound);
// Every setting, in one write of the store. Throws RegistryError when the store cannot be written.
void SchreibeAlleEinstellungen(const TSoundClass& sound);

// "Geld" 1, "Runden" 2, "GeldRunden" 3; any other text 1.
int RegelnBonusAusText(std::string_view text);
std::string_view RegelnBonusAlsText(int regel);

} // namespace vk
