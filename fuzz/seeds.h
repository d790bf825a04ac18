#pragma once
// Seed inputs made by the formats' own writers, so that they always match the formats as they
// are now. A fuzz target run with VK_FUZZ_SEEDS=<folder> writes its seeds there and ends; the
// test script does that before it fuzzes each target on the folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk::fuzz {

template <typename MakeSeeds>
void writeSeedsWhenAsked(MakeSeeds makeSeeds)
{
    const char* folder = std::getenv("VK_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0')
        return;
    const std::vector<std::string> seeds = makeSeeds();
    int number = 0;
    for (const std::string& seed : seeds) {
        const std::string path = std::string(folder) + "/seed-" + std::to_string(++number);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    std::exit(seeds.empty() ? 1 : 0);
}

// A file of the source tree, as bytes; empty when it cannot be read.
inline std::string sourceFile(const std::string& relativePath)
{
    std::ifstream in(std::string(VK_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The install scripts of the source tree that seed both script targets: the demo package's and a few
// of the script tests' cases.
inline std::vector<std::string> scriptSeeds()
{
    std::vector<std::string> seeds;
    for (const char* file : {"data/installer/wirbelrund.vks", "tests/setup/script/cases/loops/loops.vks",
                             "tests/setup/script/cases/calls/recursion.vks", "tests/setup/script/cases/arrays/arrays.vks"})
        if (std::string text = sourceFile(file); !text.empty())
            seeds.push_back(text);
    return seeds;
}

} // namespace vk::fuzz
