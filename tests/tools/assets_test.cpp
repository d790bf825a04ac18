// The game's own pictures: the letter-tile container read back with the game's reader, the
// picture files with the sizes the forms expect, and the same bytes on every run.
#include "tests/support/tool_run.h"
#include "components/objektcontainer.h"
#include "components/pictures.h"
#include "rules/gamestate.h"
#include "rules/wheelvalues.h"
#include "tools/assets/pictureset.h"
#include "tools/assets/containerwriter.h"
#include "tools/assets/tiles.h"
#include "tools/assets/wheel.h"

#include <QDir>
#include <QRegularExpression>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vk;
using vk::testtools::readFile;
namespace b = vk::pictures;

namespace {

bool runGenerator(const QString& folder)
{
    return vk::testtools::runTool(QStringLiteral(VK_MAKE_ASSETS), {folder});
}

// What the build's generator wrote beside the game: the very files the game loads.
// (Each test runs in a process of its own, so running the generator here would run it per test.)
class GeneratedAssets : public ::testing::Test {
protected:
    static QString folder() { return QStringLiteral(VK_BUILD_DIR "/bin"); }
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(QFileInfo::exists(QDir(folder()).filePath("animationen.str")));
        container_ = new tObjektContainer;
        container_->LoadContainer(QDir(folder()).filePath("animationen.str"));
    }
    static void TearDownTestSuite()
    {
        delete container_;
        container_ = nullptr;
    }
    static QString path(std::string_view relative)
    {
        return QDir(folder()).filePath(QString::fromLatin1(relative.data(), qsizetype(relative.size())));
    }
    static QImage picture(const b::Picture& asset) { return QImage(path(asset.file)); }

    static tObjektContainer* container_;
};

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
    EXPECT_EQ(std::set<char>(b::tileCharacters.begin(), b::tileCharacters.end()),
              std::set<char>(requiredCharacters.begin(), requiredCharacters.end()));
    EXPECT_EQ(b::tileCharacters.size(), requiredCharacters.size());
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

