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

QString schreibeRaetsel(const QTemporaryDir& ordner)
{
    vk::PuzzleStore store;
    store.setCount(1);
    vk::SetPuzzleText(1, "               " "     FROHE     " "  WEIHNACHTEN  " "               ", store);
    vk::SetSachgebiet(1, "Feiertage", store);
    const QString datei = ordner.path() + QStringLiteral("/runde.rat");
    vk::SavePuzzleFile(datei, store);
    return datei;
}

// New game, spins until consonants are asked, every consonant of the puzzle called, a vowel
// bought, then the rest typed as the solution.
void BM_ScriptedRoundInVirtualTime(benchmark::State& state)
{
    QTemporaryDir ordner;
    vk::setRegistryFolder(ordner.path());
    const QString datei = schreibeRaetsel(ordner);
    for (auto _ : state) {
        vk::useVirtualTime(1000);
        vk::testing::RecordingDisplay anzeige;
        vk::Game spiel(anzeige);
        spiel.FormCreate(true);
        spiel.FormShow();
        spiel.FrageNeuesSpiel = [&]() -> std::optional<vk::NewGameAnswer> {
            vk::NewGameAnswer antwort;
            antwort.SpielerAnzahl = 3;
            antwort.Namen = {"Anna", "Bert", "Cleo", ""};
            antwort.Raetseldatei = datei;
            return antwort;
        };
        vk::randomSeed(11);
        spiel.NeuesSpiel();
        for (char k : {'n', 'h', 'c', 'r', 'w', 't'}) {
            while (spiel.state.Spielphase != vk::PhaseKonsonant) {
                spiel.FormKeyPress('d');
                vk::advanceVirtualTime(8000);
            }
            spiel.FormKeyPress(k);
            vk::advanceVirtualTime(6000);
        }
        spiel.StarteLoesen();
        while (spiel.state.Spielphase == vk::PhaseLoesen)
            spiel.FormKeyPress(spiel.state.RaetselText[static_cast<std::size_t>(spiel.state.LoesungsPosition - 1)]);
        if (!spiel.state.RundeGewonnen)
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
    vk::Game& spiel = start.window->game();
    spiel.settings.Sounds = false;
    double spaetestMs = 0;
    double spaetestIntervalle = 0;
    double frames = 0;
    double ersterFrameMs = 0;
    for (auto _ : state) {
        spiel.state.Spielphase = vk::PhaseAktion;
        spiel.SetzeKnopf(vk::Game::KnopfLinksMax);
        vk::randomSeed(1);
        using Uhr = std::chrono::steady_clock;
        Uhr::time_point vorher = Uhr::now();
        std::uint32_t intervall = 1;
        auto schritt = vk::GameProbe::drehTimer(spiel).onTimer;
        vk::GameProbe::drehTimer(spiel).onTimer = [&] {
            const Uhr::time_point jetzt = Uhr::now();
            const double abstand = std::chrono::duration<double, std::milli>(jetzt - vorher).count();
            const double spaet = abstand - intervall;
            // The first frame comes 1 ms after the start: its delay is the start of the spin.
            if (spiel.spin().Drehtakt > 1) {
                spaetestMs = std::max(spaetestMs, spaet);
                spaetestIntervalle = std::max(spaetestIntervalle, spaet / intervall);
            } else {
                ersterFrameMs = std::max(ersterFrameMs, abstand);
            }
            ++frames;
            schritt();
            QApplication::processEvents(); // the frame reaches the screen before the next one
            intervall = vk::GameProbe::drehTimer(spiel).interval();
            vorher = Uhr::now();
        };
        spiel.StarteDrehung();
        vk::waitUntil([&] { return spiel.state.Spielphase != vk::PhaseDrehen; });
        vk::GameProbe::drehTimer(spiel).onTimer = schritt;
    }
    state.counters["frames"] = frames;
    state.counters["first_frame_ms"] = ersterFrameMs;
    state.counters["late_ms_max"] = spaetestMs;
    state.counters["late_intervals_max"] = spaetestIntervalle;
}
BENCHMARK(BM_SpinFramesInRealTime)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return vk::bench::runGameBenchmarks(argc, argv);
}
