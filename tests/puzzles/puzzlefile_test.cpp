// The puzzle file byte by byte, built here from the layout table and compared with what the
// store writes, plus the reader's behaviour on damaged input.
#include "puzzles/puzzlefile.h"

#include "platform/text.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Writes v as two bytes, low byte first, the order the expected bytes below use for the count, the
// sizes and the reserved numbers; only the low 16 bits of v are kept, so 0x1BEEF is written as EF
// BE.
void putU16(std::string& s, std::size_t at, unsigned v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Reads two bytes back, low byte first; each byte is cast to unsigned char so that a byte such as
// 0xFF counts as 255 and not as a negative char.
unsigned getU16(std::string_view s, std::size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

// The expected bytes for a header and one record are built by hand and compared with the encoder's
// whole output, so any field that moves, grows or changes order makes the test fail.
TEST(PuzzleFileLayout, OneRecordFileHasExactlyTheDocumentedBytes)
{
    TPuzzleFileHeader header = newPuzzleFileHeader();
    header.Version.assign("1.11");
    header.Date.assign("24.12.2023");
    // Distinct values in the reserved fields show both that they are written and in which byte
    // order: 0x3344 must appear as 44 33.
    header.Reserved3 = 0x11;
    header.Reserved4 = 0x22;
    header.Reserved5 = 0x3344;
    header.Reserved6 = 0x55667788;

    TPuzzleRecord rec;
    // The text is exactly 60 characters long: six letters, one of them the Latin-1 byte 0xDF, then
    // 54 spaces.
    rec.Text = std::string("STRA\xDF" "E") + std::string(54, ' ');
    rec.Sachgebiet = "";
    rec.Kommentar = "\xC4!";
    rec.Schwierigkeit = 3;
    rec.Played = 1;
    rec.Reserved8 = 0x7E;
    rec.Reserved16 = 0xBEEF;
    rec.Timestamp = "20231224183000";

    const std::string file = encodePuzzleFile(header, {rec});

    std::string expected;
    // Each text field of the header is a length byte followed by its letters: 5 and the five magic
    // letters, 4 and "1.11", 10 and the date.
    expected += "\x05vkwbr";
    expected += "\x04" "1.11";
    expected += "\x0A" "24.12.2023";
    // The two reserved text fields, of 30 and 20 characters, are written at full length in spaces,
    // each behind its length byte.
    expected += '\x1E' + std::string(30, ' ');
    expected += '\x14' + std::string(20, ' ');
    expected += std::string("\x01\x00", 2);                 // Count
    expected += "\x11\x22";
    expected += "\x44\x33";
    expected += "\x88\x77\x66\x55";
    // 6 + 5 + 11 + 31 + 21 + 2 + 1 + 1 + 2 + 4 = 84, the header size from which every other offset
    // in these tests is counted.
    ASSERT_EQ(expected.size(), 84u);

    // The fixed part of a record is 81 bytes with the 60 text bytes first; any byte not set below
    // stays zero.
    std::string record(81, '\0');
    // Each text byte is stored shifted by an offset that depends on the record number (1 here) and
    // on the character's place counted from 1; the unsigned char addition wraps modulo 256.
    for (int i = 0; i < 60; ++i)
        record[static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<unsigned char>(rec.Text[static_cast<std::size_t>(i)])
                              + puzzleTextOffset(1, i + 1));
    putU16(record, 60, 1); // empty Sachgebiet: just its zero byte
    // The comment "\xC4!" takes 3 bytes with its closing zero byte, so its size field holds 3.
    putU16(record, 62, 3);
    // Offsets 64 to 68 hold the difficulty, the played flag, the 8-bit reserved byte and the
    // 16-bit reserved value, low byte first.
    record[64] = 3;
    record[65] = 1;
    record[66] = 0x7E;
    putU16(record, 67, 0xBEEF);
    expected += record;
    // Behind the fixed 81 bytes come the 14 timestamp characters, then the Sachgebiet block and
    // then the comment block, each as long as its size field says.
    expected += "20231224183000";
    expected += std::string("\0", 1);
    expected += std::string("\xC4!\0", 3);

    EXPECT_EQ(file, expected);
}

TEST(PuzzleFileLayout, TextTransformDependsOnRecordAndCharacterPositionAndIsUndone)
{
    const std::string plain = std::string(60, 'A');
    // The same text scrambled as record 1 and as record 2 must give different bytes, and two equal
    // letters in one record must come out different, so the offset varies with both positions.
    const std::string first = scramblePuzzleText(plain, 1);
    const std::string second = scramblePuzzleText(plain, 2);
    EXPECT_NE(first, plain);
    EXPECT_NE(first, second);
    EXPECT_NE(first[0], first[1]);
    // Places at byte and 16-bit boundaries (255/256, 65535), with every byte value from 0 to 255,
    // check that unscrambling undoes scrambling exactly, wraparound included.
    for (std::uint32_t pos : {1u, 2u, 255u, 256u, 65535u}) {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        EXPECT_EQ(unscramblePuzzleText(scramblePuzzleText(all, pos), pos), all) << pos;
    }
}

// The transform works on eight characters at a time: every character, at every place of a word
// and behind the last whole word, must get exactly its own offset, with no carry from its neighbour.
TEST(PuzzleFileLayout, TextTransformShiftsEachCharacterByItsOwnOffset)
{
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    // The all-0xFF, 0x7F and 0x80 texts sit where an addition would carry or cross the sign bit;
    // the 256-, 13- and 1-character texts end on a full eight, partway into an eight and before a
    // first eight is complete.
    const std::string texts[] = {std::string(60, '\xFF'), std::string(60, '\x7F'), std::string(60, '\x80'),
                                 std::string(60, '\0'), everyByte, everyByte.substr(0, 13), "A"};
    for (std::uint32_t pos : {1u, 2u, 7u, 255u, 256u, 4097u, 65535u}) {
        for (const std::string& plain : texts) {
            const std::string stored = scramblePuzzleText(plain, pos);
            ASSERT_EQ(stored.size(), plain.size());
            // Each stored byte is compared with its plain byte plus the offset for its 1-based
            // place, cut to one byte.
            for (std::size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(static_cast<unsigned char>(stored[i]),
                          static_cast<unsigned char>(static_cast<unsigned char>(plain[i])
                                                     + puzzleTextOffset(pos, static_cast<int>(i) + 1)))
                    << "record " << pos << ", character " << i + 1 << " of " << plain.size();
            EXPECT_EQ(unscramblePuzzleText(stored, pos), plain) << pos;
        }
    }
}

TEST(PuzzleFileLayout, OverlongFieldTextsAreCutToTheirSizeField)
{
    TPuzzleRecord rec;
    // 70000 characters do not fit a 16-bit size, so the block is cut to 0xFFFF bytes: 65534
    // letters and the closing zero byte. A comment of 65534 letters plus its zero byte fills
    // 0xFFFF exactly and comes back whole.
    rec.Sachgebiet = std::string(70000, 's');
    rec.Kommentar = std::string(65534, 'k');
    const std::string file = encodePuzzleFile(newPuzzleFileHeader(), {rec});
    // 84 + 60 and 84 + 62 are the two size fields of the first record, which starts right behind
    // the header.
    EXPECT_EQ(getU16(file, 84 + 60), 0xFFFFu);
    EXPECT_EQ(getU16(file, 84 + 62), 0xFFFFu);

    const auto back = decodePuzzleFile(file, MaxPuzzles, "");
    ASSERT_EQ(back.fault, PuzzleFileFault::None);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_TRUE(back.records[0].Sachgebiet == std::string(65534, 's'));
    EXPECT_TRUE(back.records[0].Kommentar == rec.Kommentar);
}

TEST(PuzzleFileLayout, ShortStringLengthBeyondItsFieldIsClamped)
{
    TPuzzleFileHeader header = newPuzzleFileHeader();
    auto bytes = encodePuzzleHeader(header);
    // A length beyond its field is read as the field's full width, so the date reads all ten of
    // its default characters and the version all four of its letters.
    bytes[11] = static_cast<char>(200); // Date claims 200 characters in a field of 10
    bytes[6] = static_cast<char>(9);    // Version claims 9 characters in a field of 4
    const TPuzzleFileHeader back = decodePuzzleHeader(std::string_view(bytes.data(), bytes.size()));
    EXPECT_EQ(back.Date.text(), "__________");
    EXPECT_EQ(back.Version.text(), "1.10");
    // Kept as read, so a saved header keeps its reserved bytes.
    EXPECT_EQ(encodePuzzleHeader(back), bytes);
}

// Builds a two-record file, by default as the encoder writes it; with "1.10" the same records are
// rewritten in the older layout, which has no 14 timestamp bytes between the fixed part and the
// texts.
std::string twoRecordFile(std::string_view version = "1.11")
{
    TPuzzleRecord a;
    a.Text = std::string("HAUS") + std::string(56, ' ');
    a.Sachgebiet = "Ding";
    a.Kommentar = "Ein Dach und vier W\xE4nde.";
    a.Timestamp = "20240101120000";
    TPuzzleRecord b;
    b.Text = std::string("MAUS") + std::string(56, ' ');
    b.Sachgebiet = "Tier";
    b.Timestamp = "20240202120000";
    TPuzzleFileHeader h = newPuzzleFileHeader();
    std::string file = encodePuzzleFile(h, {a, b});
    if (version == "1.10") {
        // Same records without their timestamps.
        std::string old = file.substr(0, 84);
        // Offset 6 is the version's length byte, so 6 + 1 + 3 is its fourth letter; setting it to
        // '0' marks the file as having the older layout.
        old[6 + 1 + 3] = '0';
        std::size_t at = 84;
        for (int i = 0; i < 2; ++i) {
            // A record's texts take the sum of its two size fields. Only the fixed 81 bytes and
            // the texts are copied, so the timestamp is left out, while at moves over the whole
            // new-layout record of 81 + 14 + texts bytes.
            const std::size_t texts = getU16(file, at + 60) + getU16(file, at + 62);
            old += file.substr(at, 81);
            old += file.substr(at + 81 + 14, texts);
            at += 81 + 14 + texts;
        }
        return old;
    }
    return file;
}

TEST(PuzzleFileReader, EveryTruncationOfAFileIsRefusedAsAWhole)
{
    for (std::string_view version : {"1.11", "1.10"}) {
        const std::string file = twoRecordFile(version);
        ASSERT_EQ(decodePuzzleFile(file, MaxPuzzles, "20000101000000").fault, PuzzleFileFault::None);
        // Every length from 0 up to one byte short of the whole file must be refused, in both
        // layouts, and no partly read records may be handed back.
        for (std::size_t len = 0; len < file.size(); ++len) {
            const auto r = decodePuzzleFile(std::string_view(file).substr(0, len), MaxPuzzles, "x");
            EXPECT_NE(r.fault, PuzzleFileFault::None) << version << " cut at " << len;
            EXPECT_TRUE(r.records.empty()) << version << " cut at " << len;
        }
    }
}

TEST(PuzzleFileReader, DamagedHeadersAndSizesAreRefused)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes;
        PuzzleFileFault fault;
    };
    const std::size_t rec1 = 84;
    // Each case overwrites bytes of a sound two-record file: offset 74 is the count, 0 the magic's
    // length byte, 1 its letters, 6 the version's length byte and 7 its letters.
    const Case cases[] = {
        {"count far beyond the bytes present", 74, std::string("\xFF\xFF", 2), PuzzleFileFault::Damaged},
        {"count one more than present", 74, std::string("\x03\x00", 2), PuzzleFileFault::Damaged},
        {"Sachgebiet size beyond the file", rec1 + 60, std::string("\xFF\xFF", 2), PuzzleFileFault::Damaged},
        {"Kommentar size beyond the file", rec1 + 62, std::string("\xFF\x7F", 2), PuzzleFileFault::Damaged},
        {"magic letters with another length", 0, "\x06", PuzzleFileFault::NoPuzzleFile},
        {"magic of another program", 1, "VKWBR", PuzzleFileFault::NoPuzzleFile},
        {"newer version", 7, "2.00", PuzzleFileFault::WrongVersion},
        {"version of other length", 6, "\x03", PuzzleFileFault::WrongVersion},
    };
    for (const auto& c : cases) {
        std::string file = twoRecordFile();
        file.replace(c.offset, c.bytes.size(), c.bytes);
        const auto r = decodePuzzleFile(file, MaxPuzzles, "");
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_TRUE(r.records.empty()) << c.name;
    }
}

TEST(PuzzleFileReader, TextsEndAtTheirFirstZeroByteOrAtTheEndOfTheirBlock)
{
    // Record 1 stores "Ding\0" and its comment with a zero byte; moving the border between
    // the two blocks (same total) shows where each text ends.
    const std::string file = twoRecordFile();
    // Record 1's comment block holds its text and a zero byte; with the 5 bytes of "Ding\0" the
    // two blocks take 5 + kommentarSize bytes, a total that every case keeps.
    const unsigned kommentarSize = getU16(file, 84 + 62);
    struct Case {
        unsigned sachgebietSize;
        const char* sachgebiet;
        const char* kommentar;
    };
    // With size 0 the Sachgebiet is empty and the comment block begins at "Ding\0", so the comment
    // reads "Ding". With size 4 the Sachgebiet has no zero byte and ends with its block, and the
    // comment block starts at that zero byte, so the comment is empty.
    const Case cases[] = {
        {0, "", "Ding"},                                  // size 0: empty; comment stops at "Ding\0"
        {4, "Ding", ""},                                  // no zero byte: ends with its block
        {5, "Ding", "Ein Dach und vier W\xE4nde."},
    };
    for (const auto& c : cases) {
        std::string patched = file;
        putU16(patched, 84 + 60, c.sachgebietSize);
        putU16(patched, 84 + 62, 5 + kommentarSize - c.sachgebietSize);
        const auto r = decodePuzzleFile(patched, MaxPuzzles, "");
        ASSERT_EQ(r.fault, PuzzleFileFault::None) << c.sachgebietSize;
        EXPECT_EQ(r.records[0].Sachgebiet, c.sachgebiet) << c.sachgebietSize;
        EXPECT_EQ(r.records[0].Kommentar, c.kommentar) << c.sachgebietSize;
        // Record 2 still reads correctly, so the sum of the two sizes, and not how it is split,
        // decides where the next record begins.
        EXPECT_EQ(r.records[1].Sachgebiet, "Tier") << c.sachgebietSize;
    }
}

TEST(PuzzleFileReader, OldVersionRecordsGetTheLoadTime)
{
    const auto r = decodePuzzleFile(twoRecordFile("1.10"), MaxPuzzles, "20250607080910");
    ASSERT_EQ(r.fault, PuzzleFileFault::None);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].Text.substr(0, 4), "HAUS");
    EXPECT_EQ(r.records[1].Text.substr(0, 4), "MAUS");
    EXPECT_EQ(r.records[0].Kommentar, "Ein Dach und vier W\xE4nde.");
    // Records in the older layout carry no timestamp, so each one gets the load time passed as the
    // third argument.
    EXPECT_EQ(r.records[0].Timestamp, "20250607080910");
    EXPECT_EQ(r.records[1].Timestamp, "20250607080910");
}

