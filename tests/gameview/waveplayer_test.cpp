/*
 * Tests the wave player in two parts. The static helpers are covered first: header checks, header
 * fields, duration and the formatting of seconds. Playback is covered second, using virtual time,
 * a recorded audio output and recorded message boxes. canonicalWave builds a 44-byte header byte
 * by byte through putLe, and the validity cases change single bytes or the length of that file.
 * The Player fixture switches to virtual time in SetUp and back in TearDown, so an end event only
 * arrives when a test advances time far enough for the 50 ms check.
 */
#include "gameview/waveplayer.h"

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "tests/support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// Writes the lowest `bytes` bytes of v into s, little-endian, starting at `at`. For example, v =
// 0x1234 with bytes = 2 stores 0x34 and then 0x12. s must already be long enough.
void putLe(std::string& s, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A wave of the simple 44-byte-header form with the given data length.
std::string canonicalWave(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::size_t dataBytes)
{
    // The string is 16 characters long. The dots are overwritten by the RIFF size at offset 4, and
    // resize pads the rest of the header with zero bytes up to 44.
    std::string w = "RIFF....WAVEfmt ";
    w.resize(44, '\0');
    // The RIFF size counts everything after its own 8 bytes of tag and size: 36 header bytes plus
    // the data.
    putLe(w, 4, std::uint32_t(36 + dataBytes), 4);
    // The fmt chunk is 16 bytes long with format tag 1.
    putLe(w, 16, 16, 4);
    putLe(w, 20, 1, 2);
    putLe(w, 22, channels, 2);
    putLe(w, 24, rate, 4);
    // The byte rate is computed in 32 bits. For 8000 Hz, 16 bits and mono: (8000 * 16) >> 3 =
    // 16000, the AvgBytesPerSec the playback test expects.
    putLe(w, 28, ((rate * bits) >> 3) * channels, 4);
    // The block align for 16-bit mono is 1 * 2 = 2.
    putLe(w, 32, channels * (bits / 8u), 2);
    putLe(w, 34, bits, 2);
    // The data tag goes at 36 and its length at 40, followed by that many zero sample bytes.
    w.replace(36, 4, "data");
    putLe(w, 40, std::uint32_t(dataBytes), 4);
    w += std::string(dataBytes, '\0');
    return w;
}

class WaveFiles : public ::testing::Test {
protected:
    // Writes the bytes into this test's temporary folder and returns the file's path.
    QString write(const QString& name, const std::string& bytes)
    {
        return vk::testing::writeFileIn(dir.path(), name, bytes);
    }
    QTemporaryDir dir;
};

class Player : public WaveFiles {
protected:
    void SetUp() override
    {
        // The clock runs on virtual time, so the player's timers only move when a test advances
        // it.
        useVirtualTime(1000);
        // Records every end event and checks that the player itself is the sender.
        player.OnFinish = [this](QObject* sender, const QString& name) {
            EXPECT_EQ(sender, &player);
            finished.push_back(name);
        };
    }
    void TearDown() override { useRealTime(); }

    // Both recorders are declared before the player, so they are constructed before it and
    // destroyed after it.
    MessageBoxRecorder boxes;
    AudioRecorder audio;
    TSoundAusgabe player;
    QStringList finished;
};

} // namespace

TEST_F(WaveFiles, OnlyTheSimpleHeaderFormIsValid)
{
    // 100 data bytes at 22050 Hz, mono, 16 bits. This is the reference file the other cases are
    // derived from.
    std::string good = canonicalWave(22050, 1, 16, 100);
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"good", good, true},
        {"rate 100000", canonicalWave(100000, 2, 16, 8), true},
        {"rate 0", canonicalWave(0, 1, 16, 8), false},
        {"rate 100001", canonicalWave(100001, 1, 16, 8), false},
        {"data length one more", good.substr(0, good.size() - 1), false},
        {"data length one less", good + "x", false},
        {"byte rate off", std::string(good).replace(28, 1, "\x01"), false},
        {"no fmt", std::string(good).replace(12, 4, "fmx "), false},
        {"no data tag", std::string(good).replace(36, 4, "dat "), false},
        {"no RIFF", std::string(good).replace(0, 4, "RIFX"), false},
        {"shorter than a header", good.substr(0, 43), false},
        // Not checked: the format tag and the characters at 8.
        {"float tag", std::string(good).replace(20, 1, "\x03"), true},
        {"no WAVE", std::string(good).replace(8, 4, "XXXX"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSoundAusgabe::IsValidWave(write(QString::fromLatin1(c.name), c.bytes)), c.valid) << c.name;
    EXPECT_FALSE(TSoundAusgabe::IsValidWave(dir.filePath("fehlt.wav")));
}

