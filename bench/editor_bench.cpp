// The duplicate search and the overview on a full puzzle file of 65,535 generated puzzles with
// a few hundred planted duplicates and containments.
#include "components/lighthtml.h"
#include "editor/duplicateindex.h"
#include "editor/editorstate.h"
#include "editor/overview.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "platform/widgets/messagedialog.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

std::string randomBoard(std::mt19937& random)
{
    static const char* const syllables[] = {"BA", "RE", "MI", "TO", "KU", "SCH", "EN", "AL", "ST", "OR",
                                            "\xC4", "\xDC", "LI", "NA", "GE", "WO", "FE", "PI", "DU", "ZE"};
    std::string text;
    for (int row = 0; row < vk::PuzzleRows; ++row) {
        std::string line;
        const int words = 1 + static_cast<int>(random() % 2);
        for (int w = 0; w < words; ++w) {
            if (!line.empty())
                line += ' ';
            const int parts = 2 + static_cast<int>(random() % 3);
            for (int s = 0; s < parts; ++s)
                line += syllables[random() % 20];
        }
        text += (line + std::string(15, ' ')).substr(0, 15);
    }
    return text;
}

// 65,535 puzzles; every 200th is a copy of an earlier one (blanks moved, another case) and
// every 250th holds a shorter earlier one as its last row.
vk::PuzzleStore& fullStore()
{
    static vk::PuzzleStore store = [] {
        vk::PuzzleStore s;
        SetPuzzleCount(vk::MaxPuzzles, s);
        std::mt19937 random(7);
        for (int n = 1; n <= vk::MaxPuzzles; ++n) {
            auto& r = s.record(n);
            r.Sachgebiet = "Bereich " + std::to_string(random() % 40);
            if (n > 1000 && n % 200 == 0) {
                const std::string& earlier = s.record(static_cast<int>(random() % 1000) + 1).Text;
                r.Text = vk::PadPuzzleText(" " + earlier.substr(0, 59));
            } else if (n > 1000 && n % 250 == 0) {
                r.Text = randomBoard(random).substr(0, 45) + "BARE MITO     ";
            } else {
                r.Text = randomBoard(random);
            }
        }
        return s;
    }();
    return store;
}

std::vector<std::string> normalisedTexts()
{
    std::vector<std::string> texts;
    for (const auto& r : fullStore().records())
        texts.push_back(vk::NormalisedPuzzleText(r.Text));
    return texts;
}

void BM_DuplicateIndexBuild(benchmark::State& state)
{
    const auto texts = normalisedTexts();
    std::atomic<bool> stop{false};
    for (auto _ : state) {
        vk::DuplicateIndex index;
        benchmark::DoNotOptimize(index.build(texts, stop));
    }
}
BENCHMARK(BM_DuplicateIndexBuild)->Unit(benchmark::kMillisecond);

void BM_DuplicateSearchWhole(benchmark::State& state)
{
    std::atomic<bool> stop{false};
    long hits = 0;
    for (auto _ : state) {
        vk::DuplicateIndex index;
        index.build(normalisedTexts(), stop);
        hits = 0;
        for (auto at = index.next(1, 1); at.first != 0; at = index.next(at.first, at.second))
            ++hits;
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_DuplicateSearchWhole)->Unit(benchmark::kMillisecond);

// The plain walk over all pairs, on the first state.range(0) puzzles only: its time grows with
// the square of the count, so the whole file would take minutes.
void BM_PlainPairWalk(benchmark::State& state)
{
    auto texts = normalisedTexts();
    texts.resize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        long hits = 0;
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                hits += vk::TextsOverlap(texts[i], texts[j]) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PlainPairWalk)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OverviewBuildAndLayout(benchmark::State& state)
{
    vk::EditorState editorState(fullStore());
    vk::Tformuebersic form(nullptr, editorState);
    form.resize(553, 420);
    form.show();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        editorState.OverviewMode = mode;
        form.BuildOverview();
        vk::waitUntil([&] {
            return !form.filling() && !form.LightHTML1->recalcRunning() && !form.LightHTML2->recalcRunning();
        });
    }
}
BENCHMARK(BM_OverviewBuildAndLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Resident memory of the process in MB.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// How long the window stops painting: a 5 ms probe timer on the GUI thread notes the longest
// gap between its turns while the overview opens, changes its order (alphabetical, then by
// category) and lays its panes out. Then the resident memory that closing the window leaves
// behind, against the memory before the first opening.
void BM_OverviewFrameGaps(benchmark::State& state)
{
    fullStore();
    vk::EditorState editorState(fullStore());
    vk::Tformuebersic form(nullptr, editorState);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double worstMs = 0;
    vk::Timer probe(5, true);
    probe.onTimer = [&] {
        const Clock::time_point now = Clock::now();
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    auto settled = [&] {
        return !form.filling() && !form.LightHTML1->recalcRunning() && !form.LightHTML2->recalcRunning();
    };
    auto until = [&](auto step) {
        last = Clock::now();
        step();
        vk::waitUntil(settled);
        vk::waitHandlingMessages(50);
    };
    const double memoryBefore = residentMegabytes();
    double openMs = 0, orderMs = 0, memoryOpen = 0, memoryAfter = 0;
    for (auto _ : state) {
        worstMs = 0;
        until([&] { form.ShowOverview(); });
        openMs = std::max(openMs, worstMs);
        worstMs = 0;
        until([&] { form.LightHTML1HyperLinkClicked("sort_alpha"); });
        until([&] { form.LightHTML1HyperLinkClicked("sort_bereich"); });
        orderMs = std::max(orderMs, worstMs);
        if (form.LightHTML1->items().size() < 65535)
            state.SkipWithError("the list pane misses puzzles");
        memoryOpen = residentMegabytes();
        form.close();
        vk::waitHandlingMessages(50);
        memoryAfter = residentMegabytes();
        editorState.OverviewMode = vk::ByNumber;
    }
    state.counters["open_gap_ms_max"] = openMs;
    state.counters["order_gap_ms_max"] = orderMs;
    state.counters["mb_while_open"] = memoryOpen - memoryBefore;
    state.counters["mb_kept_after_close"] = memoryAfter - memoryBefore;
}
BENCHMARK(BM_OverviewFrameGaps)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vk::installMessageBoxDialogs(); // boxes are dialogs on the screen
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
