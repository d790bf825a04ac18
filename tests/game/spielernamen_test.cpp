/*
 * Tests the player name list in memory and on disk. Add and reading both keep the names sorted and
 * unique without regard to case, and Add refuses any name that reading could not take back. The
 * byte form is one name per CR LF line: NamenAusBytes keeps the sound lines before the first
 * damaged one, and NamenAlsBytes writes them back in list order. LiesSpielernamen and
 * SchreibeSpielernamen run in a temporary folder. There a failed save must leave the old file
 * whole, an oversized file must still give its first names, and no temporary file may be left
 * behind.
 */
#include "game/spielernamen.h"

#include "dateigrenze.h"

#include "platform/folders.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Copies the names out in list order, so EXPECT_EQ can compare them with a plain vector.
std::vector<std::string> namen(const Namensliste& liste)
{
    return liste.Namen();
}

QByteArray dateiInhalt(const QString& pfad)
{
    QFile datei(pfad);
    // A file that cannot be opened gives a marker text rather than an empty array, so it can never
    // match an expected empty file.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
}

} // namespace

// Add returns false for an empty name and for a name already present in any capitalisation, and
// the list keeps the first spelling it was given.
TEST(Namensliste, KeepsNamesSortedWithoutRegardToCaseAndTheFirstSpelling)
{
    Namensliste liste;
    EXPECT_TRUE(liste.Add("Paul"));
    EXPECT_TRUE(liste.Add("anna"));
    EXPECT_TRUE(liste.Add("Zora"));
    EXPECT_FALSE(liste.Add("Anna"));  // in another capitalisation: not again
    EXPECT_FALSE(liste.Add("PAUL"));
    EXPECT_FALSE(liste.Add(""));
    EXPECT_TRUE(liste.Add(std::string("\xC4nne"))); // "Änne" beside the A names, not after Z
    EXPECT_TRUE(liste.Add("Bernd"));
    // Sorting ignores case, so lower-case "anna" still comes first, ahead of "Bernd".
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"anna", std::string("\xC4nne"), "Bernd", "Paul", "Zora"}));
    // Contains matches a whole name without regard to case; a prefix such as "Ann" is not enough.
    EXPECT_TRUE(liste.Contains("ANNA"));
    EXPECT_FALSE(liste.Contains("Ann"));
}

// The case folding also covers the single-byte umlauts, while the plain vowel and the umlaut still
// count as different names.
TEST(Namensliste, UmlautsAreCaseBlindToo)
{
    Namensliste liste;
    EXPECT_TRUE(liste.Add(std::string("J\xFCrgen")));   // Jürgen
    EXPECT_FALSE(liste.Add(std::string("J\xDCRGEN")));  // JÜRGEN
    EXPECT_TRUE(liste.Add("Jurgen"));                   // another name, sorted beside it
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"Jurgen", std::string("J\xFCrgen")}));
}

TEST(Namensliste, FileHoldsOneNameALineEndedByCrLf)
{
    Namensliste liste;
    liste.Add("Otto");
    liste.Add(std::string("\xC4rger")); // Windows-1252 bytes stay as they are
    liste.Add("Berta");
    // The bytes come in sorted order, not in the order of Add, and every line ends in CR LF, the
    // last one included.
    EXPECT_EQ(NamenAlsBytes(liste), std::string("\xC4rger\r\nBerta\r\nOtto\r\n"));
    // An empty list writes no bytes at all, not even a lone line end.
    EXPECT_EQ(NamenAlsBytes(Namensliste()), "");
}

TEST(Namensliste, ReadingTakesWhatIsSoundAndStopsAtDamage)
{
    struct Fall {
        const char* was;
        std::string bytes;
        std::vector<std::string> erwartet;
    };
    // One byte past LaengsterName, which makes it the shortest line that reading must refuse.
    const std::string lang(LaengsterName + 1, 'x');
    // Reading sorts and removes doubles just as Add does, and it accepts a missing last line end
    // and bare LF. From the first damaged line on, it drops everything, so "Carl" is lost although
    // its own line is sound.
    const std::vector<Fall> faelle = {
        {"empty file", "", {}},
        {"plain list", "Anna\r\nBernd\r\n", {"Anna", "Bernd"}},
        {"unsorted and doubled", "Zora\r\nanna\r\nANNA\r\n", {"anna", "Zora"}},
        {"last line without CR LF", "Anna\r\nBernd", {"Anna", "Bernd"}},
        {"bare line feeds", "Anna\nBernd\n", {"Anna", "Bernd"}},
        {"empty lines skipped", "Anna\r\n\r\nBernd\r\n", {"Anna", "Bernd"}},
        {"a control byte ends it", "Anna\r\nBe\x01rnd\r\nCarl\r\n", {"Anna"}},
        {"a zero byte ends it", std::string("Anna\r\nB\0b\r\nCarl\r\n", 17), {"Anna"}},
        {"an overlong line ends it", "Anna\r\n" + lang + "\r\nCarl\r\n", {"Anna"}},
        {"garbage from the start", "\x7F\x02\x03", {}},
    };
    // Each failing case is labelled by its text in the test output.
    for (const Fall& fall : faelle)
        EXPECT_EQ(namen(NamenAusBytes(fall.bytes)), fall.erwartet) << fall.was;
}

