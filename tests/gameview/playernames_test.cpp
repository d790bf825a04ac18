/*
 * Tests the player name list, which sorts names without regard to case, keeps the first spelling
 * it gets and refuses doubles. It refuses names that could not be read back after a save.
 * NamenAlsBytes writes the list as CR LF lines, and NamenAusBytes reads such bytes back, forgiving
 * other line ends and counting the bad lines it skips. LiesSpielernamen replaces the caller's list
 * only when a read succeeds; a missing or oversized file leaves the list as it was and reports
 * why. A save that fails must leave the old file whole, and no save may leave a second file beside
 * it.
 */
#include "gameview/playernames.h"

#include "filelimit.h"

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

// Returns the names in list order, so a whole list can be compared against a plain vector in one
// check.
std::vector<std::string> namen(const Namensliste& liste)
{
    return liste.Namen();
}

QByteArray dateiInhalt(const QString& pfad)
{
    QFile datei(pfad);
    // A file that cannot be opened yields a marker instead of empty bytes, so a missing file can
    // never pass as an empty one.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
}

} // namespace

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
    // anna keeps its lowercase spelling because it came first, and the refused Anna and PAUL leave
    // no trace in the order.
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"anna", std::string("\xC4nne"), "Bernd", "Paul", "Zora"}));
    EXPECT_TRUE(liste.Contains("ANNA"));
    // Contains matches whole names without regard to case, never a prefix.
    EXPECT_FALSE(liste.Contains("Ann"));
}

TEST(Namensliste, UmlautsAreCaseBlindToo)
{
    Namensliste liste;
    EXPECT_TRUE(liste.Add(std::string("J\xFCrgen")));   // Jürgen
    EXPECT_FALSE(liste.Add(std::string("J\xDCRGEN")));  // JÜRGEN
    EXPECT_TRUE(liste.Add("Jurgen"));                   // another name, sorted beside it
    // Jurgen without the umlaut is a separate name and sorts before the umlaut spelling, so the
    // umlaut is not folded into its base letter.
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"Jurgen", std::string("J\xFCrgen")}));
}

TEST(Namensliste, FileHoldsOneNameALineEndedByCrLf)
{
    Namensliste liste;
    liste.Add("Otto");
    liste.Add(std::string("\xC4rger")); // Windows-1252 bytes stay as they are
    liste.Add("Berta");
    // The bytes follow the sorted order, not the order of adding, and the last line ends in CR LF
    // too. An empty list gives no bytes at all.
    EXPECT_EQ(NamenAlsBytes(liste), std::string("\xC4rger\r\nBerta\r\nOtto\r\n"));
    EXPECT_EQ(NamenAlsBytes(Namensliste()), "");
}

TEST(Namensliste, ReadingSkipsBadLinesAndKeepsTheNamesAfterThem)
{
    struct Fall {
        const char* was;
        std::string bytes;
        std::vector<std::string> erwartet;
        std::size_t uebersprungen;
    };
    // One character longer than LaengsterName, the longest name Add still takes.
    const std::string lang(LaengsterName + 1, 'x');
    // Empty lines, stray line ends and doubles are dropped without being counted. Only lines with
    // a control byte, a zero byte or too many characters count as skipped, and the names after
    // them are still read.
    const std::vector<Fall> faelle = {
        {"empty file", "", {}, 0},
        {"plain list", "Anna\r\nBernd\r\n", {"Anna", "Bernd"}, 0},
        {"unsorted and doubled", "Zora\r\nanna\r\nANNA\r\n", {"anna", "Zora"}, 0},
        {"last line without CR LF", "Anna\r\nBernd", {"Anna", "Bernd"}, 0},
        {"bare line feeds", "Anna\nBernd\n", {"Anna", "Bernd"}, 0},
        {"bare carriage returns", "Anna\rBernd\rCarl", {"Anna", "Bernd", "Carl"}, 0},
        {"all three line ends mixed", "Anna\rBernd\nCarl\r\nDora\n\rEmil", {"Anna", "Bernd", "Carl", "Dora", "Emil"}, 0},
        {"empty lines skipped", "Anna\r\n\r\nBernd\r\n", {"Anna", "Bernd"}, 0},
        {"a control byte is skipped", "Anna\r\nBe\x01rnd\r\nCarl\r\n", {"Anna", "Carl"}, 1},
        {"a zero byte is skipped", std::string("Anna\r\nB\0b\r\nCarl\r\n", 17), {"Anna", "Carl"}, 1},
        {"an overlong line is skipped", "Anna\r\n" + lang + "\r\nCarl\r\n", {"Anna", "Carl"}, 1},
        {"garbage, then names", "\x7F\x02\x03\r\nZora\r\n", {"Zora"}, 1},
    };
    for (const Fall& fall : faelle) {
        // Starts at 99, so a reader that never writes the count fails even the cases that expect
        // zero.
        std::size_t uebersprungen = 99;
        EXPECT_EQ(namen(NamenAusBytes(fall.bytes, &uebersprungen)), fall.erwartet) << fall.was;
        EXPECT_EQ(uebersprungen, fall.uebersprungen) << fall.was;
    }
}

