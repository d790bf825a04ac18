/*
 * Builds the one table of settings, where each entry carries lambdas that set its default, read it
 * from the store, write it back and point at its field, and drives all of that work from the
 * table. The builder helpers capture the member pointer, name and default by value, so one table
 * serves any number of GameSettings objects. The table is built on first use. The constructor
 * applies every default. ReadSettings reads the entries of one moment in readOrder and marks their
 * table indices in readFromStore. WriteStoredSettings writes back only the marked indices, in
 * table order.
 */
#include "rules/gamesettings.h"

#include "rules/settingsstore.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace vk {

namespace {

using Member = bool GameSettings::*;
using NumberMember = std::int32_t GameSettings::*;
using TextMember = QString GameSettings::*;
constexpr SettingMoment Creation = SettingMoment::Creation;
constexpr SettingMoment FirstShow = SettingMoment::FirstShow;

// The ranges of the whole-number settings: the time limits in seconds, the prices in euro,
// the wheel multipliers of rounds 2 and 3, the jog dial's degrees per step, the board font's
// pixels.
constexpr SettingRange TimeLimit{2, 60};
constexpr SettingRange Price{2, 100000};
// Used by both round multipliers: a stored 5 reads as 3, and a stored 0 reads as 1.
constexpr SettingRange Multiplier{1, 3};
constexpr SettingRange DialSensitivity{1, 90};
constexpr SettingRange FontSize{1, 100};

// A function rather than a constant because aText and aPath take the default as a function
// pointer, which is called each time the default is needed.
QString defaultSoundSet()
{
    return programFile(DefaultSoundSetName);
}

// The read lambda uses byDefault only for SwitchYesIfStored. For the other two kinds the stored
// text alone decides, so with SwitchOnUnlessNo an absent or empty value reads as on and only
// "Nein" reads as off, whatever byDefault is.
SettingEntry aSwitch(std::string_view name, SettingKind kind, SettingMoment moment, int order, Member field,
                     bool byDefault)
{
    return {name, kind, moment, order, [=](GameSettings& s) { s.*field = byDefault; },
            [=](GameSettings& s) {
                const std::string text = ReadSettingString(name);
                if (kind == SettingKind::SwitchYesIfStored)
                    s.*field = text.empty() ? byDefault : JaNeinToBool(text);
                else
                    s.*field = kind == SettingKind::SwitchOnIfYes ? JaNeinToBool(text) : text != "Nein";
            },
            [=](const GameSettings& s) { WriteSettingBool(name, s.*field); },
            [=](GameSettings& s) { return SettingField(&(s.*field)); }, std::nullopt};
}

// The stored value is clamped only when a range is given. For example, TimBedenk stored as 90
// reads as 60, and stored as 1 reads as 2. The range is also kept in the entry, where settingRange
// finds it.
SettingEntry aNumber(std::string_view name, SettingMoment moment, int order, NumberMember field,
                     std::int32_t byDefault, std::optional<SettingRange> range = std::nullopt)
{
    return {name, SettingKind::Number, moment, order, [=](GameSettings& s) { s.*field = byDefault; },
            [=](GameSettings& s) {
                const std::int32_t stored = ReadSettingInt(name, byDefault);
                s.*field = range ? std::clamp(stored, range->lowest, range->highest) : stored;
            },
            [=](const GameSettings& s) { WriteSettingInt(name, s.*field); },
            [=](GameSettings& s) { return SettingField(&(s.*field)); }, range};
}

// Always read at FirstShow. An empty stored text calls byDefault again, so clearing the value in
// the store brings back the default. Other text is converted with fromAnsi and written back with
// toAnsi.
SettingEntry aText(std::string_view name, int order, TextMember field, QString (*byDefault)())
{
    return {name, SettingKind::Text, FirstShow, order, [=](GameSettings& s) { s.*field = byDefault(); },
            [=](GameSettings& s) {
                const std::string text = ReadSettingString(name);
                s.*field = text.empty() ? byDefault() : fromAnsi(text);
            },
            [=](const GameSettings& s) { WriteSettingString(name, toAnsi(s.*field)); },
            [=](GameSettings& s) { return SettingField(&(s.*field)); }, std::nullopt};
}

// A path the user chose: kept in its real spelling (platform/text.h, pathToStored).
SettingEntry aPath(std::string_view name, int order, TextMember field, QString (*byDefault)())
{
    return {name, SettingKind::Text, FirstShow, order, [=](GameSettings& s) { s.*field = byDefault(); },
            [=](GameSettings& s) {
                const QString path = ReadSettingPath(name);
                // An empty path falls back to the default, so a cleared sound-set path returns to
                // defaultSoundSet at the next read.
                s.*field = path.isEmpty() ? byDefault() : path;
            },
            [=](const GameSettings& s) { WriteSettingPath(name, s.*field); },
            [=](GameSettings& s) { return SettingField(&(s.*field)); }, std::nullopt};
}

// The own wave file of a sound: its path as stored, empty for none.
SettingEntry anOwnFile(int soundId, int order)
{
    // The sound's slot indexes OwnFiles, and its setting name is the store key. The default clears
    // the file, and the read keeps the stored path as it is, with empty meaning none and no
    // fallback.
    const SoundInfo& info = soundInfo(soundId);
    const auto slot = static_cast<std::size_t>(info.slot);
    const std::string_view name = info.setting;
    return {name, SettingKind::Text, FirstShow, order, [=](GameSettings& s) { s.OwnFiles[slot].clear(); },
            [=](GameSettings& s) { s.OwnFiles[slot] = ReadSettingPath(name); },
            [=](const GameSettings& s) { WriteSettingPath(name, s.OwnFiles[slot]); },
            [=](GameSettings& s) { return SettingField(&s.OwnFiles[slot]); }, std::nullopt};
}

// Reads by the SwitchOnIfYes rule, and the default is off.
SettingEntry anOwnFlag(std::string_view name, int order, Member field)
{
    return aSwitch(name, SettingKind::SwitchOnIfYes, FirstShow, order, field, false);
}

// Exactly one source of sounds; the sound set wins when both are asked for. "nimmEigene" is read
// first and starts the pair from the sound set.
SettingEntry soundSource(std::string_view name, int order, bool ownFiles)
{
    // Two rows, "nimmEigene" and "nimmKlangset", share the same pair of fields. Each row's write
    // stores only its own flag.
    return {name, SettingKind::SwitchOnIfYes, FirstShow, order,
            [=](GameSettings& s) {
                s.nimmKlangset = true;
                s.nimmEigene = false;
            },
            [=](GameSettings& s) {
                // Only the nimmEigene row resets the pair. Its readOrder 16 comes before
                // nimmKlangset's 17, so the reset runs before either flag is read.
                if (ownFiles) {
                    s.nimmKlangset = true;
                    s.nimmEigene = false;
                }
                // Trace: both stored as "Ja" gives nimmEigene on first, then the nimmKlangset row
                // turns nimmKlangset on and nimmEigene off. If neither is "Ja", the reset leaves
                // nimmKlangset on.
                if (JaNeinToBool(ReadSettingString(name))) {
                    s.nimmEigene = ownFiles;
                    s.nimmKlangset = !ownFiles;
                }
            },
            [=](const GameSettings& s) { WriteSettingBool(name, ownFiles ? s.nimmEigene : s.nimmKlangset); },
            [=](GameSettings& s) { return SettingField(ownFiles ? &s.nimmEigene : &s.nimmKlangset); },
            std::nullopt};
}

// The table from its rows. Each row has its place in the set of settings read from the store
// (GameSettings::readFromStore): a row beyond it does not compile.
template <typename... Rows>
std::vector<SettingEntry> tableOf(Rows&&... rows)
{
    // The check is made at compile time, so a table wider than the bitset fails the build instead
    // of making readFromStore.set throw at run time.
    static_assert(sizeof...(Rows) <= decltype(GameSettings::readFromStore){}.size(),
                  "the settings table has more rows than GameSettings::readFromStore has places");
    return {std::forward<Rows>(rows)...};
}

std::vector<SettingEntry> makeTable()
{
    using K = SettingKind;
    using S = GameSettings;
    // A row's place in this list is its index in readFromStore and its place in the order of
    // writing. readOrder sets only the order of reading within one moment, and those numbers are
    // distinct within each moment (1 to 45 for FirstShow, 1 to 7 for Creation).
    return tableOf(
        SettingEntry{"RegelnBonus", K::BonusRule, FirstShow, 9, [](S& s) { s.RegelnBonus = 1; },
         [](S& s) { s.RegelnBonus = bonusRuleFromText(ReadSettingString("RegelnBonus")); },
         [](const S& s) { WriteSettingString("RegelnBonus", bonusRuleText(s.RegelnBonus)); },
         [](S& s) { return SettingField(&s.RegelnBonus); }, std::nullopt},
        aNumber("SensitivityRegler", FirstShow, 2, &S::SensitivityRegler, 20, DialSensitivity),
        aNumber("RundenBonus", FirstShow, 4, &S::RundenBonus, 300, Price),
        aNumber("BonusBonus", FirstShow, 5, &S::BonusBonus, 10000, Price),
        aNumber("VokalKosten", FirstShow, 3, &S::VokalKosten, 300, Price),
        aNumber("WerteInDerZweitenRunde", FirstShow, 6, &S::WerteInDerZweitenRunde, 1, Multiplier),
        aNumber("WerteInDerDrittenRunde", FirstShow, 7, &S::WerteInDerDrittenRunde, 1, Multiplier),
        SettingEntry{"PassRat", K::Hash, FirstShow, 1, [](S& s) { s.PassRat = 0; },
         [](S& s) { s.PassRat = ReadSettingHash("PassRat"); },
         [](const S& s) { WriteSettingHash("PassRat", s.PassRat); },
         [](S& s) { return SettingField(&s.PassRat); }, std::nullopt},
        soundSource("nimmKlangset", 17, false),
        soundSource("nimmEigene", 16, true),
        aPath("Klangsetname", 18, &S::Klangsetname, defaultSoundSet),
        aSwitch("abdecken", K::SwitchOnIfYes, FirstShow, 13, &S::abdecken, false),
        // Colours: only the three low bytes count, so every stored value is one.
        aNumber("higrufarbe1", FirstShow, 11, &S::higrufarbe1, 255),
        aNumber("higrufarbe2", FirstShow, 12, &S::higrufarbe2, 65535),
        anOwnFile(SoundOpening, 19),
        anOwnFile(SoundApplauseLight, 25),
        anOwnFile(SoundRegret, 26),
        anOwnFile(SoundError, 27),
        anOwnFile(SoundSpin, 20),
        anOwnFile(SoundStrongApplause, 28),
        anOwnFile(SoundLoseTurn, 29),
        anOwnFile(SoundNomoreConsonants, 30),
        anOwnFile(SoundBankrupt, 21),
        anOwnFile(SoundPresent, 22),
        anOwnFile(SoundNotPresent, 23),
        anOwnFile(SoundWon, 24),
        aSwitch("zeigeKommentare", K::SwitchOnUnlessNo, FirstShow, 10, &S::zeigeKommentare, true),
        anOwnFlag("nimmEroeffnung", 31, &S::nimmEroeffnung),
        anOwnFlag("nimmRad", 32, &S::nimmRad),
        anOwnFlag("nimmBankrott", 36, &S::nimmBankrott),
        anOwnFlag("nimmBedauer", 41, &S::nimmBedauer),
        anOwnFlag("nimmError", 42, &S::nimmError),
        anOwnFlag("nimmApplausLight", 40, &S::nimmApplausLight),
        // Unlike the other switches, any stored text but "Ja" turns the pre-rendered board off.
        aSwitch("zeigeGerenderte", K::SwitchYesIfStored, FirstShow, 8, &S::zeigeGerenderte, true),
        anOwnFlag("nimmVorhanden", 37, &S::nimmVorhanden),
        anOwnFlag("nimmNichtVorhanden", 38, &S::nimmNichtVorhanden),
        anOwnFlag("nimmGewonnen", 39, &S::nimmGewonnen),
        anOwnFlag("nimmStarkerApplaus", 33, &S::nimmStarkerApplaus),
        anOwnFlag("nimmAussetzen", 34, &S::nimmAussetzen),
        anOwnFlag("nimmNomoreKonsonanten", 35, &S::nimmNomoreKonsonanten),
        aSwitch("Sounds", K::SwitchOnUnlessNo, Creation, 1, &S::Sounds, true),
        aSwitch("unscharf", K::SwitchOnUnlessNo, FirstShow, 14, &S::unscharf, true),
        aSwitch("schatten", K::SwitchOnUnlessNo, FirstShow, 15, &S::schatten, true),
        aSwitch("SloMo", K::SwitchOnUnlessNo, Creation, 2, &S::SloMo, true),
        aSwitch("markGehabte", K::SwitchOnUnlessNo, Creation, 3, &S::markGehabte, true),
        aNumber("TimBedenk", Creation, 4, &S::TimBedenk, 10, TimeLimit),
        aNumber("TimEingabe", Creation, 5, &S::TimEingabe, 10, TimeLimit),
        aNumber("TimLoesen", Creation, 6, &S::TimLoesen, 10, TimeLimit),
        aNumber("TimBonusLoesen", Creation, 7, &S::TimBonusLoesen, 60, TimeLimit),
        aText("zeisatz", 43, &S::zeisatz, [] { return QStringLiteral("Arial"); }),
        aNumber("ZeichenGroesse", FirstShow, 44, &S::ZeichenGroesse, 14, FontSize),
        aText("Homepage", 45, &S::Homepage, [] { return fromAnsi(DefaultHomePage); }));
}

} // namespace

