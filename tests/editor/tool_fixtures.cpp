/*
 * Builds small puzzle stores for the editor's tool tests. storeOf fills the records with padded
 * text and a category, and numberedStore feeds it boards made by board. Two more helpers point
 * saved pictures and the program folder at the build directory.
 */
#include "tool_fixtures.h"

#include "platform/folders.h"

#include <gtest/gtest.h>

namespace toolfix {

vk::PuzzleStore storeOf(const std::vector<Puzzle>& puzzles)
{
    vk::PuzzleStore store;
    SetPuzzleCount(static_cast<int>(puzzles.size()), store);
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        // Records are 1-based, so puzzle i lands in record i + 1 of the store that was sized just
        // before.
        auto& r = store.record(static_cast<int>(i) + 1);
        r.Text = vk::PadPuzzleText(puzzles[i].text);
        r.Sachgebiet = puzzles[i].category;
    }
    return store;
}

vk::PuzzleStore numberedStore(int n, const std::vector<std::string>& categories)
{
    std::vector<Puzzle> puzzles;
    for (int i = 1; i <= n; ++i)
        puzzles.push_back({board("RAETSEL", "NUMMER", std::to_string(i)),
                           categories[static_cast<std::size_t>(i - 1) % categories.size()]});
    return storeOf(puzzles);
}

std::string board(const std::string& r1, const std::string& r2, const std::string& r3, const std::string& r4)
{
    std::string text;
    for (const std::string& row : {r1, r2, r3, r4})
        text += (row + std::string(15, ' ')).substr(0, 15);
    return text;
}

void savePicture(const QImage& picture, const char* name)
{
    const QString path = QStringLiteral(VK_BUILD_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(picture.save(path)) << name;
}

void useBuiltPictures()
{
    vk::setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
}

} // namespace toolfix
