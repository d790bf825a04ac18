// The game's own pictures: the letter-tile container read back with the game's reader, the
// picture files with the sizes the forms expect, and the same bytes on every run.
#include "components/objektcontainer.h"
#include "game/bilder.h"
#include "tools/assets/bildersatz.h"
#include "tools/assets/containerschreiber.h"
#include "tools/assets/kacheln.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

using namespace vk;
namespace b = vk::bilder;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

bool runGenerator(const QString& folder)
{
    QProcess process;
    process.start(QStringLiteral(VK_MAKE_ASSETS), {folder});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// The generator's output, made once for all tests of this program.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        ASSERT_TRUE(folder_->isValid());
        ASSERT_TRUE(runGenerator(folder_->path()));
        container_ = new tObjektContainer;
        container_->LoadContainer(QDir(folder_->path()).filePath("animationen.str"));
    }
    static void TearDownTestSuite()
    {
        delete container_;
        delete folder_;
        container_ = nullptr;
        folder_ = nullptr;
    }
    static QString path(std::string_view relative)
    {
        return QDir(folder_->path()).filePath(QString::fromLatin1(relative.data(), qsizetype(relative.size())));
    }
    static QImage picture(const b::Bild& bild) { return QImage(path(bild.datei)); }

    static QTemporaryDir* folder_;
    static tObjektContainer* container_;
};

QTemporaryDir* GeneratedAssets::folder_ = nullptr;
tObjektContainer* GeneratedAssets::container_ = nullptr;

// Every character that can reach the board: capitals, umlauts, the accented capitals that
// upper-casing gives, and the always-visible signs (digits among them).
const std::string requiredCharacters = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ") + "\xC4\xD6\xDC\xDF"
    + "\xC1\xC0\xC2\xC9\xC8\xCA\xCD\xCC\xCE\xD3\xD2\xD4\xDA\xD9\xDB"
    + "[]\\=-!?\",;.@:*&%$\xA7()/+\xB4`0123456789'";

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Columns of a tile whose middle pixel is not the socket's dark grey: how wide the face shows.
int faceWidth(const QImage& tile)
{
    int n = 0;
    for (int x = 0; x < tile.width(); ++x) {
        const QRgb c = tile.pixel(x, 8); // above every letter
        n += qRed(c) > 110; // the socket is below 80 in every channel
    }
    return n;
}

} // namespace

TEST_F(GeneratedAssets, ContainerHoldsBothTilesAndNineFramesOfEveryCharacter)
{
    ASSERT_EQ(container_->header().count, int(2 + requiredCharacters.size() * 9));
    std::vector<std::string> names = {"letter gray", "letter yellow"};
    for (char c : requiredCharacters)
        for (int n = 1; n <= 9; ++n)
            names.push_back("letterani " + std::string(1, c) + " " + std::to_string(n));
    for (const std::string& name : names) {
        const auto tile = container_->GetBitmap(name);
        ASSERT_TRUE(tile.has_value()) << name;
        EXPECT_EQ(tile->size(), QSize(32, 48)) << name;
    }
    // Umlauts are stored as their single Windows-1252 byte.
    EXPECT_TRUE(container_->Exists("letterani \xC4 9"));
    EXPECT_FALSE(container_->Exists("letterani \xC3\x84 9"));
}

TEST_F(GeneratedAssets, HeaderListsTheSameCharactersAsTheBoardNeeds)
{
    EXPECT_EQ(std::set<char>(b::kachelZeichen.begin(), b::kachelZeichen.end()),
              std::set<char>(requiredCharacters.begin(), requiredCharacters.end()));
    EXPECT_EQ(b::kachelZeichen.size(), requiredCharacters.size());
}

TEST_F(GeneratedAssets, EveryCharacterAtRestLooksDifferent)
{
    // A glyph missing from the font would draw the same empty box for many characters.
    std::map<QByteArray, char> seen;
    for (char c : requiredCharacters) {
        const QImage tile = *container_->GetBitmap("letterani " + std::string(1, c) + " 9");
        const QByteArray key(reinterpret_cast<const char*>(tile.convertToFormat(QImage::Format_RGB32).constBits()),
                             tile.height() * tile.width() * 4);
        const auto [it, fresh] = seen.emplace(key, c);
        EXPECT_TRUE(fresh) << "character " << int(static_cast<unsigned char>(c)) << " looks like "
                           << int(static_cast<unsigned char>(it->second));
        // The letter stands out from the plain lit tile.
        EXPECT_GT(differingPixels(tile, *container_->GetBitmap("letter yellow")), 15) << c;
    }
}

