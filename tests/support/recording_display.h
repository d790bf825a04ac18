/*
 * Most GameDisplayObserver callbacks append a short text naming the call, often with its
 * arguments, to `calls`, then keep the value in a public field. A test can therefore check both
 * the order of calls and the last state of each element. Sounds, comments, bubbles, cell paints,
 * flip frames and standings append to lists; the other callbacks overwrite one field. A few
 * callbacks answer the rules from what the test set beforehand: flipPictures, tickNoMoreComments
 * and the platform's box service. Set rankingSource before the standings are shown if the ranking
 * should be captured with them.
 */
#pragma once
// A display of the game that records what the rules ask of the screen, so that tests play
// without any window: the last value of every display element, and every call in order.
#include "rules/displaytee.h"
#include "rules/gamestate.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vk::testing {

// One ranking entry as the standings form showed it.
struct RankedRow {
    // These values are copied from one Rangliste entry of rankingSource while StandingsShown runs,
    // so later changes to the game state do not alter them.
    std::string name;
    std::int32_t total = 0;
    std::int32_t roundsWon = 0;
};

class RecordingDisplay : public GameDisplayObserver {
public:
    void BoardChanged() override { note("board"); ++boardPaints; }
    // Cell numbers go to cellPaints in call order with repeats kept, so a cell painted twice
    // appears twice.
    void CellChanged(int nr) override { note("cell " + std::to_string(nr)); cellPaints.push_back(nr); }
    void FlipFrameShown(int nr) override { note("flip " + std::to_string(nr)); flipFrames.push_back(nr); }
    // This is only a query: it records no call and answers from flipPictures, which stays empty
    // unless the test fills it, so by default no flip frame has a picture.
    bool HasFlipFrame(char letter, int frame) const override { return flipPictures.count({letter, frame}) > 0; }
    void SubjectShown(const std::string& text) override { note("subject " + text); subject = text; }
    void MoneyShown(int player, std::int32_t value) override
    {
        note("money " + std::to_string(player) + " " + std::to_string(value));
        // Players count from 1, so player 1 lands in money[0]; a player outside 1..4 makes at()
        // throw std::out_of_range, and the same holds for names and computerMarks.
        money.at(static_cast<std::size_t>(player - 1)) = value;
    }
    void MessageShown(const std::string& text) override { note("message " + text); message = text; }
    void ActionsOffered(bool spin, bool vowel, bool solve) override
    {
        note("actions");
        actions = {spin, vowel, solve};
    }
    void LetterPanelsShown(LetterPanels group, bool shown) override
    {
        note("panels");
        panels.at(static_cast<std::size_t>(group)) = shown;
    }
    void SoundPlayed(int soundId) override { note("sound " + std::to_string(soundId)); sounds.push_back(soundId); }
    void CommentShown(const std::string& text) override { note("comment " + text); comments.push_back(text); }
    void WheelStepped() override { note("wheel"); ++wheelPaints; }
    // Only "time" is noted, without the value, so a test reads the value from seconds, which stays
    // -1 until the first call.
    void TimeShown(std::int32_t value) override { note("time"); seconds = value; }
    void PauseShown(bool shown) override { note("pause"); paused = shown; }
    void TimeDigitsShown(int places) override { note("digits " + std::to_string(places)); timeDigits = places; }
    void PlayerNameShown(int player, const std::string& text) override
    {
        note("name " + std::to_string(player) + " " + text);
        names.at(static_cast<std::size_t>(player - 1)) = text;
    }
    void PlayerCountShown(int count) override { note("players " + std::to_string(count)); playerCount = count; }
    void ComputerMarkShown(int player, bool shown) override
    {
        note("computer " + std::to_string(player));
        computerMarks.at(static_cast<std::size_t>(player - 1)) = shown;
    }
    void CurrentPlayerShown(int player) override { note("current " + std::to_string(player)); currentPlayer = player; }
    void RoundShown(const std::string& text) override { note("round " + text); round = text; }
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override
    {
        note(std::string("colour ") + letter);
        // Letters map to columns by letter - 'A', so 'C' goes to column 2; a letter outside
        // 'A'..'Z', or a group past the third, makes at() throw.
        panelColours.at(static_cast<std::size_t>(group)).at(static_cast<std::size_t>(letter - 'A')) = colour;
    }
    void KnobMoved(int left) override { note("knob " + std::to_string(left)); knob = left; }
    void SoundsLoaded() override { note("sounds loaded"); ++soundLoads; }
    void SoundsReleased() override { note("sounds released"); ++soundReleases; }
    // Boxes go to the platform's box service, where a test records and answers them.
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override { return messageBox(request); }
    bool PuzzleCommentShown(const std::string& text) override
    {
        note("puzzle comment " + text);
        comments.push_back(text);
        // The rules get the preset check-box answer, and the text joins the same comments list as
        // CommentShown; only the "puzzle comment" prefix in calls tells the two apart.
        return tickNoMoreComments;
    }
    void StandingsShown(const Standings& shown) override
    {
        note("standings " + shown.startCaption);
        standings.push_back(shown);
        // This snapshot of the four money displays makes moneyAtStandings[i] belong to
        // standings[i].
        moneyAtStandings.push_back(money);
        // The form reads the ranking from the state: note it as it stood at the show.
        std::vector<RankedRow> ranking;
        // Without a rankingSource an empty ranking is still pushed, which keeps rankingAtStandings
        // aligned by index with standings; Rangliste is read from index 1 up to SpielerAnzahl.
        if (rankingSource)
            for (int i = 1; i <= rankingSource->SpielerAnzahl; ++i)
                ranking.push_back({rankingSource->Rangliste[i].Name, rankingSource->Rangliste[i].Gesamtgeld,
                                   rankingSource->Rangliste[i].GewonneneRunden});
        rankingAtStandings.push_back(std::move(ranking));
    }
    void HighscoreEntered(const std::string& name, std::int32_t total) override
    {
        note("highscore " + name + " " + std::to_string(total));
        highscore.emplace_back(name, total);
    }
    void HighscoreShown() override { note("highscore shown"); ++highscoreShows; }
    void TestButtonsShown() override { note("test buttons"); testButtons = true; }
    void SolutionButtonCaptioned(const std::string& text) override { note("solution " + text); solutionCaption = text; }
    void BonusGridShown(bool shown) override { note(shown ? "grid shown" : "grid hidden"); bonusGridVisible = shown; }
    // The grid is stored without noting a call, so painting it never appears in calls.
    void BonusGridPainted(const BonusGrid& grid) override { bonusGrid = grid; }
    void SpeechBubbleShown(int player, int raise, const std::string& text) override
    {
        note("bubble " + std::to_string(player) + " " + std::to_string(raise) + " " + text);
        bubbles.push_back(text);
        bubbleOpen = true;
    }
    void SpeechBubbleClosed() override { note("bubble closed"); bubbleOpen = false; }

