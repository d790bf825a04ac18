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

#include <algorithm>
#include <cctype>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// A test's name for a case of a table: the letters and digits of the case's name.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& p)
{
    std::string name;
    for (const char c : std::string_view(p.param.name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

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

    // A new game of that many human players on a file of one puzzle.
    void newGame(std::string_view puzzle, int players = 2) { startGame({std::string(puzzle)}, players); }

    // The game's state and settings as a test sets its situation up: through the probe.
    GameState& state() { return GameProbe::state(game); }
    GameSettings& settings() { return GameProbe::settings(game); }
    TSpieler& atMove() { return state().Spieler[state().AktuellerSpieler]; }

    int hiddenFields() const
    {
        return static_cast<int>(std::count(game.state().FeldStatus.begin(), game.state().FeldStatus.end(), FieldHidden));
    }
    // The player on turn may name a consonant worth value.
    void consonantExpected(std::int32_t value)
    {
        game.OfferActions(false, false, false);
        state().Drehwert = value;
        state().Spielphase = PhaseConsonant;
        state().EingabeErlaubt = true;
    }
    // The wheel stops on "lose a turn": the turn passes (to the same player when he plays alone)
    // and the actions are offered anew for the money of the player on turn.
    void loseATurn()
    {
        state().Drehwert = 0;
        GameProbe::wheel(game).WerteDrehungAus();
    }
    // Ends the running round with a win of the player on turn: the hidden test button.
    void rundeGewonnen() { game.testButtons().CheatRoundWon(); }
    // Types each character of the text as a key.
    void tap(std::string_view text)
    {
        for (const char k : text)
            game.FormKeyPress(k);
    }
    // Lets virtual time run until the condition holds or the time is up; true when it held.
    bool gamesUntil(const std::function<bool()>& condition, std::uint32_t atMost)
    {
        for (std::uint32_t t = 0; t < atMost && !condition(); t += 100)
            advanceVirtualTime(100);
        return condition();
    }
    // The texts the message line showed, in order.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const std::string& c : display.callsStartingWith("message "))
            texts.push_back(c.substr(8));
        return texts;
    }
    bool reported(const std::string& text) const
    {
        const std::vector<std::string> texts = messages();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The start caption of the standings form last shown.
    std::string lastLabel() const
    {
        return display.standings.empty() ? std::string() : display.standings.back().startCaption;
    }

    RecordingDisplay display;
    PuzzleStore puzzles; // the store the game plays from, as the program's start hands it over
    Game game{display, puzzles};
    MessageBoxRecorder boxes;
};

} // namespace vk::testing
