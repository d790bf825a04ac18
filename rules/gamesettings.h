#pragma once
// The game's settings: their values in memory, and the one table that declares each setting
// (its name, kind, default, range, the moment it is read, and by its place the order of
// writing). The defaults, the reading at creation and at the first show, the writing at close
// and the options dialog's controls (their values and ranges) all run from that table.
#include "rules/soundids.h"

#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace vk {

struct GameSettings {
    GameSettings(); // every value at its default from the table

    bool Sounds;
    bool SloMo;
    bool markGehabte;
    bool unscharf;
    bool schatten;
    bool zeigeKommentare;
    bool zeigeGerenderte;
    bool abdecken;     // the screen cover is shown
    bool nimmKlangset; // sounds from the sound-set file ...
    bool nimmEigene;   // ... or from the user's own wave files; exactly one is on
    // Per sound: the user's own wave file is used.
    bool nimmEroeffnung;
    bool nimmRad;
    bool nimmBankrott;
    bool nimmBedauer;
    bool nimmError;
    bool nimmApplausLight;
    bool nimmVorhanden;
    bool nimmNichtVorhanden;
    bool nimmGewonnen;
    bool nimmStarkerApplaus;
    bool nimmAussetzen;
    bool nimmNomoreKonsonanten;
    QString Klangsetname; // path of the sound-set file
    QString zeisatz;      // board font
    QString Homepage;     // the page of "&Vako-Homepage besuchen" (see help.h)
    std::int32_t TimBedenk; // seconds
    std::int32_t TimEingabe;
    std::int32_t TimLoesen;
    std::int32_t TimBonusLoesen;
    std::int32_t VokalKosten; // euro
    std::int32_t RundenBonus;
    std::int32_t BonusBonus;
    std::int32_t WerteInDerZweitenRunde; // wheel multipliers
    std::int32_t WerteInDerDrittenRunde;
    std::int32_t RegelnBonus;  // 1 "Geld", 2 "Runden", 3 "GeldRunden"
    std::uint32_t PassRat;     // editor password hash, 0 = none
    std::int32_t SensitivityRegler;
    std::int32_t ZeichenGroesse; // board font size 1..100
    std::int32_t higrufarbe1;    // screen-cover colours, red in the lowest byte
    std::int32_t higrufarbe2;
    // The user's own wave files by the slot of each sound (SoundInfo::slot); the sound player
    // takes them from here before it loads.
    std::array<QString, SoundCount> OwnFiles;

    // Which settings of the table (by index) were read from the store in this run. Only those
    // are written back: a setting never read still holds its default, not the user's value.
    std::bitset<64> readFromStore;
};

enum class SettingKind {
    SwitchOnUnlessNo, // "Ja"/"Nein", on unless "Nein"
    SwitchOnIfYes,      // "Ja"/"Nein", on exactly for "Ja"
    SwitchYesIfStored,  // "Ja"/"Nein": the default when empty, else on exactly for "Ja"
    Number,             // decimal text; the default when empty
    Text,               // plain text; the default when empty
    Hash,               // 8-byte number; 0 means none
    BonusRule,          // "Geld", "Runden" or "GeldRunden"
};

enum class SettingMoment { Creation, FirstShow };

// Where a setting is held in memory, so that the options dialog can show and take back values
// by the setting's name instead of listing every field again.
using SettingField = std::variant<bool*, std::int32_t*, std::uint32_t*, QString*>;

// The values a whole-number setting may take. A stored value outside reads as the nearest bound,
// and the options dialog's control for the setting offers exactly this range.
struct SettingRange {
    std::int32_t lowest;
    std::int32_t highest;
    friend bool operator==(const SettingRange&, const SettingRange&) = default;
};

struct SettingEntry {
    std::string_view name;
    SettingKind kind;
    SettingMoment readAt;
    int readOrder; // place among the settings read at the same moment
    std::function<void(GameSettings&)> setDefault;
    std::function<void(GameSettings&)> read;
    std::function<void(const GameSettings&)> write;
    std::function<SettingField(GameSettings&)> field;
    std::optional<SettingRange> range; // whole numbers only; none: any 32-bit value
};

// Default of the home-page setting ("Homepage"): the start page of the help pages, named relative
// to the program folder so that the setting stays right when the game moves.
inline constexpr std::string_view DefaultHomePage = "hilfe/index.html";

// Every setting of the game, in the order in which closing writes them.
const std::vector<SettingEntry>& SettingsTable();

// The place of a setting in the table; throws std::out_of_range for a name it does not hold.
std::size_t settingIndex(std::string_view name);
// The range of a whole-number setting; throws std::out_of_range for a setting without one.
SettingRange settingRange(std::string_view name);

// Reads the settings of one moment, in their reading order, and marks them read.
void ReadSettings(GameSettings& settings, SettingMoment moment);
// Writes the settings marked in readFromStore (read from the store, or confirmed in the options
// dialog), in one write of the store; the others stay as the store has them. Throws
// RegistryError when the store cannot be written.
void WriteStoredSettings(const GameSettings& settings);

// "Geld" 1, "Runden" 2, "GeldRunden" 3; any other text 1.
int bonusRuleFromText(std::string_view text);
std::string_view bonusRuleText(int rule);

} // namespace vk