TEST_F(WaveFiles, HeaderGivesSizesAndFormat)
{
    // 600 data bytes at 44100 Hz, stereo, 24 bits.
    std::string wave = canonicalWave(44100, 2, 24, 600);
    putLe(wave, 23, 1, 1); // high byte of the channel count: only the low byte is taken
    TWaveInfo info = TSoundAusgabe::ReadWaveHeader(write("a.wav", wave));
    EXPECT_EQ(info.DataSize, 600u);
    EXPECT_EQ(info.SampleRate, 44100u);
    EXPECT_EQ(info.Channels, 2);
    EXPECT_EQ(info.BitsPerSample, 24);
    // LoadWaveData returns whatever follows the first 44 bytes, whatever the header says: here 44
    // 'h' bytes and then "sample".
    EXPECT_EQ(TSoundAusgabe::LoadWaveData(write("b.wav", std::string(44, 'h') + "sample")), "sample");
}

TEST(WaveDuration, HoldsForEveryChannelCountAndSampleWidth)
{
    // The fields are DataSize, SampleRate, Channels and BitsPerSample. The duration is DataSize *
    // 1000 / (rate * channels * bits / 8). For example, 176400 bytes at 44100 Hz, stereo, 16 bits
    // gives 1000 ms; 44099 bytes at 44100 Hz, mono, 8 bits gives 999.97, truncated to 999. A rate
    // or channel count of 0 gives 0.
    struct Case {
        TWaveInfo info;
        std::uint32_t ms;
    } cases[] = {
        {{176400, 44100, 2, 16}, 1000},
        {{176400, 22050, 1, 8}, 8000},
        {{288000, 48000, 2, 24}, 1000},
        {{352800, 44100, 4, 16}, 1000},
        {{192000, 48000, 1, 32}, 1000},
        {{44099, 44100, 1, 8}, 999}, // truncated
        {{1000, 0, 1, 8}, 0},
        {{1000, 8000, 0, 8}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSoundAusgabe::WaveDurationMs(c.info), c.ms) << c.info.DataSize << " " << int(c.info.Channels);
}

TEST(WaveDuration, SecondsAreShownWithADecimalComma)
{
    // Milliseconds are shown as seconds with three decimals after a comma, padded to six
    // characters. 1500 becomes " 1,500", while 123456 fills all seven characters without padding.
    EXPECT_EQ(TSoundAusgabe::FormatSeconds(1500), " 1,500");
    EXPECT_EQ(TSoundAusgabe::FormatSeconds(1000) + " Sek.", " 1,000 Sek.");
    EXPECT_EQ(TSoundAusgabe::FormatSeconds(0), " 0,000");
    EXPECT_EQ(TSoundAusgabe::FormatSeconds(123456), "123,456");
}

TEST_F(Player, PlaysInTheBackgroundAndReportsTheEndOnTheNextTick)
{
    // 1600 bytes at 16000 bytes per second last 100 ms.
    QString path = write("klang.wav", canonicalWave(8000, 1, 16, 1600)); // 100 ms
    player.PlayWave(path);
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.format().AvgBytesPerSec, 16000u);
    EXPECT_EQ(player.format().BlockAlign, 2);
    // One millisecond before the sound ends nothing has been reported yet.
    advanceVirtualTime(99);
    EXPECT_TRUE(finished.isEmpty());
    advanceVirtualTime(51); // the 50 ms timer sees the end
    EXPECT_EQ(finished, QStringList{"klang.wav"});
    EXPECT_FALSE(player.isPlaying());
    // Further time brings no second end event.
    advanceVirtualTime(500);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Player, SecondFileCutsTheFirstOffWithoutItsEndEvent)
{
    // 16000 bytes at 16000 bytes per second last one second; the first file is cut off after 200
    // ms.
    QString first = write("eins.wav", canonicalWave(8000, 1, 16, 16000));
    QString second = write("zwei.wav", canonicalWave(8000, 1, 8, 800));
    player.PlayWave(first);
    advanceVirtualTime(200);
    player.PlayWave(second);
    ASSERT_EQ(audio.plays().size(), 2u);
    // Only the first voice is stopped. Two seconds cover both lengths, yet only the second file's
    // end is reported.
    EXPECT_EQ(audio.stops(), std::vector<VoiceId>{audio.plays()[0].voice});
    advanceVirtualTime(2000);
    EXPECT_EQ(finished, QStringList{"zwei.wav"});
}

