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

const QString Neugemischt = QStringLiteral("Es stehen keine weiteren Rätsel zur Verfügung,\r\n"
                                           "die noch nicht vorgekommen sind.\r\n"
                                           "Die Rätseldatei wird nun deshalb neu gemischt...");

class Raetselwahl : public vk::testing::FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        randomSeed(4711);
    }
    vk::testing::RecordingDisplay anzeige; // its boxes go to the platform's box service
    static PuzzleStore speicher(int anzahl)
    {
        PuzzleStore s;
        s.setCount(anzahl);
        for (int n = 1; n <= anzahl; ++n)
            SetPuzzleText(n, "RAETSEL " + std::to_string(n), s);
        return s;
    }
    MessageBoxRecorder boxen;
};

TEST_F(Raetselwahl, EveryPuzzleComesOnceBeforeTheStoreIsShuffledAnew)
{
    PuzzleStore s = speicher(7);
    std::set<int> gezogen;
    for (int runde = 0; runde < 7; ++runde) {
        const auto n = drawPuzzle(anzeige, s);
        ASSERT_TRUE(n);
        EXPECT_TRUE(gezogen.insert(*n).second) << "twice: " << *n;
        EXPECT_EQ(s.record(*n).Played, 1);
    }
    EXPECT_EQ(boxen.count(), 0u);
    EXPECT_EQ(countUnplayedPuzzles(s), 0);

    ASSERT_TRUE(drawPuzzle(anzeige, s)); // the eighth round
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Hinweis");
    EXPECT_EQ(boxen.boxes()[0].text, Neugemischt);
    EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(countUnplayedPuzzles(s), 6);
}

TEST_F(Raetselwahl, TheSameSeedDrawsTheSameOrder)
{
    auto folge = [this] {
        randomSeed(99);
        PuzzleStore s = speicher(30);
        std::vector<int> ergebnis;
        for (int i = 0; i < 10; ++i)
            ergebnis.push_back(*drawPuzzle(anzeige, s));
        return ergebnis;
    };
    const std::vector<int> erste = folge();
    EXPECT_EQ(folge(), erste);
    EXPECT_NE(erste, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Raetselwahl, AStoreOfOnePuzzleGivesItEveryRoundWithTheNotice)
{
    PuzzleStore s = speicher(1);
    EXPECT_EQ(drawPuzzle(anzeige, s), 1);
    EXPECT_EQ(drawPuzzle(anzeige, s), 1);
    EXPECT_EQ(drawPuzzle(anzeige, s), 1);
    EXPECT_EQ(boxen.count(), 2u);
}

TEST_F(Raetselwahl, AnEmptyStoreIsRefusedInsteadOfDrawingForever)
{
    PuzzleStore s;
    s.setCount(0);
    EXPECT_FALSE(drawPuzzle(anzeige, s));
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Fehler!");
    EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(boxen.boxes()[0].text.contains("keine Rätsel"));
}

TEST_F(Raetselwahl, PlayedMarksAreClearedInEveryRecord)
{
    PuzzleStore s = speicher(4);
    for (int n = 1; n <= 4; ++n)
        s.record(n).Played = 1;
    EXPECT_EQ(countUnplayedPuzzles(s), 0);
    LoescheGespieltMarken(s);
    EXPECT_EQ(countUnplayedPuzzles(s), 4);
}

TEST_F(Raetselwahl, EachCharacterStartsBlankHiddenOrShown)
{
    struct Fall {
        char zeichen;
        std::uint8_t status;
        bool aufgedeckt;
    };
    // Letters of every kind are hidden; signs and digits show. "#" is no sign of the game, but
    // no letter call could uncover it, so it shows too.
    for (const Fall& fall : {Fall{' ', FeldLeer, false}, Fall{'A', FeldVerdeckt, false},
                             Fall{'\xDF', FeldVerdeckt, false}, Fall{'\xC4', FeldVerdeckt, false},
                             Fall{'\xC9', FeldVerdeckt, false}, Fall{'1', FeldGezeigt, true},
                             Fall{'(', FeldGezeigt, true}, Fall{'\'', FeldGezeigt, true},
                             Fall{'#', FeldGezeigt, true}, Fall{'_', FeldGezeigt, true}}) {
        placePuzzleOnBoard(state, std::string(60, fall.zeichen));
        SCOPED_TRACE(std::string(1, fall.zeichen));
        EXPECT_EQ(state.FeldStatus[30], fall.status);
        EXPECT_EQ(state.Tafel[30].Aufgedeckt, fall.aufgedeckt);
        EXPECT_EQ(state.Tafel[30].Umgedreht, fall.aufgedeckt); // shown ones need no flip
        EXPECT_EQ(state.Tafel[30].Umdrehbild, 1);
        EXPECT_EQ(state.Tafel[30].Buchstabe, fall.zeichen == ' ' ? "" : std::string(1, fall.zeichen));
    }
}

TEST_F(Raetselwahl, APuzzleIsPlacedCellByCell)
{
    const std::string text = vk::PadPuzzleText("IM JAHR 1998");
    placePuzzleOnBoard(state, text);
    EXPECT_EQ(state.RaetselText, text);
    EXPECT_EQ(state.FeldStatus[1], FeldVerdeckt);
    EXPECT_EQ(state.FeldStatus[3], FeldLeer);
    EXPECT_EQ(state.FeldStatus[9], FeldGezeigt);
    EXPECT_EQ(state.Tafel[12].Buchstabe, "8");
    EXPECT_EQ(state.FeldStatus[60], FeldLeer);
}

} // namespace
