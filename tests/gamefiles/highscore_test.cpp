/*
 * Tests the highscore table: its default places, the field scrambling, where AddHighscore and
 * DeletePlace put entries, the exact bytes HighscoreBytes writes and HighscoreFromBytes accepts,
 * and how LoadHighscore, SaveHighscore and SaveHighscoreIfChanged deal with missing, damaged,
 * unreadable and unwritable files. The fixture points the documents folder at a fresh temporary
 * directory, sets the German locale and a fixed clock, and catches message boxes in a recorder so
 * each test can count its reports. Many tests read the same Path back through a second THighscore,
 * so they check what reached the disk and not only what is in memory. TearDown undoes the folder
 * and locale settings so later tests see neither.
 */
#include "gamefiles/highscore.h"

#include "tests/support/child.h"
#include "tests/support/filelimit.h"
#include "tests/support/syscall_faults.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vk;

namespace {

// Saved on 14 December 2026 at 21:05:09, with the German formats.
const QDateTime Saved(QDate(2026, 12, 14), QTime(21, 5, 9), Qt::UTC);

// Collects the Score of places `of` through `until`, both included and 1-based as the table is
// indexed, so scores(t, 1, 25) gives 25 values.
std::vector<std::int32_t> scores(const HighscoreTable& scoreTable, int of, int until)
{
    std::vector<std::int32_t> values;
    for (int k = of; k <= until; ++k)
        values.push_back(scoreTable[k].Score);
    return values;
}

// Counts down from `of` to `until`, both included: descending(99, 75) gives the 25 values 99, 98,
// …, 75. If `until` is above `of` the result is empty.
std::vector<std::int32_t> descending(std::int32_t of, std::int32_t until)
{
    std::vector<std::int32_t> values;
    for (std::int32_t s = of; s >= until; --s)
        values.push_back(s);
    return values;
}

// A file that cannot be opened yields the marker "<fehlt>" instead of failing here, so it simply
// compares unequal to any expected content.
std::string fileContent(const QString& location)
{
    QFile file(location);
    if (!file.open(QIODevice::ReadOnly))
        return "<fehlt>";
    return file.readAll().toStdString();
}

// Makes the parent folders first, so a file can be placed where the game's folder does not exist
// yet. ASSERT_TRUE in a void helper ends only this helper, not the calling test.
void writeOut(const QString& location, const std::string& bytes)
{
    QDir().mkpath(QFileInfo(location).absolutePath());
    QFile file(location);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Fixture shared by every TEST_F below, including those in the second anonymous namespace.
class Highscore : public ::testing::Test {
protected:
    // The documents folder must be redirected before HighscorePath() is called, because Path is
    // taken from it once, here.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // German is the default locale here; DatesAreGermanWhateverTheLocale switches to other
        // locales to show that the date format does not follow the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setSpecialFolder(SpecialFolder::Documents, folder.path());
        scoreTable.Path = HighscorePath();
        // A fixed clock makes each new entry's Date and the header's date and time predictable,
        // which GoldenBytes and the damage cases rely on.
        scoreTable.Now = [] { return Saved; };
    }
    void TearDown() override
    {
        // Clears the redirection made in SetUp, so tests outside this fixture resolve the
        // documents folder on their own.
        setSpecialFolder(SpecialFolder::Documents, {});
        QLocale::setDefault(QLocale::system());
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir folder;
    // Catches the boxes shown while the fixture lives, so each test starts its count at zero.
    MessageBoxRecorder boxList;
    // The table under test, already pointed at the redirected path with the fixed clock.
    THighscore scoreTable;
};

} // namespace

TEST_F(Highscore, FileLivesInTheGamesFolderOfTheDocuments)
{
    // The file sits in a game subfolder below the documents folder, not directly in it.
    EXPECT_EQ(HighscorePath(), folder.path() + "/Lunara Kreis/highscore.dat");
}

TEST_F(Highscore, DefaultTableCountsDownFrom99)
{
    // A fresh table holds 25 places scored 99 down to 75. Each one is unnamed, carries the same
    // default date, and none is marked new.
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 25), descending(99, 75));
    for (const tHighscoreEntry& entry : scoreTable.Highscores) {
        EXPECT_EQ(entry.Name, "Unbelegt");
        EXPECT_EQ(entry.Date, "01.06.98");
        EXPECT_FALSE(entry.IsNew);
    }
}

