/*
 * Tests of the category statistics: makeStatisticsChart counts the puzzles of each category, sorts
 * the categories and works out the average letters, barWidth and chartHeight size the picture, and
 * drawChartBand paints any band of rows, so writeBmpInBands can save a tall picture one band at a
 * time. The Tformstatis window is tested for refusing small stores, saving through its menu,
 * coping with thousands of categories and drawing on the cloud tile. Several tests force a colour
 * depth of 32 through setDisplayFacts and reset it at the end.
 */
#include "components/bmpbytes.h"
#include "editor/bmpstream.h"
#include "components/formparts.h"
#include "editor/overviewrecords.h"
#include "editor/statistics.h"
#include "components/pictures.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"
#include "platform/safesave.h"
#include "platform/wait.h"
#include "tool_fixtures.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace vk;
using toolfix::board;

namespace {

QImage readBmp(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bytes are decoded with the project's decodeBmp, so the writer is checked against the
    // project's own reader.
    return decodeBmp(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QImage drawnWhole(const StatisticsChart& chart, int width, const QImage& tile)
{
    QImage picture(width, chartHeight(chart), QImage::Format_RGB32);
    // One band starting at row 0 and spanning the whole height gives the picture that banded
    // output is compared with.
    drawChartBand(picture, 0, width, chart, tile);
    return picture;
}

// The cloud picture that the build makes for the game's dialogs.
QImage builtClouds()
{
    toolfix::useBuiltPictures();
    const QImage clouds = programPicture(pictures::clouds.file);
    EXPECT_FALSE(clouds.isNull());
    return clouds;
}

} // namespace

TEST(Statistics, CountsCategoriesMostFirst)
{
    int overviewMode = ByNumber;
    const PuzzleStore store = toolfix::storeOf({
        {board("HUND"), "Tiere"}, {board("ROM"), "Orte"}, {board("KATZE"), "Tiere"},
        {board("PARIS"), "Orte"}, {board("MAUS"), "Tiere"},
    });
    const StatisticsChart chart = makeStatisticsChart(store, &overviewMode);
    // makeStatisticsChart switches the overview mode passed to it to ByCategory.
    EXPECT_EQ(overviewMode, ByCategory);
    ASSERT_EQ(chart.entries.size(), 2u);
    EXPECT_EQ(chart.entries[0].name, "Tiere");
    EXPECT_EQ(chart.entries[0].count, 3);
    // Bars scale to the largest count: 3 of 3 gives 350, and 2 of 3 gives 2 * 350 / 3 = 233 after
    // integer division.
    EXPECT_EQ(barWidth(chart, 0), 350);
    EXPECT_EQ(barWidth(chart, 1), 233);
    // The height is 35 plus 39 for each bar: 35 + 2 * 39 = 113.
    EXPECT_EQ(chartHeight(chart), 113);

    const StatisticsChart even = makeStatisticsChart(toolfix::storeOf(
        {{board("A"), "Zoo"}, {board("B"), ""}, {board("C"), "Alpen"}, {board("D"), "Zoo"}, {board("E"), "Alpen"}}));
    ASSERT_EQ(even.entries.size(), 3u);
    EXPECT_EQ(even.entries[0].name, "Alpen"); // equal numbers in byte order of their names
    EXPECT_EQ(even.entries[1].name, "Zoo");
    // The empty category, with one puzzle, comes after the two with two each.
    EXPECT_EQ(even.entries[2].name, "");

    const StatisticsChart none = makeStatisticsChart(toolfix::storeOf({{board("A"), ""}, {board("B"), ""}}));
    ASSERT_EQ(none.entries.size(), 1u);
    // Puzzles without a category still make up one entry.
    EXPECT_EQ(none.entries[0].count, 2);
}

TEST(Statistics, AverageLettersWithDecimalComma)
{
    EXPECT_EQ(averageLetters(12.5), QStringLiteral("12,50"));
    EXPECT_EQ(averageLetters(7.0), QStringLiteral("7,00"));
    // Two decimals, rounded, with a comma.
    EXPECT_EQ(averageLetters(2.0 / 3.0), QStringLiteral("0,67"));
    const StatisticsChart chart =
        makeStatisticsChart(toolfix::storeOf({{board("ABCDEFGHIJ", "KL"), "x"}, {board("ABCDEFGHIJ", "KLM"), "x"}}));
    // Boards of 12 and 13 letters give an average of 12.5.
    EXPECT_DOUBLE_EQ(chart.average, 12.5);
}

TEST(Statistics, BandsDrawTheSamePictureAsAWholeAndTheBitmapReadsBack)
{
    std::vector<toolfix::Puzzle> puzzles;
    for (int i = 0; i < 300; ++i)
        puzzles.push_back({board("WORT"), "Bereich " + std::to_string(i % 37)});
    const StatisticsChart chart = makeStatisticsChart(toolfix::storeOf(puzzles));
    ASSERT_EQ(chart.entries.size(), 37u);
    for (const QImage& tile : {builtClouds(), QImage()}) {
        const QImage whole = drawnWhole(chart, 401, tile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("statistik.bmp"));
        const QString failure = writeBmpInBands(path, 401, chartHeight(chart), [&](QImage& band, int top) {
            drawChartBand(band, top, 401, chart, tile);
        }, 50);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const QImage back = readBmp(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), whole.size());
        EXPECT_EQ(back, whole);
        // 54 header bytes, then rows of 401 * 3 = 1203 bytes padded to 1204, times the height.
        EXPECT_EQ(QFile(path).size(), 54 + static_cast<qint64>((401 * 3 + 3) / 4 * 4) * whole.height());
        // Qt's own reader opens it as well.
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), whole);
    }
}

