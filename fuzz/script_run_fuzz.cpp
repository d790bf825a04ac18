// Whole runs of arbitrary scripts: scan, parse, pre-check and "main", with a step budget so that
// endless loops end as run-time errors.
#include "fuzz/seeds.h"
#include "tests/support/script_runner.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace {

class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked(vk::fuzz::scriptSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Discard sink;
    std::ostream out(&sink);
    // A small stack keeps runs of deep recursion quick; the step budget ends endless loops.
    vk::script::runScript(std::string_view(reinterpret_cast<const char*>(data), size), out,
                          {100000, std::size_t{16} << 20});
    return 0;
}
