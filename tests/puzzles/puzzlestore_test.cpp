// The puzzle store with real files: load, append, save, the boxes it shows and what it keeps
// when a file is refused.
#include "puzzles/puzzlestore.h"

#include "platform/msgbox.h"
#include "platform/safesave.h"
#include "platform/text.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vk;
using namespace vk::literals;

namespace {

// The store is counted one way only, through GetPuzzleCount.
template <typename Store>
concept CountsItself = requires(const Store& store) { store.count(); };
// Checked at compile time: the store must not offer a count() of its own, so every caller goes
// through GetPuzzleCount.
static_assert(!CountsItself<PuzzleStore>, "the puzzle store counts through GetPuzzleCount only");
// ... and its count is set one way only, through SetPuzzleCount.
template <typename Store>
concept SetsItsCount = requires(Store& store) { store.setCount(1); };
// A setCount member taking an int would satisfy the requirement and stop the build.
static_assert(!SetsItsCount<PuzzleStore>, "the puzzle store's count is set through SetPuzzleCount only");

// Caption and text of the box shown for refused loads and appends, compared word for word below.
const QString formatCaption = QStringLiteral("Fehler beim Laden einer Rätseldatei");
const QString formatText = QStringLiteral("Falsches Format der Rätseldatei oder defekte Datei");

class PuzzleStoreFiles : public ::testing::Test {
protected:
    // Each test has its own temporary folder, removed with the fixture, so names such as "f.wbr"
    // never meet a file left by another test.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Saving sets the store's header, so each save works on its own copy.
    bool save(const char* name, PuzzleStore store) { return SavePuzzleFile(path(name), store); }

    static void writeFile(const QString& file, std::string_view bytes) { vk::testing::writeFile(file, bytes); }
    static std::string readFile(const QString& file) { return vk::testing::readFile(file); }
    // A store of n distinct puzzles with every field set.
    static PuzzleStore storeOf(int n, const std::string& tag = "R")
    {
        PuzzleStore s;
        // SetPuzzleCount creates the n records before record(i) is used on them; records are
        // numbered from 1.
        SetPuzzleCount(n, s);
        for (int i = 1; i <= n; ++i) {
            TPuzzleRecord& r = s.record(i);
            // The fields vary with i so that no two records compare equal: every third has no
            // comment, every fourth no timestamp, and the reserved values differ, which shows that
            // each field is written and read back.
            r.Text = PadPuzzleText(tag + std::to_string(i) + " GR\xDC\xDF" "E");
            r.Sachgebiet = "Sachgebiet " + std::to_string(i % 7);
            r.Kommentar = i % 3 == 0 ? std::string() : "Kommentar \xE4\xF6\xFC " + std::to_string(i);
            r.Schwierigkeit = static_cast<std::uint8_t>(i % 5);
            r.Played = static_cast<std::uint8_t>(i % 2);
            r.Reserved8 = static_cast<std::uint8_t>(i * 3);
            r.Reserved16 = static_cast<std::uint16_t>(i * 1000);
            r.Timestamp = i % 4 == 0 ? std::string() : "2024010112" + std::to_string(1000 + i % 9000);
        }
        return s;
    }

    QTemporaryDir dir;
    // Collects each box the store shows, with its caption and text, for the checks; tests clear it
    // before they look at the boxes of a single call.
    MessageBoxRecorder boxes;
};

// A load takes the fingerprint record by record, a save of the whole file at once: wherever the
// bytes are cut, the fingerprint must be the same, and a single changed byte must show.
TEST(PuzzleFileDigestTest, IsTheSameWhereverTheBytesAreCutAndShowsAChangedByte)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<char>(i * 37 + 11));
    PuzzleFileDigest whole;
    whole.add(bytes);
    for (std::size_t cut1 = 0; cut1 <= bytes.size(); cut1 += 1) {
        // The digest is fed in three pieces; the second cut lies 0, 1, 5, 8, 9, 31, 33 or 70 bytes
        // behind the first, clamped to the end, so pieces of many lengths begin and end at every
        // place.
        for (std::size_t cut2 : {cut1, cut1 + 1, cut1 + 5, cut1 + 8, cut1 + 9, cut1 + 31, cut1 + 33, cut1 + 70}) {
            cut2 = std::min(cut2, bytes.size());
            PuzzleFileDigest pieces;
            const std::string_view all(bytes);
            pieces.add(all.substr(0, cut1));
            pieces.add(all.substr(cut1, cut2 - cut1));
            // Empty pieces occur at the start, in the middle and at the end, and must change
            // nothing.
            pieces.add(all.substr(cut2));
            ASSERT_TRUE(pieces == whole) << "cut at " << cut1 << " and " << cut2;
        }
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        PuzzleFileDigest other;
        // The cut lies at at | 1: for an even at the changed byte is the last of the first piece,
        // for an odd at it is the first of the second, e.g. at 4 cuts after byte 4 and at 5 cuts
        // before byte 5.
        other.add(std::string_view(changed).substr(0, at | 1));
        other.add(std::string_view(changed).substr(at | 1));
        EXPECT_FALSE(other == whole) << "byte " << at;
    }
}

