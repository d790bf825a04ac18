/*
 * Moves the game's settings between the settings store and the globals in memory in three steps: a
 * few when the main window is made, the rest on its first show together with the paths of the
 * user's own wave files, and all of them when it closes. The own-sound flags are reached through a
 * table that pairs each setting name with a pointer to its global flag. The wave paths are reached
 * through soundInfo(id), which gives a sound's setting name and its slot in the player's OwnFiles.
 * Each pass over many settings runs inside a RegistryBatch on the current user's hive, committed
 * at the end of that pass.
 */
#include "game/wbeinstellungen.h"

#include "game/settings.h"
#include "game/soundids.h"
#include "game/spielstand.h"
#include "game/unitsounds.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace vk {

namespace {

// Per sound: the setting of its own-file flag and the flag in memory.
struct EigenerKlang {
    // The setting name, which is also the key flagNamens searches for.
    std::string_view einstellung;
    // Points at a global flag, so the table stays valid for the whole run.
    bool* nimm;
};

// In the order in which the first show reads them.
const std::array<EigenerKlang, SoundCount> EigeneKlaengeLesen = {{
    {"nimmEroeffnung", &nimmEroeffnung},
    {"nimmRad", &nimmRad},
    {"nimmStarkerApplaus", &nimmStarkerApplaus},
    {"nimmAussetzen", &nimmAussetzen},
    {"nimmNomoreKonsonanten", &nimmNomoreKonsonanten},
    {"nimmBankrott", &nimmBankrott},
    {"nimmVorhanden", &nimmVorhanden},
    {"nimmNichtVorhanden", &nimmNichtVorhanden},
    {"nimmGewonnen", &nimmGewonnen},
    {"nimmApplausLight", &nimmApplausLight},
    {"nimmBedauer", &nimmBedauer},
    {"nimmError", &nimmError},
}};

// Own wave files by sound id, in reading order and in writing order.
constexpr std::array<int, SoundCount> WellendateienLesen = {
    SoundEroeffnung, SoundDrehen, SoundBankrott, SoundVorhanden, SoundNichtvorhanden, SoundGewonnen,
    SoundApplausLight, SoundBedauer, SoundError, SoundStarkerApplaus, SoundAussetzen,
    SoundNomoreKonsonanten};
// Holds the same ids as the reading array, in another order; each loop reads or writes only the
// ids it lists.
constexpr std::array<int, SoundCount> WellendateienSchreiben = {
    SoundEroeffnung, SoundApplausLight, SoundBedauer, SoundError, SoundDrehen, SoundStarkerApplaus,
    SoundAussetzen, SoundNomoreKonsonanten, SoundBankrott, SoundVorhanden, SoundNichtvorhanden,
    SoundGewonnen};

// Searches the twelve entries one by one. A name that is not in the table throws logic_error, and
// in SchreibeAlleEinstellungen that throw leaves before the commit.
bool* flagNamens(std::string_view einstellung)
{
    for (const EigenerKlang& klang : EigeneKlaengeLesen)
        if (klang.einstellung == einstellung)
            return klang.nimm;
    throw std::logic_error("unbekannte Klangeinstellung");
}

// Writes each named flag's current value under its own name, in the order given.
void schreibeEigeneFlags(std::initializer_list<std::string_view> namen)
{
    for (std::string_view name : namen)
        WriteSettingBool(name, *flagNamens(name));
}

// The path of the default sound set in the program folder, used when no set name is stored.
QString standardKlangset()
{
    return programFolder() + QLatin1Char('/') + QString::fromLatin1(DefaultSoundSetName.data(),
                                                                     static_cast<qsizetype>(DefaultSoundSetName.size()));
}

} // namespace

// The comparison is exact, so "runden", "Geld" and an empty text all give 1.
int RegelnBonusAusText(std::string_view text)
{
    if (text == "Runden")
        return 2;
    if (text == "GeldRunden")
        return 3;
    return 1;
}

// Any rule but 2 or 3 is written as "Geld", so reading it back gives 1.
std::string_view RegelnBonusAlsText(int regel)
{
    switch (regel) {
    case 2:
        return "Runden";
    case 3:
        return "GeldRunden";
    default:
        return "Geld";
    }
}

// Each second argument is the value used when the setting is not stored.
void LiesEinstellungenBeimErstellen()
{
    Sounds = ReadSettingBool("Sounds", true);
    SloMo = ReadSettingBool("SloMo", true);
    markGehabte = ReadSettingBool("markGehabte", true);
    TimBedenk = ReadSettingInt("TimBedenk", 10);
    TimEingabe = ReadSettingInt("TimEingabe", 10);
    TimLoesen = ReadSettingInt("TimLoesen", 10);
    TimBonusLoesen = ReadSettingInt("TimBonusLoesen", 60);
}