// ScrambleField turns the first byte b into 0xA7 - b + 1, as checked here for "1". Because each
// byte is subtracted from a constant, a second call restores it, so one function both encodes and
// decodes.
TEST_F(Highscore, FieldTransformAndItsInverse)
{
    std::string field = "1";
    ScrambleField(field);
    EXPECT_EQ(field, std::string(1, static_cast<char>(0xA7 - '1' + 1)));
    // Every byte value from 0 to 255 once, so the round trip also covers zero and the bytes above
    // 0x7F.
    const std::string all = [] {
        std::string s;
        for (int b = 0; b < 256; ++b)
            s += static_cast<char>(b);
        return s;
    }();
    std::string twice = all;
    ScrambleField(twice);
    // Proves the first call changed something; without this, a transform that did nothing would
    // also pass the round trip.
    EXPECT_NE(twice, all);
    ScrambleField(twice);
    EXPECT_EQ(twice, all);
}

// Right-aligns the number with blanks to the given width. A number wider than that, such as
// 1234567 at width 6, is kept whole and not cut.
TEST_F(Highscore, PadLeftFillsWithBlanksUpToTheWidth)
{
    EXPECT_EQ(PadLeft(5, 2), " 5");
    EXPECT_EQ(PadLeft(20, 2), "20");
    EXPECT_EQ(PadLeft(-12, 6), "   -12");
    EXPECT_EQ(PadLeft(1234567, 6), "1234567");
}

// The file of a table with one new entry, byte for byte.
TEST_F(Highscore, GoldenBytes)
{
    // A name with a byte above 0x7F, so the scrambling of non-ASCII bytes is pinned as well.
    scoreTable.AddHighscore("J\xFCrgen", 12345); // "Jürgen" in Windows-1252
    // The save time is passed in, so the header's date and time come from Saved and not from the
    // table's clock.
    const std::string bytes = HighscoreBytes(scoreTable.Highscores, Saved);

    // Three comment lines, each ended by CR LF. The third carries the version and the save date
    // and time in German short formats, marked UTC.
    const std::string head = "// Highscoredatei f\xFCr das Spiel Lunara Kreis von Vako-Software\r\n"
                             "// nicht manuell \xE4ndern!\r\n"
                             "// <ver>1.00</ver><dat>14.12.26</dat><tim>21:05:09 UTC</tim>\r\n";
    // Stops here on a short output, because substr at the later start head.size() would throw
    // std::out_of_range if that start lay past the end.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);

    // Record 1: "1", "Jürgen", "14.12.26", "12345", "6"; each byte b at i is 0xA7 - b + i.
    const unsigned char sentence1[] = {
        0x01, 0x77,                                                 // "1"
        0x06, 0x5E, 0xAD, 0x38, 0x44, 0x47, 0x3F,                   // "Jürgen"
        0x08, 0x77, 0x75, 0x7C, 0x7A, 0x7A, 0x7F, 0x7C, 0x79,       // "14.12.26"
        0x05, 0x77, 0x77, 0x77, 0x77, 0x77,                         // "12345"
        0x01, 0x72,                                                 // "6"
        0x0D, 0x0A};
    // Each record is five fields, each a length byte followed by that many scrambled bytes, and
    // then CR LF. Exactly sizeof sentence1 bytes right after the header are compared.
    EXPECT_EQ(bytes.substr(head.size(), sizeof sentence1), std::string(reinterpret_cast<const char*>(sentence1), sizeof sentence1));
    // Record 2 begins with the place "2" and the name of the first default entry.
    const unsigned char sentence2[] = {0x01, 0x76, 0x08, 0x53, 0x3B, 0x48, 0x46, 0x40, 0x48, 0x47, 0x3B};
    // Record 2 starts right after record 1's CR LF.
    EXPECT_EQ(bytes.substr(head.size() + sizeof sentence1, sizeof sentence2),
              std::string(reinterpret_cast<const char*>(sentence2), sizeof sentence2));

    // The whole file, so that no byte anywhere goes unnoticed.
    EXPECT_EQ(bytes.size(), 844u);
    // Together with the size, the hash fails on any changed, added or dropped byte. When the
    // format is changed on purpose, both constants must be recomputed from an output that has been
    // checked.
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex(),
              "03a7a6eaf4ecba20e31ca56f543f7c94");
}

// Traced: 99 down to 85 fill places 1 to 15, the new 85 goes to 16 below the old one, and 84 to 80
// and then 78 to 76 follow up to place 24.
TEST_F(Highscore, ScoreEqualToAnExistingOneLandsBelowIt)
{
    scoreTable.AddHighscore("Neu", 85);
    std::vector<std::int32_t> expected = descending(99, 85);
    expected.push_back(85);
    for (std::int32_t s : {84, 83, 82, 81, 80, 78, 77, 76})
        expected.push_back(s);
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 24), expected); // the 79 of entry 21 is gone
    // Index 16 follows from the fifteen places 99 to 85 above it.
    EXPECT_EQ(scoreTable.Highscores[16].Name, "Neu");
    EXPECT_EQ(scoreTable.Highscores[16].Date, "14.12.26");
    EXPECT_TRUE(scoreTable.Highscores[16].IsNew);
    // The old 85 keeps its place and its unmarked state; only the entry just added is marked new.
    EXPECT_FALSE(scoreTable.Highscores[15].IsNew);
    EXPECT_EQ(scoreTable.Highscores[15].Name, "Unbelegt");
}