TEST_F(PuzzleStoreFiles, SaveAndLoadGiveBackEveryFieldOfEveryRecord)
{
    // A round trip of 40 records: the loaded records and header must equal those of the store
    // after its save, which sets the header, and no box may be shown.
    PuzzleStore original = storeOf(40);
    ASSERT_TRUE(SavePuzzleFile(path("a.wbr"), original));
    EXPECT_EQ(original.record(5).Text, PadPuzzleText("R5 GR\xDC\xDF" "E")) << "texts stay plain after a save";

    PuzzleStore loaded;
    ASSERT_TRUE(LoadPuzzleFile(path("a.wbr"), loaded));
    EXPECT_EQ(GetPuzzleCount(loaded), 40);
    EXPECT_EQ(loaded.records(), original.records());
    EXPECT_EQ(loaded.header(), original.header());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PuzzleStoreFiles, SaveSetsMagicVersionAndDateAndKeepsTheReservedHeaderBytes)
{
    // A "1.10" file with reserved header bytes of its own and two records without timestamps.
    PuzzleStore source = storeOf(2);
    std::string file = encodePuzzleFile(source.header(), source.records());
    // The old file starts from the encoder's bytes for two records; offset 10 is the version's
    // last letter, so '0' makes it "1.10".
    std::string old = file.substr(0, 84);
    old[10] = '0';
    // Offsets 22 to 73 are the two reserved text fields, their length bytes included; the save
    // must give these 52 bytes back as they were read.
    for (std::size_t i = 22; i < 74; ++i)
        old[i] = static_cast<char>('a' + i % 26);
    // Offsets 76 to 83 are the reserved numbers behind the count.
    old.replace(76, 8, "\x01\x02\x03\x04\x05\x06\x07\x08");
    std::size_t at = 84;
    for (int i = 0; i < 2; ++i) {
        // Only the low byte of each size is added, which is enough because storeOf's texts stay
        // below 256 bytes.
        const std::size_t texts = static_cast<unsigned char>(file[at + 60]) + static_cast<unsigned char>(file[at + 62]);
        // The 81 fixed bytes, then the texts found 95 bytes into the record, so the 14 timestamp
        // characters are dropped.
        old += file.substr(at, 81) + file.substr(at + 95, texts);
        at += 95 + texts;
    }
    writeFile(path("old.wbr"), old);

    PuzzleStore store;
    ASSERT_TRUE(LoadPuzzleFile(path("old.wbr"), store));
    ASSERT_EQ(GetPuzzleCount(store), 2);
    const QRegularExpression stamp(QStringLiteral("^20\\d{12}$"));
    // The records had no timestamp, so both get the load time: 14 digits starting with 20, the
    // same for each record.
    EXPECT_TRUE(stamp.match(QString::fromStdString(GetTimestampText(1, store))).hasMatch());
    EXPECT_EQ(GetTimestampText(1, store), GetTimestampText(2, store));
    EXPECT_EQ(GetPuzzleText(2, store), source.record(2).Text);

    ASSERT_TRUE(SavePuzzleFile(path("new.wbr"), store));
    const std::string saved = readFile(path("new.wbr"));
    // The save writes the magic and version "1.11" whatever version was loaded.
    EXPECT_EQ(saved.substr(0, 11), std::string("\x05vkwbr\x04" "1.11"));
    // The date's length byte must be 1 to 10, and the part of the ten-character field it does not
    // use must be spaces.
    const int dateLength = static_cast<unsigned char>(saved[11]);
    EXPECT_GT(dateLength, 0);
    EXPECT_LE(dateLength, 10);
    EXPECT_EQ(saved.substr(12 + static_cast<std::size_t>(dateLength), 10 - static_cast<std::size_t>(dateLength)),
              std::string(10 - static_cast<std::size_t>(dateLength), ' '));
    EXPECT_EQ(saved.substr(22, 52), old.substr(22, 52));
    // The count becomes 2, low byte first, between the reserved bytes it kept.
    EXPECT_EQ(saved.substr(74, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(saved.substr(76, 8), old.substr(76, 8));
    // In the new layout record 1's timestamp follows right behind its 81 fixed bytes.
    EXPECT_EQ(saved.substr(84 + 81, 14), GetTimestampText(1, store));
    // FileVersion, FilePuzzleCount and FileDate read the header of the file without loading it
    // into a store.
    EXPECT_EQ(FileVersion(path("new.wbr")), "1.11");
    EXPECT_EQ(FilePuzzleCount(path("new.wbr")), 2);
    EXPECT_EQ(FileDate(path("new.wbr")), saved.substr(12, static_cast<std::size_t>(dateLength)));
}

TEST_F(PuzzleStoreFiles, EmptyFileOfOnlyAHeaderLoadsAnEmptyStore)
{
    PuzzleStore empty;
    SetPuzzleCount(0, empty);
    ASSERT_TRUE(SavePuzzleFile(path("empty.wbr"), empty));
    // A store of no records is saved as the 84-byte header alone; loading that file replaces the
    // three records with none, and no box is shown.
    EXPECT_EQ(readFile(path("empty.wbr")).size(), 84u);

    PuzzleStore store = storeOf(3);
    EXPECT_TRUE(LoadPuzzleFile(path("empty.wbr"), store));
    EXPECT_EQ(GetPuzzleCount(store), 0);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PuzzleStoreFiles, EveryDamagedFileIsRefusedWithTheFormatBoxAndLosesNothing)
{
    const PuzzleStore source = storeOf(2, "S");
    ASSERT_TRUE(save("good.wbr", PuzzleStore(source)));
    const std::string good = readFile(path("good.wbr"));

    std::vector<std::pair<std::string, std::string>> damaged;
    // Every prefix of a sound file, from empty to one byte short.
    for (std::size_t len = 0; len < good.size(); ++len)
        damaged.emplace_back("cut at " + std::to_string(len), good.substr(0, len));
    std::string absurd = good;
    // A count of 0xFFFF with only two records present, a first-record comment size of 0xFFFF far
    // beyond the file, and a magic length byte of 4.
    absurd[74] = absurd[75] = '\xFF';
    damaged.emplace_back("absurd count", absurd);
    std::string oversized = good;
    oversized[84 + 62] = oversized[84 + 63] = '\xFF';
    damaged.emplace_back("oversized comment size", oversized);
    std::string foreign = good;
    foreign[0] = '\x04';
    damaged.emplace_back("magic of another length", foreign);

    const PuzzleStore before = storeOf(5, "B");
    for (const auto& [name, bytes] : damaged) {
        writeFile(path("bad.wbr"), bytes);
        boxes.clear();
        // Each attempt starts from the same five records, which must keep their records and header
        // unchanged, with exactly one format box shown.
        PuzzleStore store = before;
        EXPECT_FALSE(LoadPuzzleFile(path("bad.wbr"), store)) << name;
        EXPECT_EQ(store.records(), before.records()) << name;
        EXPECT_EQ(store.header(), before.header()) << name;
        ASSERT_EQ(boxes.count(), 1u) << name;
        EXPECT_EQ(boxes.boxes()[0].caption, formatCaption) << name;
        EXPECT_EQ(boxes.boxes()[0].text, formatText) << name;

        boxes.clear();
        // Append is tried with the store left by the failed load and must leave it as it was, too.
        EXPECT_FALSE(AppendPuzzleFile(path("bad.wbr"), store)) << name;
        EXPECT_EQ(store.records(), before.records()) << name;
        EXPECT_EQ(boxes.count(), 1u) << name;
    }
}

TEST_F(PuzzleStoreFiles, AMissingFileIsReportedAsMissingAndAsNotReadNotAsDamaged)
{
    // A file that is not there (gone since it was chosen) is no damaged file; a file of the
    // wrong bytes is.
    writeFile(path("text.wbr"), "Dies ist keine Rätseldatei.");
    struct Case {
        const char* name;
        QString said;
        bool unreadable;
    } cases[] = {
        {"nowhere.wbr",
         QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: Die Datei existiert nicht.").arg(path("nowhere.wbr")),
         true},
        {"text.wbr", formatText, false},
    };
    for (const Case& c : cases) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (append ? " appended" : " loaded"));
            boxes.clear();
            PuzzleStore store;
            // Set to the opposite of the expected answer, so the check can only pass if the load
            // writes to it.
            bool unreadable = !c.unreadable;
            EXPECT_FALSE(append ? AppendPuzzleFile(path(c.name), store)
                                : LoadPuzzleFile(path(c.name), store, nullptr, {}, &unreadable));
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.boxes()[0].caption, formatCaption);
            EXPECT_EQ(boxes.boxes()[0].text, c.said);
            if (!append) {
                EXPECT_EQ(unreadable, c.unreadable);
            }
        }
    }
    EXPECT_FALSE(IsPuzzleFile(path("nowhere.wbr")));
}