void LiesEinstellungenBeimErstenZeigen(TSoundClass& sound)
{
    // One pass over the store instead of one per setting.
    RegistryBatch stapel(RegistryHive::CurrentUser);

    PassRat = ReadSettingHash("PassRat");
    SensitivityRegler = ReadSettingInt("SensitivityRegler", 20);
    VokalKosten = ReadSettingInt("VokalKosten", 300);
    RundenBonus = ReadSettingInt("RundenBonus", 300);
    BonusBonus = ReadSettingInt("BonusBonus", 10000);
    WerteInDerZweitenRunde = ReadSettingInt("WerteInDerZweitenRunde", 1);
    WerteInDerDrittenRunde = ReadSettingInt("WerteInDerDrittenRunde", 1);

    // Unlike the other switches, any stored text but "Ja" turns the pre-rendered board off.
    const std::string gerendert = ReadSettingString("zeigeGerenderte");
    // An empty text, meaning the setting was never written, keeps the board on.
    zeigeGerenderte = gerendert.empty() ? true : JaNeinToBool(gerendert);

    // An empty or unknown text gives rule 1.
    RegelnBonus = RegelnBonusAusText(ReadSettingString("RegelnBonus"));
    zeigeKommentare = ReadSettingBool("zeigeKommentare", true);
    higrufarbe1 = ReadSettingInt("higrufarbe1", 255);
    higrufarbe2 = ReadSettingInt("higrufarbe2", 65535);
    abdecken = JaNeinToBool(ReadSettingString("abdecken"));

    unscharf = ReadSettingBool("unscharf", true);
    schatten = ReadSettingBool("schatten", true);
    // Exactly one source of sounds; the sound set wins when both are asked for.
    nimmKlangset = true;
    nimmEigene = false;
    if (JaNeinToBool(ReadSettingString("nimmEigene"))) {
        nimmEigene = true;
        nimmKlangset = false;
    }
    if (JaNeinToBool(ReadSettingString("nimmKlangset"))) {
        nimmKlangset = true;
        nimmEigene = false;
    }
    const std::string klangset = ReadSettingString("Klangsetname");
    // An empty name falls back to the default set's path; a stored name is converted from ANSI
    // text.
    Klangsetname = klangset.empty() ? standardKlangset() : fromAnsi(klangset);

    // Runs in WellendateienLesen's order; each path lands in the OwnFiles slot that soundInfo
    // gives for the id.
    for (int id : WellendateienLesen) {
        const SoundInfo& info = soundInfo(id);
        sound.OwnFiles[static_cast<std::size_t>(info.slot)] = fromAnsi(ReadSettingString(info.setting));
    }
    // Every own-sound flag stays off unless it is stored as on.
    for (const EigenerKlang& klang : EigeneKlaengeLesen)
        *klang.nimm = ReadSettingBool(klang.einstellung, false);

    const std::string schrift = ReadSettingString("zeisatz");
    // An empty text gives "Arial", the same start value FormCreate sets.
    zeisatz = schrift.empty() ? QStringLiteral("Arial") : fromAnsi(schrift);
    // Values outside 1..100 are pulled in: 0 becomes 1 and 250 becomes 100.
    ZeichenGroesse = std::clamp(ReadSettingInt("ZeichenGroesse", 14), 1, 100);

    // Only RegistryError is caught here; the values read above stay in memory either way.
    try {
        stapel.commit();
    } catch (const RegistryError&) {
        // Reading goes on without a writable store; the key is made again at the next write.
    }
}

// All writes go into one batch committed at the end, so a RegistryError from the commit passes out
// to the caller, FormClose.
void SchreibeAlleEinstellungen(const TSoundClass& sound)
{
    RegistryBatch stapel(RegistryHive::CurrentUser);

    WriteSettingString("RegelnBonus", RegelnBonusAlsText(RegelnBonus));
    WriteSettingInt("SensitivityRegler", SensitivityRegler);
    WriteSettingInt("RundenBonus", RundenBonus);
    WriteSettingInt("BonusBonus", BonusBonus);
    WriteSettingInt("VokalKosten", VokalKosten);
    WriteSettingInt("WerteInDerZweitenRunde", WerteInDerZweitenRunde);
    WriteSettingInt("WerteInDerDrittenRunde", WerteInDerDrittenRunde);
    WriteSettingHash("PassRat", PassRat);
    WriteSettingBool("nimmKlangset", nimmKlangset);
    WriteSettingBool("nimmEigene", nimmEigene);
    WriteSettingString("Klangsetname", toAnsi(Klangsetname));
    WriteSettingBool("abdecken", abdecken);
    WriteSettingInt("higrufarbe1", higrufarbe1);
    WriteSettingInt("higrufarbe2", higrufarbe2);
    // Wave paths are written in WellendateienSchreiben's order, taken from the same slots they
    // were read into.
    for (int id : WellendateienSchreiben) {
        const SoundInfo& info = soundInfo(id);
        WriteSettingString(info.setting, toAnsi(sound.OwnFiles[static_cast<std::size_t>(info.slot)]));
    }
    WriteSettingBool("zeigeKommentare", zeigeKommentare);
    // Between them, the two calls name all twelve own-sound flags; a flag left out of both would
    // not be saved.
    schreibeEigeneFlags({"nimmEroeffnung", "nimmRad", "nimmBankrott", "nimmBedauer", "nimmError",
                         "nimmApplausLight"});
    WriteSettingBool("zeigeGerenderte", zeigeGerenderte);
    schreibeEigeneFlags({"nimmVorhanden", "nimmNichtVorhanden", "nimmGewonnen", "nimmStarkerApplaus",
                         "nimmAussetzen", "nimmNomoreKonsonanten"});
    WriteSettingBool("Sounds", Sounds);
    WriteSettingBool("unscharf", unscharf);
    WriteSettingBool("schatten", schatten);
    WriteSettingBool("SloMo", SloMo);
    WriteSettingBool("markGehabte", markGehabte);
    WriteSettingInt("TimBedenk", TimBedenk);
    WriteSettingInt("TimEingabe", TimEingabe);
    WriteSettingInt("TimLoesen", TimLoesen);
    WriteSettingInt("TimBonusLoesen", TimBonusLoesen);
    WriteSettingString("zeisatz", toAnsi(zeisatz));
    WriteSettingInt("ZeichenGroesse", ZeichenGroesse);

    stapel.commit();
}

} // namespace vk
