#pragma once
// The wave-out player of the options dialog's file chooser: plays one wave file of the simple
// 44-byte-header form in the background and tells when it has ended; also checks such files and
// works out their play time.
#include "platform/audio.h"
#include "platform/timer.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace vk {

struct TWaveInfo {
    std::uint32_t DataSize = 0;   // file size - 44
    std::uint32_t SampleRate = 0; // offset 24
    std::uint8_t Channels = 0;    // low byte at offset 22
    std::uint8_t BitsPerSample = 0; // low byte at offset 34
};

// The PCM format handed to the output.
struct TWaveFormat {
    std::uint16_t FormatTag = 1;
    std::uint16_t Channels = 0;
    std::uint32_t SamplesPerSec = 0;
    std::uint32_t AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
};

using TFinishEvent = std::function<void(QObject* sender, const QString& KlangName)>;

class TSoundAusgabe : public QObject {
    Q_OBJECT
public:
    explicit TSoundAusgabe(QObject* owner = nullptr);
    ~TSoundAusgabe() override;

    // Plays the file; a sound still playing is cut off first. Files that are missing or not
    // valid are ignored without a message.
    void PlayWave(const QString& fileName);
    // Stops playing and lets go of the output; OnFinish is not fired.
    void StopWave();

    static bool IsValidWave(const QString& fileName);
    static TWaveInfo ReadWaveHeader(const QString& fileName);
    static std::string LoadWaveData(const QString& fileName);
    // Play time of the sample data, for any channel count and sample width.
    static std::uint32_t WaveDurationMs(const TWaveInfo& info);
    // Seconds with three decimals and a decimal comma, right-aligned in six characters.
    static QString FormatSeconds(std::uint32_t ms);

    bool isPlaying() const { return Voice != 0; }
    const TWaveFormat& format() const { return Format; }

    bool ShowMMErrors = true; // output errors are shown in a box
    bool PlayAsynchron = true; // PlayWave returns at once
    bool Mute = false;         // nothing is played
    TFinishEvent OnFinish;     // after a sound has ended by itself

private:
    void FinishTimerTick();
    void ResetWave();
    void WaitWave();
    void ReportMMError(const QString& caption, const QString& text) const;
    // The output's report of the end of the sound, read fresh on every call.
    bool pollFinished();

    QString KlangName;
    bool Finished = false;
    std::uint32_t DataSize = 0;
    AudioClipPtr Samples; // the sound handed to the output; null when none
    TWaveFormat Format;
    VoiceId Voice = 0;    // the voice playing; 0 when idle
    Timer FinishTimer;
};

} // namespace vk
