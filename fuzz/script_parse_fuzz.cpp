// Scanner and parser over arbitrary bytes: either a token list and a verdict, or a
// conversion error for a bad character code; nothing else may happen.
#include "fuzz/seeds.h"
#include "platform/errors.h"
#include "setup/script/c_parser.h"
#include "setup/script/c_scanner.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked(vk::fuzz::scriptSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vk::script;
    Scanner scanner;
    try {
        scanner.scanSource(splitSourceLines(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const vk::ConvertError&) {
        return 0;
    }
    Parser parser([](const std::string&, const std::string&, BoxIcon) {});
    parser.parseProgram(scanner.TokenList);
    return 0;
}
