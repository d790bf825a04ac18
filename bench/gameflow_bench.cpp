// A round of the game: a whole scripted round in virtual time without a window, and one spin of
// the wheel in real time through the main window, with how late each animation frame came.
#include "bench/game_bench.h"
#include "rules/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/wait.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

QString writePuzzle(const QTemporaryDir& folder)
{
    vk::PuzzleStore store;
    SetPuzzleCount(1, store);
    vk::SetPuzzleText(1, "               " "     FROHE     " "  WEIHNACHTEN  " "               ", store);
    vk::SetSachgebiet(1, "Feiertage", store);
    const QString puzzleFile = folder.path() + QStringLiteral("/runde.rat");
    vk::SavePuzzleFile(puzzleFile, store);
    return puzzleFile;
}

// New game, spins until consonants are asked, every consonant of the puzzle called, a vowel
// bought, then the rest typed as the solution.
void BM_ScriptedRoundInVirtualTime(benchmark::State& state)
{
    QTemporaryDir folder;
    vk::setRegistryFolder(folder.path());
    const QString puzzleFile = writePuzzle(folder);
    for (auto _ : state) {
        vk::useVirtualTime(1000);
        vk::testing::RecordingDisplay display;
        vk::PuzzleStore puzzles;
        vk::Game gameRun(display, puzzles);
        gameRun.FormCreate(true);
        gameRun.FormShow();
        gameRun.AskNewGame = [&]() -> std::optional<vk::NewGameAnswer> {
            vk::NewGameAnswer answer;
            answer.SpielerAnzahl = 3;
            answer.Names = {"Anna", "Bert", "Cleo", ""};
            answer.PuzzleFile = puzzleFile;
            return answer;
        };
        vk::randomSeed(11);
        gameRun.NewGame();
        for (char k : {'n', 'h', 'c', 'r', 'w', 't'}) {
            while (gameRun.state().Spielphase != vk::PhaseConsonant) {
                gameRun.FormKeyPress('d');
                vk::advanceVirtualTime(8000);
            }
            gameRun.FormKeyPress(k);
            vk::advanceVirtualTime(6000);
        }
        gameRun.StarteLoesen();
        while (gameRun.state().Spielphase == vk::PhaseSolve)
            gameRun.FormKeyPress(gameRun.state().RaetselText[static_cast<std::size_t>(gameRun.state().LoesungsPosition - 1)]);
        if (!gameRun.state().RundeGewonnen)
            state.SkipWithError("the round was not won");
        vk::useRealTime();
    }
}
BENCHMARK(BM_ScriptedRoundInVirtualTime)->Unit(benchmark::kMillisecond);

// One spin in real time through the main window: each frame's lateness against the interval the
// previous frame set.
void BM_SpinFramesInRealTime(benchmark::State& state)
{
    vk::bench::FirstStartWindow start;
    vk::Game& gameRun = start.window->game();
    vk::GameProbe::settings(gameRun).Sounds = false;
    double latestMs = 0;
    double latestIntervals = 0;
    double frames = 0;
    double firstFrameMs = 0;
    for (auto _ : state) {
        vk::GameProbe::state(gameRun).Spielphase = vk::PhaseAction;
        gameRun.OfferActions(true, false, false);
        gameRun.SetKnob(vk::Wheel::KnobLeftMax);
        vk::randomSeed(1);
        using Clock = std::chrono::steady_clock;
        Clock::time_point before = Clock::now();
        std::uint32_t period = 1;
        auto spinTick = vk::GameProbe::drehTimer(gameRun).onTimer;
        vk::GameProbe::drehTimer(gameRun).onTimer = [&] {
            const Clock::time_point current = Clock::now();
            const double spacing = std::chrono::duration<double, std::milli>(current - before).count();
            const double lateness = spacing - period;
            // The first frame comes 1 ms after the start: its delay is the start of the spin.
            if (gameRun.wheel().spin().Drehtakt > 1) {
                latestMs = std::max(latestMs, lateness);
                latestIntervals = std::max(latestIntervals, lateness / period);
            } else {
                firstFrameMs = std::max(firstFrameMs, spacing);
            }
            ++frames;
            spinTick();
            QApplication::processEvents(); // the frame reaches the screen before the next one
            period = vk::GameProbe::drehTimer(gameRun).interval();
            before = Clock::now();
        };
        gameRun.FormKeyPress('d'); // the spin key
        vk::waitUntil([&] { return gameRun.state().Spielphase != vk::PhaseSpin; });
        vk::GameProbe::drehTimer(gameRun).onTimer = spinTick;
    }
    state.counters["frames"] = frames;
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["late_ms_max"] = latestMs;
    state.counters["late_intervals_max"] = latestIntervals;
}
BENCHMARK(BM_SpinFramesInRealTime)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return vk::bench::runGameBenchmarks(argc, argv);
}
