// Start-up of the game: making the main window until it is shown (first show with the letter
// tiles, the settings and the default sound set), and the parts that cost most on the way; what
// the shown window costs while it waits (idle, a game, a bonus round) and one blink of the bonus grid.
#include "bench/game_bench.h"
#include "rules/game.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "gameview/boardpicture.h"
#include "platform/wait.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"

#include <optional>

#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_MainWindowUntilShown(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<vk::bench::FirstStartWindow> start; // every start is a first start
        start.emplace();
        benchmark::DoNotOptimize(start->window.get());
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowUntilShown)->Unit(benchmark::kMillisecond);

void BM_WholeBoardDrawn(benchmark::State& state)
{
    vk::GameState gameRun;
    vk::GameSettings settings;
    settings.zeigeGerenderte = false; // every tile drawn, shadowed and blurred
    vk::writeWelcome(gameRun.Tafel);
    const vk::BoardView view = vk::boardViewOf(gameRun, settings, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(vk::paintBoard({vk::BoardPictureWidth, vk::BoardPictureHeight}, view));
}
BENCHMARK(BM_WholeBoardDrawn)->Unit(benchmark::kMillisecond);

// One blink of the bonus grid's cursor on the shown main window: the grid brought up to date
// and put on screen, as every 150 ms while a person types the bonus solution.
void BM_BonusGridBlink(benchmark::State& state)
{
    const vk::bench::FirstStartWindow start;
    vk::waitUntil([&] { return !vk::GameProbe::drehumtimer(start.window->game()).enabled(); }); // the welcome is over
    vk::BonusGrid grid;
    grid.typed = std::string(60, ' ');
    const std::string line = "  FROHE        " "  WEIHNACHTEN  ";
    for (std::size_t i = 0; i < line.size(); ++i)
        grid.used[15 + i] = line[i] != ' ';
    grid.typed.replace(32, 4, "WEIH");
    grid.cursor = 37;
    vk::GameProbe::state(start.window->game()).AktuellerSpieler = 1;
    start.window->display().BonusGridShown(true);
    start.window->display().BonusGridPainted(grid);
    QApplication::processEvents();
    for (auto _ : state) {
        grid.cursorPhase = 1 - grid.cursorPhase;
        start.window->display().BonusGridPainted(grid);
    }
}
BENCHMARK(BM_BonusGridBlink)->Unit(benchmark::kMicrosecond);

// The process's CPU time over `ms` of the event loop, as a percentage of one core.
void measureCpuShare(benchmark::State& state, std::uint32_t ms)
{
    for (auto _ : state) {
        const double before = cpuSeconds();
        vk::waitHandlingMessages(ms);
        const double used = cpuSeconds() - before;
        state.SetIterationTime(ms / 1000.0);
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / (ms / 1000.0);
    }
}

// What an idle window costs: shown, its welcome turned, no game running. The process's CPU time
// over 30 s of running the event loop, as a percentage of one core (the goal: at most 0.2).
void BM_IdleWindowCpuShare(benchmark::State& state)
{
    const vk::bench::FirstStartWindow start;
    vk::waitUntil([&] { return !vk::GameProbe::drehumtimer(start.window->game()).enabled(); }); // the welcome is over
    measureCpuShare(state, 30000);
}
BENCHMARK(BM_IdleWindowCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// What a game waiting for a person costs: one person at the action choice with a long time
// limit, its countdown running on the main window. The process's CPU time over 20 s of the event
// loop, as a percentage of one core (the goal: at most 0.2).
void BM_WaitingGameCpuShare(benchmark::State& state)
{
    const vk::bench::FirstStartWindow start;
    vk::bench::startWaitingGame(start, 95);
    measureCpuShare(state, 20000);
    if (start.window->game().state().Spielphase != vk::PhaseAction)
        state.SkipWithError("the game did not wait for the person");
}
BENCHMARK(BM_WaitingGameCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// What a bonus round waiting for the person's solution costs: the grid shown, its cursor
// blinking every 150 ms, the countdown running. The process's CPU time over 20 s of the event
// loop, as a percentage of one core (the goal: at most 0.2, as for any waiting game).
void BM_WaitingBonusRoundCpuShare(benchmark::State& state)
{
    const vk::bench::FirstStartWindow start;
    vk::bench::startWaitingGame(start, 95);
    vk::bench::enterBonusSolution(start);
    const vk::Game& gameRun = start.window->game();
    measureCpuShare(state, 20000);
    if (gameRun.state().Spielphase != vk::PhaseBonusSolve)
        state.SkipWithError("the bonus round did not wait for the person");
}
BENCHMARK(BM_WaitingBonusRoundCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return vk::bench::runGameBenchmarks(argc, argv);
}
