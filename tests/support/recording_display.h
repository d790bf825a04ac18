#pragma once
// A display of the game that records what the rules ask of the screen, so that tests play
// without any window: the last value of every display element, and every call in order.
#include "game/gamedisplay.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vk::testing {

class RecordingDisplay : public GameDisplay {
public:
    void BoardChanged() override { note("board"); ++boardPaints; }
    void CellChanged(int nr) override { note("cell " + std::to_string(nr)); cellPaints.push_back(nr); }
    void FlipFrameShown(int nr) override { note("flip " + std::to_string(nr)); flipFrames.push_back(nr); }
    void SubjectShown(const std::string& text) override { note("subject " + text); subject = text; }
    void MoneyShown(int player, std::int32_t value) override
    {
        note("money " + std::to_string(player) + " " + std::to_string(value));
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
    void TimeShown(std::int32_t value) override { note("time"); seconds = value; }
    void PauseShown(bool shown) override { note("pause"); paused = shown; }

    std::vector<std::string> calls;
    int boardPaints = 0;
    std::vector<int> cellPaints;
    std::vector<int> flipFrames;
    std::string subject;
    std::array<std::int32_t, 4> money{-1, -1, -1, -1};
    std::string message;
    std::array<bool, 3> actions{};
    std::array<bool, 3> panels{}; // consonants, vowels, bonus
    std::vector<int> sounds;
    std::vector<std::string> comments;
    int wheelPaints = 0;
    std::int32_t seconds = -1;
    bool paused = false;

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace vk::testing
