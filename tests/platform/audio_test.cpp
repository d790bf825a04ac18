#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/support/files.h"
#include "tests/support/virtual_time.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <thread>

using namespace vk;

namespace {

// A wave of n frames, 16-bit stereo, with a pseudo-random signal nothing else produces.
std::vector<std::int16_t> noiseSamples(std::size_t frames)
{
    std::vector<std::int16_t> samples(frames * 2);
    std::uint32_t state = 12345;
    for (auto& s : samples) {
        state = state * 1103515245u + 12345u;
        s = std::int16_t(int(state >> 16 & 0x7FFF) - 16384);
    }
    return samples;
}

AudioClipPtr clipOfMs(std::uint32_t ms)
{
    return std::make_shared<const AudioClip>(std::vector<float>(44100 * ms / 1000, 0.0f), 1, 44100, "clip");
}

QString writeFile(const QTemporaryDir& dir, const char* name, const std::string& bytes)
{
    return vk::testing::writeFileIn(dir.path(), QString::fromUtf8(name), bytes);
}

// Polls a condition in real time (the audio thread runs in real time) for up to 10 s.
template <class Condition>
bool within10s(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Threads of this process that SDL runs a device on.
int sdlAudioThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio"))
            ++count;
    }
    return count;
}

// The samples as SDL's disk driver wrote them, from the first one that is not silence.
std::vector<float> diskOutputFromFirstSound(const QByteArray& path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray raw = file.readAll();
    std::vector<float> out(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(out.data(), raw.constData(), out.size() * sizeof(float));
    const auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; });
    return std::vector<float>(first, out.end());
}

class VirtualTime : public vk::testing::VirtualTime {
protected:
    VirtualTime() : vk::testing::VirtualTime(0xFFFFFF00u) {} // crosses the wrap of the tick count
};

} // namespace

TEST_F(VirtualTime, SilentVoiceEndsAfterItsClipsDuration)
{
    SilentAudioOutput output;
    VoiceId v = output.play(clipOfMs(300));
    EXPECT_TRUE(output.isPlaying(v));
    advanceVirtualTime(299);
    EXPECT_TRUE(output.isPlaying(v));
    advanceVirtualTime(1);
    EXPECT_FALSE(output.isPlaying(v));
    EXPECT_EQ(output.playCount(), 1u);
}

TEST_F(VirtualTime, SilentVoiceStoppedEarlyIsDone)
{
    SilentAudioOutput output;
    VoiceId a = output.play(clipOfMs(300));
    VoiceId b = output.play(clipOfMs(300));
    output.stop(a);
    EXPECT_FALSE(output.isPlaying(a));
    EXPECT_TRUE(output.isPlaying(b));
    EXPECT_EQ(output.playCount(), 2u);
}

TEST(AudioRecorder, InstallsItselfAndRestoresThePreviousOutput)
{
    AudioRecorder outer;
    {
        AudioRecorder inner;
        EXPECT_EQ(&audioOutput(), &inner);
        audioOutput().play(clipOfMs(10));
        EXPECT_EQ(inner.plays().size(), 1u);
    }
    EXPECT_EQ(&audioOutput(), &outer);
    EXPECT_TRUE(outer.plays().empty());
}

TEST(WavePlayer, PlaysTheOpenedFileAndCutsOffItsRunningVoice)
{
    QTemporaryDir dir;
    QString path = writeFile(dir, "a.wav", encodeWave16(noiseSamples(4410), 44100, 2));
    AudioRecorder recorder;
    WavePlayer player;
    player.open(path);
    EXPECT_EQ(player.clip()->durationMs(), 100u);
    player.play();
    player.play();
    ASSERT_EQ(recorder.plays().size(), 2u);
    EXPECT_EQ(recorder.plays()[0].label, path.toStdString());
    // The second start rewinds: the first voice was stopped first.
    EXPECT_EQ(recorder.stops(), std::vector<VoiceId>{recorder.plays()[0].voice});
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_THROW(player.play(), AudioError);
}

