// The tee between the game and its display: every call reaches an observer first and then the
// display, with the same arguments; only the display's answer counts.
#include "rules/displaytee.h"

#include "tests/support/recording_display.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace vk;

namespace {

// Notes into a log shared with the other side, to show who saw a call first.
class Side : public GameDisplayObserver {
public:
    // Each Side tags its log entries with its own name and gives a fixed answer to
    // PuzzleCommentShown, so two Sides sharing one log show both the order of calls and whose
    // answer came back.
    Side(std::string name, std::vector<std::string>& log, bool answer) : name_(std::move(name)), log_(log), answer_(answer) {}
    void MessageShown(const std::string& text) override { log_.push_back(name_ + " " + text); }
    bool PuzzleCommentShown(const std::string& text) override
    {
        log_.push_back(name_ + " " + text);
        return answer_;
    }

private:
    std::string name_;
    // The log is held by reference, so the vector must outlive the Side; both sides in a test
    // write into the same vector, so their entries interleave in call order.
    std::vector<std::string>& log_;
    bool answer_;
};

TEST(DisplayTeeCalls, TheObserverSeesACallBeforeTheDisplayAndOnlyTheDisplayAnswers)
{
    // Both answers are tried so that a tee returning a constant fails in one of the two passes.
    for (const bool answer : {false, true}) {
        std::vector<std::string> log;
        Side display("display", log, answer);
        // The observer answers the opposite of the display, so the returned value shows whose
        // answer the tee passed on.
        Side observer("observer", log, !answer);
        DisplayTee tee(display);
        tee.setObserver(&observer);
        tee.MessageShown("Hallo");
        EXPECT_EQ(tee.PuzzleCommentShown("Kommentar"), answer);
        // The entries alternate observer then display for each call, which fixes the order call by
        // call and not just overall.
        EXPECT_EQ(log, (std::vector<std::string>{"observer Hallo", "display Hallo", "observer Kommentar", "display Kommentar"}));
    }
}

TEST(DisplayTeeCalls, WithoutObserverTheDisplayAloneAnswers)
{
    std::vector<std::string> log;
    Side display("display", log, true);
    DisplayTee tee(display);
    // This is asked before any observer is set, so the tee must work with the display alone.
    EXPECT_TRUE(tee.PuzzleCommentShown("Kommentar"));
    Side observer("observer", log, false);
    tee.setObserver(&observer);
    // Setting and then clearing the observer must leave no trace: if it were still attached, it
    // would log "observer Hallo".
    tee.setObserver(nullptr);
    tee.MessageShown("Hallo");
    EXPECT_EQ(log, (std::vector<std::string>{"display Kommentar", "display Hallo"}));
}

// Each call of the display, once, through the tee: the observer and the display record the same
// calls with the same arguments, each under its own name.
TEST(DisplayTeeCalls, EveryCallReachesBothWithItsArguments)
{
    // Both sides record each call as a short text, so the two can be compared as lists, and they
    // keep selected arguments in fields.
    vk::testing::RecordingDisplay display;
    vk::testing::RecordingDisplay observer;
    // This is set on the display only, so the true expected from PuzzleCommentShown below must be
    // the display's answer.
    display.tickNoMoreComments = true;
    DisplayTee tee(display);
    tee.setObserver(&observer);
    // Calls go through a GameDisplay reference, so each override is reached the way the game
    // reaches it, by virtual dispatch.
    GameDisplay& d = tee;
    d.BoardChanged();
    d.CellChanged(7);
    d.FlipFrameShown(8);
    d.SubjectShown("Sprichwort");
    d.MoneyShown(2, 450);
    d.MessageShown("Zeile");
    d.ActionsOffered(true, false, true);
    d.LetterPanelsShown(LetterPanels::Vowels, true);
    d.SoundPlayed(5);
    d.CommentShown("Hinweis");
    d.WheelStepped();
    d.TimeShown(12);
    d.PauseShown(true);
    d.TimeDigitsShown(0);
    d.PlayerNameShown(3, "Cleo");
    d.PlayerCountShown(2);
    d.ComputerMarkShown(4, true);
    d.CurrentPlayerShown(1);
    d.RoundShown("Runde 2");
    d.LetterPanelColoured(LetterPanels::Bonus, 'Q', PanelColour::Silver);
    d.KnobMoved(600);
    d.SoundsLoaded();
    d.SoundsReleased();
    EXPECT_TRUE(d.PuzzleCommentShown("Kommentar"));
    d.StandingsShown(Standings{"Weiter"});
    d.HighscoreEntered("Bert", 900);
    d.HighscoreShown();
    d.TestButtonsShown();
    d.SolutionButtonCaptioned("HALLO");
    d.BonusGridShown(true);
    // Only the cursor is set, and it is the field checked after the grid has passed through the
    // tee.
    BonusGrid grid;
    grid.cursor = 9;
    d.BonusGridPainted(grid);
    d.SpeechBubbleShown(2, 55, "Na so was");
    d.SpeechBubbleClosed();
    const std::vector<std::string> expected{
        "board", "cell 7", "flip 8", "subject Sprichwort", "money 2 450", "message Zeile", "actions", "panels", "sound 5",
        "comment Hinweis", "wheel", "time", "pause", "digits 0", "name 3 Cleo", "players 2", "computer 4", "current 1",
        "round Runde 2", "colour Q", "knob 600", "sounds loaded", "sounds released", "puzzle comment Kommentar",
        "standings Weiter", "highscore Bert 900", "highscore shown", "test buttons", "solution HALLO", "grid shown",
        "bubble 2 55 Na so was", "bubble closed"};
    // Equal lists on both sides show that each call reached both once, in this order; some entries
    // leave out arguments, and the field checks below cover those.
    EXPECT_EQ(display.calls, expected);
    EXPECT_EQ(observer.calls, expected);
    for (const vk::testing::RecordingDisplay* page : {&display, &observer}) {
        // MoneyShown(2, 450) lands at index 1, so player numbers starting at one are stored from
        // index zero.
        EXPECT_EQ(page->money[1], 450);
        EXPECT_EQ(page->actions, (std::array<bool, 3>{true, false, true}));
        EXPECT_TRUE(page->panels[static_cast<std::size_t>(LetterPanels::Vowels)]);
        EXPECT_EQ(page->seconds, 12);
        // Colours are kept per panel and per letter; 'Q' - 'A' = 16 is the letter's slot.
        EXPECT_EQ(page->panelColours[static_cast<std::size_t>(LetterPanels::Bonus)]['Q' - 'A'], PanelColour::Silver);
        EXPECT_EQ(page->bonusGrid.cursor, 9);
        // ComputerMarkShown(4, true) likewise lands at index 3.
        EXPECT_EQ(page->computerMarks[3], true);
    }
}

} // namespace