TEST_F(Highscore, ScoreBelowAllSinksOutOfSight)
{
    // 10 is below every default score, so the entry ends up at place 24, the last place checked
    // here.
    scoreTable.AddHighscore("Pech", 10);
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 20), descending(99, 80));
    EXPECT_EQ(scores(scoreTable.Highscores, 21, 24), (std::vector<std::int32_t>{78, 77, 76, 10}));
    EXPECT_EQ(scoreTable.Highscores[24].Name, "Pech");
}

// Traced: Anna's 5000 takes place 1, and Carla's equal 5000 goes below it to 2. Bernd's 98 goes
// below the default 98, which is at place 4, so Bernd lands at 5. Dora's -300 sinks to place 24.
TEST_F(Highscore, FourPlayersAreSortedInOneAfterTheOther)
{
    scoreTable.AddHighscore("Anna", 5000);
    scoreTable.AddHighscore("Bernd", 98);
    scoreTable.AddHighscore("Carla", 5000);
    scoreTable.AddHighscore("Dora", -300);
    EXPECT_EQ(scoreTable.Highscores[1].Name, "Anna");
    EXPECT_EQ(scoreTable.Highscores[2].Name, "Carla"); // equal score: the earlier stays above
    EXPECT_EQ(scoreTable.Highscores[4].Name, "Unbelegt");
    EXPECT_EQ(scoreTable.Highscores[5].Name, "Bernd"); // below the existing 98
    EXPECT_EQ(scoreTable.Highscores[24].Name, "Dora");
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 6), (std::vector<std::int32_t>{5000, 5000, 99, 98, 98, 97}));
}

TEST_F(Highscore, AGamesScoresGoInInRankingOrderAndAreSavedAtOnce)
{
    // Only Name and Gesamtgeld of these entries are used. Slot 4 is never entered because the loop
    // stops at 3, despite its high total.
    OneBasedArray<TRangEintrag, 5> rangliste;
    rangliste[1] = TRangEintrag{"Carla", 7000, 2, 5000};
    rangliste[2] = TRangEintrag{"Anna", 7000, 1, 900};
    rangliste[3] = TRangEintrag{"Bernd", 98, 0, 0};
    rangliste[4] = TRangEintrag{"nicht dabei", 50000, 0, 0};
    // As the round end enters them: ranking order, each with its total, then saved at once.
    for (int slot = 1; slot <= 3; ++slot)
        scoreTable.AddHighscore(rangliste[slot].Name, rangliste[slot].Gesamtgeld);
    // Returns true because the adds left the table changed and the write then succeeded.
    EXPECT_TRUE(scoreTable.SaveHighscoreIfChanged());
    // Carla was added first with 7000, so Anna's equal 7000 lands below her.
    EXPECT_EQ(scoreTable.Highscores[1].Name, "Carla"); // equal totals: the higher ranked stays above
    EXPECT_EQ(scoreTable.Highscores[2].Name, "Anna");
    EXPECT_EQ(scoreTable.Highscores[5].Name, "Bernd");
    // A fresh table read from the same Path shows that the order reached the file.
    THighscore saved;
    saved.Path = scoreTable.Path;
    saved.LoadHighscore();
    EXPECT_EQ(saved.Highscores[1].Name, "Carla");
    EXPECT_EQ(saved.Highscores[5].Name, "Bernd");
    // A successful save shows no box.
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(Highscore, DeletingAPlaceMovesTheOthersUp)
{
    // Places 2 to 24 move up one each, so 98 to 76 now fill places 1 to 23, and place 24 is filled
    // with an unnamed entry scored 10.
    scoreTable.DeletePlace(1);
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 23), descending(98, 76));
    EXPECT_EQ(scoreTable.Highscores[24].Score, 10);
    EXPECT_EQ(scoreTable.Highscores[24].Name, "Unbelegt");
    const HighscoreTable before = scoreTable.Highscores;
    // Places 0, -1 and 25, and also 21, leave the table unchanged. This is compared entry by entry
    // against the copy taken just before.
    for (int slot : {0, 21, -1, 25})
        scoreTable.DeletePlace(slot);
    for (int k = 1; k <= HighscoreEntries; ++k)
        EXPECT_EQ(scoreTable.Highscores[k], before[k]) << k;
}

