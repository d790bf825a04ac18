/*
 * Tests how the game's settings are stored and read back, and how malformed values are handled.
 * Each test points the registry emulation at its own temporary folder. Some tests write settings
 * through the settings functions; others write raw values through store() to set up types and
 * contents those functions would never produce. Numbers are kept as the 8-byte binary image of a
 * double, which doubleBytes() builds, so tests can plant any double, including NaN, infinity or
 * values out of range, and see what a read makes of it.
 */
#include "rules/settingsstore.h"

#include "rules/passwordhash.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vk;
using namespace vk::literals;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test when no temporary folder could be made, so settings are never written to
        // a folder that does not exist.
        ASSERT_TRUE(folder_.isValid());
        setRegistryFolder(folder_.path());
    }
    // Clears the folder before QTemporaryDir deletes it, so no registry access outlives this
    // test's folder.
    void TearDown() override { setRegistryFolder({}); }

    // Writes straight to the settings key with any value type, bypassing the settings functions.
    static void store(std::string_view name, const RegistryValue& value)
    {
        writeRegistryValue(RegistryHive::CurrentUser, SettingsKey, name, value);
    }
    static std::string doubleBytes(double d)
    {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        std::string bytes;
        for (int i = 0; i < 8; ++i)
            bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        return bytes;
    }

    QTemporaryDir folder_;
};

} // namespace

TEST_F(Settings, TextsRoundTripAndLiveInTheGamesKey)
{
    WriteSettingString("zeisatz", "Schriftart für Größen"_ansi);
    EXPECT_EQ(ReadSettingString("zeisatz"), "Schriftart für Größen"_ansi);
    // Reading under the name in capitals gives the same text, so value names are matched
    // regardless of case.
    EXPECT_EQ(ReadSettingString("ZEISATZ"), "Schriftart für Größen"_ansi);
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Vako-Software\\Lunara Kreis\\Daten", "zeisatz"),
              RegistryValue::text("Schriftart für Größen"_ansi));
}

TEST_F(Settings, ReadingATextCreatesTheKeyButReadingANumberDoesNot)
{
    // A number is read first because any text read creates the key, and the missing key would then
    // go unnoticed.
    EXPECT_EQ(ReadSettingNumber("PassRat"), 0);
    EXPECT_FALSE(registryKeyExists(RegistryHive::CurrentUser, SettingsKey));
    EXPECT_EQ(ReadSettingString("Sounds"), "");
    EXPECT_TRUE(registryKeyExists(RegistryHive::CurrentUser, SettingsKey));
}

TEST_F(Settings, ATextStoredAsSomethingElseReadsEmpty)
{
    // The value's type decides: a text setting stored as binary reads as empty, whatever its
    // bytes.
    store("zeisatz", RegistryValue::binary("Arial"));
    EXPECT_EQ(ReadSettingString("zeisatz"), "");
}

TEST_F(Settings, NumbersRoundTrip)
{
    for (const std::int32_t n : {0, 1, -1, 42, INT32_MAX, INT32_MIN}) {
        WriteSettingNumber("SensitivityRegler", n);
        EXPECT_EQ(ReadSettingNumber("SensitivityRegler"), n);
    }
    // After the loop the last number written was INT32_MIN; it is stored as the binary double, not
    // as text or a 4-byte integer.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, SettingsKey, "SensitivityRegler"),
              RegistryValue::binary(doubleBytes(INT32_MIN)));
}

TEST_F(Settings, StoredNumbersThatAreNoWhole32BitNumberReadAsZeroOrTruncate)
{
    struct Case { const char* what; RegistryValue stored; std::int32_t number; };
    // A fraction is truncated toward zero, so -2147483648.5 still gives INT32_MIN; only exactly 8
    // bytes count as a number; a value outside the 32-bit range, NaN or infinity reads as 0 rather
    // than being clamped.
    const Case cases[] = {
        {"truncated toward zero", RegistryValue::binary(doubleBytes(2.9)), 2},
        {"negative truncated toward zero", RegistryValue::binary(doubleBytes(-2.9)), -2},
        {"just below the bottom", RegistryValue::binary(doubleBytes(-2147483648.5)), INT32_MIN},
        {"4 bytes", RegistryValue::binary("\x00\x00\x80\x3f"), 0},
        {"9 bytes", RegistryValue::binary(doubleBytes(5) + "x"), 0},
        {"a text", RegistryValue::text("5"), 0},
        {"not a number", RegistryValue::binary(doubleBytes(std::numeric_limits<double>::quiet_NaN())), 0},
        {"infinite", RegistryValue::binary(doubleBytes(std::numeric_limits<double>::infinity())), 0},
        {"above 32 bits", RegistryValue::binary(doubleBytes(2147483648.0)), 0},
        {"below 32 bits", RegistryValue::binary(doubleBytes(-2147483649.0)), 0},
    };
    for (const auto& c : cases) {
        store("Zahl", c.stored);
        EXPECT_EQ(ReadSettingNumber("Zahl"), c.number) << c.what;
    }
    EXPECT_EQ(ReadSettingNumber("fehlt"), 0);
}