TEST(Namensliste, ManyNamesAreSortedAsAddingThemOneByOneWould)
{
    // Descending order and doubles in other capitalisations: the file's first spelling stays.
    std::string bytes;
    std::vector<std::string> einzeln;
    // Counting down feeds the reader names in reverse order. Every seventh name is followed by an
    // uppercase double ending in a bare LF, 428 doubles in all.
    for (int i = 3000; i > 0; --i) {
        const std::string name = "Spieler " + std::to_string(i);
        bytes += name + "\r\n";
        einzeln.push_back(name);
        if (i % 7 == 0) {
            bytes += ansiUpper(name) + "\n";
            einzeln.push_back(ansiUpper(name));
        }
    }
    Namensliste nacheinander;
    for (const std::string& name : einzeln)
        nacheinander.Add(name);
    const Namensliste gelesen = NamenAusBytes(bytes);
    // The bulk read must equal adding the names one by one, so each double loses to the spelling
    // before it, and 3000 names remain.
    EXPECT_EQ(namen(gelesen), namen(nacheinander));
    EXPECT_EQ(gelesen.size(), 3000u);

    // AddAll keeps the names already listed over later spellings.
    Namensliste liste;
    liste.Add("anna");
    // ANNA and bernd lose to the spellings already listed, the empty name and the tab name are
    // refused, and three names are left.
    liste.AddAll({"ANNA", "Bernd", "", "Tab\tname", "bernd", "Carl"});
    EXPECT_EQ(namen(liste), (std::vector<std::string>{"anna", "Bernd", "Carl"}));
}

TEST(Namensliste, NamesThatCouldNotBeReadBackAreNotListed)
{
    Namensliste liste;
    // A name the reader would skip is refused here already, so what is saved can be read back.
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
    // A missing file reports Fehlt and leaves the passed list untouched.
    EXPECT_EQ(LiesSpielernamen(pfad, liste), NamenLesen::Fehlt); // the list stays
    EXPECT_EQ(namen(liste), std::vector<std::string>{"alt"});

    Namensliste neu;
    neu.Add("Carla");
    neu.Add("Ben");
    ASSERT_TRUE(SchreibeSpielernamen(pfad, neu));
    EXPECT_EQ(dateiInhalt(pfad), QByteArray("Ben\r\nCarla\r\n"));
    // A successful read replaces the contents, so alt is gone afterwards.
    ASSERT_EQ(LiesSpielernamen(pfad, liste), NamenLesen::Gelesen); // replaces, not merges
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
    for (int i = 0; i < 40; ++i)
        neu.Add("Spieler " + std::to_string(i));
    {
        // The limit holds only inside this block. Forty names of at least eight characters plus CR
        // LF come to well over 100 bytes, so the save has to fail.
        vk::testing::Dateigrenze voll(100); // the disk takes no more than 100 bytes a file
        EXPECT_FALSE(SchreibeSpielernamen(pfad, neu));
    }
    // The failed save kept the old bytes and left no second file in the folder.
    EXPECT_EQ(dateiInhalt(pfad), QByteArray("Anna\r\n"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"Spielernamen.dat"});
}

TEST(Namensliste, ATooLargeFileIsRefusedUnreadWithItsReason)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = QDir(ordner.path()).filePath("Spielernamen.dat");
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Anna\r\n");
    // The file is six bytes larger than GroessteNamensdatei.
    datei.write(QByteArray(GroessteNamensdatei, 'x')); // one endless line
    datei.close();
    Namensliste liste;
    liste.Add("alt");
    QString grund;
    // The file is refused unread, so even the valid Anna line is not taken, the list still holds
    // alt, and the reason names the size.
    EXPECT_EQ(LiesSpielernamen(pfad, liste, &grund), NamenLesen::Verweigert);
    EXPECT_EQ(namen(liste), std::vector<std::string>{"alt"});
    EXPECT_EQ(grund, "Die Datei ist größer als 4 MB, die größte, die gelesen wird.");
}

TEST(Namensliste, TheListLivesInTheDocumentsFolder)
{
    // Fixes the documents folder so the expected path is known. Clearing it afterwards keeps later
    // tests from seeing the setting.
    setSpecialFolder(SpecialFolder::Documents, "/tmp/dokumente");
    EXPECT_EQ(SpielernamenPfad(), "/tmp/dokumente/Spielernamen.dat");
    setSpecialFolder(SpecialFolder::Documents, {});
}
