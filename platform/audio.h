#pragma once
// Sound output of the programs. One process-wide output plays clips (mixer.h) as voices:
//  - the SDL output: SDL's audio subsystem alone, one device, our mixer on SDL's audio thread,
//    so sounds go on through every wait of the user-interface thread;
//  - the silent output, used when there is no audio device: it keeps the bookkeeping (plays are
//    counted, a voice ends after its clip's duration in tick-count time) and shows no error;
//  - the recorder for tests, a silent output that also records every play and stop.
#include "platform/mixer.h"

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace vk {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip at its beginning and returns at once.
    virtual VoiceId play(AudioClipPtr clip) = 0;
    // Cuts a voice off; a voice that has ended is ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
};

// The output in use: the one set by setAudioOutput, else the default output, opened on first
// use (the SDL device, or the silent output with one line on standard error when there is none).
AudioOutput& audioOutput();
// The output in use when one is open, else null; never opens one. Stopping and polling go
// through it, so that a voice that outlived its output opens no device at program end.
AudioOutput* openAudioOutputOrNull();
// Replaces the output (nullptr restores the default). The caller keeps ownership.
void setAudioOutput(AudioOutput* output);
// Closes the default output at program end; the next use opens it again.
void closeAudioOutput();

class SilentAudioOutput : public AudioOutput {
public:
    VoiceId play(AudioClipPtr clip) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    std::uint64_t playCount() const { return playCount_; }

private:
    struct Voice {
        VoiceId id;
        std::uint32_t startTick;
        std::uint32_t durationMs;
    };
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::uint64_t playCount_ = 0;
};

// Records every play and stop; installs itself for its lifetime.
class AudioRecorder : public SilentAudioOutput {
public:
    struct Play {
        std::string label;
        VoiceId voice;
        std::uint32_t tick;
    };
    AudioRecorder();
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    VoiceId play(AudioClipPtr clip) override;
    void stop(VoiceId voice) override;

    const std::vector<Play>& plays() const { return plays_; }
    const std::vector<VoiceId>& stops() const { return stops_; }
    std::vector<std::string> playedLabels() const;
    void clear();

private:
    std::vector<Play> plays_;
    std::vector<VoiceId> stops_;
    AudioOutput* previous_;
};

// The device through SDL. Reads SDL_AUDIODRIVER and its companions when it is made.
// The device sleeps while nothing plays: SDL's audio thread wakes for every buffer even when
// paused, so a keeper thread closes the device once the last voice has been silent for
// idleCloseMs and opens it again (in the same format) when a voice starts. Opening and closing
// never block the caller; a voice started while the device sleeps begins once it is open.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr std::uint32_t DefaultIdleCloseMs = 1000;

    // Throws AudioError when SDL has no audio device.
    explicit SdlAudioOutput(std::uint32_t bufferFrames = 512, std::uint32_t idleCloseMs = DefaultIdleCloseMs);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId play(AudioClipPtr clip) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;

    std::uint32_t deviceRate() const { return rate_; }
    std::uint16_t deviceChannels() const { return channels_; }
    std::uint32_t bufferFrames() const { return bufferFrames_; }
    // The device is open and its audio thread runs.
    bool deviceAwake() const;
    // How often the device was opened, the first time included.
    int deviceOpenings() const;

private:
    static void callback(void* self, std::uint8_t* stream, int length);
    // Opens the device in the format found at the first opening; 0 when that fails.
    std::uint32_t openDevice();
    void keepDevice();
    void wakeKeeper();

    std::uint32_t device_ = 0; // written by the keeper thread once it runs, under keeperMutex_
    std::uint32_t rate_ = 0;
    std::uint16_t channels_ = 0;
    std::uint32_t bufferFrames_ = 0;
    std::uint32_t idleCloseMs_ = 0;
    std::unique_ptr<Mixer> mixer_;

    mutable std::mutex keeperMutex_;
    std::condition_variable keeperWake_;
    bool keeperKicked_ = false;
    bool quitting_ = false;
    int openings_ = 0;
    std::thread keeper_;
};

// One hidden player of a wave file: open, rewind and start, stop, close. Several may be open
// at once; each plays one voice at a time.
class WavePlayer {
public:
    WavePlayer() = default;
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Reads and decodes the file. Throws FileError when it cannot be read, AudioError when it
    // is no playable wave.
    void open(const QString& fileName);
    // Starts from the beginning; a voice still playing is cut off. Throws AudioError when the
    // player is not open.
    void play();
    void stop();
    void close();
    bool isOpen() const { return clip_ != nullptr; }
    bool isPlaying() const;
    const AudioClipPtr& clip() const { return clip_; }

private:
    AudioClipPtr clip_;
    VoiceId voice_ = 0;
};

// The largest wave file that is read (a game sound of a minute and a half at CD quality); a
// sound set of twelve such files still fits the largest tree file.
inline constexpr std::uint64_t kMaxWaveFileBytes = 16 * 1024 * 1024;

// Reads a whole wave file (a regular file of at most kMaxWaveFileBytes, opened without
// blocking); throws FileError with a German message that names the file and the reason.
std::string readWholeFile(const QString& fileName);

} // namespace vk