TEST_F(Settings, EveryPasswordHashReadsBackEqual)
{
    // Find passwords whose hashes lie on both sides of 2^31.
    std::string high, low;
    // Tries up to 1000 candidates until one hash lies at or above 2^31 and one below; the
    // conditional expression picks which string to overwrite.
    for (int i = 0; i < 1000 && (high.empty() || low.empty()); ++i) {
        const std::string password = "geheim" + std::to_string(i);
        (PasswortHash(password) >= 0x80000000u ? high : low) = password;
    }
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(low.empty());
    for (const std::uint32_t hash : {PasswortHash(high), PasswortHash(low), 0u, 0xFFFFFFFFu, 0x80000000u}) {
        WriteSettingHash("PassRat", hash);
        EXPECT_EQ(ReadSettingHash("PassRat"), hash);
    }
    // An unsigned reading stored by hand is understood as well; beyond 32 bits nothing is.
    store("PassRat", RegistryValue::binary(doubleBytes(4294967295.0)));
    EXPECT_EQ(ReadSettingHash("PassRat"), 0xFFFFFFFFu);
    store("PassRat", RegistryValue::binary(doubleBytes(4294967296.0)));
    EXPECT_EQ(ReadSettingHash("PassRat"), 0u);
}

TEST_F(Settings, DecimalSettingsKeepTheirDefaultUnlessTheyHoldADecimalNumber)
{
    struct Case { const char* stored; int value; };
    // The default 77 comes back for an empty text, a space, a fraction, a hex form, a sign alone
    // or doubled, trailing letters, or 2147483648, one past the largest int32; a single + or - is
    // accepted.
    const Case cases[] = {
        {"", 77},       {"0", 0},         {"12", 12},          {"-5", -5},        {"+7", 7},
        {"2147483647", 2147483647},       {"-2147483648", -2147483648LL},
        {"2147483648", 77},               {"abc", 77},         {"12a", 77},       {" 12", 77},
        {"1.5", 77},    {"-", 77},        {"$FF", 77},         {"+-5", 77},       {"--5", 77},
        {"+", 77},      {"++5", 77},
    };
    for (const auto& c : cases) {
        WriteSettingString("ZeichenGroesse", c.stored);
        EXPECT_EQ(ReadSettingInt("ZeichenGroesse", 77), c.value) << '"' << c.stored << '"';
    }
    EXPECT_EQ(ReadSettingInt("fehlt", 10), 10);
    // WriteSettingInt stores the number as decimal text, which ReadSettingString returns
    // unchanged.
    WriteSettingInt("TimBedenk", -3);
    EXPECT_EQ(ReadSettingString("TimBedenk"), "-3");
}

TEST_F(Settings, SwitchesFollowTheirDefault)
{
    struct Case { const char* stored; bool onByDefault; bool value; };
    // Only the exact texts "Ja" and "Nein" switch; any other text, including "nein" or "ja", keeps
    // the default.
    const Case cases[] = {
        {"", true, true},      {"Ja", true, true},     {"Nein", true, false}, {"nein", true, true},
        {"Quatsch", true, true}, {"", false, false},   {"Ja", false, true},   {"ja", false, false},
        {"Nein", false, false},
    };
    for (const auto& c : cases) {
        WriteSettingString("Schalter", c.stored);
        EXPECT_EQ(ReadSettingBool("Schalter", c.onByDefault), c.value) << c.stored << " " << c.onByDefault;
    }
    WriteSettingBool("Sounds", false);
    EXPECT_EQ(ReadSettingString("Sounds"), "Nein");
    WriteSettingBool("Sounds", true);
    EXPECT_EQ(ReadSettingString("Sounds"), "Ja");
}

TEST(YesNo, OnlyYesIsTrue)
{
    EXPECT_EQ(BoolToJaNein(true), "Ja");
    EXPECT_EQ(BoolToJaNein(false), "Nein");
    struct Case { const char* text; bool value; };
    // The match is exact and case-sensitive, so a trailing space or other capitals gives false.
    const Case cases[] = {{"Ja", true}, {"ja", false}, {"JA", false}, {"Nein", false}, {"", false}, {"Ja ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(JaNeinToBool(c.text), c.value) << c.text;
}

TEST_F(Settings, WritingToAStoreThatCannotBeWrittenFails)
{
    // A plain file named datei makes the path below it impossible to create as a folder.
    QFile blocker(folder_.path() + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    setRegistryFolder(folder_.path() + "/datei/unter");
    EXPECT_THROW(WriteSettingString("zeisatz", "Arial"), RegistryError);
    EXPECT_THROW(WriteSettingNumber("PassRat", 1), RegistryError);
    // After the failed writes, reads do not throw: a text reads empty and an int falls back to its
    // default.
    EXPECT_EQ(ReadSettingString("zeisatz"), "");
    EXPECT_EQ(ReadSettingInt("ZeichenGroesse", 14), 14);
}
