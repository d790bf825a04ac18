// Any bytes given to the settings-store reader load without harm, and what loads writes a file
// that loads sound and writes the same bytes again.
#include "fuzz/seeds.h"
#include "platform/registry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        vk::RegistryTree tree;
        tree.setValue("Software\\Vako\\Lunara Kreis", "Spielername", vk::RegistryValue::text("Anna"));
        tree.setValue("Software\\Vako\\Lunara Kreis", "Fenster", vk::RegistryValue::binary(std::string("\0\1\2\xFF", 4)));
        tree.createKey("Software\\Vako\\Leer");
        return std::vector<std::string>{tree.serialize()};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string written = vk::RegistryTree::parse(bytes).serialize();
    const vk::RegistryTree again = vk::RegistryTree::parse(written);
    if (again.damaged() || again.serialize() != written)
        std::abort();
    return 0;
}
