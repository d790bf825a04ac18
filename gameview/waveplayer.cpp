/*
 * Plays one PCM wave file of the simple 44-byte-header form through the shared audio output and
 * reports when it has ended. PlayWave checks the file with IsValidWave and reads its format with
 * ReadWaveHeader. It then reads its samples with LoadWaveData, and each of these reads the whole
 * file again through readWave. The samples go to audioOutput() as an AudioClip, and FinishTimer is
 * armed. Each 50 ms tick asks pollFinished whether the voice has ended; once it has, StopWave
 * releases the voice and OnFinish is called with the file's name. With PlayAsynchron off, WaitWave
 * blocks inside PlayWave until the same poll reports the end.
 */
#include "waveplayer.h"

#include "platform/audio.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "platform/wavefile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vk {

namespace {

// The fixed header length follows from the offsets checked below: "RIFF" at 0, "fmt " at 12,
// "data" at 36 and its size at 40, with samples starting right after.
constexpr std::size_t HeaderSize = 44;

// The whole file as every reader reads it (a regular file of at most kMaxWaveFileBytes, opened
// without blocking); empty when it was refused or cannot be read, which no valid wave is.
std::string readWave(const QString& fileName)
{
    ReadResult read = readFileLimited(fileName, kMaxWaveFileBytes);
    return read ? std::move(read.bytes) : std::string();
}

// The first 44 bytes of the file (fewer when it is shorter) and its size.
std::string readHeader(const QString& fileName, qint64& fileSize)
{
    std::string bytes = readWave(fileName);
    // The size is taken before truncation, so it is the whole file's length, which IsValidWave
    // compares with the data chunk's declared size.
    fileSize = qint64(bytes.size());
    // Truncating only when longer keeps a short file short, so callers detect it by a size under
    // HeaderSize.
    bytes.resize(std::min(bytes.size(), HeaderSize));
    return bytes;
}

} // namespace

TSoundAusgabe::TSoundAusgabe(QObject* owner) : QObject(owner), FinishTimer(50, false)
{
    FinishTimer.onTimer = [this] { FinishTimerTick(); };
}

TSoundAusgabe::~TSoundAusgabe()
{
    StopWave();
}

bool TSoundAusgabe::IsValidWave(const QString& fileName)
{
    qint64 size = 0;
    const std::string h = readHeader(fileName, size);
    // An unreadable file reads as empty and so also fails here.
    if (h.size() < HeaderSize)
        return false;
    const std::uint32_t channels = readLe16(h, 22);
    const std::uint32_t rate = readLe32(h, 24);
    const std::uint32_t bits = readLe16(h, 34);
    // The byte rate is checked as the 32-bit product that the header's writers compute.
    const std::uint32_t byteRate = ((rate * bits) >> 3) * channels;
    // Besides the tags, the declared data size must equal exactly the bytes after the header. A
    // file with any trailing chunk or padding is therefore refused.
    return h.compare(0, 4, "RIFF") == 0 && h.compare(12, 4, "fmt ") == 0 && rate >= 1 && rate <= 100000
           && readLe32(h, 28) == byteRate && h.compare(36, 4, "data") == 0
           && qint64(readLe32(h, 40)) == size - qint64(HeaderSize);
}

TWaveInfo TSoundAusgabe::ReadWaveHeader(const QString& fileName)
{
    qint64 size = 0;
    const std::string h = readHeader(fileName, size);
    TWaveInfo info;
    // Too short or unreadable: every field stays 0, which WaveDurationMs turns into 0 ms.
    if (h.size() < HeaderSize)
        return info;
    // The data size comes from the file size, not from the field at offset 40; for a file that
    // passed IsValidWave the two agree.
    info.DataSize = std::uint32_t(size - qint64(HeaderSize));
    info.SampleRate = readLe32(h, 24);
    info.Channels = std::uint8_t(h[22]);
    info.BitsPerSample = std::uint8_t(h[34]);
    return info;
}

std::string TSoundAusgabe::LoadWaveData(const QString& fileName)
{
    const std::string bytes = readWave(fileName);
    // Everything after the 44-byte header is taken as sample data; a shorter or unreadable file
    // gives an empty string.
    return bytes.size() < HeaderSize ? std::string() : bytes.substr(HeaderSize);
}

