// Start-up of the game: making the main window until it is shown (first show with the letter
// tiles, the settings and the default sound set), and the parts that cost most on the way.
#include "bench/game_bench.h"
#include "game/gamesettings.h"
#include "game/gamestate.h"
#include "game/tafel.h"
#include "platform/wait.h"

#include <optional>

#include <sys/resource.h>

namespace {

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
    vk::GameState spiel;
    vk::GameSettings settings;
    settings.zeigeGerenderte = false; // every tile drawn, shadowed and blurred
    vk::layOutBoard(spiel.Tafel, settings.zeigeGerenderte);
    vk::writeWelcome(spiel.Tafel);
    const vk::BoardView view = vk::boardViewOf(spiel, settings, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(vk::paintBoard({vk::BoardPictureWidth, vk::BoardPictureHeight}, view));
}
BENCHMARK(BM_WholeBoardDrawn)->Unit(benchmark::kMillisecond);

// What an idle window costs: shown, its welcome turned, no game running. The process's CPU time
// over 30 s of running the event loop, as a percentage of one core (the goal: at most 0.2).
void BM_IdleWindowCpuShare(benchmark::State& state)
{
    const vk::bench::FirstStartWindow start;
    vk::waitUntil([&] { return !start.window->game().drehumtimer.enabled(); }); // the welcome is over
    auto cpuSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
               + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    constexpr std::uint32_t IdleMs = 30000;
    for (auto _ : state) {
        const double before = cpuSeconds();
        vk::waitHandlingMessages(IdleMs);
        const double used = cpuSeconds() - before;
        state.SetIterationTime(IdleMs / 1000.0);
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / (IdleMs / 1000.0);
    }
}
BENCHMARK(BM_IdleWindowCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return vk::bench::runGameBenchmarks(argc, argv);
}
