/*
 * Tests RegistryTree on its own, meaning parse, serialize, case-blind lookup, key creation and
 * reading damaged text, and then the file-backed store through readRegistryValue,
 * writeRegistryValue, createRegistryKey, registryKeyExists and RegistryBatch. The ScratchRegistry
 * tests put both hive files into a fresh temporary folder through setRegistryFolder and reset it
 * with {} in TearDown. Tests without the fixture either touch only an in-memory tree or change
 * XDG_CONFIG_HOME and restore it. A batch keeps changes in memory, visible to this process at
 * once, until its commit or its end.
 */
#include "platform/registry.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// The 256 byte values from 0 to 255 in order, including NUL, quotes and backslash.
std::string allBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// A write to text and a read back, with no file involved.
RegistryTree roundTrip(const RegistryTree& tree)
{
    return RegistryTree::parse(tree.serialize());
}

using vk::testing::readFile;
using vk::testing::writeFile;

// Hive files in a scratch folder.
class ScratchRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        setRegistryFolder(folder_.path() + "/reg");
    }
    void TearDown() override { setRegistryFolder({}); }
    QString hiveFile(RegistryHive hive = RegistryHive::CurrentUser) const { return registryHiveFile(hive); }

    QTemporaryDir folder_;
    MessageBoxRecorder boxes_; // a damaged file is reported
};

} // namespace

TEST(RegistryTree, EveryByteOfTextsBinariesNamesAndKeysSurvivesTheFile)
{
    std::string keyName = allBytes();
    // The backslash separates keys, so it cannot appear inside a key name. Value names keep all
    // 256 bytes.
    std::erase(keyName, '\\');
    RegistryTree tree;
    tree.setValue("Software\\Bytes", allBytes(), RegistryValue::text(allBytes()));
    tree.setValue("Software\\Bytes", "roh", RegistryValue::binary(allBytes()));
    tree.setValue("Software\\Bytes", "leer", RegistryValue::binary(""));
    tree.setValue("Software\\Bytes", "", RegistryValue::text(""));
    tree.setValue(keyName, "x", RegistryValue::text("y"));
    // Blanks at the ends of a key name must not be lost to trimming.
    tree.setValue(" Rand \xA0\\\xA0 innen ", "x", RegistryValue::text("z"));
    tree.setValue("\xA0" "Anfang\\Ende", "x", RegistryValue::text("vorn"));
    tree.setValue("Anfang\\Ende\xA0", "x", RegistryValue::text("hinten"));

    // After the round trip, every value is looked up by its original key and name.
    const RegistryTree back = roundTrip(tree);
    EXPECT_FALSE(back.damaged());
    struct Case { std::string key, name; RegistryValue value; };
    const Case cases[] = {
        {"Software\\Bytes", allBytes(), RegistryValue::text(allBytes())},
        {"Software\\Bytes", "roh", RegistryValue::binary(allBytes())},
        {"Software\\Bytes", "leer", RegistryValue::binary("")},
        {"Software\\Bytes", "", RegistryValue::text("")},
        {keyName, "x", RegistryValue::text("y")},
        {" Rand \xA0\\\xA0 innen ", "x", RegistryValue::text("z")},
        {"\xA0" "Anfang\\Ende", "x", RegistryValue::text("vorn")},
        {"Anfang\\Ende\xA0", "x", RegistryValue::text("hinten")},
    };
    for (const auto& c : cases) {
        const RegistryValue* value = back.value(c.key, c.name);
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(*value, c.value) << c.name;
    }
}

