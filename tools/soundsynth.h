#pragma once
// Synthesis of our default sound set: twelve short sounds made from code alone (additive tones
// with envelopes, bell partials, filtered noise for applause), the same bytes on every build.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk::sounds {

inline constexpr std::uint32_t SampleRate = 44100;

// Mono 16-bit samples of one game sound (id 1..12), faded in and out and levelled to its peak.
std::vector<std::int16_t> synthesize(int soundId);

// The sound as a wave file with the canonical 44-byte header.
std::string waveFile(int soundId);

// File name of the loose wave file of a sound, for the user's own choice.
std::string_view looseFileName(int soundId);

} // namespace vk::sounds
