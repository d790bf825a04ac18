/*
 * Tests drawing puzzles from a store and placing them on the board, with a fixed random seed.
 * drawPuzzle gives each puzzle once; when none is unplayed, it shows an information box, shuffles
 * anew and draws again. An empty store yields an error box and no puzzle. placePuzzleOnBoard sets
 * each of the 60 cells blank, hidden or shown from its character. The fixture collects message
 * boxes in boxList rather than showing them.
 */
#include "rules/puzzledraw.h"

#include "rules_fixtures.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"
#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <set>

using namespace vk;
using namespace vk::literals;

namespace {

// The notice is compared exactly, including its CRLF line breaks.
const QString Reshuffled = QStringLiteral("Es stehen keine weiteren Rätsel zur Verfügung,\r\n"
                                           "die noch nicht vorgekommen sind.\r\n"
                                           "Die Rätseldatei wird nun deshalb neu gemischt...");

class PuzzleChoice : public vk::testing::FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        // A fixed seed makes every draw order repeatable between runs.
        randomSeed(4711);
    }
    vk::testing::RecordingDisplay display; // its boxes go to the platform's box service
    // The store holds amount puzzles numbered from 1, each with the text "RAETSEL n".
    static PuzzleStore store(int amount)
    {
        PuzzleStore s;
        SetPuzzleCount(amount, s);
        for (int n = 1; n <= amount; ++n)
            SetPuzzleText(n, "RAETSEL " + std::to_string(n), s);
        return s;
    }
    // Collects every message box raised during the test, in order.
    MessageBoxRecorder boxList;
};

TEST_F(PuzzleChoice, EveryPuzzleComesOnceBeforeTheStoreIsShuffledAnew)
{
    PuzzleStore s = store(7);
    std::set<int> drawn;
    for (int round = 0; round < 7; ++round) {
        const auto n = drawPuzzle(display, s);
        ASSERT_TRUE(n);
        EXPECT_TRUE(drawn.insert(*n).second) << "twice: " << *n;
        EXPECT_EQ(s.record(*n).Played, 1);
    }
    EXPECT_EQ(boxList.count(), 0u);
    EXPECT_EQ(countUnplayedPuzzles(s), 0);

    // The eighth draw finds no unplayed puzzle, so it shows the notice once, clears the marks and
    // marks only the new draw played. That leaves 6 of 7 unplayed.
    ASSERT_TRUE(drawPuzzle(display, s)); // the eighth round
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Hinweis");
    EXPECT_EQ(boxList.boxes()[0].text, Reshuffled);
    EXPECT_EQ(boxList.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(countUnplayedPuzzles(s), 6);
}

TEST_F(PuzzleChoice, TheSameSeedDrawsTheSameOrder)
{
    auto sequence = [this] {
        randomSeed(99);
        PuzzleStore s = store(30);
        std::vector<int> result;
        for (int i = 0; i < 10; ++i)
            result.push_back(*drawPuzzle(display, s));
        return result;
    };
    const std::vector<int> erste = sequence();
    EXPECT_EQ(sequence(), erste);
    // Drawing does not follow the store's order.
    EXPECT_NE(erste, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PuzzleChoice, AStoreOfOnePuzzleGivesItEveryRoundWithTheNotice)
{
    PuzzleStore s = store(1);
    EXPECT_EQ(drawPuzzle(display, s), 1);
    EXPECT_EQ(drawPuzzle(display, s), 1);
    EXPECT_EQ(drawPuzzle(display, s), 1);
    // The first draw finds puzzle 1 unplayed. The second and third each find it played and
    // reshuffle, giving two notices.
    EXPECT_EQ(boxList.count(), 2u);
}

TEST_F(PuzzleChoice, AnEmptyStoreIsRefusedInsteadOfDrawingForever)
{
    PuzzleStore s;
    SetPuzzleCount(0, s);
    // The result is an empty optional, not an endless search.
    EXPECT_FALSE(drawPuzzle(display, s));
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxList.boxes()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(boxList.boxes()[0].text.contains("keine Rätsel"));
}

TEST_F(PuzzleChoice, PlayedMarksAreClearedInEveryRecord)
{
    PuzzleStore s = store(4);
    for (int n = 1; n <= 4; ++n)
        s.record(n).Played = 1;
    EXPECT_EQ(countUnplayedPuzzles(s), 0);
    LoescheGespieltMarken(s);
    EXPECT_EQ(countUnplayedPuzzles(s), 4);
}

TEST_F(PuzzleChoice, EachCharacterStartsBlankHiddenOrShown)
{
    struct Case {
        char character;
        std::uint8_t status;
        bool aufgedeckt;
    };
    // Letters of every kind are hidden; signs and digits show. "#" is no sign of the game, but
    // no letter call could uncover it, so it shows too.
    for (const Case& c : {Case{' ', FieldEmpty, false}, Case{'A', FieldHidden, false},
                             Case{'\xDF', FieldHidden, false}, Case{'\xC4', FieldHidden, false},
                             Case{'\xC9', FieldHidden, false}, Case{'1', FieldShown, true},
                             Case{'(', FieldShown, true}, Case{'\'', FieldShown, true},
                             Case{'#', FieldShown, true}, Case{'_', FieldShown, true}}) {
        // All 60 cells get the same character, and cell 30 stands for every cell.
        placePuzzleOnBoard(state, std::string(60, c.character));
        SCOPED_TRACE(std::string(1, c.character));
        EXPECT_EQ(state.FeldStatus[30], c.status);
        EXPECT_EQ(state.Tafel[30].Aufgedeckt, c.aufgedeckt);
        // Cells shown from the start count as already turned.
        EXPECT_EQ(state.Tafel[30].Umgedreht, c.aufgedeckt); // shown ones need no flip
        // The flip image starts at 1 for every kind of cell.
        EXPECT_EQ(state.Tafel[30].Umdrehbild, 1);
        // A blank cell holds an empty letter, not a space.
        EXPECT_EQ(state.Tafel[30].Buchstabe, c.character == ' ' ? "" : std::string(1, c.character));
    }
}

TEST_F(PuzzleChoice, APuzzleIsPlacedCellByCell)
{
    // Padded to 60 cells from the left edge: cell 1 is I (hidden), cell 3 the first blank, cell 9
    // the digit 1 (shown) and cell 12 the 8. Cell 60 is padding.
    const std::string text = vk::PadPuzzleText("IM JAHR 1998");
    placePuzzleOnBoard(state, text);
    EXPECT_EQ(state.RaetselText, text);
    EXPECT_EQ(state.FeldStatus[1], FieldHidden);
    EXPECT_EQ(state.FeldStatus[3], FieldEmpty);
    EXPECT_EQ(state.FeldStatus[9], FieldShown);
    EXPECT_EQ(state.Tafel[12].Buchstabe, "8");
    EXPECT_EQ(state.FeldStatus[60], FieldEmpty);
}

} // namespace