TEST(WavePlayer, OpeningFailsWithAGermanReasonAndLeavesThePlayerClosed)
{
    QTemporaryDir dir;
    QString junk = writeFile(dir, "junk.wav", "this is no wave at all, not even close to one");
    struct Case {
        QString path;
        bool fileError;
    } cases[] = {{"", true}, {dir.filePath("missing.wav"), true}, {junk, false}};
    for (const Case& c : cases) {
        WavePlayer player;
        try {
            player.open(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const FileError& e) {
            EXPECT_TRUE(c.fileError) << e.what();
        } catch (const AudioError& e) {
            EXPECT_FALSE(c.fileError) << e.what();
            EXPECT_STREQ(e.what(), "Die Datei ist keine Wave-Datei.");
        }
        EXPECT_FALSE(player.isOpen());
    }
}

// The real mixer on SDL's audio thread, writing to a file through SDL's disk driver: the played
// wave's samples must appear in the output, in order, unchanged.
TEST(SdlAudioOutput, DiskDriverReceivesThePlayedSamples)
{
    QTemporaryDir dir;
    const QByteArray outPath = dir.filePath("out.raw").toLocal8Bit();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outPath.constData(), 1);
    const std::vector<std::int16_t> samples = noiseSamples(2400);
    {
        SdlAudioOutput output(512);
        ASSERT_EQ(output.deviceRate(), 48000u);
        ASSERT_EQ(output.deviceChannels(), 2);
        AudioClipPtr clip = AudioClip::fromWave(encodeWave16(samples, 48000, 2), "noise");
        VoiceId v = output.play(clip);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output.isPlaying(v) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(output.isPlaying(v));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::vector<float> out = diskOutputFromFirstSound(outPath);
    ASSERT_FALSE(out.empty()) << "nothing was played";
    ASSERT_GE(out.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], float(samples[i]) / 32768.0f) << i;
}

// With nothing to play the device is closed and SDL's audio thread is gone; a voice opens it
// again, plays whole, and the device sleeps once more after the voice.
TEST(SdlAudioOutput, DeviceSleepsWithoutAVoiceAndWakesForOne)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioOutput output(512, 30);
    EXPECT_EQ(output.deviceOpenings(), 1);
    ASSERT_TRUE(within10s([&] { return !output.deviceAwake(); })) << "never slept";
    // A joined thread may linger in /proc for a moment.
    EXPECT_TRUE(within10s([] { return sdlAudioThreads() == 0; }));

    const VoiceId v = output.play(clipOfMs(40));
    EXPECT_TRUE(output.isPlaying(v));
    ASSERT_TRUE(within10s([&] { return !output.isPlaying(v); })) << "the voice never played";
    EXPECT_EQ(output.deviceOpenings(), 2);
    ASSERT_TRUE(within10s([&] { return !output.deviceAwake(); })) << "never slept again";
    EXPECT_TRUE(within10s([] { return sdlAudioThreads() == 0; }));

    // A voice cut off before its end lets the device sleep as well.
    const VoiceId endless = output.play(clipOfMs(60000));
    ASSERT_TRUE(within10s([&] { return output.deviceAwake(); }));
    EXPECT_TRUE(within10s([] { return sdlAudioThreads() >= 1; })); // named once it runs
    output.stop(endless);
    EXPECT_TRUE(within10s([&] { return !output.deviceAwake(); })) << "a stopped voice kept it awake";
}

// A voice started while the device sleeps is played from its first sample, unchanged.
TEST(SdlAudioOutput, VoiceStartedWhileAsleepPlaysWhole)
{
    QTemporaryDir dir;
    const QByteArray outPath = dir.filePath("out.raw").toLocal8Bit();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outPath.constData(), 1);
    const std::vector<std::int16_t> samples = noiseSamples(2400);
    {
        SdlAudioOutput output(512, 20);
        ASSERT_TRUE(within10s([&] { return !output.deviceAwake(); }));
        const VoiceId v = output.play(AudioClip::fromWave(encodeWave16(samples, 48000, 2), "noise"));
        EXPECT_TRUE(within10s([&] { return !output.isPlaying(v); }));
        EXPECT_EQ(output.deviceOpenings(), 2);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::vector<float> out = diskOutputFromFirstSound(outPath);
    ASSERT_GE(out.size(), samples.size()) << "nothing was played";
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], float(samples[i]) / 32768.0f) << i;
}

// Without a device (servers, CI) sounds are silent: no box, one line on standard error, and the
// bookkeeping goes on.
TEST(DefaultAudioOutput, WithoutADeviceFallsBackToTheSilentOutputQuietly)
{
    closeAudioOutput();
    setenv("SDL_AUDIODRIVER", "kein-solcher-treiber", 1);
    ::testing::internal::CaptureStderr();
    AudioOutput& output = audioOutput();
    AudioOutput& again = audioOutput();
    std::string said = ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    auto* silent = dynamic_cast<SilentAudioOutput*>(&output);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(&again, &output);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    output.play(clipOfMs(50));
    EXPECT_EQ(silent->playCount(), 1u);
    closeAudioOutput();
}

// A player that outlives the output (the output closed at program end before the players go)
// stops without opening a new device, and says nothing more.
TEST(DefaultAudioOutput, PlayerStoppedAfterTheOutputClosedOpensNoNewOne)
{
    QTemporaryDir dir;
    QString path = writeFile(dir, "a.wav", encodeWave16(noiseSamples(4410), 44100, 2));
    closeAudioOutput();
    setenv("SDL_AUDIODRIVER", "kein-solcher-treiber", 1);
    ::testing::internal::CaptureStderr();
    {
        WavePlayer player;
        player.open(path);
        player.play();
        closeAudioOutput();
        EXPECT_FALSE(player.isPlaying());
        player.stop();
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(openAudioOutputOrNull(), nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
