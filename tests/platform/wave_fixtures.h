/*
 * Builds RIFF/WAVE files byte by byte in memory, with every field written little-endian, so that
 * reader tests can spell out any header, including broken ones. chunk pads odd bodies, and its
 * three-argument form lets the declared size disagree with the body. fmtBody derives byte rate and
 * block align from channels and bits. simpleWave places a fmt chunk and then a data chunk inside
 * riff.
 */
#pragma once
// Builds wave files of any format in memory, for the readers' tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace vk::testing {

// Appends the low bytes of value, lowest first: 0x1234 with bytes 2 gives 0x34 then 0x12, and
// higher bits are dropped.
inline void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Writes the size exactly as given, even when it differs from the body, and adds no padding.
inline std::string chunk(std::string_view id, std::string_view body, std::uint32_t declaredSize)
{
    std::string out(id);
    putLe(out, declaredSize, 4);
    out += body;
    return out;
}

// Declares the true length; an odd body gets one zero pad byte, which the declared size does not
// count.
inline std::string chunk(std::string_view id, std::string_view body)
{
    std::string out = chunk(id, body, std::uint32_t(body.size()));
    if (body.size() % 2)
        out.push_back('\0');
    return out;
}

// Block align is channels times bits/8, and byte rate is that times rate: 2 channels of 16 bits at
// 44100 Hz give 4 and 176400. bits/8 rounds down, so 12 bits counts as one byte.
inline std::string fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    std::string out;
    putLe(out, tag, 2);
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * channels * (bits / 8u), 4);
    putLe(out, channels * (bits / 8u), 2);
    putLe(out, bits, 2);
    return out;
}

// RIFF/WAVE around the given chunks.
inline std::string riff(std::string_view chunks)
{
    std::string out = "RIFF";
    // The RIFF size counts the 4 bytes of "WAVE" plus the chunks, but not the 8-byte RIFF header
    // itself.
    putLe(out, std::uint32_t(4 + chunks.size()), 4);
    out += "WAVE";
    out += chunks;
    return out;
}

inline std::string simpleWave(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              std::string_view data)
{
    return riff(chunk("fmt ", fmtBody(tag, channels, rate, bits)) + chunk("data", data));
}

} // namespace vk::testing
