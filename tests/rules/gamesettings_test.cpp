/*
 * Checks how game settings are read from and written to the user's settings store: defaults on an
 * empty store, a full write and read-back, text and code page handling, clamping to ranges, and
 * the rule between own wave files and the sound set. Each test reads through readEverySetting,
 * writes through WriteStoredSettings, and plants or inspects raw stored texts with
 * WriteSettingString, ReadSettingString and readRegistryValue. A test that plants a raw text
 * clears it again by writing an empty string, which reads as the default, so the next case starts
 * clean.
 */
#include "rules/gamesettings.h"

#include "rules/settingsstore.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "tests/support/fresh_state.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vk;

namespace {

class Settings : public vk::testing::FreshState {
protected:
    // Reads at both moments, Creation then FirstShow, so a setting read at either moment ends up
    // in settings.
    void readEverySetting()
    {
        ReadSettings(settings, SettingMoment::Creation);
        ReadSettings(settings, SettingMoment::FirstShow);
    }
};

// Every field first gets a value that differs from its default, so any setting that reading left
// untouched would show up wrongly in the written store.
TEST_F(Settings, AnEmptyStoreGivesEveryDefaultAndClosingWritesEverySetting)
{
    // Values other than the defaults, so that reading must set each one.
    settings.Sounds = settings.SloMo = settings.markGehabte = settings.unscharf = settings.schatten = settings.zeigeKommentare = settings.zeigeGerenderte = false;
    settings.nimmKlangset = false;
    settings.nimmEigene = settings.abdecken = settings.nimmRad = settings.nimmError = true;
    // 3 lies inside every range tested below (times from 2, round values 1 to 3) yet equals none
    // of the defaults listed in expected.
    settings.TimBedenk = settings.TimEingabe = settings.TimLoesen = settings.TimBonusLoesen = settings.VokalKosten = settings.RundenBonus = settings.BonusBonus = 3;
    settings.WerteInDerZweitenRunde = settings.WerteInDerDrittenRunde = settings.RegelnBonus = settings.SensitivityRegler = settings.ZeichenGroesse = 3;
    settings.higrufarbe1 = settings.higrufarbe2 = 3;
    settings.PassRat = 3;
    settings.zeisatz = "Courier";
    readEverySetting();
    WriteStoredSettings(settings);

    // The store after reading nothing: every value is written as a string, yes/no settings as "Ja"
    // or "Nein", RegelnBonus 1 as "Geld", and the sound set path is the program folder's standard
    // set converted to the code page.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"RegelnBonus", "Geld"}, {"SensitivityRegler", "20"}, {"RundenBonus", "300"}, {"BonusBonus", "10000"},
        {"VokalKosten", "300"}, {"WerteInDerZweitenRunde", "1"}, {"WerteInDerDrittenRunde", "1"},
        {"nimmKlangset", "Ja"}, {"nimmEigene", "Nein"},
        {"Klangsetname", toAnsi(programDir() + "/Standard-Klangset.ks")}, {"abdecken", "Nein"},
        {"higrufarbe1", "255"}, {"higrufarbe2", "65535"}, {"klEroeffnung", ""}, {"klApplausLight", ""},
        {"klBedauer", ""}, {"klError", ""}, {"klRad", ""}, {"klStarkerApplaus", ""}, {"klAussetzen", ""},
        {"klNomoreKonsonanten", ""}, {"klBankrott", ""}, {"klVorhanden", ""}, {"klNichtVorhanden", ""},
        {"klGewonnen", ""}, {"zeigeKommentare", "Ja"}, {"nimmEroeffnung", "Nein"}, {"nimmRad", "Nein"},
        {"nimmBankrott", "Nein"}, {"nimmBedauer", "Nein"}, {"nimmError", "Nein"}, {"nimmApplausLight", "Nein"},
        {"zeigeGerenderte", "Ja"}, {"nimmVorhanden", "Nein"}, {"nimmNichtVorhanden", "Nein"},
        {"nimmGewonnen", "Nein"}, {"nimmStarkerApplaus", "Nein"}, {"nimmAussetzen", "Nein"},
        {"nimmNomoreKonsonanten", "Nein"}, {"Sounds", "Ja"}, {"unscharf", "Ja"}, {"schatten", "Ja"},
        {"SloMo", "Ja"}, {"markGehabte", "Ja"}, {"TimBedenk", "10"}, {"TimEingabe", "10"}, {"TimLoesen", "10"},
        {"TimBonusLoesen", "60"}, {"zeisatz", "Arial"}, {"ZeichenGroesse", "14"}};
    // Each entry must exist under SettingsKey in the current-user hive, with string type and
    // exactly this text.
    for (const auto& [name, text] : expected) {
        const auto value = readRegistryValue(RegistryHive::CurrentUser, SettingsKey, name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, RegistryType::String) << name;
        EXPECT_EQ(value->data, text) << name;
    }
    // PassRat is not in the list above: it reads back as 0 and its value is still present in the
    // store.
    EXPECT_EQ(ReadSettingNumber("PassRat"), 0);
    EXPECT_TRUE(readRegistryValue(RegistryHive::CurrentUser, SettingsKey, "PassRat")); // written, as 0
}