// LaengsterName itself is allowed, and one byte more is refused, as is a tab. Every listed name
// therefore survives a save and a load.
TEST(Namensliste, NamesThatCouldNotBeReadBackAreNotListed)
{
    Namensliste liste;
    EXPECT_FALSE(liste.Add(std::string(LaengsterName + 1, 'x')));
    EXPECT_FALSE(liste.Add("Tab\there"));
    EXPECT_TRUE(liste.Add(std::string(LaengsterName, 'x')));
    EXPECT_EQ(liste.size(), 1u);
}

TEST(Namensliste, FileRoundTripAndReplacement)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = QDir(ordner.path()).filePath("Spielernamen.dat");

    Namensliste liste;
    liste.Add("alt");
    // A missing file makes reading return false and leaves the list untouched.
    EXPECT_FALSE(LiesSpielernamen(pfad, liste)); // missing: the list stays
    EXPECT_EQ(namen(liste), std::vector<std::string>{"alt"});

    Namensliste neu;
    neu.Add("Carla");
    neu.Add("Ben");
    ASSERT_TRUE(SchreibeSpielernamen(pfad, neu));
    EXPECT_EQ(dateiInhalt(pfad), QByteArray("Ben\r\nCarla\r\n"));
    // Reading replaces the list: "alt" is gone after a successful read.
    ASSERT_TRUE(LiesSpielernamen(pfad, liste)); // replaces, not merges
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"Ben", "Carla"}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"Spielernamen.dat"});
}

TEST(Namensliste, AFailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = QDir(ordner.path()).filePath("Spielernamen.dat");
    Namensliste alt;
    alt.Add("Anna");
    ASSERT_TRUE(SchreibeSpielernamen(pfad, alt));
    Namensliste neu;
    // Each "Spieler N" line takes at least 11 bytes with its CR LF, so the 40 lines run far past
    // the 100-byte limit below.
    for (int i = 0; i < 40; ++i)
        neu.Add("Spieler " + std::to_string(i));
    {
        // The limit lasts only while this object lives, so the block ends it before the file is
        // checked.
        vk::testing::Dateigrenze voll(100); // the disk takes no more than 100 bytes a file
        EXPECT_FALSE(SchreibeSpielernamen(pfad, neu));
    }
    // The old content is still there byte for byte, and the folder holds only the one file.
    EXPECT_EQ(dateiInhalt(pfad), QByteArray("Anna\r\n"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"Spielernamen.dat"});
}

TEST(Namensliste, ATooLargeFileGivesTheNamesOfItsFirstPart)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = QDir(ordner.path()).filePath("Spielernamen.dat");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Anna\r\n");
    // 2 << 20 gives 2,097,152 bytes of 'x' with no line end at all.
    datei.write(QByteArray(2 << 20, 'x')); // one endless line
    datei.close();
    Namensliste liste;
    // The read still reports success, taking the sound first line and dropping the overlong rest.
    ASSERT_TRUE(LiesSpielernamen(pfad, liste));
    EXPECT_EQ(namen(liste), std::vector<std::string>{"Anna"});
}

TEST(Namensliste, TheListLivesInTheDocumentsFolder)
{
    setSpecialFolder(SpecialFolder::Documents, "/tmp/dokumente");
    // The path is the documents folder joined with the fixed file name.
    EXPECT_EQ(SpielernamenPfad(), "/tmp/dokumente/Spielernamen.dat");
    // Clears the override so that later tests see the normal documents folder.
    setSpecialFolder(SpecialFolder::Documents, {});
}
