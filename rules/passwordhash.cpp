#include "rules/passwordhash.h"

namespace vk {

std::uint32_t PasswortHash(std::string_view password)
{
    if (password.empty())
        return 0;
    // FNV-1a over the Windows-1252 bytes.
    std::uint32_t hash = 2166136261u;
    for (const char c : password) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // 0 means "no password": a password must never unlock the editor as if none were set.
    return hash != 0 ? hash : 1u;
}

} // namespace vk