TEST_F(PuzzleStoreFiles, FailedLoadIntoAnEmptyStoreLeavesOneRecord)
{
    PuzzleStore store;
    SetPuzzleCount(0, store);
    EXPECT_FALSE(LoadPuzzleFile(path("nowhere.wbr"), store));
    // A failed load into a store of no records still leaves one record with the default puzzle
    // text, so the store is not left empty.
    ASSERT_EQ(GetPuzzleCount(store), 1);
    EXPECT_EQ(GetPuzzleText(1, store), defaultPuzzleText());
}

TEST_F(PuzzleStoreFiles, WrongVersionShowsTheVersionBoxFirstThenTheFormatBox)
{
    ASSERT_TRUE(save("v.wbr", storeOf(1)));
    std::string bytes = readFile(path("v.wbr"));
    // Offset 7 begins the version's four letters; "2.05" is a version this reader refuses.
    bytes.replace(7, 4, "2.05");
    writeFile(path("v.wbr"), bytes);

    EXPECT_FALSE(IsPuzzleFile(path("v.wbr")));
    for (bool append : {false, true}) {
        boxes.clear();
        PuzzleStore store;
        EXPECT_FALSE(append ? AppendPuzzleFile(path("v.wbr"), store) : LoadPuzzleFile(path("v.wbr"), store));
        // Two boxes, in this order: first the version box, which names the version found in the
        // file, then the format box.
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Falsche Version"));
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Die Version der Datei kann mit dieser Version von Lunara Kreis nicht "
                                 "geladen werden!\r\nBenutzen Sie dazu Lunara Kreis Version 2.05 !"));
        EXPECT_EQ(boxes.boxes()[1].caption, formatCaption);
    }
}