std::uint32_t TSoundAusgabe::WaveDurationMs(const TWaveInfo& info)
{
    // Sample width is rounded up to whole bytes, at least one: 12 bits count as 2 bytes, 0 bits as
    // 1.
    const std::uint64_t bytesPerSample = std::max(1, (info.BitsPerSample + 7) / 8);
    const std::uint64_t bytesPerSecond = std::uint64_t(info.SampleRate) * info.Channels * bytesPerSample;
    // A zero rate or channel count, as from an unread header, gives 0 instead of a division by
    // zero.
    if (bytesPerSecond == 0)
        return 0;
    // Computed in 64 bits before narrowing: 176400 bytes at 44100 Hz, 16-bit stereo give 176400 *
    // 1000 / 176400 = 1000 ms.
    return std::uint32_t(std::uint64_t(info.DataSize) * 1000 / bytesPerSecond);
}

QString TSoundAusgabe::FormatSeconds(std::uint32_t ms)
{
    // Example: 1500 ms gives " 1.500", then " 1,500"; from 100 s on the text is longer than six
    // characters.
    return QString::asprintf("%6.3f", ms / 1000.0).replace(QLatin1Char('.'), QLatin1Char(','));
}

void TSoundAusgabe::PlayWave(const QString& fileName)
{
    // The return comes before StopWave, so a muted player leaves a sound already playing
    // untouched.
    if (Mute)
        return;
    // Stopping first also disables FinishTimer, so the cut-off sound never fires OnFinish.
    StopWave();
    // Only the simple form is played: anything else (a file under 44 bytes included) would
    // have its sizes misread.
    if (fileName.isEmpty() || !QFile::exists(fileName) || !IsValidWave(fileName))
        return;
    const TWaveInfo info = ReadWaveHeader(fileName);
    KlangName = QFileInfo(fileName).fileName();

    Format.FormatTag = 1;
    Format.Channels = info.Channels;
    Format.BitsPerSample = info.BitsPerSample;
    Format.SamplesPerSec = info.SampleRate;
    // Format mirrors the header for format(): 2 channels, 44100 Hz and 16 bits give 176400 bytes
    // per second and a block of 4 bytes.
    Format.AvgBytesPerSec = std::uint32_t(info.Channels) * info.SampleRate * info.BitsPerSample / 8;
    Format.BlockAlign = std::uint16_t((info.BitsPerSample / 8) * info.Channels);

    const WaveFormat pcm{info.SampleRate, info.Channels, info.BitsPerSample, SampleEncoding::Integer};
    try {
        DataSize = info.DataSize;
        // The clip is built from the bytes after the header with the format just read, as integer
        // PCM, and labelled with the file's path.
        Samples = AudioClip::fromPcm(LoadWaveData(fileName), pcm, fileName.toStdString());
    } catch (const AudioError& e) {
        // The error box appears only when ShowMMErrors is set; the player stays idle with no
        // voice, and the timer is still off from StopWave.
        ReportMMError(QStringLiteral("Bei WaveOutOpen:"), errorText(e));
        Samples.reset();
        return;
    }
    Voice = audioOutput().play(Samples);
    // Finished is cleared only once the new voice exists, so pollFinished starts asking the output
    // afresh.
    Finished = false;
    FinishTimer.setEnabled(true);
    // With PlayAsynchron set this returns at once and the timer alone notices the end.
    WaitWave();
}

void TSoundAusgabe::WaitWave()
{
    if (!PlayAsynchron)
        waitUntil([this] { return Voice == 0 || pollFinished(); });
}

bool TSoundAusgabe::pollFinished()
{
    // Once Finished is set it is returned without asking the output again, until PlayWave clears
    // it.
    if (!Finished && Voice != 0) {
        AudioOutput* output = openAudioOutputOrNull();
        // Having no output open at all counts as ended.
        Finished = !output || !output->isPlaying(Voice);
    }
    return Finished;
}

void TSoundAusgabe::FinishTimerTick()
{
    if (!pollFinished())
        return;
    // StopWave runs before OnFinish, so the handler finds the player idle and may start the next
    // sound with PlayWave.
    StopWave();
    if (OnFinish)
        OnFinish(this, KlangName);
}

void TSoundAusgabe::StopWave()
{
    // Only a started voice is stopped at the output; the timer is disabled either way.
    if (Voice != 0)
        ResetWave();
    FinishTimer.setEnabled(false);
}

void TSoundAusgabe::ResetWave()
{
    // openAudioOutputOrNull opens nothing, so resetting never opens a default output just to stop
    // a voice.
    if (AudioOutput* output = openAudioOutputOrNull())
        output->stop(Voice);
    Voice = 0;
    Samples.reset();
    DataSize = 0;
}

void TSoundAusgabe::ReportMMError(const QString& caption, const QString& text) const
{
    if (ShowMMErrors)
        messageBox(caption, text, MsgIcon::Information, MsgButtons::Ok);
}

} // namespace vk
