// Any bytes as a puzzle file: the reader must refuse or accept without reading past the end,
// and whatever it accepts must come back unchanged through the writer.
#include "fuzz/seeds.h"
#include "puzzles/puzzlefile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        vk::TPuzzleRecord first;
        first.Text.replace(0, 10, "HALLO WELT");
        first.Sachgebiet = "Gruss";
        first.Kommentar = "Ein Kommentar";
        first.Timestamp = "20240101120000";
        vk::TPuzzleRecord second = first;
        second.Text.replace(15, 9, "GUTEN TAG");
        second.Schwierigkeit = 3;
        const std::string file = vk::encodePuzzleFile(vk::newPuzzleFileHeader(), {first, second});
        return std::vector<std::string>{std::string(1, '\xFF') + file, std::string(1, '\x01') + file};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how many records are kept, as an append to a fuller store would.
    const std::size_t keep = data[0] == 0xFF ? vk::MaxPuzzles : data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const vk::PuzzleFileContent content = vk::decodePuzzleFile(bytes, keep, "20240101120000");
    if (content.fault != vk::PuzzleFileFault::None)
        return 0;
    for (const vk::TPuzzleRecord& r : content.records)
        if (r.Sachgebiet.size() > vk::MaxPuzzleFieldText || r.Kommentar.size() > vk::MaxPuzzleFieldText)
            return 0; // cut on writing by design
    const std::string written = vk::encodePuzzleFile(content.header, content.records);
    const vk::PuzzleFileContent again = vk::decodePuzzleFile(written, vk::MaxPuzzles, "");
    if (again.fault != vk::PuzzleFileFault::None || again.records != content.records)
        std::abort();
    return 0;
}