TEST_F(PuzzleStoreFiles, AVersionOfAnotherLengthIsAWrongVersion)
{
    ASSERT_TRUE(save("v.wbr", storeOf(1)));
    const std::string good = readFile(path("v.wbr"));
    // Lengths 3 and 5 miss the four letters by one in each direction; 255 is far beyond the field.
    for (char length : {'\x03', '\x05', '\xFF'}) {
        std::string bytes = good;
        bytes[6] = length; // the letters "1.11" stay
        writeFile(path("v.wbr"), bytes);
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(length)));
        EXPECT_FALSE(IsPuzzleFile(path("v.wbr")));
        boxes.clear();
        PuzzleStore store;
        EXPECT_FALSE(LoadPuzzleFile(path("v.wbr"), store));
        ASSERT_EQ(boxes.count(), 2u);
        EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Falsche Version"));
        EXPECT_EQ(boxes.boxes()[1].caption, formatCaption);
        EXPECT_EQ(GetPuzzleText(1, store), defaultPuzzleText()); // nothing lost
    }
}

TEST_F(PuzzleStoreFiles, OnlyRegularFilesAreRead)
{
    // A FIFO without a writer would block an ordinary open for ever; a folder is no file either.
    const QString fifo = path("fifo.wbr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.wbr")));
    // Both must be refused by IsPuzzleFile, counted as 0 by FilePuzzleCount and answered with the
    // format box on load, while the store keeps its one record.
    for (const QString& other : {fifo, path("ordner.wbr")}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_FALSE(IsPuzzleFile(other));
        EXPECT_EQ(FilePuzzleCount(other), 0);
        boxes.clear();
        PuzzleStore store;
        EXPECT_FALSE(LoadPuzzleFile(other, store));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, formatCaption);
        EXPECT_EQ(GetPuzzleCount(store), 1);
    }
}

