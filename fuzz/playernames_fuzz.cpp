// Any bytes as a player-name list: the reader keeps only names a list may hold, and the list it
// gives is written and read back unchanged.
#include "fuzz/seeds.h"
#include "gamefiles/playernames.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        vk::Namensliste names;
        for (const char* name : {"Anna", "bert", "\xC4nne", "Zoe Meier", "\xE9mile"})
            names.Add(name);
        return std::vector<std::string>{vk::NamesAsBytes(names), "Anna\r\n\r\nBert"};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vk::Namensliste names = vk::NamesFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& name : names.Names()) {
        if (name.empty() || name.size() > vk::LongestName)
            std::abort();
        for (const char c : name)
            if (static_cast<unsigned char>(c) < 0x20)
                std::abort();
    }
    const vk::Namensliste again = vk::NamesFromBytes(vk::NamesAsBytes(names));
    if (again.Names() != names.Names())
        std::abort();
    return 0;
}
