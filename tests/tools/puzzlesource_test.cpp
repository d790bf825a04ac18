// The puzzle compiler's sources and layout, and the compiled default puzzle file.
#include "tools/puzzlesource.h"

#include "puzzles/puzzlestore.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vk;
using namespace vk::literals;

namespace {

// Splits a board text into PuzzleRows slices of PuzzleColumns characters; the cases assume 4 rows
// of 15, as the 60-character check below does. A text shorter than a row's start makes substr
// throw std::out_of_range, so it is called only on texts whose layout succeeded.
std::vector<std::string> rowsOf(const std::string& text)
{
    std::vector<std::string> rows;
    for (int r = 0; r < PuzzleRows; ++r)
        rows.push_back(text.substr(static_cast<std::size_t>(r * PuzzleColumns), PuzzleColumns));
    return rows;
}

// One empty board row of the same 15 columns.
const std::string blankRow(15, ' ');

TEST(PuzzleLayout, WordsAreSpreadOverFewRowsAndCentredLikeTheEditor)
{
    struct Case {
        const char* words;
        std::vector<std::string> rows;
    };
    // Spare columns are split with the odd blank on the right: "HAUS" leaves 11, so 5 before and 6
    // after; "ab" leaves 13, so 6 and 7. The expected rows are in the board's single-byte
    // encoding, hence the escapes and the _ansi literal.
    const Case cases[] = {
        // One row: the second of the four board rows; odd spare blank on the right.
        {"Haus", {blankRow, "     HAUS      ", blankRow, blankRow}},
        {"ab", {blankRow, "      AB       ", blankRow, blankRow}},
        // Two rows sit in the middle of the board.
        {"Der frühe Vogel fängt den Wurm", {blankRow, "DER FR\xDCHE VOGEL", std::string("FÄNGT DEN WURM "_ansi), blankRow}},
        // Three rows start at the top; rows are kept even rather than filled greedily.
        {"Wer zuletzt lacht, lacht am besten",
         {"  WER ZULETZT  ", " LACHT, LACHT  ", "   AM BESTEN   ", blankRow}},
        {"Wer im Glashaus sitzt, sollte nicht mit Steinen werfen",
         {"WER IM GLASHAUS", " SITZT, SOLLTE ", "   NICHT MIT   ", "STEINEN WERFEN "}},
        // A word of exactly 15 characters fills its row; the sharp s stays small.
        {"Lokomotivführer", {blankRow, "LOKOMOTIVF\xDCHRER", blankRow, blankRow}},
        {"Straße", {blankRow, "    STRA\xDF" "E     ", blankRow, blankRow}},
        // Extra blanks between words do not count.
        {"  Alles   in  Butter ", {blankRow, "ALLES IN BUTTER", blankRow, blankRow}},
    };
    for (const auto& c : cases) {
        const PuzzleLayout layout = layoutPuzzleWords(QString::fromUtf8(c.words));
        // The ASSERT stops the test at the first case that fails to lay out, so later cases are
        // not reported.
        ASSERT_TRUE(layout.error.isEmpty()) << c.words << ": " << layout.error.toStdString();
        EXPECT_EQ(rowsOf(layout.text), c.rows) << c.words;
    }
}

TEST(PuzzleLayout, PrefersABreakAfterPunctuationOverASlightlyEvenerOne)
{
    // "OH JE, SO" / "EIN MIST" would be a little evener; the comma is the better place.
    const PuzzleLayout layout = layoutPuzzleWords(QStringLiteral("Oh je, so ein Mist"));
    ASSERT_TRUE(layout.error.isEmpty());
    EXPECT_EQ(rowsOf(layout.text),
              (std::vector<std::string>{blankRow, "    OH JE,     ", "  SO EIN MIST  ", blankRow}));
}

TEST(PuzzleLayout, RefusesWhatTheBoardCannotShow)
{
    struct Case {
        const char* words;
        const char* reason;
    };
    const Case cases[] = {
        {"Bundesverfassungsgericht", "länger als 15"},
        {"Wer anderen eine Grube gräbt, fällt selbst hinein und bleibt dort lange liegen", "passt nicht"},
        {"Café", "\u201E\u00C9\u201C"},
        {"Hash # Tag", "\u201E#\u201C"},
        {"Pipe | Zeichen", "\u201E|\u201C"},
        {"Smiley \u263A", "Zeichen"},
        {"1998 - 2000", "keinen Buchstaben"},
        {"", "keinen Buchstaben"},
    };
    for (const auto& c : cases) {
        const PuzzleLayout layout = layoutPuzzleWords(QString::fromUtf8(c.words));
        // On refusal the text must be empty, and the German error need only contain the reason;
        // the quoted cases name the single offending character.
        EXPECT_TRUE(layout.text.empty()) << c.words;
        EXPECT_TRUE(layout.error.contains(QString::fromUtf8(c.reason)))
            << c.words << ": " << layout.error.toStdString();
    }
}

TEST(PuzzleLayout, SignsShownFromTheStartAreAllowed)
{
    // Hyphen, punctuation, brackets, digits, percent, section sign and quotes are all accepted,
    // since they are shown from the start.
    const PuzzleLayout layout = layoutPuzzleWords(QStringLiteral("Hals- und Beinbruch! (1:0) 50% §3 'ok' \"ja\""));
    EXPECT_TRUE(layout.error.isEmpty()) << layout.error.toStdString();
}

TEST(PuzzleSource, ParsesCategoriesDifficultiesAndComments)
{
    PuzzleSources sources;
    // The "#" line and the blank line are skipped, "[...]" sets the category for the lines after
    // it, "\r\n" endings work, and each entry is "difficulty | words | optional comment". where
    // names the file and the entry's own line, here 4.
    parsePuzzleSource(QStringLiteral("t.txt"),
                      QStringLiteral("# Kopf\n\n[Tier]\n1 | Igel | Hat Stacheln.\n"
                                     "[Essen und Trinken]\r\n4|Spätzle\r\n"),
                      sources);
    ASSERT_TRUE(sources.errors.isEmpty()) << sources.errors.join('\n').toStdString();
    ASSERT_EQ(sources.entries.size(), 2u);
    EXPECT_EQ(sources.entries[0].where, QStringLiteral("t.txt:4"));
    EXPECT_EQ(sources.entries[0].record.Sachgebiet, "Tier");
    EXPECT_EQ(sources.entries[0].record.Kommentar, "Hat Stacheln.");
    EXPECT_EQ(sources.entries[0].record.Schwierigkeit, 1);
    EXPECT_EQ(rowsOf(sources.entries[0].record.Text)[1], "     IGEL      ");
    EXPECT_EQ(sources.entries[1].record.Sachgebiet, "Essen und Trinken");
    EXPECT_EQ(sources.entries[1].record.Kommentar, "");
    EXPECT_EQ(sources.entries[1].record.Schwierigkeit, 4);
    EXPECT_EQ(rowsOf(sources.entries[1].record.Text)[1], "    SP\xC4TZLE    ");
}

TEST(PuzzleSource, ReportsEveryBadLineWithFileAndLine)
{
    PuzzleSources sources;
    parsePuzzleSource(QStringLiteral("b.txt"),
                      QStringLiteral("2 | Ohne Sachgebiet\n"
                                     "[Tier]\n"
                                     "5 | Zu schwer\n"
                                     "x | Keine Zahl\n"
                                     "Nur Text\n"
                                     "1 | A | B | C\n"
                                     "1 | Café\n"
                                     "1 | Kommentar | mit \u263A\n"
                                     "1 | Gut\n"),
                      sources);
    ASSERT_EQ(sources.errors.size(), 7) << sources.errors.join('\n').toStdString();
    for (int line : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(sources.errors.join('\n').contains(QStringLiteral("b.txt:%1: ").arg(line))) << line;
    ASSERT_EQ(sources.entries.size(), 1u);
}

TEST(PuzzleSource, DuplicatesAreFoundWhateverTheCaseAndSpacing)
{
    PuzzleSources sources;
    // Both calls add to the same sources, so the check sees entries of both files.
    parsePuzzleSource(QStringLiteral("a.txt"), QStringLiteral("[Eins]\n1 | Alles in Butter\n1 | Hund\n"), sources);
    parsePuzzleSource(QStringLiteral("b.txt"), QStringLiteral("[Zwei]\n2 | alles  IN butter\n2 | Katze\n"), sources);
    // "alles  IN butter" matches "Alles in Butter" despite case and the double blank; the later
    // entry is reported at its own place and names the earlier one's.
    checkForDuplicates(sources);
    ASSERT_EQ(sources.errors.size(), 1);
    EXPECT_TRUE(sources.errors[0].startsWith(QStringLiteral("b.txt:2: ")));
    EXPECT_TRUE(sources.errors[0].contains(QStringLiteral("a.txt:2")));
}

// The default puzzle file that the build compiles from data/begriffe.
TEST(DefaultPuzzleFile, HoldsAtLeast500GoodPuzzlesInAtLeast15Categories)
{
    // The recorder counts message boxes shown while it lives, so zero means the load raised no
    // warning.
    MessageBoxRecorder boxes;
    PuzzleStore store;
    ASSERT_TRUE(LoadPuzzleFile(QStringLiteral(VK_BUILD_DIR "/bin/begriffe.wbr"), store));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_GE(GetPuzzleCount(store), 500);

    QSet<QString> categories;
    QSet<QString> seen;
    for (int n = 1; n <= GetPuzzleCount(store); ++n) {
        const TPuzzleRecord& r = store.record(n);
        // 60 characters are the 4 rows of 15.
        ASSERT_EQ(r.Text.size(), 60u) << n;
        EXPECT_FALSE(r.Sachgebiet.empty()) << n;
        categories.insert(fromAnsi(r.Sachgebiet));
        EXPECT_LE(r.Schwierigkeit, 4) << n;
        // One fixed stamp for the whole collection: two builds give the same bytes.
        EXPECT_EQ(r.Timestamp, "20261214120000") << n;
        for (const std::string& row : rowsOf(r.Text)) {
            for (char c : row)
                EXPECT_TRUE(c == ' ' || isBoardCharacter(static_cast<unsigned char>(c))) << n << ": " << row;
            // Centred the way the editor centres: the odd spare blank on the right.
            const auto first = row.find_first_not_of(' ');
            if (first == std::string::npos)
                continue;
            // Trailing blanks are 14 minus the index of the last letter: for "     HAUS      "
            // first is 5, the last letter is at 8, and trailing is 6, which is first + 1. A blank
            // row was skipped above because find_first_not_of gives npos.
            const std::size_t trailing = 14 - row.find_last_not_of(' ');
            EXPECT_TRUE(trailing == first || trailing == first + 1) << n << ": \"" << row << "\"";
        }
        // Rows are joined and runs of whitespace collapsed, so the same words in another layout
        // count as a repeat.
        const QString words = fromAnsi(r.Text).simplified();
        EXPECT_FALSE(seen.contains(words)) << n << ": " << words.toStdString();
        seen.insert(words);
    }
    EXPECT_GE(categories.size(), 15);
    EXPECT_EQ(store.header().Date.text(), "14.12.2026");
}

} // namespace