// The function-local static is built once, on the first call, and is shared by every caller
// afterwards.
const std::vector<SettingEntry>& SettingsTable()
{
    static const std::vector<SettingEntry> table = makeTable();
    return table;
}

// readFromStore starts with all bits clear, so a freshly built object writes nothing until
// something has been read or marked.
GameSettings::GameSettings()
{
    for (const SettingEntry& entry : SettingsTable())
        entry.setDefault(*this);
}

// A linear search for the exact name that returns the first match. Any name not in the table
// throws.
std::size_t settingIndex(std::string_view name)
{
    const std::vector<SettingEntry>& table = SettingsTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return i;
    throw std::out_of_range("Keine Einstellung \"" + std::string(name) + "\"");
}

SettingRange settingRange(std::string_view name)
{
    // Throws for an unknown name through settingIndex, and also for a known setting built without
    // a range, such as a switch or higrufarbe1.
    const SettingEntry& entry = SettingsTable()[settingIndex(name)];
    if (!entry.range)
        throw std::out_of_range("Die Einstellung \"" + std::string(name) + "\" hat keinen Bereich");
    return *entry.range;
}

// "Geld" and any unknown text both give 1, which is also RegelnBonus's default.
int bonusRuleFromText(std::string_view text)
{
    if (text == "Runden")
        return 2;
    if (text == "GeldRunden")
        return 3;
    return 1;
}