TEST(RegistryTree, TheFileIsReadableText)
{
    RegistryTree tree;
    tree.setValue("Software\\Vako-Software\\Lunara Kreis\\Daten", "Größe"_ansi, RegistryValue::text("Spaß \"1\"\r\n"_ansi));
    tree.setValue("Software\\Vako-Software\\Lunara Kreis\\Daten", "PassRat", RegistryValue::binary("\x01\xff"));
    const std::string text = tree.serialize();
    EXPECT_NE(text.find("[Software\\Vako-Software\\Lunara Kreis\\Daten]\n"), std::string::npos) << text;
    // The quotes are escaped with a backslash, and the carriage return and line feed are written
    // as \x0d and \x0a, so each value stays on one line.
    EXPECT_NE(text.find("\"Größe\"=\"Spaß \\\"1\\\"\\x0d\\x0a\"\n"), std::string::npos) << text;
    // Binary values are written as hex: with lowercase byte pairs separated by commas.
    EXPECT_NE(text.find("\"PassRat\"=hex:01,ff\n"), std::string::npos) << text;
}

TEST(RegistryTree, KeysAndNamesAreCaseBlindAndKeepTheirFirstSpelling)
{
    RegistryTree tree;
    tree.setValue("Software\\Größe"_ansi, "Wert", RegistryValue::text("1"));
    // GRÖSSE is a different key from Größe, because the lookup does not fold ß into SS.
    tree.setValue("SOFTWARE\\GRÖSSE"_ansi, "x", RegistryValue::text("nicht dieselbe"));
    // This call matches the first key and the name Wert, so it replaces the value but keeps the
    // first spelling.
    tree.setValue("software\\GRÖßE"_ansi, "WERT", RegistryValue::text("2"));
    // Backslashes at the ends of a lookup path are ignored.
    ASSERT_NE(tree.value("\\SOFTWARE\\größe\\"_ansi, "wert"), nullptr);
    EXPECT_EQ(tree.value("\\SOFTWARE\\größe\\"_ansi, "wert")->data, "2");
    EXPECT_EQ(tree.value("SOFTWARE\\GRÖSSE"_ansi, "wert"), nullptr);
    const std::string text = tree.serialize();
    EXPECT_NE(text.find("[Software\\Größe]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Wert\"=\"2\""), std::string::npos) << text;
}

TEST(RegistryTree, CreatingAKeyReportsTheMissingKeysOutermostFirst)
{
    RegistryTree tree;
    tree.createKey("Software");
    // The leading backslash and the doubled backslash are ignored. Software already exists, so
    // only the two deeper keys are reported.
    EXPECT_EQ(tree.createKey("\\Software\\Firma\\\\Spiel"), (std::vector<std::string>{"Software\\Firma", "Software\\Firma\\Spiel"}));
    // Existing keys are reported as nothing new, whatever their case.
    EXPECT_TRUE(tree.createKey("software\\FIRMA").empty());
    EXPECT_TRUE(tree.hasKey("Software\\Firma\\Spiel"));
    EXPECT_FALSE(tree.hasKey("Software\\Firma\\Spiel\\Pfad"));
    // An empty key stays a key through the file.
    EXPECT_TRUE(roundTrip(tree).hasKey("SOFTWARE\\firma\\spiel"));
}

