/*
 * Checks the Mixer, which starts voices from clips and whose mix fills a caller's buffer with
 * interleaved frames at the device's rate and channel count. Voices end once their samples run
 * out, mono is spread to stereo and stereo folded to mono, lower rates are interpolated, and
 * voices are summed and clamped. Also checks AudioClip's rounded-up duration and that fromPcm
 * keeps only the front pair of a surround wave.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

AudioClipPtr clip(std::vector<float> samples, std::uint16_t channels, std::uint32_t rate)
{
    return std::make_shared<const AudioClip>(std::move(samples), channels, rate, "test");
}

std::vector<float> mixFrames(Mixer& mixer, std::size_t frames, std::uint16_t channels)
{
    // The buffer is prefilled with 99, so a sample the mixer leaves unwritten shows up; the
    // trailing zeros expected below prove that it writes silence.
    std::vector<float> out(frames * channels, 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

} // namespace

TEST(Mixer, SameRateStereoPassesSamplesThroughAndThenEnds)
{
    Mixer mixer(48000, 2);
    VoiceId v = mixer.start(clip({0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}, 2, 48000));
    EXPECT_TRUE(mixer.isPlaying(v));
    // Three clip frames, then the fourth frame written as silence; the voice is removed in the
    // same mix call.
    EXPECT_EQ(mixFrames(mixer, 4, 2), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0, 0}));
    EXPECT_FALSE(mixer.isPlaying(v));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, VoiceEndingExactlyAtTheBufferEndIsDoneAfterIt)
{
    Mixer mixer(8000, 1);
    VoiceId v = mixer.start(clip({0.5f, 0.5f}, 1, 8000));
    // Two frames use up the clip exactly, and the voice already counts as done without a further
    // mix.
    mixFrames(mixer, 2, 1);
    EXPECT_FALSE(mixer.isPlaying(v));
}

TEST(Mixer, ChannelLayoutsMeetTheDevice)
{
    {
        Mixer stereoDevice(8000, 2);
        stereoDevice.start(clip({0.25f, 0.5f}, 1, 8000));
        // Each mono sample goes to both channels.
        EXPECT_EQ(mixFrames(stereoDevice, 2, 2), (std::vector<float>{0.25f, 0.25f, 0.5f, 0.5f}));
    }
    {
        Mixer monoDevice(8000, 1);
        monoDevice.start(clip({0.2f, 0.6f}, 2, 8000));
        std::vector<float> out = mixFrames(monoDevice, 1, 1);
        // The stereo pair is averaged: (0.2 + 0.6) / 2 = 0.4.
        EXPECT_FLOAT_EQ(out[0], 0.4f);
    }
}

TEST(Mixer, LowerRateIsInterpolatedToTheDeviceRate)
{
    Mixer mixer(16000, 1);
    VoiceId v = mixer.start(clip({0.0f, 0.4f, 0.8f}, 1, 8000));
    std::vector<float> out = mixFrames(mixer, 7, 1);
    // At double the rate, output frame i reads clip position i/2, so odd frames fall halfway:
    // frame 1 is (0.0 + 0.4) / 2 = 0.2. Frame 5 at position 2.5 keeps the last sample 0.8, and
    // frame 6 is past the clip, so it is silence.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.0f};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(mixer.isPlaying(v));
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped)
{
    Mixer mixer(8000, 1);
    mixer.start(clip({0.3f, 0.7f, -0.9f}, 1, 8000));
    mixer.start(clip({0.3f, 0.7f, -0.9f}, 1, 8000));
    std::vector<float> out = mixFrames(mixer, 3, 1);
    // 0.3 + 0.3 = 0.6 passes, 0.7 + 0.7 = 1.4 is clamped to 1.0, and -0.9 - 0.9 = -1.8 to -1.0.
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], -1.0f);
}

TEST(Mixer, StoppedVoiceFallsSilentAndOthersGoOn)
{
    Mixer mixer(8000, 1);
    VoiceId a = mixer.start(clip(std::vector<float>(10, 0.25f), 1, 8000));
    VoiceId b = mixer.start(clip(std::vector<float>(10, 0.5f), 1, 8000));
    EXPECT_NE(a, b);
    // Both voices advance two frames before a is stopped.
    mixFrames(mixer, 2, 1);
    mixer.stop(a);
    std::vector<float> out = mixFrames(mixer, 2, 1);
    // Only b's 0.5 is left in the sum.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(b));
}

TEST(AudioClip, DurationIsRoundedUpToWholeMilliseconds)
{
    // 88200 samples over 2 channels is 44100 frames, exactly 1000 ms. One frame at 44100 Hz is
    // about 0.023 ms and rounds up to 1, and an empty clip gives 0.
    EXPECT_EQ(clip(std::vector<float>(44100 * 2, 0), 2, 44100)->durationMs(), 1000u);
    EXPECT_EQ(clip(std::vector<float>(1, 0), 1, 44100)->durationMs(), 1u);
    EXPECT_EQ(clip({}, 1, 44100)->durationMs(), 0u);
}

TEST(AudioClip, SurroundKeepsTheFrontPair)
{
    WaveFormat format{8000, 4, 16, SampleEncoding::Integer};
    // Four channels of little-endian 16-bit samples, one frame: 0x4000 is 16384, and 16384 / 32768
    // = 0.5. Only the first two channels are kept.
    std::string raw = {0, 0x40, 0, 0x20, 0, 0x10, 0, 0x08}; // 0.5, 0.25, 0.125, 0.0625
    AudioClipPtr c = AudioClip::fromPcm(raw, format, "x");
    EXPECT_EQ(c->channels(), 2);
    EXPECT_EQ(c->samples(), (std::vector<float>{0.5f, 0.25f}));
}