TEST(Statistics, AFullDiskKeepsTheOldPictureStopsDrawingAndSaysWhyInGerman)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statistik.bmp"));
    ASSERT_TRUE(saveFileSafely(path, "alt"));
    int bands = 0;
    QString failure;
    {
        // The simulated full disk holds only inside this block.
        ScopedSaveFault full(SaveStep::Write, ENOSPC, 100000);
        failure = writeBmpInBands(path, 400, 2000, [&](QImage& band, int) {
            ++bands;
            band.fill(Qt::red);
        }, 50);
    }
    EXPECT_EQ(failure, QStringLiteral("Der Datenträger ist voll."));
    // 50 rows of 1200 bytes a band: the second band fills the disk, the rest are never drawn.
    EXPECT_EQ(bands, 2);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The file saved before keeps its content.
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("statistik.bmp")});
}

TEST(Statistics, PictureColoursAndBackground)
{
    const StatisticsChart chart = makeStatisticsChart(
        toolfix::storeOf({{board("A"), "Tiere"}, {board("B"), "Tiere"}, {board("C"), "Orte"}}));
    const QImage plain = drawnWhole(chart, 400, QImage());
    // At the right edge, beyond every bar, the plain background is grey 192.
    EXPECT_EQ(plain.pixelColor(399, 5), QColor(192, 192, 192));
    // First bar yellow-orange, the last red, each with its shadow.
    EXPECT_EQ(plain.pixelColor(100, 35 + 5), QColor(255, 255 - 127, 0));
    EXPECT_EQ(plain.pixelColor(100, 74 + 5), QColor(255, 0, 0));
    // Tiere's bar starts at x 5 and is 350 long; at x 5 + 350 + 1 its black shadow shows.
    EXPECT_EQ(plain.pixelColor(5 + 350 + 1, 35 + 10), QColor(0, 0, 0));
    EXPECT_EQ(plain.pixelColor(5 + 175 + 1, 74 + 10), QColor(0, 0, 0));
    // Orte's bar is 1 * 350 / 2 = 175 long; two pixels past its shadow the background shows again.
    EXPECT_EQ(plain.pixelColor(5 + 175 + 3, 74 + 10), QColor(192, 192, 192));
    const QImage clouds = drawnWhole(chart, 400, builtClouds());
    // With the cloud tile the background is no longer plain grey.
    EXPECT_NE(clouds.pixelColor(399, 5), QColor(192, 192, 192));
}

TEST(Statistics, WindowRefusesSmallStoresAndSavesThroughItsMenu)
{
    MessageBoxRecorder boxes;
    PuzzleStore one = toolfix::numberedStore(1);
    Tformstatis small(nullptr, one);
    // A store of one puzzle is refused with a message instead of a chart.
    small.ShowStatistics();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Zu wenig Rätsel für eine Statistik!"));

    PuzzleStore store = toolfix::numberedStore(40, {"Tiere", "Orte", "Sport"});
    Tformstatis form(nullptr, store);
    form.BuildChart();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.bmp"));
    // AskSavePath supplies the target, so Bildspeichern1Click saves straight to path.
    form.AskSavePath = [&] { return path; };
    form.Bildspeichern1Click();
    const QImage back = readBmp(path);
    EXPECT_EQ(back.size(), form.statimg->size());
    // Three categories: 3 * 39 + 35 = 152 rows.
    EXPECT_EQ(back.height(), 3 * 39 + 35);

    // A path inside a folder that does not exist makes the save fail with a box captioned
    // "Fehler".
    form.AskSavePath = [&] { return dir.filePath(QStringLiteral("fehlt/bild.bmp")); };
    form.Bildspeichern1Click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[1].caption, QStringLiteral("Fehler"));
}