TEST_F(Player, StoppedSoundFiresNoEndEvent)
{
    player.PlayWave(write("a.wav", canonicalWave(8000, 1, 16, 1600)));
    // Stopping straight after starting suppresses the end event.
    player.StopWave();
    advanceVirtualTime(1000);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(Player, NothingIsPlayedWhenMutedOrForFilesThatAreMissingOrNotValid)
{
    // Muting skips even a valid file. Then an empty name, a missing file, a 4-byte file and a file
    // with trailing bytes are each refused without a message box.
    player.Mute = true;
    player.PlayWave(write("a.wav", canonicalWave(8000, 1, 16, 1600)));
    player.Mute = false;
    player.PlayWave("");
    player.PlayWave(dir.filePath("fehlt.wav"));
    player.PlayWave(write("kurz.wav", "RIFF"));
    player.PlayWave(write("falsch.wav", canonicalWave(8000, 1, 16, 1600) + "zu viel"));
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_EQ(boxes.count(), 0u);
    advanceVirtualTime(1000);
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(Player, FormatTheOutputCannotTakeIsReportedUnlessErrorsAreHidden)
{
    // A header with 12 bits per sample gets past the checks, but the output cannot open that
    // format.
    QString odd = write("zwoelf.wav", canonicalWave(8000, 1, 12, 300));
    player.PlayWave(odd);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Bei WaveOutOpen:");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(player.isPlaying());
    // With ShowMMErrors off the same failure stays silent, so the count stays at 1.
    player.ShowMMErrors = false;
    player.PlayWave(odd);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(audio.plays().empty());
}

TEST_F(Player, SynchronousPlayReturnsAfterTheSound)
{
    // 3200 bytes at 8000 Hz, stereo, 16 bits make 32000 bytes per second, so the sound lasts 100
    // ms. PlayWave only returns after that much virtual time.
    player.PlayAsynchron = false;
    std::uint32_t start = tickCount();
    player.PlayWave(write("a.wav", canonicalWave(8000, 2, 16, 3200))); // 100 ms
    EXPECT_GE(ticksSince(start), 100u);
    // Even when played synchronously, the end is still reported by the timer.
    advanceVirtualTime(100);
    EXPECT_EQ(finished, QStringList{"a.wav"});
}

// The output may be gone before the player (program end): stopping then opens no new device.
TEST_F(WaveFiles, PlayerThatOutlivesItsOutputStopsWithoutOpeningOne)
{
    // The shared output is closed first. The recorder lives only in the inner block, so it is gone
    // before the player is destroyed.
    closeAudioOutput();
    auto player = std::make_unique<TSoundAusgabe>();
    {
        AudioRecorder audio;
        player->PlayWave(write("a.wav", canonicalWave(8000, 1, 16, 1600)));
        ASSERT_TRUE(player->isPlaying());
    }
    player.reset();
    // Destroying the player must not have opened a new output.
    EXPECT_EQ(openAudioOutputOrNull(), nullptr);
}
