/*
 * Tests Namensliste, a list of player names kept sorted and unique without regard to case,
 * including Windows-1252 umlauts. It also tests the file format of one name per CR LF line,
 * written by NamesAsBytes and read back by NamesFromBytes, and the file helpers ReadPlayerNames,
 * PlayerNamesFile::Save and PlayerNamesPath. Reading accepts any mix of line ends, skips empty
 * lines and counts the bad lines it skips. It must end with the same list that adding the names
 * one by one would give. File tests use their own temporary directory and check that a failed save
 * keeps the old file and that an oversized file is refused unread.
 */
#include "gamefiles/playernames.h"

#include "tests/support/filelimit.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Returns the names in list order, which is the sorted order.
std::vector<std::string> playerNames(const Namensliste& nameList)
{
    return nameList.Names();
}

// Missing files give the marker "<fehlt>", which compares unequal to any expected content.
QByteArray fileContent(const QString& location)
{
    QFile file(location);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

} // namespace

// Add returns false for an empty name and for one already listed in any capitalisation, and the
// first spelling kept is the one shown. "Änne" (0xC4) sorts among the A names, so names are not
// ordered by raw byte value.
TEST(Namensliste, KeepsNamesSortedWithoutRegardToCaseAndTheFirstSpelling)
{
    Namensliste nameList;
    EXPECT_TRUE(nameList.Add("Paul"));
    EXPECT_TRUE(nameList.Add("anna"));
    EXPECT_TRUE(nameList.Add("Zora"));
    EXPECT_FALSE(nameList.Add("Anna"));  // in another capitalisation: not again
    EXPECT_FALSE(nameList.Add("PAUL"));
    EXPECT_FALSE(nameList.Add(""));
    EXPECT_TRUE(nameList.Add(std::string("\xC4nne"))); // "Änne" beside the A names, not after Z
    EXPECT_TRUE(nameList.Add("Bernd"));
    EXPECT_EQ(playerNames(nameList), (std::vector<std::string>{"anna", std::string("\xC4nne"), "Bernd", "Paul", "Zora"}));
    EXPECT_TRUE(nameList.Contains("ANNA"));
    EXPECT_FALSE(nameList.Contains("Ann"));
}

// Ü and ü count as the same letter, but u and ü do not, so "Jurgen" is a separate name that sorts
// before "Jürgen".
TEST(Namensliste, UmlautsAreCaseBlindToo)
{
    Namensliste nameList;
    EXPECT_TRUE(nameList.Add(std::string("J\xFCrgen")));  // Jürgen
    EXPECT_FALSE(nameList.Add(std::string("J\xDCRGEN")));  // JÜRGEN
    EXPECT_TRUE(nameList.Add("Jurgen"));                // another name, sorted beside it
    EXPECT_EQ(playerNames(nameList), (std::vector<std::string>{"Jurgen", std::string("J\xFCrgen")}));
}

TEST(Namensliste, FileHoldsOneNameALineEndedByCrLf)
{
    Namensliste nameList;
    nameList.Add("Otto");
    nameList.Add(std::string("\xC4rger")); // Windows-1252 bytes stay as they are
    nameList.Add("Berta");
    // The names are written in sorted order, each followed by CR LF, and their bytes stay
    // unchanged.
    EXPECT_EQ(NamesAsBytes(nameList), std::string("\xC4rger\r\nBerta\r\nOtto\r\n"));
    // An empty list writes nothing at all.
    EXPECT_EQ(NamesAsBytes(Namensliste()), "");
}

TEST(Namensliste, ReadingSkipsBadLinesAndKeepsTheNamesAfterThem)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;
        std::size_t skipped;
    };
    // One byte over LongestName, the shortest line that counts as overlong.
    const std::string tickLength(LongestName + 1, 'x');
    const std::vector<Case> cases = {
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
        {"an overlong line is skipped", "Anna\r\n" + tickLength + "\r\nCarl\r\n", {"Anna", "Carl"}, 1},
        {"garbage, then names", "\x7F\x02\x03\r\nZora\r\n", {"Zora"}, 1},
    };
    for (const Case& c : cases) {
        // Starts at 99, so a reader that never sets the count fails every case.
        std::size_t skipped = 99;
        EXPECT_EQ(playerNames(NamesFromBytes(c.bytes, &skipped)), c.expected) << c.name;
        EXPECT_EQ(skipped, c.skipped) << c.name;
    }
}

