#pragma once
// A display that hands every call of the game on to the real display and, when one is set, to an
// observer first. The observer sees what the player sees, in order, without reading any widget:
// a recorder of whole games or a test. Only the real display's answers count.
#include "rules/gamedisplay.h"

namespace vk {

// An observer that lets every call pass; derive from it and override what you want to see.
class GameDisplayObserver : public GameDisplay {
public:
    void BoardChanged() override {}
    void CellChanged(int) override {}
    void FlipFrameShown(int) override {}
    bool HasFlipFrame(char, int) const override { return false; }
    void SubjectShown(const std::string&) override {}
    void MoneyShown(int, std::int32_t) override {}
    void MessageShown(const std::string&) override {}
    void ActionsOffered(bool, bool, bool) override {}
    void LetterPanelsShown(LetterPanels, bool) override {}
    void SoundPlayed(int) override {}
    void CommentShown(const std::string&) override {}
    void WheelStepped() override {}
    void TimeShown(std::int32_t) override {}
    void PauseShown(bool) override {}
    void TimeDigitsShown(int) override {}
    void PlayerNameShown(int, const std::string&) override {}
    void PlayerCountShown(int) override {}
    void ComputerMarkShown(int, bool) override {}
    void CurrentPlayerShown(int) override {}
    void RoundShown(const std::string&) override {}
    void LetterPanelColoured(LetterPanels, char, PanelColour) override {}
    void KnobMoved(int) override {}
    void SoundsLoaded() override {}
    void SoundsReleased() override {}
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override { return defaultAnswer(request); }
    bool PuzzleCommentShown(const std::string&) override { return false; }
    void StandingsShown(const Standings&) override {}
    void HighscoreEntered(const std::string&, std::int32_t) override {}
    void HighscoreShown() override {}
    void TestButtonsShown() override {}
    void SolutionButtonCaptioned(const std::string&) override {}
    void BonusGridShown(bool) override {}
    void BonusGridPainted(const BonusGrid&) override {}
    void SpeechBubbleShown(int, int, const std::string&) override {}
    void SpeechBubbleClosed() override {}
};

class DisplayTee : public GameDisplay {
public:
    explicit DisplayTee(GameDisplay& display) : display_(display) {}
    // nullptr: no observer.
    void setObserver(GameDisplay* observer) { observer_ = observer; }

    void BoardChanged() override { both(&GameDisplay::BoardChanged); }
    void CellChanged(int nr) override { both(&GameDisplay::CellChanged, nr); }
    void FlipFrameShown(int nr) override { both(&GameDisplay::FlipFrameShown, nr); }
    // A question, not a change on screen: only the real display is asked.
    bool HasFlipFrame(char letter, int frame) const override { return display_.HasFlipFrame(letter, frame); }
    void SubjectShown(const std::string& text) override { both(&GameDisplay::SubjectShown, text); }
    void MoneyShown(int player, std::int32_t value) override { both(&GameDisplay::MoneyShown, player, value); }
    void MessageShown(const std::string& text) override { both(&GameDisplay::MessageShown, text); }
    void ActionsOffered(bool spin, bool vowel, bool solve) override
    {
        both(&GameDisplay::ActionsOffered, spin, vowel, solve);
    }
    void LetterPanelsShown(LetterPanels panels, bool shown) override
    {
        both(&GameDisplay::LetterPanelsShown, panels, shown);
    }
    void SoundPlayed(int soundId) override { both(&GameDisplay::SoundPlayed, soundId); }
    void CommentShown(const std::string& text) override { both(&GameDisplay::CommentShown, text); }
    void WheelStepped() override { both(&GameDisplay::WheelStepped); }
    void TimeShown(std::int32_t seconds) override { both(&GameDisplay::TimeShown, seconds); }
    void PauseShown(bool shown) override { both(&GameDisplay::PauseShown, shown); }
    void TimeDigitsShown(int places) override { both(&GameDisplay::TimeDigitsShown, places); }
    void PlayerNameShown(int player, const std::string& text) override
    {
        both(&GameDisplay::PlayerNameShown, player, text);
    }
    void PlayerCountShown(int count) override { both(&GameDisplay::PlayerCountShown, count); }
    void ComputerMarkShown(int player, bool shown) override { both(&GameDisplay::ComputerMarkShown, player, shown); }
    void CurrentPlayerShown(int player) override { both(&GameDisplay::CurrentPlayerShown, player); }
    void RoundShown(const std::string& text) override { both(&GameDisplay::RoundShown, text); }
    void LetterPanelColoured(LetterPanels group, char letter, PanelColour colour) override
    {
        both(&GameDisplay::LetterPanelColoured, group, letter, colour);
    }
    void KnobMoved(int left) override { both(&GameDisplay::KnobMoved, left); }
    void SoundsLoaded() override { both(&GameDisplay::SoundsLoaded); }
    void SoundsReleased() override { both(&GameDisplay::SoundsReleased); }
    MsgAnswer MessageBoxShown(const MessageBoxRequest& request) override
    {
        return both(&GameDisplay::MessageBoxShown, request);
    }
    bool PuzzleCommentShown(const std::string& text) override { return both(&GameDisplay::PuzzleCommentShown, text); }
    void StandingsShown(const Standings& stand) override { both(&GameDisplay::StandingsShown, stand); }
    void HighscoreEntered(const std::string& name, std::int32_t total) override
    {
        both(&GameDisplay::HighscoreEntered, name, total);
    }
    void HighscoreShown() override { both(&GameDisplay::HighscoreShown); }
    void TestButtonsShown() override { both(&GameDisplay::TestButtonsShown); }
    void SolutionButtonCaptioned(const std::string& text) override
    {
        both(&GameDisplay::SolutionButtonCaptioned, text);
    }
    void BonusGridShown(bool shown) override { both(&GameDisplay::BonusGridShown, shown); }
    void BonusGridPainted(const BonusGrid& grid) override { both(&GameDisplay::BonusGridPainted, grid); }
    void SpeechBubbleShown(int player, int raise, const std::string& text) override
    {
        both(&GameDisplay::SpeechBubbleShown, player, raise, text);
    }
    void SpeechBubbleClosed() override { both(&GameDisplay::SpeechBubbleClosed); }

private:
    // The observer first, so that it sees a modal form's call before the form runs.
    template <typename Result, typename... Parameters, typename... Arguments>
    Result both(Result (GameDisplay::*call)(Parameters...), const Arguments&... arguments)
    {
        if (observer_)
            (observer_->*call)(arguments...);
        return (display_.*call)(arguments...);
    }

    GameDisplay& display_;
    GameDisplay* observer_ = nullptr;
};

} // namespace vk
