// Our default sound set: each sound a valid wave of the length the game's waits leave for it,
// at a sensible level without clipping, and the generator's files the same on every run.
#include "tests/support/tool_run.h"
#include "components/xml.h"
#include "rules/soundids.h"
#include "platform/wavefile.h"
#include "tools/soundsynth.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vk;
using vk::testtools::readFile;

namespace {

struct SoundLimits {
    int id;
    int minMs;
    int maxMs; // what the game waits after the sound, or the gap before it comes again
};

// The longest lengths follow the game: a wheel step can come 17 ms after the last one; letters
// are uncovered every 500 ms; after the buzzer, bankrupt, lose-a-turn, fanfare and the
// no-consonant chime the game waits 1.5 s; the notice beep comes before a hint box.
const SoundLimits limits[] = {
    {SoundSpin, 5, 17},          {SoundOpening, 1000, 2500},       {SoundWon, 800, 1600},
    {SoundNotPresent, 300, 1500}, {SoundBankrupt, 800, 1500},       {SoundPresent, 150, 500},
    {SoundApplauseLight, 800, 1500}, {SoundRegret, 500, 1500},          {SoundStrongApplause, 1500, 3000},
    {SoundLoseTurn, 600, 1500},    {SoundNomoreConsonants, 600, 1500}, {SoundError, 100, 400},
};

double toDb(double x)
{
    return 20 * std::log10(x);
}

bool runGenerator(const QString& folder)
{
    return vk::testtools::runTool(QStringLiteral(VK_MAKE_SOUNDS), {folder});
}

} // namespace

TEST(DefaultSounds, EachIsAWaveOfTheRightLengthAndLevel)
{
    for (const SoundLimits& limit : limits) {
        SCOPED_TRACE(std::string(soundInfo(limit.id).element));
        const std::string wave = sounds::waveFile(limit.id);
        ParsedWave parsed = parseWave(wave);
        EXPECT_EQ(parsed.format.channels, 1);
        EXPECT_EQ(parsed.format.bitsPerSample, 16);
        EXPECT_EQ(parsed.samples.size() + 44, wave.size()) << "canonical header";
        std::vector<float> samples = decodeSamples(parsed.samples, parsed.format);
        const double ms = samples.size() * 1000.0 / parsed.format.sampleRate;
        EXPECT_GE(ms, limit.minMs);
        EXPECT_LE(ms, limit.maxMs);

        double peak = 0, energy = 0;
        for (float s : samples) {
            peak = std::max(peak, double(std::abs(s)));
            energy += double(s) * s;
        }
        const double rms = std::sqrt(energy / samples.size());
        EXPECT_LE(toDb(peak), -1.0) << "headroom, no clipping";
        EXPECT_GE(toDb(peak), -14.0) << "audible";
        EXPECT_GE(toDb(rms), -26.0);
        EXPECT_LE(toDb(rms), -12.0);
        // Faded at both ends: no click when a sound starts or ends.
        EXPECT_LT(std::abs(samples.front()), 0.01f);
        EXPECT_LT(std::abs(samples.back()), 0.01f);
    }
}

TEST(DefaultSounds, GeneratorWritesTheSetAndTheLooseFilesIdenticallyEveryTime)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(runGenerator(first.path()));
    ASSERT_TRUE(runGenerator(second.path()));

    const QString setName = QString::fromLatin1(DefaultSoundSetName);
    QStringList files = {setName};
    for (int id = 1; id <= SoundCount; ++id)
        files << QStringLiteral("Klaenge/") + QString::fromLatin1(sounds::looseFileName(id));
    for (const QString& name : files) {
        QByteArray a = readFile(QDir(first.path()).filePath(name));
        EXPECT_FALSE(a.isEmpty()) << name.toStdString();
        EXPECT_EQ(a, readFile(QDir(second.path()).filePath(name))) << name.toStdString();
    }

    TXML set;
    ASSERT_TRUE(set.loadFromFile(QDir(first.path()).filePath(setName)));
    TXMLNode* root = set.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TXML::nodeName(root), "xml");
    ASSERT_NE(set.node(root->firstChild), nullptr);
    EXPECT_EQ(TXML::nodeName(set.node(root->firstChild)), "KlangsetInfo");
    EXPECT_EQ(set.getProp(root, "KlangsetInfo.version"), "2.0");
    // The sounds follow in the order every writer of sets keeps, each holding its loose file.
    TXMLNode* element = set.node(set.node(root->firstChild)->next);
    for (int id : SoundSetWriteOrder) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(TXML::nodeName(element), soundInfo(id).element);
        auto data = set.getBinaryProp(root, std::string(soundInfo(id).element) + ".datei");
        ASSERT_NE(data, nullptr);
        QByteArray loose = readFile(QDir(first.path()).filePath(QStringLiteral("Klaenge/")
                                                                + QString::fromLatin1(sounds::looseFileName(id))));
        EXPECT_EQ(data->bytes(), loose.toStdString());
        element = set.node(element->next);
    }
    EXPECT_EQ(element, nullptr);
}

// Sounds the game starts together must not overload the mix: the round won starts the strong
// applause and the fanfare at once and the light applause 1.5 s later; a wheel that stops on
// the top value ticks and cheers at once.
TEST(DefaultSounds, SoundsPlayedTogetherLeaveHeadroom)
{
    struct Start {
        int id;
        double seconds;
    };
    std::vector<std::vector<Start>> together = {{{SoundSpin, 0}, {SoundStrongApplause, 0}}};
    for (double later = 1.5; later < 1.7; later += 0.01) // the wait may end a little late
        together.push_back({{SoundStrongApplause, 0}, {SoundWon, 0}, {SoundApplauseLight, later}});
    std::map<int, std::vector<float>> decoded;
    for (int id : {SoundSpin, SoundStrongApplause, SoundWon, SoundApplauseLight}) {
        const std::string wave = sounds::waveFile(id);
        const ParsedWave parsed = parseWave(wave);
        decoded[id] = decodeSamples(parsed.samples, parsed.format);
    }
    for (const std::vector<Start>& starts : together) {
        std::vector<double> mix;
        for (const Start& start : starts) {
            const std::vector<float>& samples = decoded[start.id];
            const std::size_t offset = std::size_t(start.seconds * sounds::SampleRate);
            mix.resize(std::max(mix.size(), offset + samples.size()), 0.0);
            for (std::size_t i = 0; i < samples.size(); ++i)
                mix[offset + i] += samples[i];
        }
        double peak = 0;
        for (double s : mix)
            peak = std::max(peak, std::abs(s));
        EXPECT_LE(toDb(peak), -0.5) << "sounds starting with " << soundInfo(starts.front().id).element;
    }
}
