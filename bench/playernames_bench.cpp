// Reading "Spielernamen.dat": names in descending order (each one would go to the front of a
// sorted list) and in random order, up to a file of 1 MiB.
#include "gamefiles/playernames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Names run upward from "Spieler 0000000" and are added until their bytes, line ends included,
// reach the goal. At 17 bytes each, 65536 takes 3,856 names (65,552 bytes), because 3,855 names
// stop one byte short.
std::vector<std::string> names(std::int64_t bytes)
{
    std::vector<std::string> out;
    std::int64_t size = 0;
    for (int i = 0; size < bytes; ++i) {
        char name[32];
        // Seven padded digits keep every name at 15 characters for any index below 10,000,000.
        std::snprintf(name, sizeof name, "Spieler %07d", i);
        out.emplace_back(name);
        // The 2 counts the CR LF that file() appends, so size tracks the length of the file that
        // will be parsed.
        size += static_cast<std::int64_t>(out.back().size()) + 2;
    }
    return out;
}

std::string file(const std::vector<std::string>& list)
{
    std::string bytes;
    for (const std::string& name : list)
        bytes += name + "\r\n";
    return bytes;
}

void BM_NamesDescending(benchmark::State& state)
{
    std::vector<std::string> list = names(state.range(0));
    // The zero-padded numbers sort like text, so reversing the ascending list gives strictly
    // descending names.
    std::reverse(list.begin(), list.end());
    const std::string bytes = file(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(vk::NamesFromBytes(bytes).size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_NamesDescending)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_NamesShuffled(benchmark::State& state)
{
    std::vector<std::string> list = names(state.range(0));
    // A fixed seed gives the same order, and so comparable timings, on every run.
    std::shuffle(list.begin(), list.end(), std::mt19937(7));
    const std::string bytes = file(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(vk::NamesFromBytes(bytes).size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_NamesShuffled)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