TEST_F(Highscore, SaveAndLoadGiveTheSameTable)
{
    scoreTable.AddHighscore("Anna", 1500);
    // An empty name and a negative score must survive the round trip too.
    scoreTable.AddHighscore("", -20);
    // The 300-byte name is cut to 255, the most a single length byte can count. Its 90 lands at
    // place 12: Anna at 1, the defaults 99 to 90 at 2 to 11, and the new 90 below the old one.
    scoreTable.AddHighscore(std::string(300, 'L'), 90);
    EXPECT_EQ(scoreTable.Highscores[12].Name, std::string(255, 'L')); // cut to what a field holds
    // ASSERT, because loading a file that was never written would compare against the defaults.
    ASSERT_TRUE(scoreTable.SaveHighscore());

    THighscore loaded;
    loaded.Path = scoreTable.Path;
    loaded.LoadHighscore();
    for (int k = 1; k <= HighscoreEntries; ++k) {
        tHighscoreEntry expected = scoreTable.Highscores[k];
        // IsNew marks only this run's additions, so a loaded table has it cleared everywhere.
        expected.IsNew = false; // the marks of this run are not stored
        EXPECT_EQ(loaded.Highscores[k], expected) << k;
    }
    EXPECT_EQ(boxList.count(), 0u);
    // Saved through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(scoreTable.Path).absolutePath()).entryList(QDir::Files), QStringList{"highscore.dat"});
}

TEST_F(Highscore, MissingFileGivesTheDefaultTableSilently)
{
    // Anna's unsaved 1500 must be dropped by the load, which falls back to the default table.
    scoreTable.AddHighscore("Anna", 1500);
    scoreTable.LoadHighscore();
    EXPECT_EQ(scores(scoreTable.Highscores, 1, 25), descending(99, 75));
    // A missing file is the normal first start, so it shows no box.
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(Highscore, EveryCutOfTheFileIsDamage)
{
    scoreTable.AddHighscore("Anna", 1500);
    const std::string bytes = HighscoreBytes(scoreTable.Highscores, Saved);
    // Every proper prefix, including the empty one, is refused with a reason, so no cut of the
    // file can pass as a complete table. Only the full length is accepted.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        QString failure;
        EXPECT_FALSE(HighscoreFromBytes(std::string_view(bytes).substr(0, length), failure)) << length;
        EXPECT_FALSE(failure.isEmpty());
    }
    QString failure;
    EXPECT_TRUE(HighscoreFromBytes(bytes, failure));
}

