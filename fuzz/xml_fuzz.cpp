// Any bytes given to the tree-file reader either load or leave an empty store; what loads
// uses every byte and saves to as many, and the saved bytes load again and save to the same
// bytes. The look at a file's start never refuses what loads, and on the whole file it decides
// as the reader does.
#include "fuzz/seeds.h"
#include "components/xml.h"
#include "components/xmlfile.h"
#include "platform/msgbox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        static vk::MessageBoxRecorder boxes;
        vk::TXML store;
        vk::TXMLNode* root = store.createRoot("xml");
        store.addElement(root, "KlangsetInfo");
        store.setProp(root, "KlangsetInfo.version", "2.0");
        store.setProp(root, "KlangsetInfo.name", "Standard");
        vk::TXMLNode* files = store.addElement(store.addElement(root, "xml"), "binfiles");
        store.addElement(files, "file");
        store.addElement(files, "file");
        store.setProp(root, "xml.binfiles.file[2].name", "a.wav");
        return std::vector<std::string>{store.saveToBytes()};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vk::MessageBoxRecorder boxes; // getBinaryProp reports into a box
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vk::TXML store;
    const bool loaded = store.loadFromBytes(bytes);
    if (vk::treefile::startFits(bytes, size, vk::TXML::maxFileDepth) != loaded)
        std::abort();
    if (!loaded) {
        if (store.Root())
            std::abort();
        return 0;
    }
    for (std::size_t part : {size / 3, size / 2, size - 1})
        if (part < size && !vk::treefile::startFits(bytes.substr(0, part), size, vk::TXML::maxFileDepth))
            std::abort();
    const std::string saved = store.saveToBytes();
    if (saved.size() != size)
        std::abort();
    vk::TXML again;
    if (!again.loadFromBytes(saved) || again.saveToBytes() != saved)
        std::abort();

    vk::TXMLNode* root = store.Root();
    store.getProp(root, "KlangsetInfo.version");
    store.countElements(root, "xml.binfiles.file");
    store.getBinaryProp(root, "xml.program.text");
    boxes.clear();
    store.setProp(root, "xml.program.text", "x");
    store.freeNodes(store.node(root->firstChild));
    return 0;
}
