#pragma once
// Our own mixer: decoded sounds (clips) and the voices that play them, summed into the output
// buffer on the audio thread. Each voice is converted on the fly to the device's rate (linear
// interpolation) and channel layout, so a clip costs no more memory than its decoded samples.
#include "platform/wavefile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// A decoded sound: interleaved float samples of one or two channels at its own rate.
class AudioClip {
public:
    AudioClip(std::vector<float> samples, std::uint16_t channels, std::uint32_t sampleRate, std::string label);

    // Decodes the sample bytes of the given format; files of more than two channels keep their
    // first two. Throws AudioError for a format that cannot be decoded.
    static std::shared_ptr<const AudioClip> fromPcm(std::string_view raw, const WaveFormat& format,
                                                    std::string label);
    // Decodes a whole wave file held in memory.
    static std::shared_ptr<const AudioClip> fromWave(std::string_view waveBytes, std::string label);

    const std::vector<float>& samples() const { return samples_; }
    std::uint16_t channels() const { return channels_; }
    std::uint32_t sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return samples_.size() / channels_; }
    // Play time, rounded up to whole milliseconds.
    std::uint32_t durationMs() const;
    // Where the clip came from (a file name); shown by recordings in tests.
    const std::string& label() const { return label_; }

private:
    std::vector<float> samples_;
    std::uint16_t channels_;
    std::uint32_t sampleRate_;
    std::string label_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
using VoiceId = std::uint64_t; // 0 is never a voice

// Voices started from the user-interface thread and mixed on the audio thread. Every call is
// safe from any thread; a lock is held only for the short time of one buffer's mixing.
class Mixer {
public:
    Mixer(std::uint32_t deviceRate, std::uint16_t deviceChannels);

    VoiceId start(AudioClipPtr clip);
    void stop(VoiceId voice);
    void stopAll();
    bool isPlaying(VoiceId voice) const;
    std::size_t voiceCount() const;

    // Fills frames * deviceChannels interleaved floats; finished voices leave the mix.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        std::uint64_t position; // in source frames, 32.32 fixed point
        std::uint64_t step;     // source frames per device frame, 32.32 fixed point
    };
    bool mixVoice(Voice& voice, float* out, std::size_t frames) const;

    std::uint32_t deviceRate_;
    std::uint16_t deviceChannels_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

} // namespace vk
