// Compiles the readable puzzle sources into a puzzle file with the game's own store:
//   makepuzzles <output.wbr> <source.txt>...
// Any source problem stops the build with "file:line: message" and writes nothing.
#include "puzzles/puzzlestore.h"
#include "platform/msgbox.h"
#include "tools/puzzlesource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <string_view>

namespace {

// The shipped collection carries one fixed date, so that two builds give the same bytes.
constexpr std::string_view CollectionDate = "14.12.2026";
constexpr const char* CollectionTimestamp = "20261214120000";

// Boxes of the store go to the build log; there is nobody to click them away.
class StderrBoxes : public vk::MessageBoxService {
public:
    vk::MsgAnswer show(const vk::MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(vk::messageBoxLogLine(request)));
        return vk::defaultAnswer(request.buttons);
    }
};

void report(const QString& line)
{
    std::fprintf(stderr, "makepuzzles: %s\n", line.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StderrBoxes boxes;
    vk::setMessageBoxService(&boxes);

    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        report(QStringLiteral("Aufruf: makepuzzles <Ausgabe.wbr> <Quelle.txt>..."));
        return 2;
    }
    vk::PuzzleSources sources;
    for (const QString& path : args.mid(1)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            report(QStringLiteral("%1: kann nicht gelesen werden").arg(path));
            return 1;
        }
        vk::parsePuzzleSource(QFileInfo(path).fileName(), QString::fromUtf8(file.readAll()), sources);
    }
    vk::checkForDuplicates(sources);
    for (const QString& error : sources.errors)
        report(error);
    if (!sources.errors.isEmpty())
        return 1;
    if (sources.entries.empty() || sources.entries.size() > static_cast<std::size_t>(vk::MaxPuzzles)) {
        report(QStringLiteral("%1 Rätsel: eine Rätseldatei hält 1 bis %2").arg(sources.entries.size()).arg(vk::MaxPuzzles));
        return 1;
    }

    vk::PuzzleStore store;
    vk::SetPuzzleCount(static_cast<int>(sources.entries.size()), store);
    QSet<QString> categories;
    for (std::size_t i = 0; i < sources.entries.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        store.record(n) = sources.entries[i].record;
        store.record(n).Timestamp = CollectionTimestamp;
        categories.insert(QString::fromStdString(store.record(n).Sachgebiet));
    }
    const QString output = args.first();
    if (!vk::SavePuzzleFile(output, store, CollectionDate))
        return 1;

    // Read it back the way the game will, so that a broken file never leaves the build.
    vk::PuzzleStore check;
    if (!vk::LoadPuzzleFile(output, check) || check.records() != store.records()) {
        report(QStringLiteral("%1: zurückgelesen nicht gleich").arg(output));
        QFile::remove(output);
        return 1;
    }
    std::printf("makepuzzles: %d Rätsel in %lld Sachgebieten nach %s\n", GetPuzzleCount(store),
                static_cast<long long>(categories.size()), qPrintable(output));
    return 0;
}