// The catalogue is the one list of picture files: the generator paints exactly its files in its
// order, and the folder beside the game holds no picture the catalogue does not name.
TEST_F(GeneratedAssets, TheGeneratorPaintsExactlyTheCataloguesPictures)
{
    const auto& jobs = assets::pictureJobs();
    ASSERT_EQ(jobs.size(), b::all.size());
    std::set<QString> catalogued;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i].picture.file, b::all[i].file) << i;
        EXPECT_EQ(QSize(jobs[i].picture.width, jobs[i].picture.height), QSize(b::all[i].width, b::all[i].height)) << i;
        catalogued.insert(QFileInfo(path(b::all[i].file)).fileName());
    }
    EXPECT_EQ(catalogued.size(), b::all.size()) << "a file named twice";
    const QStringList written = QDir(path("bilder")).entryList(QDir::Files);
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()), catalogued);

    // The build takes its list of outputs from the quoted picture paths in the header's text, one
    // a line: that list must be the catalogue's, or the build waits for a file nobody writes.
    QFile header(QStringLiteral(VK_TEST_DATA "/../../components/pictures.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly)) << header.fileName().toStdString();
    const QRegularExpression quotedPath(QStringLiteral("\"(bilder/[^\"]+)\""));
    std::vector<std::string> listed;
    for (const QString& line : QString::fromUtf8(header.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = quotedPath.match(line);
        if (match.hasMatch())
            listed.push_back(match.captured(1).toStdString());
    }
    std::vector<std::string> expected;
    for (const b::Picture& picture : b::all)
        expected.emplace_back(picture.file);
    EXPECT_EQ(listed, expected);
}

TEST_F(GeneratedAssets, EveryPictureFileHasTheSizeTheFormsExpect)
{
    std::set<std::string_view> files;
    for (const assets::PictureJob& job : assets::pictureJobs()) {
        SCOPED_TRACE(std::string(job.picture.file));
        EXPECT_TRUE(files.insert(job.picture.file).second) << "written twice";
        const QImage image = picture(job.picture);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(job.picture.width, job.picture.height));
    }
    // The ones the main window cannot do without, by the sizes of its controls.
    const b::Picture needed[] = {b::wheel, b::sliderKnob, b::sliderTrack, b::spinUp, b::vowelInactive,
                              b::solveDown, b::splash, b::largeDigits, b::smallDigits, b::stoneTexture};
    const QSize sizes[] = {{270, 270}, {34, 21}, {254, 21}, {85, 22}, {85, 22}, {85, 22}, {354, 74}, {251, 31}, {176, 21},
                           {128, 128}};
    for (std::size_t i = 0; i < std::size(needed); ++i) {
        EXPECT_TRUE(files.count(needed[i].file)) << needed[i].file;
        EXPECT_EQ(QSize(needed[i].width, needed[i].height), sizes[i]) << needed[i].file;
    }
}

// Where the game puts its marker: 93 % of the half width out, at (15 i + 2) degrees.
QPoint gameMarkerPoint(int i)
{
    const float r = 270 / 2;
    const float a = float((i * 15 + 2) * 3.14159265358979 / 180);
    return {int(std::sin(a) * 0.93f * r + r), int(std::cos(a) * 0.93f * r + r)};
}

TEST_F(GeneratedAssets, WheelShowsEachFieldsOwnColourUnderItsMarker)
{
    const QImage wheel = picture(b::wheel);
    ASSERT_EQ(wheel.size(), QSize(270, 270));
    std::set<QRgb> colours;
    for (int m = 1; m <= 24; ++m) {
        const QPoint point = gameMarkerPoint(m);
        EXPECT_EQ(point, assets::markerPoint(m, 270)) << m;
        colours.insert(wheel.pixel(point));
        // The marker at position m lands on field m - 6 (the game's rule): its lamp is that
        // field's, and the segment just outside the hub along the same ray has its colour.
        const int field = vk::fieldAtMarker(m);
        EXPECT_EQ(field, m - 6 < 1 ? m - 6 + 24 : m - 6) << m;
        EXPECT_EQ(QColor(wheel.pixel(point)), assets::wheelLampsColour(field)) << "marker " << m;
        const QPointF ray = (QPointF(point) - QPointF(135, 135)) / 125.55;
        const QPoint inner = (QPointF(135, 135) + ray * 31).toPoint();
        const QColor segment = wheel.pixelColor(inner), expected = assets::wheelFieldColour(field);
        EXPECT_LT(std::abs(segment.red() - expected.red()) + std::abs(segment.green() - expected.green())
                      + std::abs(segment.blue() - expected.blue()),
                  90)
            << "segment of marker " << m;
    }
    EXPECT_EQ(colours.size(), 24u);
}

TEST(WheelLayout, FieldValuesAndWordsFollowTheGame)
{
    const int values[24] = {300, 0, 900, 450, 250, 5000, 200, 300, 850, 200, 600, 150,
                            -1, 2500, 100, 600, 450, 1000, 750, 500, 350, 100, 250, 150};
    for (int f = 0; f < 24; ++f)
        EXPECT_EQ(vk::WheelFieldValues[std::size_t(f)], values[f]) << f + 1;
    // Under every marker position the picture paints the value the game gives for it: the
    // same text, and a segment of that value's kind (black bankrupt, white lose-a-turn, gold 5000,
    // a colour for money).
    const QImage wheel = assets::wheelImage();
    const vk::GameState state;
    for (int m = 1; m <= 24; ++m) {
        const int field = vk::fieldAtMarker(m); // where the game's spin lands
        const std::int32_t value = state.Radwerte[field];
        EXPECT_EQ(assets::wheelFieldText(vk::WheelFieldValues[std::size_t(vk::fieldAtMarker(m) - 1)]),
                  assets::wheelFieldText(value)) << "marker " << m;
        const QPointF ray = (QPointF(gameMarkerPoint(m)) - QPointF(135, 135)) / 125.55;
        const QColor segment = wheel.pixelColor((QPointF(135, 135) + ray * 31).toPoint());
        const int sum = segment.red() + segment.green() + segment.blue();
        if (value < 0)
            EXPECT_LT(sum, 150) << "marker " << m;
        else if (value == 0)
            EXPECT_GT(std::min({segment.red(), segment.green(), segment.blue()}), 200) << "marker " << m;
        else if (value == 5000)
            EXPECT_TRUE(segment.red() > 170 && segment.green() > 130 && segment.blue() < 110) << "marker " << m;
        else
            EXPECT_TRUE(sum > 150 && std::min({segment.red(), segment.green(), segment.blue()}) < 200)
                << "marker " << m;
    }
    struct Case { int marker; int field; };
    for (const Case& c : {Case{7, 1}, Case{6, 24}, Case{1, 19}, Case{24, 18}, Case{19, 13}})
        EXPECT_EQ(vk::fieldAtMarker(c.marker), c.field) << c.marker;
    EXPECT_EQ(assets::wheelFieldText(-1), "BANKROTT");
    EXPECT_EQ(assets::wheelFieldText(0), "AUSSETZEN");
    EXPECT_EQ(assets::wheelFieldText(5000), "5000");
}

TEST_F(GeneratedAssets, TexturesTileWithoutSeams)
{
    // Panels step by one pixel less than the texture, so the last row and column lie on the
    // first ones of the next copy and must repeat them.
    for (const b::Picture& asset : b::textures) {
        SCOPED_TRACE(std::string(asset.file));
        const QImage t = picture(asset);
        ASSERT_EQ(t.size(), QSize(asset.width, asset.height));
        for (int i = 0; i < t.width(); ++i) {
            ASSERT_EQ(t.pixel(t.width() - 1, i), t.pixel(0, i)) << "row " << i;
            ASSERT_EQ(t.pixel(i, t.height() - 1), t.pixel(i, 0)) << "column " << i;
        }
        // Stone, not a flat fill: many shades.
        std::set<QRgb> shades;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                shades.insert(t.pixel(x, y));
        EXPECT_GT(shades.size(), std::size_t(t.width() * 4));
    }
}

TEST_F(GeneratedAssets, ToolbarIconsHaveWhiteGroundAndGreyTwins)
{
    const std::pair<b::Picture, b::Picture> pairs[] = {
        {b::iconNewGame, b::iconNewGameGrey},       {b::iconPause, b::iconPauseGrey},
        {b::iconHighscore, b::iconHighscoreGrey},         {b::iconEditor, b::iconEditorGrey},
        {b::iconOptions, b::iconOptionsGrey},           {b::iconHelp, b::iconHelpGrey},
        {b::iconMinimise, b::iconMinimiseGrey},       {b::iconQuit, b::iconQuitGrey},
        {b::iconLoadFile, b::iconLoadFileGrey},       {b::iconSaveFile, b::iconSaveFileGrey},
        {b::iconNewPuzzle, b::iconNewPuzzleGrey},   {b::iconOverview, b::iconOverviewGrey},
        {b::iconStatistics, b::iconStatisticsGrey},         {b::iconFindNext, b::iconFindNextGrey},
        {b::iconRefresh, b::iconRefreshGrey}, {b::iconClose, b::iconCloseGrey},
    };
    std::set<QByteArray> distinct;
    for (const auto& [colour, grey] : pairs) {
        SCOPED_TRACE(std::string(colour.file));
        const QImage c = picture(colour), g = picture(grey);
        ASSERT_EQ(c.size(), QSize(32, 16));
        ASSERT_EQ(g.size(), c.size());
        EXPECT_EQ(c.pixel(0, 0), qRgb(255, 255, 255)) << "the corner shows the toolbar";
        int drawn = 0, coloured = 0, nearWhite = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = c.pixel(x, y), q = g.pixel(x, y);
                const bool white = p == qRgb(255, 255, 255);
                drawn += !white;
                coloured += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 40;
                nearWhite += !white && qRed(p) >= 246 && qGreen(p) >= 246 && qBlue(p) >= 246;
                // The grey twin keeps exactly the transparent pixels and has no colour.
                EXPECT_EQ(q == qRgb(255, 255, 255), white) << x << "," << y;
                EXPECT_TRUE(qRed(q) == qGreen(q) && qGreen(q) == qBlue(q)) << x << "," << y;
            }
        EXPECT_GT(drawn, 40);
        EXPECT_GT(coloured, 10);
        EXPECT_EQ(nearWhite, 0) << "no light halo on the stone";
        distinct.insert(QByteArray(reinterpret_cast<const char*>(c.constBits()), c.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), std::size(pairs));
}

TEST_F(GeneratedAssets, DigitStripsHaveElevenCellsOnATransparentGround)
{
    for (const b::Picture& asset : {b::largeDigits, b::smallDigits}) {
        SCOPED_TRACE(std::string(asset.file));
        const QImage strip = picture(asset);
        const double c = strip.width() / 11.0;
        const int w = int(std::lround(c));
        std::set<QByteArray> cells;
        for (int k = 0; k < 11; ++k) {
            const int x = int(std::nearbyint(c * k));
            // The display takes the bottom-left pixel of a cell as its transparent colour.
            EXPECT_EQ(strip.pixel(x, strip.height() - 1), qRgb(0, 0, 0)) << "cell " << k;
            const QImage cell = strip.copy(x, 0, w, strip.height());
            cells.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes()));
        }
        EXPECT_EQ(cells.size(), 11u);
        // The digit 8 lights more than the digit 1, and the blank cell lights least.
        auto light = [&](int k) {
            int n = 0;
            const int x0 = int(std::nearbyint(c * k));
            for (int y = 0; y < strip.height(); ++y)
                for (int x = x0; x < x0 + w; ++x)
                    n += qRed(strip.pixel(x, y)) > 160;
            return n;
        };
        EXPECT_GT(light(9), light(2));
        EXPECT_GT(light(2), light(0));
        EXPECT_EQ(light(0), 0);
    }
}