TEST_F(PuzzleStoreFiles, IsPuzzleFileChecksSizeMagicAndVersion)
{
    ASSERT_TRUE(save("ok.wbr", storeOf(1)));
    const std::string good = readFile(path("ok.wbr"));
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    std::string oldVersion = good;
    oldVersion[10] = '0';
    std::string otherMagicLength = good;
    otherMagicLength[0] = '\x03';
    // 84 bytes, a header with no records, is the least a file may hold, and 83 is refused; an
    // older version passes, but a magic length byte of 3 does not.
    const Case cases[] = {
        {"whole file", good, true},
        {"header only", good.substr(0, 84), true},
        {"one byte short of a header", good.substr(0, 83), false},
        {"version 1.10", oldVersion, true},
        {"magic length 3", otherMagicLength, false},
    };
    for (const auto& c : cases) {
        writeFile(path("x.wbr"), c.bytes);
        EXPECT_EQ(IsPuzzleFile(path("x.wbr")), c.accepted) << c.name;
    }
    // IsPuzzleFile checks without a word: none of the cases shows a box.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PuzzleStoreFiles, AppendAddsRecordsBehindAndUndoesTheTransformPerFilePosition)
{
    ASSERT_TRUE(save("b.wbr", storeOf(3, "B")));
    PuzzleStore store = storeOf(2, "A");
    const TPuzzleFileHeader header = store.header();
    // File records 1 to 3 land at store places 3 to 5; each is unscrambled with its place in the
    // file, so B1, stored as record 1, reads correctly at place 3.
    ASSERT_TRUE(AppendPuzzleFile(path("b.wbr"), store));
    ASSERT_EQ(GetPuzzleCount(store), 5);
    // The header's count follows the store, while the date stays the store's own and is not taken
    // from the appended file.
    EXPECT_EQ(store.header().Count, 5);
    EXPECT_EQ(store.header().Date, header.Date);
    EXPECT_EQ(GetPuzzleText(2, store), PadPuzzleText("A2 GR\xDC\xDF" "E"));
    EXPECT_EQ(GetPuzzleText(3, store), PadPuzzleText("B1 GR\xDC\xDF" "E"));
    EXPECT_EQ(GetPuzzleText(5, store), PadPuzzleText("B3 GR\xDC\xDF" "E"));
}

TEST_F(PuzzleStoreFiles, AppendStopsAtMaxPuzzles)
{
    ASSERT_TRUE(save("five.wbr", storeOf(5, "F")));
    struct Case {
        int before;
        int after;
    };
    // With room for 3, for none and for exactly 5, the store ends at MaxPuzzles each time, taking
    // records from the start of the file.
    const Case cases[] = {{MaxPuzzles - 3, MaxPuzzles}, {MaxPuzzles, MaxPuzzles}, {MaxPuzzles - 5, MaxPuzzles}};
    for (const auto& c : cases) {
        PuzzleStore store;
        SetPuzzleCount(c.before, store);
        // Append still succeeds, and shows no box, when records are left out for lack of room.
        EXPECT_TRUE(AppendPuzzleFile(path("five.wbr"), store)) << c.before;
        EXPECT_EQ(GetPuzzleCount(store), c.after) << c.before;
        if (c.before < MaxPuzzles) {
            EXPECT_EQ(GetPuzzleText(c.before + 1, store), PadPuzzleText("F1 GR\xDC\xDF" "E"));
        }
        // The last place holds a record from the file, starting with F, unless the store was full
        // already; then it keeps its own record, whose text starts with a space.
        EXPECT_EQ(GetPuzzleText(MaxPuzzles, store).substr(0, 1), c.before == MaxPuzzles ? " " : "F");
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PuzzleStoreFiles, SaveOfAFullStoreKeepsAllRecords)
{
    PuzzleStore full;
    // SetPuzzleCount cuts a count above MaxPuzzles down to MaxPuzzles.
    SetPuzzleCount(MaxPuzzles + 10, full);
    EXPECT_EQ(GetPuzzleCount(full), MaxPuzzles);
    // A text at the last place shows that both the save and the load reach that record.
    SetPuzzleText(MaxPuzzles, "LETZTES", full);
    ASSERT_TRUE(SavePuzzleFile(path("full.wbr"), full));
    EXPECT_EQ(FilePuzzleCount(path("full.wbr")), MaxPuzzles);
    PuzzleStore back;
    ASSERT_TRUE(LoadPuzzleFile(path("full.wbr"), back));
    EXPECT_EQ(GetPuzzleText(MaxPuzzles, back), PadPuzzleText("LETZTES"));
}

TEST_F(PuzzleStoreFiles, FailedSaveIsReportedAndLeavesNoFile)
{
    const QString target = path("missing-folder/x.wbr");
    PuzzleStore store;
    EXPECT_FALSE(SavePuzzleFile(target, store));
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, QStringLiteral("Fehler beim Speichern einer Rätseldatei"));
    // The failed save leaves no file at all in the test folder, not even a half-written one under
    // another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PuzzleStoreFiles, AFullDiskKeepsTheOldFileAndTheBoxSaysWhy)
{
    ASSERT_TRUE(save("f.wbr", storeOf(30)));
    const std::string before = readFile(path("f.wbr"));
    {
        // While full is alive the write step of every save fails as if with ENOSPC; the block ends
        // the fault before the file is read back.
        ScopedSaveFault full(SaveStep::Write, ENOSPC);
        EXPECT_FALSE(save("f.wbr", storeOf(40)));
    }
    // The 30-record file is still there byte for byte, and it is the only file in the folder.
    EXPECT_EQ(readFile(path("f.wbr")), before);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QStringLiteral("konnte nicht gespeichert werden: Der Datenträger ist voll.")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.wbr"});
}

TEST_F(PuzzleStoreFiles, SaveOverAnExistingFileReplacesItWhole)
{
    ASSERT_TRUE(save("f.wbr", storeOf(30)));
    ASSERT_TRUE(save("f.wbr", storeOf(1)));
    // A save of one record over 30 leaves a file that loads as one record, with nothing of the
    // longer file left behind it.
    EXPECT_EQ(FilePuzzleCount(path("f.wbr")), 1);
    PuzzleStore back;
    ASSERT_TRUE(LoadPuzzleFile(path("f.wbr"), back));
    EXPECT_EQ(GetPuzzleCount(back), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.wbr")});
}

TEST_F(PuzzleStoreFiles, AFileThatCannotBeReadIsReportedWithTheSystemsReasonAndKeptAsItIs)
{
    // Reading /proc/self/mem at its start fails with an I/O error, as a failing disk does; the
    // user's link to it is what the store is asked to read.
    const QString link = path("platte.wbr");
    // The link is made in the test folder, and the store is handed the link's path.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), link));
    const QString said = QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: Beim Lesen vom Datenträger "
                                        "ist ein Ein-/Ausgabefehler aufgetreten.").arg(link);
    const PuzzleStore before = storeOf(3);
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "load");
        boxes.clear();
        PuzzleStore store = before;
        EXPECT_FALSE(append ? AppendPuzzleFile(link, store) : LoadPuzzleFile(link, store));
        ASSERT_EQ(boxes.count(), 1u); // once, and not as a damaged file
        EXPECT_EQ(boxes.boxes()[0].caption, formatCaption);
        EXPECT_EQ(boxes.boxes()[0].text, said);
        EXPECT_EQ(store.records(), before.records());
        // The link and the folder are as before: no copy and no temporary file next to it.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QStringLiteral("/proc/self/mem"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList{QStringLiteral("platte.wbr")});
    }
}