TEST(RegistryTree, ADamagedFileIsReadAsFarAsItIsSound)
{
    struct Case { const char* name; std::string text; std::vector<std::pair<std::string, std::string>> present; std::vector<std::string> absent; };
    // Each case keeps the sound values and drops only what the damage touches. The broken line [B
    // hides "b" until the sound key line [C] starts again. A value before any key line has no key
    // and is dropped.
    const Case cases[] = {
        {"cut in a value", "[A]\n\"a\"=\"1\"\n\"b\"=\"2", {{"A", "a"}}, {"b"}},
        {"cut in a hex list", "[A]\n\"a\"=hex:01\n\"b\"=hex:00,0", {{"A", "a"}}, {"b"}},
        {"broken key line hides its values", "[A]\n\"a\"=\"1\"\n[B\n\"b\"=\"2\"\n[C]\n\"c\"=\"3\"\n", {{"A", "a"}, {"C", "c"}}, {"b"}},
        {"value before any key", "\"a\"=\"1\"\n[A]\n\"b\"=\"2\"\n", {{"A", "b"}}, {"a"}},
        {"unknown escape", "[A]\n\"a\"=\"x\\q\"\n\"b\"=\"2\"\n", {{"A", "b"}}, {"a"}},
        {"unknown type", "[A]\n\"a\"=dword:1\n\"b\"=\"2\"\n", {{"A", "b"}}, {"a"}},
        {"stray text", "[A]\nMüll\n\"b\"=\"2\"\n", {{"A", "b"}}, {}},
        {"binary garbage", std::string("[A]\n\"b\"=\"2\"\n\x00\xff\xfe[\"", 16), {{"A", "b"}}, {}},
    };
    for (const auto& c : cases) {
        const RegistryTree tree = RegistryTree::parse(c.text);
        EXPECT_TRUE(tree.damaged()) << c.name;
        for (const auto& [key, name] : c.present)
            EXPECT_NE(tree.value(key, name), nullptr) << c.name << ": " << name;
        // The absent names are looked for under both A and B, so a value cannot slip under the
        // broken key.
        for (const auto& name : c.absent) {
            EXPECT_EQ(tree.value("A", name), nullptr) << c.name << ": " << name;
            EXPECT_EQ(tree.value("B", name), nullptr) << c.name << ": " << name;
        }
    }
}

TEST(RegistryTree, HandWrittenFilesAreUnderstood)
{
    // The text has comment lines starting with ";", CRLF line ends, blank lines, blanks after "]"
    // and around "=", a hex list with blanks and uppercase digits, and a key in quotes with
    // escaped quotes.
    const RegistryTree tree = RegistryTree::parse("; Kommentar\r\n\r\n[Software\\Spiel]  \r\n"
                                                  "  \"Name\" = \"Größe\"\r\n\"Zahl\"=hex:00, 00,0A,FF\r\n"
                                                  "[\"Mit \\\"Anführung\\\"\"]\n\"a\"=\"b\"\n");
    EXPECT_FALSE(tree.damaged());
    // The value is found under "name" though the file spells it "Name".
    ASSERT_NE(tree.value("Software\\Spiel", "name"), nullptr);
    EXPECT_EQ(*tree.value("Software\\Spiel", "name"), RegistryValue::text("Größe"_ansi));
    ASSERT_NE(tree.value("Software\\Spiel", "Zahl"), nullptr);
    EXPECT_EQ(*tree.value("Software\\Spiel", "Zahl"), RegistryValue::binary(std::string("\x00\x00\x0a\xff", 4)));
    EXPECT_NE(tree.value("Mit \"Anführung\""_ansi, "a"), nullptr);
}

TEST(RegistryTree, WhatAnyBytesLoadWritesASoundFileThatLoadsTheSame)
{
    // Every prefix of a file, and the file with bytes overwritten.
    RegistryTree tree;
    tree.setValue("Software\\Bytes", allBytes(), RegistryValue::text(allBytes()));
    tree.setValue("Software\\Bytes", "roh", RegistryValue::binary(allBytes()));
    const std::string text = tree.serialize();
    // Whatever the bytes, parsing and writing them must give text that parses undamaged and writes
    // out identically again, so one load settles the file.
    const auto loadsStably = [](std::string_view bytes) {
        const std::string written = RegistryTree::parse(bytes).serialize();
        const RegistryTree again = RegistryTree::parse(written);
        return !again.damaged() && again.serialize() == written;
    };
    // Every seventh prefix is tried, from the empty text to the whole one.
    for (std::size_t n = 0; n <= text.size(); n += 7)
        EXPECT_TRUE(loadsStably(std::string_view(text).substr(0, n))) << n;
    std::string noise = text;
    unsigned state = 12345;
    // The noise builds up over the rounds, because noise is never reset between them.
    for (int round = 0; round < 200; ++round) {
        // A fixed seed makes the byte positions and values the same on every run. The position
        // comes from bits 8 and up, and the new byte from the top 8 bits.
        state = state * 1103515245u + 12345u;
        noise[(state >> 8) % noise.size()] = static_cast<char>(state >> 24);
        EXPECT_TRUE(loadsStably(noise)) << round;
    }
}

