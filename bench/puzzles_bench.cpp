// Loading and saving a puzzle file of the largest size a store holds.
#include "puzzles/puzzlestore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

vk::PuzzleStore fullStore()
{
    vk::PuzzleStore store;
    store.setCount(vk::MaxPuzzles);
    for (int n = 1; n <= vk::MaxPuzzles; ++n) {
        vk::TPuzzleRecord& r = store.record(n);
        r.Text = vk::PadPuzzleText("   DER FR\xDCHE       VOGEL F\xC4NGT    DEN WURM  " + std::to_string(n));
        r.Sachgebiet = "Sprichwort";
        r.Kommentar = "Wer fr\xFCh anf\xE4ngt, ist den anderen einen Schritt voraus.";
        r.Timestamp = "20240101120000";
    }
    return store;
}

void BM_LoadFullPuzzleFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wbr"));
    vk::PuzzleStore source = fullStore();
    if (!vk::SavePuzzleFile(path, source))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        vk::PuzzleStore store;
        const bool ok = vk::LoadPuzzleFile(path, store);
        benchmark::DoNotOptimize(ok);
        if (store.count() != vk::MaxPuzzles)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadFullPuzzleFile)->Unit(benchmark::kMillisecond);

void BM_SaveFullPuzzleFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wbr"));
    vk::PuzzleStore store = fullStore();
    for (auto _ : state) {
        if (!vk::SavePuzzleFile(path, store))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullPuzzleFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