TEST(Statistics, ManyCategoriesNeedNoWholePicture)
{
    std::vector<toolfix::Puzzle> puzzles;
    for (int i = 0; i < 5000; ++i)
        puzzles.push_back({board("WORT"), "Bereich " + std::to_string(i)});
    PuzzleStore store = toolfix::storeOf(puzzles);
    Tformstatis form(nullptr, store);
    form.BuildChart();
    // 5000 bars need 195035 rows in all.
    EXPECT_EQ(form.statimg->height(), 5000 * 39 + 35);
    form.show();
    // Scrolling to bar 4000 and grabbing must still give a picture.
    form.ScrollBox1->ensureVisible(0, 4000 * 39, 0, 0);
    const QImage view = form.grab().toImage();
    EXPECT_FALSE(view.isNull());
    form.hide();
}

TEST(Statistics, TheChartStandsOnTheCloudsOfTheGamesDialogs)
{
    const QImage clouds = builtClouds().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(clouds.width(), 1);
    DisplayFacts facts = displayFacts();
    facts.colorDepth = 32;
    setDisplayFacts(facts);
    PuzzleStore store = toolfix::numberedStore(40, {"Tiere", "Orte"});
    Tformstatis form(nullptr, store);
    form.BuildChart();
    const QImage chart = form.statimg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Right of the bars nothing covers the background; copies of the tile overlap by one pixel.
    const int stepX = clouds.width() - 1;
    const int stepY = clouds.height() - 1;
    for (const QPoint at : {QPoint(chart.width() - 1, 1), QPoint(chart.width() - 5, 40), QPoint(chart.width() - 2, chart.height() - 2)})
        EXPECT_EQ(chart.pixel(at), clouds.pixel(at.x() % stepX, at.y() % stepY)) << at.x() << "," << at.y();
    // Resets the display facts for the tests that follow.
    resetDisplayFacts();
}

TEST(Statistics, Screenshot)
{
    toolfix::useBuiltPictures();
    DisplayFacts facts = displayFacts();
    facts.colorDepth = 32;
    setDisplayFacts(facts);
    std::vector<toolfix::Puzzle> puzzles;
    const std::vector<std::pair<std::string, int>> categories = {
        {"Sprichwort", 14}, {"Ding", 11}, {"Person", 9}, {"Geographie", 8}, {"Technik", 6},
        {"Geschichte", 5},  {"Kunst", 4}, {"Ereignis", 3}, {"Ort", 2}};
    for (const auto& [name, count] : categories)
        for (int i = 0; i < count; ++i)
            puzzles.push_back({board("EIN GUTES", "R\xC4TSEL", std::to_string(i)), name});
    PuzzleStore store = toolfix::storeOf(puzzles);
    Tformstatis form(nullptr, store);
    form.BuildChart();
    form.show();
    processMessages();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    toolfix::savePicture(shot, "statistics.png");
    // The bars in view: most puzzles first, each as long as its share of the longest (350 for
    // 14), in its colour from yellow towards red.
    const QPoint chart = form.statimg->mapTo(&form, QPoint(0, 0));
    const int visible = form.ScrollBox1->viewport()->height();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const int g = static_cast<int>(i) + 1;
        // Row i starts at 35 + 39 * i.
        const int y = 35 + 39 * static_cast<int>(i);
        // Rows below the visible part of the viewport are not checked.
        if (y + 19 > visible)
            break;
        // E.g. Ding with 11 of 14 gets 11 * 350 / 14 = 275 pixels.
        const int w = categories[i].second * 350 / 14;
        // Green falls with the rank: the first of nine gets 255 - 255 / 9 = 227, the ninth 0.
        const QRgb bar = qRgb(255, 255 - g * 255 / static_cast<int>(categories.size()), 0);
        EXPECT_EQ(form.statimg->chart().entries[i].name, categories[i].first);
        EXPECT_EQ(shot.pixel(chart + QPoint(5 + w - 1, y + 9)), bar) << categories[i].first;
        // x 6 is the first column inside the bar, and 5 + w - 1 the last.
        EXPECT_EQ(shot.pixel(chart + QPoint(6, y + 9)), bar) << categories[i].first;
        EXPECT_NE(shot.pixel(chart + QPoint(5 + w + 3, y + 9)), bar) << categories[i].first;
        EXPECT_EQ(shot.pixel(chart + QPoint(5 + w + 1, y + 19)), qRgb(0, 0, 0)) << "shadow of " << categories[i].first;
    }
    form.hide();
    resetDisplayFacts();
}

TEST(Statistics, BarCaptionsKeepCategoriesHoldingPlaceholders)
{
    struct Case {
        std::string category;
        int count;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"Tiere", 3, "Tiere - 3 Rätsel"},
        {"", 2, " - 2 Rätsel"},
        {"%1", 7, "%1 - 7 Rätsel"},
        {"%2", 7, "%2 - 7 Rätsel"},
        {"100%2 sicher", 12, "100%2 sicher - 12 Rätsel"},
        {"%1 und %2", 4, "%1 und %2 - 4 Rätsel"},
        {"Gr\xFC\xDF" "e", 1, "Grüße - 1 Rätsel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barCaption(CategoryCount{c.category, c.count}), QString::fromUtf8(c.caption)) << c.category;
}