TEST_F(PuzzleStoreFiles, AHeaderCountingFewerRecordsThanFollowLoadsThemAndMeasuresTheRest)
{
    ASSERT_TRUE(save("150.wbr", storeOf(150)));
    const std::string whole = readFile(path("150.wbr"));
    PuzzleStore counted = storeOf(150);
    // Header counts of none, one, and one short of the 150 records present.
    for (const int headerCount : {0, 1, 149}) {
        SCOPED_TRACE(headerCount);
        std::string bytes = whole;
        // The count is written low byte first at offset 74.
        bytes[74] = static_cast<char>(headerCount & 0xFF);
        bytes[75] = static_cast<char>(headerCount >> 8);
        writeFile(path("f.wbr"), bytes);
        boxes.clear();
        PuzzleStore store;
        PuzzleFileRest rest;
        ASSERT_TRUE(LoadPuzzleFile(path("f.wbr"), store, &rest));
        EXPECT_EQ(boxes.count(), 0u);
        ASSERT_EQ(GetPuzzleCount(store), headerCount);
        for (int n = 1; n <= headerCount; ++n)
            EXPECT_EQ(store.record(n).Text, counted.record(n).Text) << n;
        // The uncounted records are measured, not loaded: 150 - 1 = 149 of them when the header
        // counts one.
        EXPECT_EQ(rest.records, static_cast<std::size_t>(150 - headerCount));
        SetPuzzleCount(headerCount, counted);
        // rest.bytes is the file size minus what a file of only the counted records takes;
        // SetPuzzleCount shrinks counted to that many records, and it is built again for the next
        // case.
        EXPECT_EQ(rest.bytes, whole.size() - encodePuzzleFile(counted.header(), counted.records()).size());
        counted = storeOf(150);
    }
}

TEST_F(PuzzleStoreFiles, AHugeFileIsReadInBoundedMemory)
{
    // A sound file whose header counts the most records, made 1 GB long by a hole of zeros: the
    // zeros are records without texts as far as the count goes, then a rest that is not loaded.
    ASSERT_TRUE(save("two.wbr", storeOf(2)));
    std::string bytes = readFile(path("two.wbr"));
    // The header now counts 0xFFFF records although only two real records follow.
    bytes[74] = bytes[75] = '\xFF';
    writeFile(path("gross.wbr"), bytes);
    constexpr qint64 size = 1024LL * 1024 * 1024;
    // QFile::resize lengthens the file to 1 GB, and the added bytes read as zeros.
    ASSERT_TRUE(QFile::resize(path("gross.wbr"), size));

    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the highest resident size so far, in kilobytes on Linux; the load may raise it
    // by less than 200 MB.
    const long peakBefore = usage.ru_maxrss; // KB
    PuzzleStore store;
    PuzzleFileRest rest;
    ASSERT_TRUE(LoadPuzzleFile(path("gross.wbr"), store, &rest));
    ::getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss - peakBefore, 200L * 1024) << "KB more at the peak";
    ASSERT_EQ(GetPuzzleCount(store), MaxPuzzles);
    EXPECT_EQ(store.record(2).Text, storeOf(2).record(2).Text);
    // Records 3 onwards are made of zeros: zero sizes, so no texts, and 60 zero text bytes that
    // unscramble with the offsets of their place.
    EXPECT_EQ(store.record(MaxPuzzles).Text, unscramblePuzzleText(std::string(60, '\0'), MaxPuzzles));
    // The two real records take the saved file's bytes; each zero record adds only 81 + 14 bytes,
    // as both of its sizes are zero.
    const std::size_t countedBytes = bytes.size() + (MaxPuzzles - 2) * (81 + 14);
    // Everything behind the counted records is the rest: 1,073,741,824 bytes minus countedBytes.
    EXPECT_EQ(rest.bytes, static_cast<std::size_t>(size) - countedBytes);
    // The rest is walked as far as a store could ever take records from it, not to its end.
    EXPECT_EQ(rest.records, static_cast<std::size_t>(MaxPuzzles));
    EXPECT_TRUE(rest.moreRecords);
}

