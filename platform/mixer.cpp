/*
 * Decodes PCM into shared float clips and mixes voices over them into an interleaved device
 * buffer. start, stop and the queries take the same mutex that mix holds for a whole buffer, so
 * voices can change from another thread while the audio thread mixes. Each voice walks its clip
 * with a 32.32 fixed-point position advanced by its step, interpolating between neighbouring
 * frames and mapping one or two source channels onto the device's.
 */
#include "mixer.h"

#include <algorithm>

namespace vk {

AudioClip::AudioClip(std::vector<float> samples, std::uint16_t channels, std::uint32_t sampleRate,
                     std::string label)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate), label_(std::move(label))
{
}

std::shared_ptr<const AudioClip> AudioClip::fromPcm(std::string_view raw, const WaveFormat& format,
                                                    std::string label)
{
    std::vector<float> all = decodeSamples(raw, format);
    if (format.channels <= 2)
        return std::make_shared<const AudioClip>(std::move(all), format.channels, format.sampleRate,
                                                 std::move(label));
    // Keep the front pair (left and right) of surround files.
    const std::size_t frames = all.size() / format.channels;
    std::vector<float> stereo(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        stereo[2 * f] = all[f * format.channels];
        stereo[2 * f + 1] = all[f * format.channels + 1];
    }
    return std::make_shared<const AudioClip>(std::move(stereo), 2, format.sampleRate, std::move(label));
}

std::shared_ptr<const AudioClip> AudioClip::fromWave(std::string_view waveBytes, std::string label)
{
    ParsedWave wave = parseWave(waveBytes);
    return fromPcm(wave.samples, wave.format, std::move(label));
}

std::uint32_t AudioClip::durationMs() const
{
    // Rounds up: 44100 frames at 44100 Hz give 1000 ms, a single frame gives 1 ms; the 64-bit
    // product keeps long clips from overflowing.
    return std::uint32_t((std::uint64_t(frames()) * 1000 + sampleRate_ - 1) / sampleRate_);
}

Mixer::Mixer(std::uint32_t deviceRate, std::uint16_t deviceChannels)
    : deviceRate_(deviceRate), deviceChannels_(deviceChannels)
{
}

VoiceId Mixer::start(AudioClipPtr clip)
{
    // Source over device rate in 32.32, computed before locking: 22050 into 44100 gives
    // 0x80000000, half a source frame per output frame; at least 1 so the voice always advances.
    const std::uint64_t step = (std::uint64_t(clip->sampleRate()) << 32) / deviceRate_;
    std::lock_guard lock(mutex_);
    VoiceId id = nextId_++;
    voices_.push_back(Voice{id, std::move(clip), 0, std::max<std::uint64_t>(step, 1)});
    return id;
}

void Mixer::stop(VoiceId voice)
{
    AudioClipPtr released; // the clip is freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != voices_.end()) {
        released = std::move(it->clip);
        voices_.erase(it);
    }
}

void Mixer::stopAll()
{
    // Declared before the lock, so the swapped-out voices and their clips are destroyed after the
    // mutex is released.
    std::vector<Voice> released;
    std::lock_guard lock(mutex_);
    released.swap(voices_);
}

bool Mixer::isPlaying(VoiceId voice) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

std::size_t Mixer::voiceCount() const
{
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::mix(float* out, std::size_t frames)
{
    std::fill(out, out + frames * deviceChannels_, 0.0f);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, out, frames); });
    // Voices can sum beyond full scale; the clamp hard-limits each sample to [-1, 1].
    for (std::size_t i = 0; i < frames * deviceChannels_; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Adds one voice to the buffer; false once the voice has played its last frame.
bool Mixer::mixVoice(Voice& voice, float* out, std::size_t frames) const
{
    const AudioClip& clip = *voice.clip;
    const float* src = clip.samples().data();
    const std::size_t srcFrames = clip.frames();
    const std::size_t srcChannels = clip.channels();
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t index = std::size_t(voice.position >> 32);
        if (index >= srcFrames)
            return false;
        const float frac = float(voice.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        // On the last frame the next one is itself, so nothing past the clip is read.
        const std::size_t nextIndex = index + 1 < srcFrames ? index + 1 : index;
        auto sample = [&](std::size_t channel) {
            float a = src[index * srcChannels + channel];
            float b = src[nextIndex * srcChannels + channel];
            return a + (b - a) * frac;
        };
        float* frame = out + f * deviceChannels_;
        if (deviceChannels_ == 1) {
            // Stereo into mono averages the pair, mono into stereo goes to both sides; device
            // channels beyond two stay silent.
            frame[0] += srcChannels == 1 ? sample(0) : 0.5f * (sample(0) + sample(1));
        } else {
            frame[0] += sample(0);
            frame[1] += sample(srcChannels == 1 ? 0 : 1);
        }
        voice.position += voice.step;
    }
    // Ends the voice as soon as its last frame was used, not one buffer later.
    return std::size_t(voice.position >> 32) < srcFrames;
}

} // namespace vk
