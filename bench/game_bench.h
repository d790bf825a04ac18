#pragma once
// What the game's benchmarks share: the process they run in (offscreen windows, no sound device,
// the built assets, a 96 dpi screen, message boxes answered at once) and a main window as on a
// first start.
#include "gameview/mainwindow.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/wait.h"
#include "puzzles/puzzlestore.h"
#include "rules/game.h"
#include "tests/support/gameprobe.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vk::bench {

// The main window shown with a settings store of its own, empty as on the first start.
struct FirstStartWindow {
    FirstStartWindow()
    {
        setRegistryFolder(store.path());
        window = std::make_unique<Tformmain>(nullptr, puzzles);
        window->show();
        QApplication::processEvents();
    }

    QTemporaryDir store;
    PuzzleStore puzzles;
    std::unique_ptr<Tformmain> window; // goes before its store
};

// A game of one person, Anna, on a one-puzzle file, waiting at the action choice with its
// countdown running on the main window; the time limits (seconds) are long enough for a whole measure.
inline void startWaitingGame(const FirstStartWindow& start, std::int32_t limits)
{
    Game& gameRun = start.window->game();
    waitUntil([&] { return !GameProbe::drehumtimer(gameRun).enabled(); }); // the welcome is over
    PuzzleStore store;
    SetPuzzleCount(1, store);
    SetPuzzleText(1, "               " "     FROHE     " "  WEIHNACHTEN  " "               ", store);
    SetSachgebiet(1, "Feiertage", store);
    const QString puzzleFile = start.store.path() + QStringLiteral("/warten.rat");
    SavePuzzleFile(puzzleFile, store);
    GameProbe::settings(gameRun).Sounds = false;
    GameProbe::settings(gameRun).TimBedenk = limits;
    GameProbe::settings(gameRun).TimBonusLoesen = limits;
    gameRun.AskNewGame = [puzzleFile]() -> std::optional<NewGameAnswer> {
        NewGameAnswer answer;
        answer.SpielerAnzahl = 1;
        answer.Names = {"Anna", "", "", ""};
        answer.PuzzleFile = puzzleFile;
        return answer;
    };
    gameRun.NewGame();
    waitUntil([&] { return gameRun.state().Spielphase == PhaseAction && GameProbe::zeittimer(gameRun).enabled(); });
    waitHandlingMessages(1000); // the opening sound and pictures have settled
}

// The waiting game of startWaitingGame led into the bonus round, which then waits for the person
// to choose its letters.
inline void enterBonusLetters(const FirstStartWindow& start)
{
    Game& gameRun = start.window->game();
    GameProbe::state(gameRun).Rundenzaehler = 3; // the third round won at once leads into the bonus round
    gameRun.testButtons().CheatRoundWon();
    waitUntil([&] { return gameRun.state().Spielphase == PhaseBonusChoice && gameRun.state().EingabeErlaubt; });
}

// The waiting game of startWaitingGame led into the bonus round, which then waits for the person
// to type the solution: the grid shown, its cursor blinking, the countdown running.
inline void enterBonusSolution(const FirstStartWindow& start)
{
    Game& gameRun = start.window->game();
    enterBonusLetters(start);
    for (char letter : std::string("rnthwe")) {
        gameRun.FormKeyPress(letter);
        waitUntil([&] { return gameRun.state().Spielphase != PhaseBonusChoice || gameRun.state().EingabeErlaubt; });
    }
    waitUntil([&] { return gameRun.state().Spielphase == PhaseBonusSolve && gameRun.state().EingabeErlaubt; });
    waitHandlingMessages(1000);
}

// The whole of a game benchmark program's main().
inline int runGameBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication application(argc, argv);
    setProgramFolder(QStringLiteral(VK_RUNTIME_DIR));
    setDisplayFacts({32, 1920, 1080, 96});
    MessageBoxRecorder boxes; // a start-up hint must not wait for an answer
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setRegistryFolder({});
    return 0;
}

} // namespace vk::bench