TEST_F(Highscore, ADamagedFileKeepsTheEntriesBeforeTheDamageAndIsKeptAsideAndReportedOnce)
{
    // Five new entries at the top, so the kept and damaged records hold real names.
    for (const auto& [name, score] : {std::pair{"Anna", 1500}, {"Bernd", 1200}, {"Carla", 900}, {"Dora", 700}, {"Emil", 500}})
        scoreTable.AddHighscore(name, score);
    const std::string bytes = HighscoreBytes(scoreTable.Highscores, Saved);
    // 8 is the length of "</tim>\r\n", so headEnd is the first byte of record 1.
    const std::size_t headEnd = bytes.find("</tim>\r\n") + 8;
    // Where record k (1-based) ends, after its CR LF.
    auto sentenceEnd = [&](int k) {
        std::size_t pos = headEnd;
        for (int sentence = 1; sentence <= k; ++sentence) {
            for (int f = 0; f < 5; ++f)
                pos += 1 + static_cast<unsigned char>(bytes[pos]);
            pos += 2;
        }
        return pos;
    };
    // A field made by hand: length byte, then each byte b at i as 0xA7 - b + i.
    auto fieldBytes = [](const std::string& text) {
        std::string f(1, static_cast<char>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i)
            f += static_cast<char>(0xA7 - static_cast<unsigned char>(text[i]) + static_cast<int>(i) + 1);
        return f;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int kept; // entries read soundly before the damage
    };
    // Traced: a cut 5 bytes into record 4 keeps 3, and "xx" in place of record 5's CR LF keeps 4.
    // A score "12x0" in a rebuilt record 2 keeps 1, and a file ending after record 24 keeps 24.
    const std::vector<Case> cases = {
        {"no header", "kein Highscore", 0},
        {"ends inside record 4", bytes.substr(0, sentenceEnd(3) + 5), 3},
        {"record 5 without its end", bytes.substr(0, sentenceEnd(5) - 2) + "xx" + bytes.substr(sentenceEnd(5)), 4},
        {"score of record 2 that is no number",
         bytes.substr(0, sentenceEnd(1)) + fieldBytes("2") + fieldBytes("Bernd") + fieldBytes("14.12.26") + fieldBytes("12x0") + fieldBytes("5") + "\r\n"
             + bytes.substr(sentenceEnd(2)),
         1},
        {"ends after its last record but one", bytes.substr(0, sentenceEnd(24)), 24},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each damaged version gets a copy of its own: an older one is never replaced.
        const QString copy = scoreTable.Path + (i == 0 ? QString(".damaged") : QStringLiteral(".damaged-%1").arg(i + 1));
        // Overwrites the file that the previous case's mended save left behind.
        writeOut(scoreTable.Path, c.bytes);
        boxList.clear();
        THighscore loaded;
        loaded.Path = scoreTable.Path;
        // A fixed clock, so the mended table's save is as predictable as the original.
        loaded.Now = [] { return Saved; };
        loaded.LoadHighscore();
        for (int k = 1; k <= c.kept; ++k) {
            tHighscoreEntry read = scoreTable.Highscores[k];
            read.IsNew = false;
            EXPECT_EQ(loaded.Highscores[k], read) << c.name << ", entry " << k;
        }
        // The other places from the default table, sorted in below.
        for (int k = c.kept + 1; k < HighscoreLastPlace; ++k) {
            EXPECT_EQ(loaded.Highscores[k].Name, "Unbelegt") << c.name << ", entry " << k;
            EXPECT_GT(loaded.Highscores[k].Score, loaded.Highscores[k + 1].Score) << c.name << ", entry " << k;
        }
        // Exactly one box per damaged load.
        ASSERT_EQ(boxList.count(), 1u) << c.name;
        const QString text = boxList.boxes()[0].text;
        EXPECT_EQ(boxList.boxes()[0].caption, "Fehler");
        EXPECT_EQ(boxList.boxes()[0].icon, MsgIcon::Error);
        EXPECT_TRUE(text.startsWith("Die Highscoredatei ist beschädigt")) << c.name;
        // The report quotes the path of the copy, so the user can find it.
        EXPECT_TRUE(text.contains("\"" + copy + "\"")) << text.toStdString();
        // The damaged file is kept beside it, byte for byte, and so are the versions before it.
        EXPECT_EQ(fileContent(copy), c.bytes) << c.name;
        // Each copy from an earlier case still holds its own bytes; a later damage did not take
        // over its name.
        for (std::size_t older = 0; older < i; ++older)
            EXPECT_EQ(fileContent(scoreTable.Path + (older == 0 ? QString(".damaged") : QStringLiteral(".damaged-%1").arg(older + 1))),
                      cases[older].bytes)
                << c.name << " replaced the copy of " << cases[older].name;

        // The mended table replaces the damaged file at the next save, and is then read quietly.
        EXPECT_TRUE(loaded.Changed) << c.name;
        // The mended table replaces the damaged file.
        EXPECT_TRUE(loaded.SaveHighscoreIfChanged());
        boxList.clear();
        THighscore again;
        again.Path = scoreTable.Path;
        // Reading the mended file back shows no box and gives the same scores.
        again.LoadHighscore();
        EXPECT_EQ(boxList.count(), 0u) << c.name;
        for (int k = 1; k <= HighscoreEntries; ++k)
            EXPECT_EQ(again.Highscores[k].Score, loaded.Highscores[k].Score) << c.name << ", entry " << k;
    }
}

TEST_F(Highscore, AnUnchangedTableIsNotWrittenAgain)
{
    // Writes the default table so that the later load finds a file.
    ASSERT_TRUE(scoreTable.SaveHighscore());
    EXPECT_FALSE(scoreTable.Changed);
    THighscore loaded;
    loaded.Path = scoreTable.Path;
    loaded.LoadHighscore();
    {
        // A full disk: a save would fail with a box. Nothing changed, so nothing is saved.
        vk::testing::FileLimit full(10);
        EXPECT_TRUE(loaded.SaveHighscoreIfChanged());
    }
    EXPECT_EQ(boxList.count(), 0u);
    // Each change is saved once.
    const std::string before = fileContent(scoreTable.Path);
    loaded.DeletePlace(3);
    EXPECT_TRUE(loaded.Changed);
    EXPECT_TRUE(loaded.SaveHighscoreIfChanged());
    EXPECT_NE(fileContent(scoreTable.Path), before);
    EXPECT_FALSE(loaded.Changed);
    // Even a score of 5, too low for the top, marks the table changed.
    loaded.AddHighscore("Anna", 5);
    EXPECT_TRUE(loaded.Changed);
}