TEST_F(GeneratedAssets, ImageButtonStatesDiffer)
{
    const b::Picture buttons[][3] = {{b::spinUp, b::spinDown, b::spinInactive},
                                  {b::vowelUp, b::vowelDown, b::vowelInactive},
                                  {b::solveUp, b::solveDown, b::solveInactive}};
    for (const auto& states : buttons) {
        SCOPED_TRACE(std::string(states[0].file));
        const QImage up = picture(states[0]), down = picture(states[1]), off = picture(states[2]);
        EXPECT_GT(differingPixels(up, down), 200);
        EXPECT_GT(differingPixels(up, off), 200);
        // The inactive picture has no colour of its own.
        auto colourfulness = [](QRgb p) {
            return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
        };
        // Sampled beside the caption, inside the bevel.
        EXPECT_LT(colourfulness(off.pixel(3, 11)), 12);
        EXPECT_GT(colourfulness(up.pixel(3, 11)), 60);
        EXPECT_GT(colourfulness(down.pixel(3, 11)), 60);
    }
}

TEST(ContainerWriter, WritesWhatTheGamesReaderFinds)
{
    assets::ContainerWriter writer;
    QImage red(3, 2, QImage::Format_RGB32), blue(5, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    writer.add("rot", red);
    writer.add("zwanzig Zeichen lang", blue); // exactly 20 bytes
    writer.add("rot", blue);                         // a later twin is never found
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
    assets::ContainerWriter writer;
    QImage tile(1, 1, QImage::Format_RGB32);
    tile.fill(Qt::black);
    EXPECT_THROW(writer.add("einundzwanzig Zeichen", tile), std::invalid_argument);
    EXPECT_EQ(writer.amount(), 0);
}

TEST(ContainerWriter, EmptyContainerIsAHeaderOfZeros)
{
    EXPECT_EQ(assets::ContainerWriter().bytes(), QByteArray(12, '\0'));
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
    QImage sheet(width, 2400, QImage::Format_RGB32);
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
    for (const assets::PictureJob& job : assets::pictureJobs()) {
        const QImage image = picture(job.picture);
        ASSERT_FALSE(image.isNull()) << job.picture.file;
        place(image);
    }
    newRow();
    // Small pictures enlarged, so that their pixels can be judged.
    for (const assets::PictureJob& job : assets::pictureJobs())
        if (job.picture.height <= 22)
            place(picture(job.picture).scaled(job.picture.width * 3, job.picture.height * 3));
    p.end();
    const QImage used = sheet.copy(0, 0, width, std::min(sheet.height(), y + rowHeight + 8));
    EXPECT_TRUE(used.save(QStringLiteral(VK_BUILD_DIR "/assets-sheet.png")));
}
