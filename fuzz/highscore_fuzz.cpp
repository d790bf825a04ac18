// Any bytes as a highscore file: the reader refuses them with a reason or gives a table, and a
// table it gives is written and read back unchanged.
#include "fuzz/seeds.h"
#include "gamefiles/highscore.h"

#include <QDateTime>
#include <QLocale>

#include <cstdlib>

namespace {

const QDateTime saved(QDate(2024, 1, 1), QTime(12, 0));

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vk::fuzz::writeSeedsWhenAsked([] {
        vk::HighscoreTable table;
        for (int k = 1; k <= vk::HighscoreEntries; ++k)
            table[k] = {"Spieler " + std::to_string(k), "01.06.98", 1000 - 37 * k, false};
        table[2].Score = -250;
        table[3].Name = std::string("J\xFCrgen M\xFCller"); // Windows-1252 umlauts
        return std::vector<std::string>{vk::HighscoreBytes(table, saved, QLocale::c())};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QString reason;
    const std::optional<vk::HighscoreTable> table = vk::HighscoreFromBytes(bytes, reason);
    if (!table) {
        if (reason.isEmpty())
            std::abort();
        return 0;
    }
    const std::string written = vk::HighscoreBytes(*table, saved, QLocale::c());
    QString again;
    const std::optional<vk::HighscoreTable> reread = vk::HighscoreFromBytes(written, again);
    if (!reread || *reread != *table)
        std::abort();
    return 0;
}
