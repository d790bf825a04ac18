/*
 * Tests the wave reader and writer on files built with the fixtures. parseWave reads the header
 * into a format and a span of sample bytes, and decodeSamples turns those bytes into floats in
 * [-1, 1]. Every file format the reader cannot handle must raise AudioError instead. encodeWave16
 * must write the canonical 44-byte header, and its output must read back to the same samples.
 */
#include "platform/wavefile.h"
#include "wave_fixtures.h"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::testing;

namespace {

// Each int is narrowed to char, so values above 127 are stored as their byte.
std::string bytesOf(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(char(v));
    return out;
}

struct DecodeCase {
    const char* name;
    std::uint16_t tag;
    std::uint16_t bits;
    std::string data;               // two samples, one channel
    // One float per sample of data, in the same order.
    std::vector<float> expected;
};

class DecodeFormats : public ::testing::TestWithParam<DecodeCase> {};

} // namespace

TEST_P(DecodeFormats, SamplesBecomeFloatsInRange)
{
    const DecodeCase& c = GetParam();
    // Mono at 22050 Hz, so each expected float corresponds to exactly one sample.
    std::string wave = simpleWave(c.tag, 1, 22050, c.bits, c.data);
    ParsedWave parsed = parseWave(wave);
    EXPECT_EQ(parsed.format.sampleRate, 22050u);
    EXPECT_EQ(parsed.format.bitsPerSample, c.bits);
    std::vector<float> samples = decodeSamples(parsed.samples, parsed.format);
    ASSERT_EQ(samples.size(), c.expected.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i], c.expected[i], 1e-6) << i;
}

// Each case is named after its name field, so a failure shows which format broke.
INSTANTIATE_TEST_SUITE_P(
    Wave, DecodeFormats,
    ::testing::Values(
        // 8-bit samples are unsigned around 128.
        DecodeCase{"u8", 1, 8, bytesOf({0x00, 0xC0}), {-1.0f, 0.5f}},
        DecodeCase{"s16", 1, 16, bytesOf({0x00, 0x80, 0x00, 0x40}), {-1.0f, 0.5f}},
        DecodeCase{"s24", 1, 24, bytesOf({0x00, 0x00, 0x80, 0x00, 0x00, 0xC0}), {-1.0f, -0.5f}},
        DecodeCase{"s32", 1, 32, bytesOf({0, 0, 0, 0x40, 0, 0, 0, 0xC0}), {0.5f, -0.5f}},
        // 0.25f and -2.0f (clamped)
        DecodeCase{"f32", 3, 32, bytesOf({0, 0, 0x80, 0x3E, 0, 0, 0, 0xC0}), {0.25f, -1.0f}}),
    [](const ::testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

TEST(WaveFile, ExtensibleFormatNamesItsRealFormatInTheSubFormat)
{
    // Tag 0xFFFE is the extensible format; 22 extension bytes follow: 2 valid bits, 4 channel mask
    // and a 16-byte sub-format, of which 2 bytes are written and 14 are filler.
    std::string body = fmtBody(0xFFFE, 1, 8000, 16);
    putLe(body, 22, 2);     // extension size
    putLe(body, 16, 2);     // valid bits
    putLe(body, 4, 4);      // channel mask
    putLe(body, 1, 2);      // sub-format: PCM
    body += std::string(14, '\x01');
    std::string wave = riff(chunk("fmt ", body) + chunk("data", bytesOf({0x00, 0x40})));
    ParsedWave parsed = parseWave(wave);
    // The reader takes the encoding from the sub-format's PCM tag and accepts the file although
    // the rest of the sub-format is filler.
    EXPECT_EQ(parsed.format.encoding, SampleEncoding::Integer);
    EXPECT_NEAR(decodeSamples(parsed.samples, parsed.format).at(0), 0.5f, 1e-6);
}

TEST(WaveFile, ChunksBeforeTheDataAreSkippedWithTheirPadding)
{
    // An odd-sized LIST chunk is followed by a pad byte.
    std::string wave = riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("LIST", "abc")
                            + chunk("data", bytesOf({1, 0, 2, 0, 3, 0, 4, 0})));
    ParsedWave parsed = parseWave(wave);
    EXPECT_EQ(parsed.format.channels, 2);
    // Eight bytes are two stereo frames of 16-bit samples, so the LIST chunk and its pad byte were
    // both stepped over.
    EXPECT_EQ(parsed.samples.size(), 8u);
}

TEST(WaveFile, DataLongerThanTheFileIsCutToWholeFramesPresent)
{
    // Declares 1000 bytes, holds 7: one partial stereo frame of 16-bit samples is dropped.
    std::string wave = riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", std::string(7, '\0'), 1000));
    // Block align is 2 channels times 2 bytes = 4, and 7 bytes hold one whole frame, so 4 bytes
    // remain.
    EXPECT_EQ(parseWave(wave).samples.size(), 4u);
}

TEST(WaveFile, RefusesWhatItCannotPlay)
{
    const std::string pcm = fmtBody(1, 1, 8000, 16);
    const std::string data = chunk("data", "\0\0");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no RIFF", "RIFX" + simpleWave(1, 1, 8000, 16, "\0\0").substr(4)},
        {"no WAVE", simpleWave(1, 1, 8000, 16, "\0\0").replace(8, 4, "AVI ")},
        {"no fmt", riff(data)},
        {"no data", riff(chunk("fmt ", pcm))},
        {"short fmt", riff(chunk("fmt ", pcm.substr(0, 12)) + data)},
        {"ADPCM", simpleWave(2, 1, 8000, 16, "\0\0")},
        {"12 bit", simpleWave(1, 1, 8000, 12, "\0\0")},
        {"64-bit float", simpleWave(3, 1, 8000, 64, std::string(8, '\0'))},
        {"no channels", simpleWave(1, 0, 8000, 16, "\0\0")},
        {"rate 0", simpleWave(1, 1, 0, 16, "\0\0")},
    };
    // Each case breaks exactly one part of an otherwise valid file, and every one of them must
    // throw AudioError rather than return a format.
    for (const Case& c : cases)
        EXPECT_THROW(parseWave(c.bytes), AudioError) << c.what;
}

TEST(WaveFile, WrittenWaveHasTheCanonicalHeaderAndReadsBack)
{
    // Four 16-bit samples in 2 channels at 22050 Hz make 8 data bytes after the 44-byte header.
    std::string wave = encodeWave16({0, 16384, -32768, 32767}, 22050, 2);
    ASSERT_EQ(wave.size(), 44u + 8u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    // The RIFF size is the file length minus 8: 52 - 8 = 44 = 36 + 8.
    EXPECT_EQ(readLe32(wave, 4), 36u + 8u);
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLe32(wave, 28), 22050u * 4u); // bytes per second
    EXPECT_EQ(readLe16(wave, 32), 4u);          // block align
    EXPECT_EQ(wave.substr(36, 4), "data");
    EXPECT_EQ(readLe32(wave, 40), 8u);
    ParsedWave parsed = parseWave(wave);
    std::vector<float> samples = decodeSamples(parsed.samples, parsed.format);
    // Reading back divides by 32768, so -32768 becomes exactly -1.0 and 32767 stays just below
    // 1.0.
    EXPECT_EQ(samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
}