TEST(PuzzleFileReader, KeepsOnlyTheAskedNumberButChecksTheWholeFile)
{
    const std::string file = twoRecordFile();
    const auto one = decodePuzzleFile(file, 1, "");
    ASSERT_EQ(one.fault, PuzzleFileFault::None);
    ASSERT_EQ(one.records.size(), 1u);
    EXPECT_EQ(one.records[0].Text.substr(0, 4), "HAUS");

    // With only one record asked for, a file cut by its last byte is still refused: the bytes
    // behind the records that are kept are checked as well.
    EXPECT_EQ(decodePuzzleFile(std::string_view(file).substr(0, file.size() - 1), 1, "").fault,
              PuzzleFileFault::Damaged);
}

TEST(PuzzleFileReader, MeasuresWhatFollowsTheCountedRecords)
{
    // A file holds more than its header counts: the counted records are read, the rest measured.
    const std::string file = twoRecordFile();
    // Record 2 starts behind the header, record 1's 81 fixed bytes, its 14 timestamp characters
    // and its two text blocks.
    const std::size_t secondStart = 84 + 81 + 14 + getU16(file, 84 + 60) + getU16(file, 84 + 62);
    const std::size_t secondSize = file.size() - secondStart;
    struct Case {
        const char* name;
        unsigned count;       // the header's count
        std::string appended; // bytes after the file's two records
        std::size_t records;  // counted records read
        PuzzleFileRest rest;
    };
    // Bytes behind the counted records are reported as the rest: how many bytes, and how many
    // whole records they hold. The five zero bytes of the last case are too short to be a record,
    // so they add to the bytes but not to the records.
    const Case cases[] = {
        {"nothing more", 2, "", 2, {0, 0}},
        {"one record uncounted", 1, "", 1, {secondSize, 1}},
        {"two records uncounted", 0, "", 0, {file.size() - 84, 2}},
        {"bytes after the last record", 2, "abc", 2, {3, 0}},
        {"a record and bytes", 1, std::string(5, '\0'), 1, {secondSize + 5, 1}},
    };
    for (const Case& c : cases) {
        std::string bytes = file + c.appended;
        // The count at offset 74 is rewritten while the records stay as they are.
        putU16(bytes, 74, c.count);
        const auto read = decodePuzzleFile(bytes, MaxPuzzles, "");
        ASSERT_EQ(read.fault, PuzzleFileFault::None) << c.name;
        EXPECT_EQ(read.records.size(), c.records) << c.name;
        EXPECT_EQ(read.rest.bytes, c.rest.bytes) << c.name;
        EXPECT_EQ(read.rest.records, c.rest.records) << c.name;
        EXPECT_EQ(read.rest.empty(), c.rest.bytes == 0) << c.name;
    }
}

TEST(PuzzleFileReader, AFileOfOneRecordMoreThanTheCountCanHoldSaysSo)
{
    // 65,536 records behind a 16-bit count that wrapped to 65,535.
    std::vector<TPuzzleRecord> records(MaxPuzzles);
    // Default records take 81 + 14 bytes plus one zero byte for each of their two empty texts, 97
    // bytes in all, which is what oneRecord copies from the first record.
    std::string file = encodePuzzleFile(newPuzzleFileHeader(), records);
    ASSERT_EQ(getU16(file, 74), unsigned(MaxPuzzles));
    const std::string oneRecord = file.substr(84, 81 + 14 + 2);
    file += oneRecord;
    const auto read = decodePuzzleFile(file, MaxPuzzles, "");
    // The appended record lies past what the count covers, so it is reported as the rest and not
    // as a fault.
    ASSERT_EQ(read.fault, PuzzleFileFault::None);
    EXPECT_EQ(read.records.size(), std::size_t(MaxPuzzles));
    EXPECT_EQ(read.rest.records, 1u);
    EXPECT_EQ(read.rest.bytes, oneRecord.size());
}

} // namespace