TEST_F(ScratchRegistry, ValuesPersistInTheHiveFile)
{
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "Name", RegistryValue::text("Größe"_ansi));
    writeRegistryValue(RegistryHive::LocalMachine, "Software\\Spiel", "Zahl", RegistryValue::binary("12345678"));
    // The lookup ignores case in both the key and the name.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "software\\spiel", "NAME"), RegistryValue::text("Größe"_ansi));
    EXPECT_EQ(readRegistryValue(RegistryHive::LocalMachine, "Software\\Spiel", "Zahl"), RegistryValue::binary("12345678"));
    // The hives are apart.
    EXPECT_EQ(readRegistryValue(RegistryHive::LocalMachine, "Software\\Spiel", "Name"), std::nullopt);
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "Zahl"), std::nullopt);
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Anderes", "Name"), std::nullopt);
    // What another program reads is the file.
    EXPECT_EQ(*RegistryTree::parse(readFile(hiveFile())).value("Software\\Spiel", "Name"), RegistryValue::text("Größe"_ansi));
    // Nothing but the hives and their lock files is left behind.
    for (const QString& name : QDir(registryFolder()).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(".reg") || name.endsWith(".lock")) << name.toStdString();
}

TEST_F(ScratchRegistry, CreatingKeysReportsOnlyTheMissingOnes)
{
    // Software exists before anything was written.
    EXPECT_TRUE(registryKeyExists(RegistryHive::CurrentUser, "Software"));
    EXPECT_FALSE(registryKeyExists(RegistryHive::CurrentUser, "Software\\Firma"));
    EXPECT_EQ(createRegistryKey(RegistryHive::CurrentUser, "Software\\Firma\\Spiel"),
              (std::vector<std::string>{"Software\\Firma", "Software\\Firma\\Spiel"}));
    EXPECT_TRUE(registryKeyExists(RegistryHive::CurrentUser, "SOFTWARE\\FIRMA\\SPIEL"));
    // A second call for an existing key reports nothing.
    EXPECT_TRUE(createRegistryKey(RegistryHive::CurrentUser, "Software\\Firma").empty());
    // Keys made in one hive do not appear in the other.
    EXPECT_FALSE(registryKeyExists(RegistryHive::LocalMachine, "Software\\Firma"));
}

TEST_F(ScratchRegistry, OpeningAnExistingKeyWritesNothing)
{
    // A hand-written file would come back in our own layout if it were rewritten.
    writeFile(hiveFile(), "[Software\\Spiel]\n");
    // The key exists in another case, so nothing is created and the file is not written.
    EXPECT_TRUE(createRegistryKey(RegistryHive::CurrentUser, "software\\spiel").empty());
    writeRegistryValue(RegistryHive::CurrentUser, "Software", "", RegistryValue::text(""));
    // A new value forces a rewrite, so the file's text changes.
    EXPECT_NE(readFile(hiveFile()), "[Software\\Spiel]\n");
    writeFile(hiveFile(), "[Software\\Spiel]\n\"a\"=\"1\"\n");
    // The value is equal, and the name differs only in case, so the file keeps its exact bytes.
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "A", RegistryValue::text("1"));
    EXPECT_EQ(readFile(hiveFile()), "[Software\\Spiel]\n\"a\"=\"1\"\n");
}

