// Reading install packages at the sizes scripts meet. Two goals:
// - a script that walks a package's entries by index ("xml.files.file[i].name" for i = 1..n)
//   takes time linear in n: the walk over 50,000 entries costs at most ten times the walk over
//   5,000 (compare Package/IndexedWalk/5000 and /50000);
// - reading a package takes at most about 1.5 times its size in memory at its peak (the
//   counter PeakPerByte of Package/LoadPeakMemory, measured in a child process of its own).
#include "components/xml.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A root "xml" with the element "files" holding n elements "file", each with a name and a size.
void buildEntries(vk::TXML& store, std::int64_t n)
{
    vk::TXMLNode* root = store.createRoot("xml");
    vk::TXMLNode* files = store.addElement(root, "files");
    for (std::int64_t i = 1; i <= n; ++i) {
        vk::TXMLNode* file = store.addElement(files, "file");
        store.addProp(file, "name", "datei" + std::to_string(i) + ".txt");
        store.addProp(file, "size", std::to_string(i));
    }
}

void BM_IndexedWalk(benchmark::State& state)
{
    // Loaded from its bytes, as the installer has it.
    vk::TXML built;
    buildEntries(built, state.range(0));
    vk::TXML store;
    if (!store.loadFromBytes(built.saveToBytes())) {
        state.SkipWithError("package not loaded");
        return;
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::int64_t i = 1; i <= state.range(0); ++i)
            total += store.getProp(store.Root(), "xml.files.file[" + std::to_string(i) + "].name").size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_IndexedWalk)->Name("Package/IndexedWalk")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A kilobyte figure of /proc/self/status ("VmRSS:", "VmHWM:").
long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// A package of payloads as an install package holds them: some large files and many small ones.
std::string writePackage(const QString& path, std::int64_t megabytes)
{
    vk::TXML store;
    vk::TXMLNode* root = store.createRoot("xml");
    store.addElement(root, "program");
    store.setProp(root, "program.text", "void main() { }");
    vk::TXMLNode* files = store.addElement(root, "files");
    const std::int64_t large = megabytes / 8;
    for (std::int64_t i = 0; i < 8; ++i) {
        std::string payload(static_cast<std::size_t>(large) << 20, '\0');
        for (std::size_t k = 0; k < payload.size(); k += 4096)
            payload[k] = static_cast<char>(k / 4096 + i);
        store.addProp(store.addElement(files, "file"), "bin", std::move(payload));
    }
    for (int i = 0; i < 2000; ++i)
        store.addProp(store.addElement(files, "file"), "bin", std::string(512, static_cast<char>(i)));
    if (!store.saveToFile(path))
        return "the package could not be written";
    return {};
}

// The growth of the resident memory while loading the file, in bytes; measured in a child
// process so that nothing the benchmark did before counts. -1 when it failed.
long long loadPeakGrowth(const QString& path)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const long before = statusKilobytes("VmRSS:");
        long long growth = -1;
        {
            vk::TXML store;
            if (store.loadTreeFile(path, std::uint64_t{4} << 30) == vk::TXML::LoadOutcome::Loaded)
                growth = (statusKilobytes("VmHWM:") - before) * 1024LL;
        }
        const ssize_t written = ::write(channel[1], &growth, sizeof growth);
        ::_exit(written == sizeof growth ? 0 : 1);
    }
    ::close(channel[1]);
    long long growth = -1;
    if (child < 0 || ::read(channel[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return growth;
}

void BM_LoadPeakMemory(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vksp");
    if (const std::string error = writePackage(path, state.range(0)); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double size = static_cast<double>(QFileInfo(path).size());
    double peak = 0;
    for (auto _ : state) {
        const long long growth = loadPeakGrowth(path);
        if (growth < 0) {
            state.SkipWithError("the package could not be loaded");
            return;
        }
        peak = std::max(peak, static_cast<double>(growth));
    }
    state.counters["PackageMB"] = size / (1 << 20);
    state.counters["PeakPerByte"] = peak / size;
}
BENCHMARK(BM_LoadPeakMemory)->Name("Package/LoadPeakMemory")->Arg(256)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
