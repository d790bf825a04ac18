#include "rules/filltext.h"

namespace vk {

std::string fillIn(std::string_view pattern, const std::string& name, std::int32_t number)
{
    std::string text(pattern);
    // The number first: a name that holds "%d" itself stays as typed.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace vk