TEST_F(ScratchRegistry, TheMachineHiveKnowsTheProgramFilesFolder)
{
    // When no value is stored, the machine hive answers with the ProgramFiles special folder.
    setSpecialFolder(SpecialFolder::ProgramFiles, "/home/spieler/.local/share");
    EXPECT_EQ(readRegistryValue(RegistryHive::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"),
              RegistryValue::text("/home/spieler/.local/share"));
    // The current user's hive has no such value.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, kWindowsVersionKey, kProgramFilesDirValue), std::nullopt);
    // A stored value stands.
    writeRegistryValue(RegistryHive::LocalMachine, kWindowsVersionKey, kProgramFilesDirValue, RegistryValue::text("/opt"));
    EXPECT_EQ(readRegistryValue(RegistryHive::LocalMachine, kWindowsVersionKey, kProgramFilesDirValue), RegistryValue::text("/opt"));
    // Resets the special folder so later tests do not see it.
    setSpecialFolder(SpecialFolder::ProgramFiles, {});
}

TEST_F(ScratchRegistry, WritingOverADamagedFileKeepsTheOriginal)
{
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\n\"b\"=\"kaputt\n";
    writeFile(hiveFile(), damaged);
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a"), RegistryValue::text("1"));
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "c", RegistryValue::text("3"));
    // The damaged original is copied to .damaged before the hive is replaced.
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), damaged);
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a"), RegistryValue::text("1"));
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "c"), RegistryValue::text("3"));
    // The new hive holds the readable old values and the new one, and parses undamaged.
    EXPECT_FALSE(RegistryTree::parse(readFile(hiveFile())).damaged());
}

TEST_F(ScratchRegistry, AFolderThatCannotBeWrittenIsReportedAndReadsGiveNothing)
{
    writeFile(folder_.path() + "/datei", "kein Ordner");
    // The registry folder would lie below a regular file, so it can never be made.
    setRegistryFolder(folder_.path() + "/datei/reg");
    EXPECT_THROW(writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a", RegistryValue::text("1")),
                 RegistryError);
    EXPECT_THROW(createRegistryKey(RegistryHive::CurrentUser, "Software\\Spiel"), RegistryError);
    // Reads give nothing, but Software is still reported as existing, as it always is.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a"), std::nullopt);
    EXPECT_TRUE(registryKeyExists(RegistryHive::CurrentUser, "Software"));
}

TEST_F(ScratchRegistry, FailuresNameTheFolderOrFileInTheirOwnCodePage)
{
    // Messages are Windows-1252 like every text of ours, so a folder with umlauts shows right.
    const QString blocked = folder_.path() + QString::fromUtf8("/Einstellungsdatei für Spieler");
    writeFile(blocked, "kein Ordner");
    struct Case { QString registryFolder; QString named; };
    // In the first case the registry folder itself cannot be made, and the folder is named. In the
    // second case a folder takes the hive's name, and the hive file is named.
    const Case cases[] = {
        {blocked + QString::fromUtf8("/Übrige"), blocked + QString::fromUtf8("/Übrige")},
        {folder_.path() + QString::fromUtf8("/Größen"),
         folder_.path() + QString::fromUtf8("/Größen/current-user.reg")},
    };
    // Made once before the loop, so the second case meets a folder at the hive's path.
    QDir().mkpath(cases[1].named); // the hive's own name taken by a folder
    for (const Case& c : cases) {
        setRegistryFolder(c.registryFolder);
        try {
            writeRegistryValue(RegistryHive::CurrentUser, "Software", "a", RegistryValue::text("1"));
            ADD_FAILURE() << "no error for " << c.named.toStdString();
        } catch (const RegistryError& e) {
            EXPECT_TRUE(fromAnsi(e.what()).contains(c.named)) << e.what();
        }
    }
}

TEST_F(ScratchRegistry, TheFileCannotBeReplacedByAFolderOfTheSameName)
{
    // The hive's own name taken by a folder: the write fails and says so.
    QDir().mkpath(hiveFile());
    EXPECT_THROW(writeRegistryValue(RegistryHive::CurrentUser, "Software", "a", RegistryValue::text("1")), RegistryError);
}

