// The memory an install takes: the real installer program, run as a child on a package made for
// the shape, and its peak resident memory (ru_maxrss) against the package's size. Goal: the
// install's own peak (the peak less that of an installer running an empty script) stays within
// 1.5 times the package, for one large file and for a package of 200,000 small entries, of
// which every hundredth or every one is installed (counter InstallPerPackageByte).
//
// The time an install takes: 20,000 and 200,000 small files installed into one folder, against
// `cp -r` of the same files (goal: within 3 times, counter TimePerCopyTime), and the time per file
// (MicrosecondsPerFile), which stays flat as the folder grows.
#include "components/xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs the installer on the package at folder/vksp with a fresh home; its peak resident memory
// in bytes, or -1 when it did not end well.
long long installerPeak(const QString& folder, double* seconds = nullptr)
{
    const QString program = folder + "/installer";
    QFile::remove(program);
    if (!QFile::copy(VK_INSTALLER, program))
        return -1;
    const QString home = folder + "/home";
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    const QByteArray programName = QFile::encodeName(program);
    const QByteArray homeName = QFile::encodeName(home);
    const QByteArray log = QFile::encodeName(folder + "/boxes.log");
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("HOME", homeName.constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("VK_MSGBOX_LOG", log.constData(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::unsetenv(name);
        ::execl(programName.constData(), programName.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile boxes(folder + "/boxes.log");
        if (boxes.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", boxes.readAll().constData());
        return -1;
    }
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Seconds that `cp -r from to` takes, or -1.
double copySeconds(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(to);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("cp", "cp", "-r", source.constData(), destination.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool savePackage(vk::TXML& store, const QString& folder)
{
    return store.saveToFile(folder + "/vksp");
}

vk::TXMLNode* packageWithScript(vk::TXML& store, const std::string& script)
{
    vk::TXMLNode* xml = store.addElement(store.createRoot("paket"), "xml");
    store.addElement(xml, "program");
    store.setProp(xml, "program.text", script);
    return store.addElement(xml, "daten");
}

// One large file, sized and installed.
std::string largeFilePackage(const QString& folder, std::int64_t megabytes)
{
    vk::TXML store;
    vk::TXMLNode* daten = packageWithScript(store, "void main() {\n"
                                                   "  messageBox(inttostr(getFileSizeFromXML(\"xml.daten.gross\")));\n"
                                                   "  installFile(\"xml.daten.gross\", \"~/ziel/gross.bin\");\n"
                                                   "}");
    std::string payload(static_cast<std::size_t>(megabytes) << 20, '\0');
    for (std::size_t k = 0; k < payload.size(); k += 4096)
        payload[k] = static_cast<char>(k / 4096);
    store.addProp(daten, "gross", std::move(payload));
    return savePackage(store, folder) ? std::string() : "the package could not be written";
}

// Many small entries, "xml.daten.datei[i].bin": every one is sized, every hundredth installed.
// Values of 59 to 78 bytes: 200,000 entries make a package of about 38.5 MB, where the tree's
// nodes weigh most against the bytes they hold.
std::string smallEntriesPackage(const QString& folder, std::int64_t entries)
{
    vk::TXML store;
    vk::TXMLNode* daten = packageWithScript(store, "void main() {\n"
                                                   "  int i, n, summe;\n"
                                                   "  n = getTokenNumber(\"xml.daten.datei\");\n"
                                                   "  i = 1; summe = 0;\n"
                                                   "  while (i <= n) {\n"
                                                   "    summe = summe + getFileSizeFromXML(\"xml.daten.datei[\" + inttostr(i) + \"].bin\");\n"
                                                   "    if ((i % 100) == 0)\n"
                                                   "      installFile(\"xml.daten.datei[\" + inttostr(i) + \"].bin\", \"~/ziel/\" + inttostr(i) + \".bin\");\n"
                                                   "    i = i + 1;\n"
                                                   "  }\n"
                                                   "  messageBox(inttostr(summe));\n"
                                                   "}");
    for (std::int64_t i = 1; i <= entries; ++i)
        store.addProp(store.addElement(daten, "datei"), "bin", std::string(59 + i % 20, static_cast<char>('a' + i % 26)));
    return savePackage(store, folder) ? std::string() : "the package could not be written";
}

// Many small entries as above, every one installed into one folder.
std::string everyEntryPackage(const QString& folder, std::int64_t entries)
{
    vk::TXML store;
    vk::TXMLNode* daten = packageWithScript(store, "void main() {\n"
                                                   "  int i, n;\n"
                                                   "  n = getTokenNumber(\"xml.daten.datei\");\n"
                                                   "  i = 1;\n"
                                                   "  while (i <= n) {\n"
                                                   "    installFile(\"xml.daten.datei[\" + inttostr(i) + \"].bin\", \"~/ziel/\" + inttostr(i) + \".bin\");\n"
                                                   "    i = i + 1;\n"
                                                   "  }\n"
                                                   "  saveUninstallData(\"~/ziel/deinstallation.txt\");\n"
                                                   "}");
    for (std::int64_t i = 1; i <= entries; ++i)
        store.addProp(store.addElement(daten, "datei"), "bin", std::string(59 + i % 20, static_cast<char>('a' + i % 26)));
    return savePackage(store, folder) ? std::string() : "the package could not be written";
}

void report(benchmark::State& state, std::string (*make)(const QString&, std::int64_t))
{
    QTemporaryDir dir;
    QTemporaryDir empty;
    // The packages are made in a child of their own: the installer's peak (ru_maxrss) counts the
    // pages it inherits at the fork, so this process must not have grown by making them.
    const pid_t maker = ::fork();
    if (maker == 0) {
        vk::TXML nothing;
        packageWithScript(nothing, "void main() { }");
        ::_exit(make(dir.path(), state.range(0)).empty() && savePackage(nothing, empty.path()) ? 0 : 1);
    }
    int made = 0;
    if (maker < 0 || ::waitpid(maker, &made, 0) != maker || !WIFEXITED(made) || WEXITSTATUS(made) != 0) {
        state.SkipWithError("the packages could not be written");
        return;
    }
    const double size = static_cast<double>(QFileInfo(dir.filePath("vksp")).size());
    double peak = 0;
    double base = 0;
    double seconds = 0;
    double idleSeconds = 0;
    for (auto _ : state) {
        const long long run = installerPeak(dir.path(), &seconds);
        const long long idle = installerPeak(empty.path(), &idleSeconds);
        if (run < 0 || idle < 0) {
            state.SkipWithError("the installer did not end well");
            return;
        }
        peak = std::max(peak, static_cast<double>(run));
        base = std::max(base, static_cast<double>(idle));
    }
    state.counters["PackageMB"] = size / (1 << 20);
    state.counters["PeakMB"] = peak / (1 << 20);
    state.counters["EmptyScriptPeakMB"] = base / (1 << 20);
    state.counters["InstallPerPackageByte"] = (peak - base) / size;
    if (make != everyEntryPackage)
        return;
    // The same files copied by cp -r, from the folder the install made.
    const double copy = copySeconds(dir.filePath("home/ziel"), dir.filePath("kopie"));
    const double files = static_cast<double>(state.range(0));
    // The installer's own start and end (its 600 ms pause before the script runs) are not the
    // install's: they are what the empty script's run takes.
    const double install = seconds - idleSeconds;
    state.counters["InstallSeconds"] = install;
    state.counters["CopySeconds"] = copy;
    state.counters["TimePerCopyTime"] = copy > 0 ? install / copy : -1;
    state.counters["MicrosecondsPerFile"] = install / files * 1e6;
}

void BM_InstallLargeFile(benchmark::State& state) { report(state, largeFilePackage); }
BENCHMARK(BM_InstallLargeFile)->Name("Install/LargeFilePeakMemory")->Arg(192)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InstallSmallEntries(benchmark::State& state) { report(state, smallEntriesPackage); }
BENCHMARK(BM_InstallSmallEntries)->Name("Install/SmallEntriesPeakMemory")->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InstallEveryEntry(benchmark::State& state) { report(state, everyEntryPackage); }
BENCHMARK(BM_InstallEveryEntry)->Name("Install/EveryEntryIntoOneFolder")->Arg(20000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