TEST(Namensliste, ManyNamesAreSortedAsAddingThemOneByOneWould)
{
    // Descending order and doubles in other capitalisations: the file's first spelling stays.
    std::string bytes;
    std::vector<std::string> single;
    // Names come in descending order, and every seventh name is doubled in capitals with a bare
    // LF. That gives 428 doubles, all of which must be dropped, leaving 3000.
    for (int i = 3000; i > 0; --i) {
        const std::string name = "Spieler " + std::to_string(i);
        bytes += name + "\r\n";
        single.push_back(name);
        if (i % 7 == 0) {
            bytes += ansiUpper(name) + "\n";
            single.push_back(ansiUpper(name));
        }
    }
    Namensliste oneAfterAnother;
    for (const std::string& name : single)
        oneAfterAnother.Add(name);
    const Namensliste read = NamesFromBytes(bytes);
    EXPECT_EQ(playerNames(read), playerNames(oneAfterAnother));
    EXPECT_EQ(read.size(), 3000u);

    // AddAll keeps the names already listed over later spellings.
    Namensliste nameList;
    nameList.Add("anna");
    // "ANNA" and "bernd" lose to the spellings already listed; the empty name and the one with a
    // tab are dropped.
    nameList.AddAll({"ANNA", "Bernd", "", "Tab\tname", "bernd", "Carl"});
    EXPECT_EQ(playerNames(nameList), (std::vector<std::string>{"anna", "Bernd", "Carl"}));
}

TEST(Namensliste, NamesThatCouldNotBeReadBackAreNotListed)
{
    Namensliste nameList;
    // Add refuses names that reading would skip, such as ones longer than LongestName or with a
    // control byte like a tab. A name of exactly LongestName is accepted.
    EXPECT_FALSE(nameList.Add(std::string(LongestName + 1, 'x')));
    EXPECT_FALSE(nameList.Add("Tab\there"));
    EXPECT_TRUE(nameList.Add(std::string(LongestName, 'x')));
    EXPECT_EQ(nameList.size(), 1u);
}

TEST(Namensliste, FileRoundTripAndReplacement)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString location = QDir(folder.path()).filePath("Spielernamen.dat");

    Namensliste nameList;
    nameList.Add("alt");
    // A missing file leaves the list as it was.
    EXPECT_EQ(ReadPlayerNames(location, nameList), NameListRead::Missing); // the list stays
    EXPECT_EQ(playerNames(nameList), std::vector<std::string>{"alt"});

    Namensliste newNames;
    newNames.Add("Carla");
    newNames.Add("Ben");
    ASSERT_TRUE(PlayerNamesFile(location).Save(newNames));
    EXPECT_EQ(fileContent(location), QByteArray("Ben\r\nCarla\r\n"));
    // A successful read replaces the list: "alt" is gone.
    ASSERT_EQ(ReadPlayerNames(location, nameList), NameListRead::Loaded); // replaces, not merges
    EXPECT_EQ(playerNames(nameList), (std::vector<std::string>{"Ben", "Carla"}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Spielernamen.dat"});
}

TEST(Namensliste, AFailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString location = QDir(folder.path()).filePath("Spielernamen.dat");
    Namensliste oldNames;
    oldNames.Add("Anna");
    ASSERT_TRUE(PlayerNamesFile(location).Save(oldNames));
    Namensliste newNames;
    // 40 names are more than 100 bytes, so the save fails under the limit.
    for (int i = 0; i < 40; ++i)
        newNames.Add("Spieler " + std::to_string(i));
    {
        vk::testing::FileLimit full(100); // the disk takes no more than 100 bytes a file
        MessageBoxRecorder boxes;
        EXPECT_FALSE(PlayerNamesFile(location).Save(newNames));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("konnte nicht gespeichert werden"))) << boxes.boxes()[0].text.toStdString();
    }
    // The old file is whole and no temporary file is left beside it.
    EXPECT_EQ(fileContent(location), QByteArray("Anna\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Spielernamen.dat"});
}

TEST(Namensliste, ATooLargeFileIsRefusedUnreadWithItsReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString location = QDir(folder.path()).filePath("Spielernamen.dat");
    QFile file(location);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Anna\r\n");
    // The file is LargestNamesFile + 6 bytes, just over the limit, so it is refused before any
    // line is read.
    file.write(QByteArray(LargestNamesFile, 'x')); // one endless line
    file.close();
    Namensliste nameList;
    nameList.Add("alt");
    QString reason;
    EXPECT_EQ(ReadPlayerNames(location, nameList, &reason), NameListRead::Refused);
    // A refused file leaves the list untouched.
    EXPECT_EQ(playerNames(nameList), std::vector<std::string>{"alt"});
    EXPECT_EQ(reason, "Die Datei ist größer als 4 MB, die größte, die gelesen wird.");
}

TEST(Namensliste, TheListLivesInTheDocumentsFolder)
{
    // The list lies directly in the documents folder, not in a subfolder. The redirection is
    // cleared afterwards.
    setSpecialFolder(SpecialFolder::Documents, "/tmp/dokumente");
    EXPECT_EQ(PlayerNamesPath(), "/tmp/dokumente/Spielernamen.dat");
    setSpecialFolder(SpecialFolder::Documents, {});
}
