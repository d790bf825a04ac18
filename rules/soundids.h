#pragma once
// The twelve game sounds: their ids, their elements in a sound-set file, their slots of the
// user's own wave files and the settings that hold those files. Plain data, shared by the
// sound player, the options dialog and the generator of our default sound set.
#include <array>
#include <string_view>

namespace vk {

enum SoundId : int {
    SoundSpin = 1,               // each step of the turning wheel
    SoundOpening = 2,            // a new puzzle on the board
    SoundWon = 3,                // a round won
    SoundNotPresent = 4,         // letter not present, wrong letter, time limit run out
    SoundBankrupt = 5,           // bankrupt
    SoundPresent = 6,            // a hidden letter uncovered
    SoundApplauseLight = 7,      // light applause
    SoundRegret = 8,             // regret
    SoundStrongApplause = 9,     // strong applause
    SoundLoseTurn = 10,          // lose a turn
    SoundNomoreConsonants = 11, // no consonant left
    SoundError = 12,             // a notice or error
};

struct SoundInfo {
    int id;
    std::string_view element; // element of the sound-set file
    int slot;                 // index into TSoundClass::OwnFiles
    std::string_view setting; // setting that holds the own wave file
    int players;              // players loaded, so that this many can sound at once
    std::string_view looseFile; // our default sound as a loose wave file in Klaenge/ (the build reads these)
};

inline constexpr int SoundCount = 12;

// Indexed by id - 1.
inline constexpr std::array<SoundInfo, SoundCount> SoundTable = {{
    {1, "KlangDrehen", 1, "klRad", 4, "Drehen.wav"},
    {2, "KlangEroeffnung", 0, "klEroeffnung", 1, "Eroeffnung.wav"},
    {3, "KlangGewonnen", 11, "klGewonnen", 1, "Gewonnen.wav"},
    {4, "KlangNichtvorhanden", 5, "klNichtVorhanden", 1, "Nichtvorhanden.wav"},
    {5, "KlangBankrott", 3, "klBankrott", 1, "Bankrott.wav"},
    {6, "KlangVorhanden", 4, "klVorhanden", 1, "Vorhanden.wav"},
    {7, "KlangApplausLight", 2, "klApplausLight", 1, "ApplausLight.wav"},
    {8, "KlangBedauer", 6, "klBedauer", 1, "Bedauer.wav"},
    {9, "KlangStarkerApplaus", 8, "klStarkerApplaus", 1, "StarkerApplaus.wav"},
    {10, "KlangAussetzen", 7, "klAussetzen", 1, "Aussetzen.wav"},
    {11, "KlangNomoreKonsonanten", 9, "klNomoreKonsonanten", 1, "NomoreKonsonanten.wav"},
    {12, "KlangError", 10, "klError", 1, "Hinweis.wav"},
}};

inline constexpr const SoundInfo& soundInfo(int id) { return SoundTable[std::size_t(id - 1)]; }

// The order in which a set is loaded (and the players stand in the player list).
inline constexpr std::array<int, SoundCount> SoundLoadOrder = {1, 7, 9, 10, 11, 8, 12, 2, 3, 4, 5, 6};
// The order in which a sound-set file is written.
inline constexpr std::array<int, SoundCount> SoundSetWriteOrder = {2, 1, 5, 6, 4, 3, 7, 8, 9, 10, 11, 12};

inline constexpr std::string_view SoundSetInfoElement = "KlangsetInfo";
inline constexpr std::string_view SoundSetVersion = "2.0";
inline constexpr std::string_view SoundSetDataProperty = "datei";
inline constexpr std::string_view DefaultSoundSetName = "Standard-Klangset.ks";

} // namespace vk
