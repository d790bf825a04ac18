#pragma once
// What the tests of the rules share: a settings store and a program folder of their own, a game
// state and settings at their start values, and the game object in virtual time with a recording
// display standing for the screen.
#include "rules/game.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/files.h"
#include "tests/support/fresh_state.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vk::testing {

// A fresh state with the clock in virtual time from 1000 ms.
class FreshStateInVirtualTime : public FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        useVirtualTime(1000);
    }
    void TearDown() override
    {
        useRealTime();
        FreshState::TearDown();
    }
};

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
inline constexpr std::uint32_t WelcomeDuration = 60 * 9 * 40 + 1000;

// The rules without a window: a game made and shown with high colour depth, in virtual time from
// startTick(), with sounds and slow motion off.
class RulesInVirtualTime : public FreshState {
protected:
    void SetUp() override
    {
        FreshState::SetUp();
        useVirtualTime(startTick());
        game.FormCreate(true);
        game.FormShow();
        settings().Sounds = false;
        settings().SloMo = false;
    }
    void TearDown() override
    {
        useRealTime();
        FreshState::TearDown();
    }
    virtual std::uint32_t startTick() const { return 1000; }

    // A new game of that many players (Anna, Bert, Cleo, Dora; computers as flagged) on a file of
    // these puzzles, subject "Test" and the comment when one is given; the generator seeded first.
    void startGame(const std::vector<std::string>& puzzle, int players, std::array<bool, 4> computer = {},
                     std::uint32_t seed = 7, const std::string& kommentar = {})
    {
        PuzzleStore store;
        SetPuzzleCount(static_cast<int>(puzzle.size()), store);
        for (std::size_t i = 0; i < puzzle.size(); ++i) {
            SetPuzzleText(static_cast<int>(i + 1), puzzle[i], store);
            SetSachgebiet(static_cast<int>(i + 1), "Test", store);
            if (!kommentar.empty())
                SetKommentar(static_cast<int>(i + 1), kommentar, store);
        }
        const QString puzzlePath = programDir() + QStringLiteral("/test.rat");
        ASSERT_TRUE(SavePuzzleFile(puzzlePath, store));
        game.AskNewGame = [=]() -> std::optional<NewGameAnswer> {
            NewGameAnswer answer;
            answer.SpielerAnzahl = players;
            answer.Names = {"Anna", "Bert", "Cleo", "Dora"};
            answer.Computer = computer;
            answer.PuzzleFile = puzzlePath;
            return answer;
        };
        randomSeed(seed);
        game.NewGame();
        ASSERT_TRUE(state().SpielLaeuft);
    }

    // The game's state and settings as a test sets its situation up: through the probe.
    GameState& state() { return GameProbe::state(game); }
    GameSettings& settings() { return GameProbe::settings(game); }

    RecordingDisplay display;
    PuzzleStore puzzles; // the store the game plays from, as the program's start hands it over
    Game game{display, puzzles};
    MessageBoxRecorder boxes;
};

} // namespace vk::testing