TEST_F(Settings, EveryValueComesBackAfterClosingAndStartingAgain)
{
    readEverySetting();
    settings.Sounds = false;
    settings.SloMo = false;
    settings.markGehabte = false;
    settings.unscharf = false;
    settings.schatten = false;
    settings.zeigeKommentare = false;
    settings.zeigeGerenderte = false;
    settings.abdecken = true;
    settings.nimmKlangset = false;
    settings.nimmEigene = true;
    settings.nimmGewonnen = true;
    settings.nimmBedauer = true;
    settings.Klangsetname = QStringLiteral("/klänge/mein.ks");
    settings.zeisatz = QStringLiteral("Verdana");
    settings.TimBedenk = 11;
    settings.TimEingabe = 12;
    settings.TimLoesen = 13;
    settings.TimBonusLoesen = 14;
    settings.VokalKosten = 15;
    settings.RundenBonus = 16;
    settings.BonusBonus = 17;
    settings.WerteInDerZweitenRunde = 2;
    settings.WerteInDerDrittenRunde = 3;
    settings.RegelnBonus = 3;
    // A value above the signed 32-bit range checks that PassRat comes back as the same unsigned
    // number.
    settings.PassRat = 0xDEADBEEF;
    settings.SensitivityRegler = 18;
    settings.ZeichenGroesse = 19;
    // Colours above 65535 check that all three low bytes survive the round trip.
    settings.higrufarbe1 = 0x123456;
    settings.higrufarbe2 = 0x654321;
    // Index 1 is stored under klRad, as the check at the end of this test shows.
    settings.OwnFiles[1] = QStringLiteral("/wellen/rad.wav");
    settings.OwnFiles[11] = QStringLiteral("/wellen/gewonnen.wav");
    WriteStoredSettings(settings);

    // A default-constructed object, so every value checked below can only come from the store.
    settings = GameSettings();
    readEverySetting();
    EXPECT_FALSE(settings.Sounds || settings.SloMo || settings.markGehabte || settings.unscharf || settings.schatten || settings.zeigeKommentare || settings.zeigeGerenderte);
    EXPECT_TRUE(settings.abdecken);
    EXPECT_TRUE(settings.nimmEigene);
    EXPECT_FALSE(settings.nimmKlangset);
    EXPECT_TRUE(settings.nimmGewonnen && settings.nimmBedauer);
    EXPECT_FALSE(settings.nimmRad || settings.nimmError || settings.nimmEroeffnung);
    EXPECT_EQ(settings.Klangsetname, QStringLiteral("/klänge/mein.ks"));
    EXPECT_EQ(settings.zeisatz, QStringLiteral("Verdana"));
    EXPECT_EQ((std::vector<int>{settings.TimBedenk, settings.TimEingabe, settings.TimLoesen, settings.TimBonusLoesen, settings.VokalKosten, settings.RundenBonus,
                                settings.BonusBonus, settings.WerteInDerZweitenRunde, settings.WerteInDerDrittenRunde, settings.RegelnBonus,
                                settings.SensitivityRegler, settings.ZeichenGroesse, settings.higrufarbe1, settings.higrufarbe2}),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 2, 3, 3, 18, 19, 0x123456, 0x654321}));
    EXPECT_EQ(settings.PassRat, 0xDEADBEEFu);
    EXPECT_EQ(settings.OwnFiles[1], QStringLiteral("/wellen/rad.wav"));
    EXPECT_EQ(settings.OwnFiles[11], QStringLiteral("/wellen/gewonnen.wav"));
    EXPECT_EQ(ReadSettingString("klRad"), "/wellen/rad.wav");
}

