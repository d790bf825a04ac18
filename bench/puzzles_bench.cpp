// Loading and saving a puzzle file of the largest size a store holds, each beside its anchor:
// beside the load, read() of the same bytes into one buffer; beside the save, writing, flushing
// and renaming the same bytes.
#include "puzzles/puzzlestore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

vk::PuzzleStore fullStore()
{
    vk::PuzzleStore store;
    SetPuzzleCount(vk::MaxPuzzles, store);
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
        if (GetPuzzleCount(store) != vk::MaxPuzzles)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadFullPuzzleFile)->Unit(benchmark::kMillisecond);

// The anchor of the load above: the same bytes read with read() into a buffer of the file's
// size, with nothing else. A load should stay within twice of it.
void BM_ReadOfTheSameBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wbr"));
    vk::PuzzleStore source = fullStore();
    if (!vk::SavePuzzleFile(path, source))
        state.SkipWithError("save failed");
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
        if (got != bytes.size())
            state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

// A save as the editor makes it: one record changed since the last save, the rest as it was.
void BM_SaveFullPuzzleFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wbr"));
    vk::PuzzleStore store = fullStore();
    if (!vk::SavePuzzleFile(path, store))
        state.SkipWithError("save failed");
    int round = 0;
    for (auto _ : state) {
        store.record(1 + round++ % vk::MaxPuzzles).Text[0] ^= 1;
        if (!vk::SavePuzzleFile(path, store))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullPuzzleFile)->Unit(benchmark::kMillisecond);

// The anchor of the save above: the same bytes written to a new file, flushed and renamed over
// the target, with nothing else. A save should stay within three times of it.
void BM_WriteFsyncRenameOfTheSameBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.wbr"));
    const vk::PuzzleStore store = fullStore();
    const std::string bytes = vk::encodePuzzleFile(store.header(), store.records());
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = QFile::encodeName(dir.filePath(QStringLiteral("full.tmp")));
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
                        && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok || ::rename(temporary.constData(), target.constData()) != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteFsyncRenameOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
