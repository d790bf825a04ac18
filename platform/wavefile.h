#pragma once
// Reading and writing RIFF wave files: the chunk structure, the common PCM sample formats
// (8/16/24/32-bit integer, 32-bit float, any channel count and rate) and their conversion
// to floating-point samples for the mixer. Error messages are Windows-1252 text.
#include "platform/errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Bytes that are no playable wave, or an output device that cannot be had.
class AudioError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EAudioError"; }
};

enum class SampleEncoding { Integer, Float };

struct WaveFormat {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    SampleEncoding encoding = SampleEncoding::Integer;

    std::uint32_t bytesPerFrame() const { return std::uint32_t(channels) * (bitsPerSample / 8u); }
};

struct ParsedWave {
    WaveFormat format;
    std::string_view samples; // the sample bytes inside the parsed buffer, whole frames only
};

// Walks the chunks of a RIFF wave and finds its format and sample data. Throws AudioError with
// a German message on anything that is not a playable PCM or float wave. A data chunk that
// claims more bytes than the file holds is cut to the bytes present.
ParsedWave parseWave(std::string_view bytes);

// Throws AudioError when the format cannot be decoded (unknown width, no channels, rate 0).
void checkDecodable(const WaveFormat& format);

// Interleaved samples in [-1, 1]; a trailing partial frame is dropped.
std::vector<float> decodeSamples(std::string_view raw, const WaveFormat& format);

// A wave with the canonical 44-byte header and 16-bit integer samples (interleaved).
std::string encodeWave16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                         std::uint16_t channels);

// Little-endian helpers shared by the readers of wave headers.
std::uint16_t readLe16(std::string_view bytes, std::size_t offset);
std::uint32_t readLe32(std::string_view bytes, std::size_t offset);

} // namespace vk