TEST_F(PuzzleStoreFiles, ASaveWritesOnlyWhatTheFileDoesNotHoldAsTheStoreKnowsIt)
{
    // Whether a save would change the file is decided from what the store read or wrote last.
    struct Case {
        const char* name;
        std::function<void(PuzzleStore&, const QString&)> between; // after the load, before the save
        bool written;
    };
    // Writes the same bytes again as a new file: the content is unchanged but its identity is not,
    // and that alone must lead to a write.
    const auto writeAgain = [this](const QString& file) {
        const std::string same = readFile(file);
        QFile::remove(file);
        writeFile(file, same);
    };
    const Case cases[] = {
        {"nothing changed", [](PuzzleStore&, const QString&) {}, false},
        {"a record changed", [](PuzzleStore& s, const QString&) { s.record(2).Kommentar = "neu"; }, true},
        {"a record added", [](PuzzleStore& s, const QString&) { SetPuzzleCount(4, s); }, true},
        {"the file was written again by someone else",
         [&](PuzzleStore&, const QString& file) { writeAgain(file); }, true},
        {"saved, then nothing changed",
         [](PuzzleStore& s, const QString& file) {
             s.record(1).Played = 1;
             // A save with another date between the load and the checked save; afterwards the
             // store matches what it wrote, so the checked save leaves the file alone.
             ASSERT_TRUE(SavePuzzleFile(file, s, "01.01.2027"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(save("f.wbr", storeOf(3)));
        PuzzleStore store;
        ASSERT_TRUE(LoadPuzzleFile(path("f.wbr"), store));
        c.between(store, path("f.wbr"));
        const auto before = puzzleFileIdentity(path("f.wbr"));
        ASSERT_TRUE(SavePuzzleFile(path("f.wbr"), store, "02.02.2027"));
        // puzzleFileIdentity is compared before and after to tell whether the file was written at
        // all.
        EXPECT_EQ(puzzleFileIdentity(path("f.wbr")) != before, c.written);
        // A written file also shows the new date "02.02.2027" in the ten date letters at offset
        // 12.
        EXPECT_EQ(readFile(path("f.wbr")).substr(12, 10) == "02.02.2027", c.written);
        PuzzleStore back;
        ASSERT_TRUE(LoadPuzzleFile(path("f.wbr"), back));
        // Written or not, the file loads as the store's records.
        EXPECT_EQ(back.records(), store.records());
    }
    // An empty file stays empty while the store holds nothing but an untouched blank puzzle.
    PuzzleStore empty;
    SetPuzzleCount(0, empty);
    ASSERT_TRUE(SavePuzzleFile(path("leer.wbr"), empty, "14.12.2026"));
    PuzzleStore store;
    // Loading the empty file and then making one fresh blank puzzle still matches the file, so the
    // save keeps its count of 0.
    ASSERT_TRUE(LoadPuzzleFile(path("leer.wbr"), store));
    SetPuzzleCount(1, store);
    NewPuzzle(1, store);
    ASSERT_TRUE(SavePuzzleFile(path("leer.wbr"), store, "02.02.2027"));
    EXPECT_EQ(FilePuzzleCount(path("leer.wbr")), 0);
    // Setting a field makes the puzzle a change, so the next save writes one record.
    SetSachgebiet(1, "Ding", store);
    ASSERT_TRUE(SavePuzzleFile(path("leer.wbr"), store, "02.02.2027"));
    EXPECT_EQ(FilePuzzleCount(path("leer.wbr")), 1);
}

TEST_F(PuzzleStoreFiles, AFailedSaveOfANewFileDoesNotSpeakOfAPreviousOne)
{
    // Returns the box's text, or an empty string unless exactly one box was shown; the fault ends
    // when the lambda returns.
    const auto saveFailing = [this](const char* name) {
        ScopedSaveFault full(SaveStep::Write, ENOSPC);
        boxes.clear();
        EXPECT_FALSE(save(name, storeOf(2)));
        return boxes.count() == 1 ? boxes.boxes()[0].text : QString();
    };
    // No file of that name existed, so the box must not speak of a previous file ("bisherige").
    EXPECT_FALSE(saveFailing("neu.wbr").contains(QStringLiteral("bisherige")));
    ASSERT_TRUE(save("alt.wbr", storeOf(1)));
    // Over an existing file the box ends, after a line break, by saying that the previous file
    // stays unchanged.
    EXPECT_TRUE(saveFailing("alt.wbr").endsWith(QStringLiteral("\r\nDie bisherige Datei bleibt unverändert.")));
}

TEST(PuzzleStore, NewStoreHoldsTheWelcomePuzzle)
{
    PuzzleStore store;
    ASSERT_EQ(GetPuzzleCount(store), 1);
    EXPECT_EQ(store.header().Magic.text(), "vkwbr");
    // A new store's header holds version "1.10" and a date of ten underscores until a save sets
    // them.
    EXPECT_EQ(store.header().Version.text(), "1.10");
    EXPECT_EQ(store.header().Date.text(), "__________");
    EXPECT_EQ(store.header().Reserved1.text(), std::string(30, ' '));
    const std::string text = GetPuzzleText(1, store);
    ASSERT_EQ(text.size(), 60u);
    // The welcome puzzle is four rows of 15 characters, a frame of stars around two lines of
    // words, one of them holding the Latin-1 byte 0xE4.
    EXPECT_EQ(text.substr(0, 15), "***************");
    EXPECT_EQ(text.substr(15, 15), "*  Der  neue  *");
    EXPECT_EQ(text.substr(30, 15), "*R\xE4tsel-Editor*");
    EXPECT_EQ(text.substr(45, 15), "***************");
    // The welcome puzzle has difficulty 2 and an empty timestamp.
    EXPECT_EQ(GetSchwierigkeit(1, store), 2);
    EXPECT_EQ(GetTimestampText(1, store), "");
}

TEST(PuzzleStore, RecordOperations)
{
    PuzzleStore store;
    SetPuzzleCount(3, store);
    // NewPuzzle gives record 3 sixty spaces, difficulty 2 and a 14-character timestamp.
    NewPuzzle(3, store);
    EXPECT_EQ(GetPuzzleText(3, store), std::string(60, ' '));
    EXPECT_EQ(GetSchwierigkeit(3, store), 2);
    EXPECT_EQ(GetTimestampText(3, store).size(), 14u);
    EXPECT_EQ(LetterCount(3, store), 0);

    // LetterCount counts the characters that are not spaces: " A B  C" gives 3, a blank text 0.
    SetPuzzleText(3, " A B  C", store);
    EXPECT_EQ(GetPuzzleText(3, store).size(), 60u);
    EXPECT_EQ(LetterCount(3, store), 3);
    // Short texts are padded to 60 characters and longer ones cut to 60.
    SetPuzzleText(3, std::string(70, 'x'), store);
    EXPECT_EQ(GetPuzzleText(3, store), std::string(60, 'x'));

    // Shrinking the count also sets the header's Count, and a record beyond it throws
    // std::out_of_range.
    SetPuzzleCount(1, store);
    EXPECT_EQ(GetPuzzleCount(store), 1);
    EXPECT_EQ(store.header().Count, 1);
    EXPECT_THROW(GetPuzzleText(2, store), std::out_of_range);
    // A negative count is taken as 0.
    SetPuzzleCount(-4, store);
    EXPECT_EQ(GetPuzzleCount(store), 0);
}

} // namespace

// A failed save names the file as it is spelled, in the box's reason too: nothing becomes "?".
TEST_F(PuzzleStoreFiles, AFailedSaveNamesTheFileAsItIsSpelled)
{
    // A file name of Cyrillic, Greek and Latin letters, which a narrow encoding would turn into
    // question marks.
    const QString name = dir.filePath(QStringLiteral("Задачи_Ωmega.wbr"));
    PuzzleStore first = storeOf(1);
    ASSERT_TRUE(SavePuzzleFile(name, first));
    // Read-only for owner and group, so the second save cannot replace the file.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    boxes.clear();
    PuzzleStore changed = storeOf(2);
    EXPECT_FALSE(SavePuzzleFile(name, changed));
    ASSERT_EQ(boxes.count(), 1);
    const QString text = boxes.boxes()[0].text;
    EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
    // Once in the box's own words, once in the reason.
    EXPECT_EQ(text.count(QStringLiteral("Задачи_Ωmega.wbr")), 2) << text.toStdString();
}