// A file that cannot be read is no damage: the user's scores stay where they are, through
// this run's saves and a second failed read, and the failure is reported once.
TEST_F(Highscore, AFileThatCannotBeReadIsReportedOnceLeftAloneAndNotWrittenOver)
{
    // Four ways a read can fail without the file being damaged, each with the reason sentence the
    // report must give.
    enum class Kind { InputOutput, Permission, Fifo, Folder };
    struct Case {
        const char* name;
        Kind kind;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"input/output error", Kind::InputOutput, "Beim Lesen vom Datenträger ist ein Ein-/Ausgabefehler aufgetreten."},
        {"no permission", Kind::Permission, "Es fehlt die Berechtigung, die Datei zu lesen."},
        {"fifo", Kind::Fifo, "An der Stelle der Datei steht keine gewöhnliche Datei."},
        {"folder", Kind::Folder, "An der Stelle der Datei steht ein Ordner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own documents folder, so a fifo or folder left at the path does not
        // disturb the next case.
        QTemporaryDir documents;
        setSpecialFolder(SpecialFolder::Documents, documents.path());
        const QString path = HighscorePath();
        QDir().mkpath(QFileInfo(path).path());
        THighscore mine;
        mine.Path = path;
        mine.Now = [] { return Saved; };
        mine.AddHighscore("Anna", 1500);
        std::string before;
        // A fifo or a folder at the path makes it something other than a regular file. The other
        // two kinds first save a real file, so its bytes can be compared afterwards.
        if (c.kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (c.kind == Kind::Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            ASSERT_TRUE(mine.SaveHighscore());
            before = fileContent(path);
        }
        // The fault is armed only after the real file was written, so the SaveHighscore above
        // still succeeded. Resetting the optional ends the fault.
        std::optional<vk::testing::ScopedCallFault> fault;
        if (c.kind == Kind::InputOutput)
            fault.emplace(vk::testing::FailingCall::Read, "/highscore.dat", EIO);
        if (c.kind == Kind::Permission)
            fault.emplace(vk::testing::FailingCall::Open, "/highscore.dat", EACCES);
        boxList.clear();
        // Two runs stand for two program starts: each run reports once, so the box count grows by
        // one per run.
        for (int run = 0; run < 2; ++run) {
            THighscore loaded;
            loaded.Path = path;
            loaded.Now = [] { return Saved; };
            loaded.LoadHighscore();
            // A failed read leaves the default table in memory.
            EXPECT_EQ(scores(loaded.Highscores, 1, 25), descending(99, 75));
            loaded.AddHighscore("Bernd", 2000);
            // Both saves refuse and add no box, so the file that could not be read is not
            // overwritten by a table built on the defaults.
            EXPECT_FALSE(loaded.SaveHighscore());
            EXPECT_FALSE(loaded.SaveHighscoreIfChanged()); // the program's end
            ASSERT_EQ(boxList.count(), static_cast<std::size_t>(run + 1)) << "once a run";
            const QString text = boxList.boxes()[static_cast<std::size_t>(run)].text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("Die Highscoredatei \"%1\" konnte nicht gelesen werden: %2")
                                            .arg(path, QString::fromUtf8(c.reason))))
                << text.toStdString();
            EXPECT_FALSE(text.contains("beschädigt")) << text.toStdString();
            EXPECT_FALSE(text.contains("Die Datei ")) << text.toStdString();
        }
        // The fault ends before the disk is inspected, so fileContent can read the file again.
        fault.reset();
        EXPECT_FALSE(QFileInfo::exists(path + ".damaged")) << "moved aside";
        // lstat reports the path itself without following it, so the fifo and the folder are seen
        // as they are.
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        if (c.kind == Kind::Fifo)
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        else if (c.kind == Kind::Folder)
            EXPECT_TRUE(S_ISDIR(info.st_mode));
        else
            EXPECT_EQ(fileContent(path), before) << "the scores are gone";
    }
    // Points the documents folder back at the fixture's directory, which the last case had
    // redirected.
    setSpecialFolder(SpecialFolder::Documents, folder.path());
}