    // The recorded calls that start with a prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    std::vector<std::string> calls;
    int boardPaints = 0;
    std::vector<int> cellPaints;
    std::vector<int> flipFrames;
    std::set<std::pair<char, int>> flipPictures; // the flip frames (letter, 1..9) it has pictures of
    std::string subject;
    // Each entry is -1 until MoneyShown sets that player's display.
    std::array<std::int32_t, 4> money{-1, -1, -1, -1};
    std::string message;
    std::array<bool, 3> actions{};
    std::array<bool, 3> panels{}; // consonants, vowels, bonus
    std::vector<int> sounds;
    std::vector<std::string> comments;
    int wheelPaints = 0;
    std::int32_t seconds = -1;
    bool paused = false;
    int timeDigits = 2;
    std::array<std::string, 4> names{"- - -", "- - -", "- - -", "- - -"};
    int playerCount = 4;
    std::array<bool, 4> computerMarks{};
    int currentPlayer = 0;
    std::string round;
    std::array<std::array<PanelColour, 26>, 3> panelColours{}; // consonants, vowels, bonus
    int knob = 492;
    int soundLoads = 0;
    int soundReleases = 0;
    bool tickNoMoreComments = false;                 // the answer of the comment box's check box
    std::vector<Standings> standings;
    std::vector<std::array<std::int32_t, 4>> moneyAtStandings; // money displays when each standings showed
    // This pointer is not owned: the game state must outlive every StandingsShown call made while
    // it is set.
    const GameState* rankingSource = nullptr;         // the game whose ranking the standings show
    std::vector<std::vector<RankedRow>> rankingAtStandings; // its ranking when each standings showed
    std::vector<std::pair<std::string, std::int32_t>> highscore;
    int highscoreShows = 0;
    bool testButtons = false;
    std::string solutionCaption;
    bool bonusGridVisible = false;
    BonusGrid bonusGrid;
    std::vector<std::string> bubbles;
    bool bubbleOpen = false;

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace vk::testing