std::string_view bonusRuleText(int rule)
{
    // Every value other than 2 and 3, including 0 or a negative number, is written as "Geld", so
    // it reads back as rule 1.
    switch (rule) {
    case 2:
        return "Runden";
    case 3:
        return "GeldRunden";
    default:
        return "Geld";
    }
}

void ReadSettings(GameSettings& settings, SettingMoment moment)
{
    const std::vector<SettingEntry>& table = SettingsTable();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].readAt == moment)
            order.push_back(i);
    // The readOrder values are distinct within each moment, so this unstable sort still gives a
    // single, fixed order.
    std::ranges::sort(order, {}, [&](std::size_t i) { return table[i].readOrder; });

    // One pass over the store instead of one per setting.
    RegistryBatch batch(RegistryHive::CurrentUser);
    for (std::size_t i : order) {
        table[i].read(settings);
        // The mark is set after the read, so this setting is written back at close even if the
        // store held nothing for it.
        settings.readFromStore.set(i);
    }
    // A failed commit leaves the values already read, and their marks, in place.
    try {
        batch.commit();
    } catch (const RegistryError&) {
        // Reading goes on without a writable store; the key is made again at the next write.
    }
}

void WriteStoredSettings(const GameSettings& settings)
{
    // Unmarked settings, for example those of a moment that was never read, are not touched, and
    // the store keeps their values. An error from commit is passed on to the caller.
    RegistryBatch batch(RegistryHive::CurrentUser);
    const std::vector<SettingEntry>& table = SettingsTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (settings.readFromStore.test(i))
            table[i].write(settings);
    batch.commit();
}

} // namespace vk