// Łódź holds letters that Windows-1252 lacks; the test requires that such paths still read back
// unchanged.
TEST_F(Settings, PathsOutsideTheCodePageComeBackAsTheyWereChosen)
{
    readEverySetting();
    settings.Klangsetname = QStringLiteral("/home/ola/Łódź/Klänge.ks");
    settings.OwnFiles[3] = QStringLiteral("/home/ola/Łódź/bankrott.wav");
    settings.OwnFiles[4] = QStringLiteral("/home/jörg/da.wav");
    WriteStoredSettings(settings);
    // A path the code page holds is stored in it, as always.
    EXPECT_EQ(ReadSettingString("klVorhanden"), "/home/j\xF6rg/da.wav");

    settings = GameSettings();
    readEverySetting();
    EXPECT_EQ(settings.Klangsetname, QStringLiteral("/home/ola/Łódź/Klänge.ks"));
    EXPECT_EQ(settings.OwnFiles[3], QStringLiteral("/home/ola/Łódź/bankrott.wav"));
    EXPECT_EQ(settings.OwnFiles[4], QStringLiteral("/home/jörg/da.wav"));

    // Values stored as Windows-1252 by earlier runs read as they always did.
    WriteSettingString("Klangsetname", "/home/j\xF6rg/alt.ks");
    WriteSettingString("klBankrott", "/home/j\xF6rg/b\xE4ng.wav");
    settings = GameSettings();
    readEverySetting();
    EXPECT_EQ(settings.Klangsetname, QStringLiteral("/home/jörg/alt.ks"));
    EXPECT_EQ(settings.OwnFiles[3], QStringLiteral("/home/jörg/bäng.wav"));
}

// Each stored text is read by the rule of its own setting: "ja" reads false for zeigeGerenderte
// and nimmRad but true for unscharf, and an empty text gives the default.
TEST_F(Settings, StoredTextsAreReadAsEachSettingSays)
{
    struct Case {
        std::string name;
        std::string text;
        std::function<bool()> holds;
    };
    // Examples: ZeichenGroesse "0" reads as 1 and "250" as 100; RegelnBonus maps "Runden" to 2,
    // "GeldRunden" to 3, and an unknown word to 1.
    const std::vector<Case> cases = {
        {"ZeichenGroesse", "0", [this] { return settings.ZeichenGroesse == 1; }},
        {"ZeichenGroesse", "250", [this] { return settings.ZeichenGroesse == 100; }},
        {"ZeichenGroesse", "", [this] { return settings.ZeichenGroesse == 14; }},
        {"RegelnBonus", "geld", [this] { return settings.RegelnBonus == 1; }},
        {"RegelnBonus", "Runden", [this] { return settings.RegelnBonus == 2; }},
        {"RegelnBonus", "GeldRunden", [this] { return settings.RegelnBonus == 3; }},
        {"RegelnBonus", "irgendwas", [this] { return settings.RegelnBonus == 1; }},
        {"zeigeGerenderte", "Nein", [this] { return !settings.zeigeGerenderte; }},
        {"zeigeGerenderte", "ja", [this] { return !settings.zeigeGerenderte; }},
        {"zeigeGerenderte", "Ja", [this] { return settings.zeigeGerenderte; }},
        {"unscharf", "ja", [this] { return settings.unscharf; }},
        {"unscharf", "Nein", [this] { return !settings.unscharf; }},
        {"nimmRad", "Ja", [this] { return settings.nimmRad; }},
        {"nimmRad", "ja", [this] { return !settings.nimmRad; }},
        {"zeisatz", "", [this] { return settings.zeisatz == "Arial"; }},
        {"higrufarbe2", "", [this] { return settings.higrufarbe2 == 65535; }},
        {"TimBonusLoesen", "", [this] { return settings.TimBonusLoesen == 60; }},
        {"TimBonusLoesen", "5", [this] { return settings.TimBonusLoesen == 5; }},
        {"abdecken", "Ja", [this] { return settings.abdecken; }},
    };
    // Every case starts from defaults and clears its text afterwards, because several cases share
    // a setting name.
    for (const Case& c : cases) {
        settings = GameSettings();
        WriteSettingString(c.name, c.text);
        readEverySetting();
        EXPECT_TRUE(c.holds()) << c.name << " = \"" << c.text << "\"";
        WriteSettingString(c.name, "");
    }
}

