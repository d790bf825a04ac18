// Sound: loading the default sound set into playable sounds, starting a play, the time from a
// start to the audio thread's first samples of it, and the mixer's share of one core.
#include "components/xml.h"
#include "gameview/gamesounds.h"
#include "platform/audio.h"
#include "platform/folders.h"
#include "platform/mixer.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/resource.h>

using namespace vk;

namespace {

const QString defaultSet = QStringLiteral(VK_RUNTIME_DIR "/Standard-Klangset.ks");

// The SDL output on the driver the environment names (the dummy driver when none is set), so
// that the figures include the real mixer and its audio thread.
SdlAudioOutput& sdlOutput()
{
    static SdlAudioOutput* output = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new SdlAudioOutput(512);
    }();
    return *output;
}

void BM_LoadDefaultSoundSet(benchmark::State& state)
{
    QTemporaryDir documents;
    setSpecialFolder(SpecialFolder::Documents, documents.path());
    setAudioOutput(&sdlOutput());
    TSoundClass sounds;
    for (auto _ : state) {
        TXML tree;
        if (!tree.loadFromFile(defaultSet)) {
            state.SkipWithError("Standard-Klangset.ks missing: build the default_sounds target");
            return;
        }
        sounds.LoadSoundSet(true, tree, true);
    }
    state.counters["players"] = double(sounds.Instances.size());
    sounds.soundsExit();
    setAudioOutput(nullptr);
    setSpecialFolder(SpecialFolder::Documents, QString());
}
BENCHMARK(BM_LoadDefaultSoundSet)->Unit(benchmark::kMillisecond);

void BM_StartPlay(benchmark::State& state)
{
    QTemporaryDir documents;
    setSpecialFolder(SpecialFolder::Documents, documents.path());
    setAudioOutput(&sdlOutput());
    TSoundClass sounds;
    TXML tree;
    if (!tree.loadFromFile(defaultSet)) {
        state.SkipWithError("Standard-Klangset.ks missing: build the default_sounds target");
        return;
    }
    sounds.LoadSoundSet(true, tree, true);
    for (auto _ : state)
        sounds.einenSoundAbspielen(SoundSpin); // the wheel: four players in turn
    sounds.soundsExit();
    setAudioOutput(nullptr);
    setSpecialFolder(SpecialFolder::Documents, QString());
}
BENCHMARK(BM_StartPlay)->Unit(benchmark::kMicrosecond);

// From play() until the audio thread has mixed the voice's only frame: the wait for the next
// buffer. The device's own latency adds one buffer (bufferFrames / rate) on top.
void BM_PlayToFirstSamples(benchmark::State& state)
{
    SdlAudioOutput& output = sdlOutput();
    auto blip = std::make_shared<const AudioClip>(std::vector<float>{0.5f, 0.5f}, 2, output.deviceRate(), "blip");
    double worstMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        VoiceId v = output.play(blip);
        while (output.isPlaying(v))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["buffer_ms"] = 1000.0 * output.bufferFrames() / output.deviceRate();
}
BENCHMARK(BM_PlayToFirstSamples)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// One device buffer (512 frames at 48 kHz stereo) with four voices of 44.1 kHz sounds playing.
void BM_MixFourVoices(benchmark::State& state)
{
    constexpr std::size_t frames = 512;
    constexpr std::uint32_t rate = 48000;
    Mixer mixer(rate, 2);
    std::vector<float> samples(44100 * 2 * 60);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(i % 200) / 400.0f - 0.25f;
    auto clip = std::make_shared<const AudioClip>(std::move(samples), 2, 44100, "long");
    std::vector<float> out(frames * 2);
    for (auto _ : state) {
        if (mixer.voiceCount() < 4) { // a minute of sound is used up every few thousand buffers
            mixer.stopAll();
            for (int i = 0; i < 4; ++i)
                mixer.start(clip);
        }
        mixer.mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // Share of one core: mixing time per buffer against the buffer's play time.
    state.counters["core_percent"] = benchmark::Counter(
        double(state.iterations()) * frames / (rate * 100.0), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixFourVoices)->Unit(benchmark::kMicrosecond);

// Context switches of every thread of this process so far: how often its threads woke.
double processWakeups()
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return total;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The output with nothing to play: a short sound played and over, then 3.5 s of silence, of
// which the last 2 s are measured (the device may stay awake for a second after a sound).
// Wake-ups of the whole process per second and its share of one core.
void BM_SilenceAfterASound(benchmark::State& state)
{
    SdlAudioOutput& output = sdlOutput();
    auto blip = std::make_shared<const AudioClip>(std::vector<float>(960, 0.25f), 2, output.deviceRate(), "blip");
    constexpr double MeasuredSeconds = 2.0;
    for (auto _ : state) {
        const VoiceId v = output.play(blip);
        while (output.isPlaying(v))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const double wakeupsBefore = processWakeups();
        const double cpuBefore = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(MeasuredSeconds));
        state.counters["wakeups_per_s"] = (processWakeups() - wakeupsBefore) / MeasuredSeconds;
        state.counters["cpu_percent_of_one_core"] = 100.0 * (cpuSeconds() - cpuBefore) / MeasuredSeconds;
        state.SetIterationTime(MeasuredSeconds);
    }
}
BENCHMARK(BM_SilenceAfterASound)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