// Two games at once, each its own process: each loaded the table before the other saved, and
// both games' scores are in the file afterwards.
TEST_F(Highscore, TwoGamesAtOnceKeepBothGamesScores)
{
    // The file exists before either game loads it.
    ASSERT_TRUE(scoreTable.SaveHighscore());
    const QString path = scoreTable.Path;
    // One pipe per game in each direction: the child signals "loaded" on fromChild and waits for
    // "go" on toChild.
    int toChild[2][2];
    int fromChild[2][2];
    pid_t games[2];
    const char* names[2][2] = {{"Anna", "Bernd"}, {"Carla", "Dora"}};
    for (int game = 0; game < 2; ++game) {
        ASSERT_EQ(::pipe(toChild[game]), 0);
        ASSERT_EQ(::pipe(fromChild[game]), 0);
        // Each child loads, adds two entries, reports that it has loaded, and waits. It then saves
        // and exits with the save's result as its status. _exit skips the parent's exit handlers
        // and static destructors, which the forked copy must not run.
        games[game] = vk::testing::startChild([&, game] {
            THighscore mine;
            mine.Path = path;
            mine.Now = [] { return Saved; };
            mine.LoadHighscore();
            mine.AddHighscore(names[game][0], 5000 + game);
            mine.AddHighscore(names[game][1], 3000 + game);
            char go = 0;
            (void)!::write(fromChild[game][1], "l", 1); // loaded
            (void)!::read(toChild[game][0], &go, 1);
            ::_exit(mine.SaveHighscoreIfChanged() ? 0 : 1);
        });
    }
    // Waits until both games have loaded, so neither has seen the other's save.
    char loaded = 0;
    for (int game = 0; game < 2; ++game)
        ASSERT_EQ(::read(fromChild[game][0], &loaded, 1), 1);
    // Releases the games one at a time and waits for each, so the saves follow each other and the
    // second save must keep the first game's entries.
    for (int game = 0; game < 2; ++game) {
        ASSERT_EQ(::write(toChild[game][1], "s", 1), 1);
        const int status = vk::testing::waitForChild(games[game]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << game;
    }
    // Both ends of all four pipes are closed.
    for (int game = 0; game < 2; ++game)
        for (int end : {0, 1}) {
            ::close(toChild[game][end]);
            ::close(fromChild[game][end]);
        }
    THighscore after;
    after.Path = path;
    after.LoadHighscore();
    std::vector<std::string> top;
    for (int k = 1; k <= 4; ++k)
        top.push_back(after.Highscores[k].Name);
    // Game 1 adds 5000 + 1 and 3000 + 1, so Carla's 5001 beats Anna's 5000, and Dora's 3001 beats
    // Bernd's 3000.
    EXPECT_EQ(top, (std::vector<std::string>{"Carla", "Anna", "Dora", "Bernd"}));
    // The defaults resume at place 5 with 99.
    EXPECT_EQ(scores(after.Highscores, 5, 8), descending(99, 96));
    EXPECT_EQ(boxList.count(), 0u);
}

// A save that keeps failing is reported once, not at the game's end and again at the program's.
TEST_F(Highscore, ASaveThatKeepsFailingIsReportedOncePerCause)
{
    // A real file first, so that a failing save has an old file to keep.
    ASSERT_TRUE(scoreTable.SaveHighscore());
    scoreTable.AddHighscore("Anna", 1500);
    {
        // Both the game's-end and program's-end saves fail for the same cause, and only one box is
        // shown.
        vk::testing::FileLimit full(100);
        EXPECT_FALSE(scoreTable.SaveHighscore()); // the game's end
        EXPECT_FALSE(scoreTable.SaveHighscoreIfChanged()); // the program's end
    }
    ASSERT_EQ(boxList.count(), 1u);
    // A read-only file is a different cause, so it is reported again.
    ASSERT_EQ(::chmod(QFile::encodeName(scoreTable.Path).constData(), 0444), 0);
    EXPECT_FALSE(scoreTable.SaveHighscoreIfChanged()); // another cause is news
    EXPECT_EQ(boxList.count(), 2u);
    // Write permission is restored, and the still-changed table then saves.
    ASSERT_EQ(::chmod(QFile::encodeName(scoreTable.Path).constData(), 0644), 0);
    EXPECT_TRUE(scoreTable.SaveHighscoreIfChanged());
}

TEST_F(Highscore, DatesAreGermanWhateverTheLocale)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France)}) {
        // Each locale gets a fresh table with the fixed clock. Both the entry's date and the
        // header keep the German short form.
        QLocale::setDefault(locale);
        THighscore other;
        other.Now = [] { return Saved; };
        other.AddHighscore("Anna", 1500);
        EXPECT_EQ(other.Highscores[1].Date, "14.12.26") << locale.name().toStdString();
        const std::string bytes = HighscoreBytes(other.Highscores, Saved);
        EXPECT_NE(bytes.find("<dat>14.12.26</dat><tim>21:05:09 UTC</tim>"), std::string::npos)
            << locale.name().toStdString();
    }
}

