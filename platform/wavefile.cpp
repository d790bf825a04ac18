/*
 * Parses RIFF wave bytes into a format and a view of whole-frame sample bytes, decodes those bytes
 * to floats for the mixer, and writes 16-bit PCM waves. parseWave checks the fmt chunk with
 * checkDecodable before it accepts a data chunk, and decodeSamples checks again before decodeOne
 * converts each sample. The returned view points into the caller's buffer, which must outlive it.
 */
#include "wavefile.h"

#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace vk {

using namespace literals;

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// False, not out of range, when fewer than four bytes remain at offset; the tag's closing null is
// never compared.
bool hasTag(std::string_view bytes, std::size_t offset, const char (&tag)[5])
{
    return bytes.size() >= offset + 4 && bytes.compare(offset, 4, tag) == 0;
}

// Reads only the common 16 bytes: tag at 0, channels at 2, rate at 4, bits at 14; an extensible
// chunk shorter than 26 bytes keeps tag 65534 and is refused.
WaveFormat readFormatChunk(std::string_view chunk)
{
    if (chunk.size() < 16)
        throw AudioError("Die Wave-Datei hat einen zu kurzen Formatblock.");
    std::uint16_t tag = readLe16(chunk, 0);
    // The extensible form names the real format in the first two bytes of its sub-format.
    if (tag == formatExtensible && chunk.size() >= 26)
        tag = readLe16(chunk, 24);
    WaveFormat format;
    format.channels = readLe16(chunk, 2);
    format.sampleRate = readLe32(chunk, 4);
    format.bitsPerSample = readLe16(chunk, 14);
    if (tag == formatPcm)
        format.encoding = SampleEncoding::Integer;
    else if (tag == formatFloat)
        format.encoding = SampleEncoding::Float;
    else
        throw AudioError(std::string("Nicht unterstütztes Wave-Format (Formatkennung "_ansi) + std::to_string(tag) + ").");
    return format;
}

// Maps one little-endian sample at p into [-1, 1]; integers are divided by 2 to the power of bits
// minus one, so 16-bit 0x8000 gives -1.0 and 0x7FFF just under 1.
float decodeOne(const unsigned char* p, const WaveFormat& format)
{
    if (format.encoding == SampleEncoding::Float) {
        std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
                             | std::uint32_t(p[3]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!(value == value)) // NaN would poison the whole mix
            return 0.0f;
        return std::clamp(value, -1.0f, 1.0f);
    }
    switch (format.bitsPerSample) {
    case 8: return (float(p[0]) - 128.0f) / 128.0f; // 8-bit samples are unsigned
    case 16: return float(std::int16_t(std::uint16_t(p[0] | p[1] << 8))) / 32768.0f;
    case 24: {
        // The three bytes fill the top of a 32-bit word so the shift right by 8 carries the sign:
        // bytes 00 00 80 give -8388608, which is -1.0.
        std::int32_t v = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16
                                      | std::uint32_t(p[2]) << 24);
        return float(v >> 8) / 8388608.0f;
    }
    default: {
        std::int32_t v = std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                      | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        return float(double(v) / 2147483648.0);
    }
    }
}

} // namespace

std::uint16_t readLe16(std::string_view bytes, std::size_t offset)
{
    auto b = [&](std::size_t i) { return std::uint16_t(static_cast<unsigned char>(bytes[offset + i])); };
    return std::uint16_t(b(0) | b(1) << 8);
}

std::uint32_t readLe32(std::string_view bytes, std::size_t offset)
{
    auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[offset + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

void checkDecodable(const WaveFormat& format)
{
    if (format.channels == 0)
        throw AudioError(std::string("Die Wave-Datei hat keine Kanäle."_ansi));
    if (format.sampleRate == 0)
        throw AudioError("Die Wave-Datei hat die Abtastrate 0.");
    // Every accepted width is a whole number of bytes, so bytesPerFrame is never zero once this
    // passes, which the division and modulo by the frame size rely on.
    bool known = format.encoding == SampleEncoding::Float
                     ? format.bitsPerSample == 32
                     : (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24
                        || format.bitsPerSample == 32);
    if (!known)
        throw AudioError(std::string("Nicht unterstützte Abtastbreite: "_ansi) + std::to_string(format.bitsPerSample) + " Bit.");
}

ParsedWave parseWave(std::string_view bytes)
{
    if (!hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE"))
        throw AudioError("Die Datei ist keine Wave-Datei.");
    bool haveFormat = false;
    ParsedWave result;
    std::size_t pos = 12;
    // Eight bytes are needed for a chunk's id and size; the subtraction cannot wrap, since pos
    // starts at 12 and the loop breaks once pos passes the end.
    while (bytes.size() - pos >= 8) {
        std::string_view id = bytes.substr(pos, 4);
        std::size_t size = readLe32(bytes, pos + 4);
        std::size_t body = pos + 8;
        // A size of 1000 with 600 bytes left gives present 600.
        std::size_t present = std::min(size, bytes.size() - body);
        if (id == "fmt ") {
            result.format = readFormatChunk(bytes.substr(body, present));
            checkDecodable(result.format);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw AudioError("Die Wave-Datei hat keinen Formatblock vor den Daten.");
            std::size_t frame = result.format.bytesPerFrame();
            // A partial last frame is dropped: with 4-byte stereo 16-bit frames, 1003 present
            // bytes keep 1000.
            result.samples = bytes.substr(body, present - present % frame);
            return result;
        }
        // A cut chunk other than data leaves nothing after it to walk.
        if (present < size)
            break;
        // A chunk of size 5 whose body starts at 20 leads to the next header at 26.
        pos = body + size + (size & 1); // chunks are padded to an even length
        if (pos > bytes.size())
            break;
    }
    throw AudioError(haveFormat ? "Die Wave-Datei hat keinen Datenblock." : "Die Wave-Datei hat keinen Formatblock.");
}

std::vector<float> decodeSamples(std::string_view raw, const WaveFormat& format)
{
    checkDecodable(format);
    const std::size_t width = format.bitsPerSample / 8u;
    // The repeated check keeps the frame size nonzero for this division; out holds channels values
    // per whole frame, interleaved as stored.
    const std::size_t frames = raw.size() / format.bytesPerFrame();
    std::vector<float> out(frames * format.channels);
    auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    for (std::size_t i = 0; i < out.size(); ++i, p += width)
        out[i] = decodeOne(p, format);
    return out;
}

std::string encodeWave16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate,
                         std::uint16_t channels)
{
    // 1000 interleaved stereo samples at 44100 Hz give dataSize 2000, RIFF size 2036, byte rate
    // 176400 and block align 4.
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    auto put16 = [&](std::uint16_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(std::uint16_t(v & 0xFFFF));
        put16(std::uint16_t(v >> 16));
    };
    out += "RIFF";
    put32(36 + dataSize);
    out += "WAVEfmt ";
    put32(16);
    put16(formatPcm);
    put16(channels);
    put32(sampleRate);
    put32(sampleRate * channels * 2);
    put16(std::uint16_t(channels * 2));
    put16(16);
    out += "data";
    put32(dataSize);
    for (std::int16_t s : samples)
        put16(std::uint16_t(s));
    return out;
}

} // namespace vk
