// Any bytes as an install package, the way the installer reads one: the tree file, its script
// text, the scanner and the parser. Each step either refuses or hands on; nothing else happens.
#include "components/xml.h"
#include "fuzz/seeds.h"
#include "platform/errors.h"
#include "platform/msgbox.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"

#include <cstdlib>

namespace {

std::string package(const std::string& script)
{
    vk::TXML tree;
    vk::TXMLNode* root = tree.createRoot("paket");
    tree.addElement(tree.addElement(root, "xml"), "program");
    tree.setProp(root, "xml.program.text", script);
    return tree.saveToBytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        std::vector<std::string> seeds;
        for (const char* file : {"data/installer/wirbelrund.vks", "tests/setup/script/cases/calls/recursion.vks"})
            if (const std::string script = vk::fuzz::sourceFile(file); !script.empty())
                seeds.push_back(package(script));
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vk::MessageBoxRecorder boxes; // the tree reports some damage in a box
    using namespace vk::script;
    vk::TXML tree;
    if (!tree.loadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string script = tree.getProp(tree.Root(), "xml.program.text");
    Scanner scanner;
    try {
        scanner.scanSource(splitSourceLines(script));
    } catch (const vk::ConvertError&) {
        return 0;
    }
    Parser parser([](const std::string&, const std::string&, BoxIcon) {});
    parser.parseProgram(scanner.TokenList);
    boxes.clear();
    return 0;
}