TEST_F(Highscore, AFolderThatCannotBeMadeIsReportedAsSuch)
{
    // A file where the game's folder should be.
    writeOut(folder.path() + "/Lunara Kreis", "kein Ordner");
    scoreTable.AddHighscore("Anna", 1500);
    EXPECT_FALSE(scoreTable.SaveHighscore());
    ASSERT_EQ(boxList.count(), 1u);
    const QString text = boxList.boxes()[0].text;
    EXPECT_TRUE(text.contains("Der Ordner \"" + folder.path() + "/Lunara Kreis\" kann nicht angelegt werden:"))
        << text.toStdString();
    // The report names the failed folder creation and not a folder that does not exist.
    EXPECT_FALSE(text.contains("existiert nicht")) << text.toStdString();
}

TEST_F(Highscore, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    ASSERT_TRUE(scoreTable.SaveHighscore());
    const std::string oldContent = fileContent(scoreTable.Path);
    scoreTable.AddHighscore("Anna", 1500);
    {
        // The file for even one entry is larger than 100 bytes, so the write fails partway.
        vk::testing::FileLimit full(100); // the disk takes no more than 100 bytes a file
        EXPECT_FALSE(scoreTable.SaveHighscore());
    }
    // The old file is still whole, and no temporary file is left beside it.
    EXPECT_EQ(fileContent(scoreTable.Path), oldContent);
    EXPECT_EQ(QDir(QFileInfo(scoreTable.Path).absolutePath()).entryList(QDir::Files), QStringList{"highscore.dat"});
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Fehler");
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith("Der Highscore konnte nicht gespeichert werden:"));
    // The reason comes after a CR LF on its own line.
    EXPECT_TRUE(boxList.boxes()[0].text.endsWith("\r\nDie Datei ist zu groß für den Datenträger."))
        << boxList.boxes()[0].text.toStdString();
}

namespace {

TEST_F(Highscore, EveryCauseOfAFailedSaveIsShownOnceInARunWhateverCameBetween)
{
    // The save uses a lock file beside the table, and the tests block it with other kinds of
    // files.
    const QString lock = scoreTable.Path + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(scoreTable.Path).path()));
    const auto folderInPlace = [&] { ASSERT_TRUE(QDir().mkpath(lock)); };
    const auto fifoInPlace = [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); };
    // rmdir removes the folder case, and unlink is tried when the lock is a fifo instead.
    const auto clear = [&] {
        const QByteArray name = QFile::encodeName(lock);
        if (::rmdir(name.constData()) != 0)
            ::unlink(name.constData());
    };
    scoreTable.AddHighscore("Anna", 500);
    folderInPlace();
    EXPECT_FALSE(scoreTable.SaveHighscore());
    clear();
    fifoInPlace();
    EXPECT_FALSE(scoreTable.SaveHighscore());
    clear();
    folderInPlace();
    // The third failure repeats the first cause after a different one came between, and shows no
    // new box, so causes are remembered per run and not only the last one.
    EXPECT_FALSE(scoreTable.SaveHighscore()); // the first cause again
    ASSERT_EQ(boxList.count(), 2u) << boxList.boxes().back().text.toStdString();
    EXPECT_TRUE(boxList.boxes()[0].text.contains(QStringLiteral("Sperrdatei %1 steht ein Ordner").arg(lock)))
        << boxList.boxes()[0].text.toStdString();
    EXPECT_TRUE(boxList.boxes()[1].text.contains(QStringLiteral("Sperrdatei %1 steht eine Pipe").arg(lock)))
        << boxList.boxes()[1].text.toStdString();
    // None of the three failed saves created the highscore file.
    EXPECT_FALSE(QFileInfo::exists(scoreTable.Path));
}

TEST_F(Highscore, DeletingOnATableThatCouldNotBeReadWritesNothingOverTheFile)
{
    THighscore real;
    real.Path = scoreTable.Path;
    // A real table with a known entry, so that overwriting it would show in the bytes.
    real.AddHighscore("Echt", 7000);
    ASSERT_TRUE(real.SaveHighscore());
    QFile file(scoreTable.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // Only the load is faulted; the fault ends with the block.
        const vk::testing::ScopedCallFault failing(vk::testing::FailingCall::Read, "highscore.dat", EIO);
        scoreTable.LoadHighscore();
    }
    // DeletePlace and ResetHighscore act on the defaults left by the failed read. Neither save may
    // write them over the real file.
    scoreTable.DeletePlace(1);
    EXPECT_FALSE(scoreTable.SaveHighscore());
    scoreTable.ResetHighscore();
    EXPECT_FALSE(scoreTable.SaveHighscore());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The one box is the read failure; the refused saves add none.
    EXPECT_EQ(boxList.count(), 1u) << "the unreadable file is told of once";
}

} // namespace