TEST_F(GeneratedAssets, FlipSqueezesTheTileToALineAndOpensItAgain)
{
    std::vector<int> widths;
    for (int n = 1; n <= 9; ++n)
        widths.push_back(faceWidth(*container_->GetBitmap("letterani W " + std::to_string(n))));
    // Frames 1 and 9 show the whole face; it narrows to a line at frame 5 and widens again.
    EXPECT_GE(widths[0], 30);
    EXPECT_GE(widths[8], 30);
    EXPECT_LE(widths[4], 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(widths[i], widths[i + 1]) << "frame " << i + 1;
        EXPECT_LT(widths[i + 4], widths[i + 5]) << "frame " << i + 5;
    }
    // The blank side turns away first, the letter comes round afterwards.
    EXPECT_EQ(differingPixels(*container_->GetBitmap("letterani W 1"), *container_->GetBitmap("letter yellow")), 0);
    EXPECT_EQ(*container_->GetBitmap("letterani W 3"), *container_->GetBitmap("letterani M 3"));
    EXPECT_NE(*container_->GetBitmap("letterani W 7"), *container_->GetBitmap("letterani M 7"));
}

TEST_F(GeneratedAssets, HiddenAndLitTilesAreClearlyApart)
{
    const QImage gray = *container_->GetBitmap("letter gray");
    const QImage yellow = *container_->GetBitmap("letter yellow");
    const QColor g = gray.pixelColor(16, 24), y = yellow.pixelColor(16, 24);
    EXPECT_LT(std::abs(g.red() - g.blue()), 40) << "hidden tile is grey";
    EXPECT_GT(y.red() - y.blue(), 120) << "lit tile is yellow";
}

TEST(ContainerWriter, WritesWhatTheGamesReaderFinds)
{
    assets::ContainerSchreiber writer;
    QImage red(3, 2, QImage::Format_RGB32), blue(5, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    writer.fuegeHinzu("rot", red);
    writer.fuegeHinzu("zwanzig Zeichen lang", blue); // exactly 20 bytes
    writer.fuegeHinzu("rot", blue);                  // a later twin is never found
    const QByteArray bytes = writer.bytes();

    tObjektContainer container;
    container.loadFromBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())), "t");
    ASSERT_EQ(container.entries().size(), 3u);
    EXPECT_EQ(container.GetBitmap("rot")->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(container.GetBitmap("rot")->size(), QSize(3, 2));
    EXPECT_EQ(container.GetBitmap("zwanzig Zeichen lang")->size(), QSize(5, 4));
    EXPECT_EQ(std::uint32_t(bytes.size()), 12 + 3 * 39 + container.header().blobSize);
}

TEST(ContainerWriter, RefusesNamesTheReaderCouldNotFind)
{
    assets::ContainerSchreiber writer;
    QImage tile(1, 1, QImage::Format_RGB32);
    tile.fill(Qt::black);
    EXPECT_THROW(writer.fuegeHinzu("einundzwanzig Zeichen", tile), std::invalid_argument);
    EXPECT_EQ(writer.anzahl(), 0);
}

TEST(ContainerWriter, EmptyContainerIsAHeaderOfZeros)
{
    EXPECT_EQ(assets::ContainerSchreiber().bytes(), QByteArray(12, '\0'));
}

TEST(GeneratorRuns, TwoRunsWriteIdenticalBytes)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(runGenerator(first.path()));
    ASSERT_TRUE(runGenerator(second.path()));
    QStringList files;
    QDirIterator it(first.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(first.path()).relativeFilePath(it.next());
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(readFile(QDir(first.path()).filePath(file)), readFile(QDir(second.path()).filePath(file)));
    }
    EXPECT_TRUE(files.contains("animationen.str"));
}

// A contact sheet of everything the generator makes, for people to look at: the flip of a few
// letters, the plain tiles, every character at rest, and every picture file.
TEST_F(GeneratedAssets, ContactSheetIsWritten)
{
    const int width = 1100;
    QImage sheet(width, 1400, QImage::Format_RGB32);
    sheet.fill(QColor(192, 192, 192));
    QPainter p(&sheet);
    int x = 8, y = 8, rowHeight = 0;
    auto place = [&](const QImage& image) {
        if (x + image.width() + 8 > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        p.drawImage(x, y, image);
        x += image.width() + 6;
        rowHeight = std::max(rowHeight, image.height());
    };
    auto newRow = [&] { x = width; };
    // The flip of one letter, enlarged, to judge the turning.
    for (int n = 1; n <= 9; ++n)
        place(container_->GetBitmap("letterani R " + std::to_string(n))->scaled(96, 144));
    newRow();
    for (const char* c : {"A", "\xC4", "W", "7"}) {
        for (int n = 1; n <= 9; ++n)
            place(*container_->GetBitmap("letterani " + std::string(c) + " " + std::to_string(n)));
        place(*container_->GetBitmap("letter gray"));
        place(*container_->GetBitmap("letter yellow"));
        newRow();
    }
    for (char c : requiredCharacters)
        place(*container_->GetBitmap("letterani " + std::string(1, c) + " 9"));
    newRow();
    for (const assets::BildAuftrag& auftrag : assets::bildAuftraege()) {
        const QImage image = picture(auftrag.bild);
        ASSERT_FALSE(image.isNull()) << auftrag.bild.datei;
        place(image);
    }
    p.end();
    const QImage used = sheet.copy(0, 0, width, std::min(sheet.height(), y + rowHeight + 8));
    EXPECT_TRUE(used.save(QStringLiteral(VK_BUILD_DIR "/assets-sheet.png")));
}