TEST(RegistryFolder, LiesInTheUsersConfigurationFolder)
{
    // isNull tells an unset variable from an empty one, so the restore below puts back exactly
    // what was there.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/konfig-test");
    // The folder is wirbelrund below XDG_CONFIG_HOME, with one .reg file for each hive.
    EXPECT_EQ(registryFolder(), "/tmp/konfig-test/wirbelrund");
    EXPECT_EQ(registryHiveFile(RegistryHive::CurrentUser), "/tmp/konfig-test/wirbelrund/current-user.reg");
    EXPECT_EQ(registryHiveFile(RegistryHive::LocalMachine), "/tmp/konfig-test/wirbelrund/local-machine.reg");
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(ScratchRegistry, ABatchWritesTheFileOnceAtItsCommit)
{
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "alt", RegistryValue::text("0"));
    const std::string before = readFile(hiveFile());
    {
        RegistryBatch batch(RegistryHive::CurrentUser);
        writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a", RegistryValue::text("1"));
        EXPECT_EQ(createRegistryKey(RegistryHive::CurrentUser, "Software\\Neu"), std::vector<std::string>{"Software\\Neu"});
        {
            // Ending an inner batch writes nothing; the outer batch still decides.
            RegistryBatch inner(RegistryHive::CurrentUser);
            writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "b", RegistryValue::text("2"));
        }
        // This process sees its changes at once, the file only after the commit.
        EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "b"), RegistryValue::text("2"));
        EXPECT_TRUE(registryKeyExists(RegistryHive::CurrentUser, "Software\\Neu"));
        // The file still holds only what was there before the batch.
        EXPECT_EQ(readFile(hiveFile()), before);
        // The other hive is not part of the batch.
        writeRegistryValue(RegistryHive::LocalMachine, "Software\\Spiel", "m", RegistryValue::text("3"));
        // The machine hive is not held by the batch, so it is written at once.
        EXPECT_TRUE(QFileInfo::exists(hiveFile(RegistryHive::LocalMachine)));
        // commit writes everything so far, including the inner batch's value and the new key.
        batch.commit();
        const RegistryTree written = RegistryTree::parse(readFile(hiveFile()));
        EXPECT_NE(written.value("Software\\Spiel", "alt"), nullptr);
        EXPECT_NE(written.value("Software\\Spiel", "a"), nullptr);
        EXPECT_NE(written.value("Software\\Spiel", "b"), nullptr);
        EXPECT_TRUE(written.hasKey("Software\\Neu"));
        // After the commit the batch still collects changes. This one is written when the batch
        // ends.
        writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "spaet", RegistryValue::text("4"));
    }
    // What came after the commit is written when the batch ends.
    EXPECT_NE(RegistryTree::parse(readFile(hiveFile())).value("Software\\Spiel", "spaet"), nullptr);
}

TEST_F(ScratchRegistry, ABatchThatCannotBeWrittenFailsAtItsCommit)
{
    writeFile(folder_.path() + "/datei", "kein Ordner");
    setRegistryFolder(folder_.path() + "/datei/reg");
    RegistryBatch batch(RegistryHive::CurrentUser);
    // Inside the batch the write only changes memory, so the unwritable folder shows only at
    // commit.
    EXPECT_NO_THROW(writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "a", RegistryValue::text("1")));
    EXPECT_THROW(batch.commit(), RegistryError);
}

TEST_F(ScratchRegistry, ABatchOverADamagedFileKeepsTheOriginalThroughManyCommits)
{
    // The hex list ends after one digit, so the file is damaged.
    const std::string damaged = "[Software\\Spiel]\n\"a\"=\"1\"\n\"b\"=hex:0\n";
    writeFile(hiveFile(), damaged);
    RegistryBatch batch(RegistryHive::CurrentUser);
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "c", RegistryValue::text("3"));
    batch.commit();
    writeRegistryValue(RegistryHive::CurrentUser, "Software\\Spiel", "d", RegistryValue::text("4"));
    batch.commit();
    // After two commits, .damaged still holds the original bytes.
    EXPECT_EQ(readFile(hiveFile() + ".damaged"), damaged);
}
