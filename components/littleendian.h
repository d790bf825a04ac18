#pragma once
// 32-bit little-endian numbers in the byte layouts of the tree file and the picture container.
#include <cstdint>
#include <string>

namespace vk {

inline std::uint32_t readU32LE(const char* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

inline void appendU32LE(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace vk