// Bounds seen here: times 2 to 60, money values 2 to 100000, round values 1 to 3, sensitivity 1 to
// 90, font size 1 to 100.
TEST_F(Settings, StoredNumbersOutsideTheirRangeReadAsTheNearestBound)
{
    struct Case {
        const char* name;
        const char* stored;
        std::int32_t read;
    };
    // Even the int32 extremes of BonusBonus clamp, to 2 and to 100000.
    const Case cases[] = {
        {"TimBedenk", "0", 2},
        {"TimBedenk", "61", 60},
        {"TimBedenk", "2", 2},
        {"TimEingabe", "-5", 2},
        {"TimEingabe", "60", 60},
        {"TimLoesen", "1000", 60},
        {"TimLoesen", "1", 2},
        {"TimBonusLoesen", "1", 2},
        {"TimBonusLoesen", "600", 60},
        {"VokalKosten", "1", 2},
        {"VokalKosten", "100000", 100000},
        {"RundenBonus", "100001", 100000},
        {"RundenBonus", "-300", 2},
        {"BonusBonus", "-2147483648", 2},
        {"BonusBonus", "2147483647", 100000},
        {"WerteInDerZweitenRunde", "0", 1},
        {"WerteInDerZweitenRunde", "4", 3},
        {"WerteInDerDrittenRunde", "-1", 1},
        {"WerteInDerDrittenRunde", "9", 3},
        {"SensitivityRegler", "0", 1},
        {"SensitivityRegler", "91", 90},
        {"ZeichenGroesse", "-7", 1},
        {"ZeichenGroesse", "101", 100},
        // A colour has no range: only its three low bytes count, whatever the rest holds.
        {"higrufarbe1", "-16777201", -16777201},
        // What is no number keeps the default, as before.
        {"TimBedenk", "zehn", 10},
    };
    for (const Case& c : cases) {
        settings = GameSettings();
        WriteSettingString(c.name, c.stored);
        readEverySetting();
        // Finds the table entry by name and reads its int32 field; std::get throws if the entry
        // does not hold an int32 pointer.
        EXPECT_EQ(*std::get<std::int32_t*>(SettingsTable()[settingIndex(c.name)].field(settings)), c.read)
            << c.name << " = \"" << c.stored << "\"";
        WriteSettingString(c.name, "");
    }
}

// Walks the whole settings table instead of a fixed list, so the check also covers any ranged
// entry added to it.
TEST_F(Settings, EveryRangedSettingReadsItsBoundsAndKeepsItsDefaultInside)
{
    // Also for a range added later: one below and one above read as the bounds.
    int ranged = 0;
    for (const SettingEntry& entry : SettingsTable()) {
        if (!entry.range)
            continue;
        ++ranged;
        const std::string name(entry.name);
        const SettingRange range = *entry.range;
        // A range only makes sense on a number setting; every ranged entry must be one.
        ASSERT_EQ(entry.kind, SettingKind::Number) << name;
        GameSettings fresh;
        // The default of a fresh GameSettings must already lie inside the range.
        const std::int32_t preset = *std::get<std::int32_t*>(entry.field(fresh));
        EXPECT_TRUE(preset >= range.lowest && preset <= range.highest) << name;
        // The values just outside the range are computed in 64 bits, so a bound at the edge of
        // int32 cannot overflow.
        for (const auto& [stored, read] : {std::pair{std::int64_t(range.lowest) - 1, range.lowest},
                                            std::pair{std::int64_t(range.highest) + 1, range.highest}}) {
            settings = GameSettings();
            WriteSettingString(name, std::to_string(stored));
            readEverySetting();
            EXPECT_EQ(*std::get<std::int32_t*>(entry.field(settings)), read) << name << " = " << stored;
        }
        // Clears the planted text so that the next entry and the next test see the default.
        WriteSettingString(name, "");
    }
    // Makes sure the loop checked at least one entry and did not pass with nothing to check.
    EXPECT_GT(ranged, 0);
}

// Own wave files and the sound set exclude each other: when both or neither say "Ja", the sound
// set is chosen.
TEST_F(Settings, OwnWaveFilesAndTheSoundSetAreExclusiveAndTheSetWins)
{
    struct Case {
        std::string own, soundSet;
        bool takesSoundSet;
    };
    // Cases: empty texts choose the set, own "Ja" alone chooses own files, both "Ja" choose the
    // set, both "Nein" choose the set, and own "Ja" with set "Nein" chooses own files.
    for (const Case& c : {Case{"", "", true}, Case{"Ja", "", false}, Case{"Ja", "Ja", true},
                             Case{"Nein", "Nein", true}, Case{"Ja", "Nein", false}}) {
        WriteSettingString("nimmEigene", c.own);
        WriteSettingString("nimmKlangset", c.soundSet);
        readEverySetting();
        EXPECT_EQ(settings.nimmKlangset, c.takesSoundSet) << c.own << "/" << c.soundSet;
        // In every case exactly one of the two is on.
        EXPECT_NE(settings.nimmKlangset, settings.nimmEigene);
    }
}

} // namespace
