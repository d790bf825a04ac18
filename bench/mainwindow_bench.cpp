// Start-up of the game: making the main window until it is shown (first show with the letter
// tiles, the settings and the default sound set), and the parts that cost most on the way.
#include "game/gamesettings.h"
#include "game/gamestate.h"
#include "game/tafel.h"
#include "game/wbmain.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_MainWindowUntilShown(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir store; // every start is a first start
        vk::setRegistryFolder(store.path());
        auto fenster = std::make_unique<vk::Tformmain>();
        fenster->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(fenster.get());
        state.PauseTiming();
        fenster.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowUntilShown)->Unit(benchmark::kMillisecond);

void BM_WholeBoardDrawn(benchmark::State& state)
{
    vk::GameState spiel;
    vk::GameSettings settings;
    settings.zeigeGerenderte = false; // every tile drawn, shadowed and blurred
    vk::LegeTafelAn(spiel.Tafel, settings.zeigeGerenderte);
    vk::SchreibeWillkommenstext(spiel.Tafel);
    const vk::BoardView view = vk::boardViewOf(spiel, settings, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(vk::MaleTafel({vk::TafelBildBreite, vk::TafelBildHoehe}, view));
}
BENCHMARK(BM_WholeBoardDrawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication anwendung(argc, argv);
    vk::setProgramFolder(QStringLiteral(VK_RUNTIME_DIR));
    vk::setDisplayFacts({32, 1920, 1080, 96});
    vk::MessageBoxRecorder boxen; // a start-up hint must not wait for an answer
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vk::setRegistryFolder({});
    return 0;
}
