// Any bytes given to the picture-container reader either load or raise the damaged-file
// error; every picture asked for afterwards decodes or raises the graphics error.
#include "components/objektcontainer.h"
#include "platform/errors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vk::tObjektContainer container;
    try {
        container.loadFromBytes(bytes, QStringLiteral("fuzz"));
    } catch (const vk::FileError&) {
        if (!container.entries().empty())
            std::abort();
        return 0;
    }
    if (container.header().blobSize > size)
        std::abort();
    std::size_t decoded = 0;
    for (const vk::tObjektEntry& entry : container.entries()) {
        if (++decoded > 4)
            break;
        try {
            container.GetBitmap(entry.name);
        } catch (const vk::GraphicsError&) {
        }
    }
    return 0;
}
