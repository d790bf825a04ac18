/*
 * Tests the screen cover's row gradient, its full-screen window and the two colour dialogs that
 * choose its colours. The helper gradient paints an image through AbdeckVerlauf. The helper
 * rowColour reads one row and checks that its two ends agree, so each gradient test is a table of
 * rows and expected colours. The CoverWindow fixture fakes a 640x480 display and shows an owner
 * window for each Cover to attach to. ColourDialogs runs in virtual time and answers each modal
 * QColorDialog from its answers list, in the order the dialogs appear.
 */
#include "gameview/screencover.h"

#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace vk;

namespace {

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Builds a width by height RGB32 image with colour1 in row 0 and colour2 towards the last row; the
// width only matters for rowColour's left-against-right check.
QImage gradient(int width, int height, std::int32_t colour1, std::int32_t colour2)
{
    QImage pictureImage(width, height, QImage::Format_RGB32);
    pictureImage.fill(Qt::magenta); // any row left unpainted shows up
    AbdeckVerlauf(colour1, colour2, pictureImage);
    return pictureImage;
}

// Takes the left pixel as the row's colour, and records a failure without stopping the test when
// the right end differs, since each band must span the whole row.
QRgb rowColour(const QImage& pictureImage, int y)
{
    const QRgb left = pictureImage.pixel(0, y);
    EXPECT_EQ(pictureImage.pixel(pictureImage.width() - 1, y), left) << "row " << y << " is not one colour";
    return left;
}

} // namespace

// Grey levels from black to white show the band of each row: level = Round(255 / 256 * band).
TEST(AbdeckVerlauf, EachRowHasTheColourOfItsBand)
{
    // Each case gives the image height, the row to read and the expected grey; e.g. height 512,
    // row 2 lies in band 1, and 255 / 256 * 1 = 0.996 rounds to 1.
    struct Case { int height; int y; int grey; };
    const Case cases[] = {
        {512, 0, 0}, {512, 1, 0}, {512, 2, 1},       // two rows per band
        {512, 256, 128}, {512, 257, 128},            // band 128: 127.5 rounds to the even 128
        {512, 511, 254},                             // the last band is one step short of white
        {100, 0, 1},                                 // band 0 is narrower than half a row: band 1 paints row 0
        {100, 49, 126}, {100, 50, 128}, {100, 99, 253},
        {1, 0, 128},                                 // one row: band 128 is the one that reaches it
        {300, 0, 0}, {300, 299, 254},
    };
    for (const auto& c : cases) {
        const QImage pictureImage = gradient(7, c.height, kBlack, kWhite);
        EXPECT_EQ(rowColour(pictureImage, c.y), qRgb(c.grey, c.grey, c.grey)) << "height " << c.height << ", row " << c.y;
    }
}

// For every height from one row to 1080, no row may keep the magenta fill, and red (equal to the
// grey here) never falls from one row to the next; before starts at -1 so row 0 passes with any
// value.
TEST(AbdeckVerlauf, EveryRowIsPainted)
{
    for (const int height : {1, 3, 100, 255, 256, 257, 1080}) {
        const QImage pictureImage = gradient(5, height, kBlack, kWhite);
        int before = -1;
        for (int y = 0; y < height; ++y) {
            const QRgb colour = rowColour(pictureImage, y);
            ASSERT_NE(colour, QColor(Qt::magenta).rgb()) << "height " << height << ", row " << y;
            EXPECT_GE(qRed(colour), before) << "height " << height << ", row " << y;
            before = qRed(colour);
        }
    }
}

TEST(AbdeckVerlauf, ChannelsRoundHalfToEvenEachOnItsOwn)
{
    // Red 0 -> 1, green 0 -> 2, blue 0 -> 3 ($00BBGGRR); band 128 lies halfway: 0.5, 1, 1.5.
    const QImage pictureImage = gradient(3, 256, kBlack, 0x030201);
    EXPECT_EQ(rowColour(pictureImage, 128), qRgb(0, 1, 2));
    EXPECT_EQ(rowColour(pictureImage, 0), qRgb(0, 0, 0));
    EXPECT_EQ(rowColour(pictureImage, 255), qRgb(1, 2, 3)); // 0.996, 1.992, 2.988
}

// In $00BBGGRR, 255 is pure red and 65535 is red plus full green. With 768 rows, row 384 lies in
// band 128, giving green 127.5, which rounds to the even 128. Row 767 is band 255, giving green
// 254.0 and so 254. Red stays 255 because both ends share it.
TEST(AbdeckVerlauf, TheDefaultColoursRunFromRedToAlmostYellow)
{
    const QImage pictureImage = gradient(16, 768, 255, 65535);
    EXPECT_EQ(rowColour(pictureImage, 0), qRgb(255, 0, 0));
    EXPECT_EQ(rowColour(pictureImage, 384), qRgb(255, 128, 0));
    EXPECT_EQ(rowColour(pictureImage, 767), qRgb(255, 254, 0));
}

TEST(AbdeckVerlauf, AColourRunsDownwardsToo)
{
    const QImage pictureImage = gradient(4, 256, 0x00FF00, 0x000000); // green to black
    EXPECT_EQ(rowColour(pictureImage, 0), qRgb(0, 255, 0));
    EXPECT_EQ(rowColour(pictureImage, 128), qRgb(0, 128, 0)); // 255 - 127.5 = 127.5, rounded to 128
    // Band 255 gives 255 - 254.004 = 0.996, which rounds to 1, so the dark end stops one step
    // short of black just as the light end stops one short of white.
    EXPECT_EQ(rowColour(pictureImage, 255), qRgb(0, 1, 0));
}

// The display facts give a 640x480 screen, so every Cover is expected at exactly that rectangle;
// processEvents lets the owner's show take effect before a test attaches a cover.
class CoverWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDisplayFacts({32, 640, 480, 96});
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 200, 150);
        owner_->show();
        QApplication::processEvents();
    }
    // The owner goes first, and deferred deletes are flushed so any cover handed to deleteLater is
    // gone before the faked display facts are restored for the next test.
    void TearDown() override
    {
        owner_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetDisplayFacts();
    }

    std::unique_ptr<QWidget> owner_;
};

TEST_F(CoverWindow, CoversTheWholeScreenWithTheGradient)
{
    Cover cover(owner_.get(), 255, 65535);
    QApplication::processEvents();
    EXPECT_TRUE(cover.isVisible());
    EXPECT_EQ(cover.geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(cover.pictureImage().size(), QSize(640, 480));
    // grab renders the widget as it would be shown, so these pixels test what is painted, not only
    // pictureImage; row 0 and the corner 639,479 are the first and last bands of the red-to-yellow
    // default.
    const QImage shownNow = cover.grab().toImage();
    EXPECT_EQ(shownNow.pixel(320, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shownNow.pixel(639, 479), qRgb(255, 254, 0));

    cover.setColours(kBlack, kWhite);
    // The repaint must use the new colours: the last row of black-to-white is band 255, grey 254,
    // as in the 512-row case above.
    EXPECT_EQ(cover.grab().toImage().pixel(10, 479), qRgb(254, 254, 254));
}

TEST_F(CoverWindow, TakesNoInputAndLeavesTheOwnerActive)
{
    owner_->activateWindow();
    QApplication::processEvents();
    Cover cover(owner_.get(), 255, 65535);
    QApplication::processEvents();
    // A disabled, focus-refusing, frameless window is what lets the owner stay the active window
    // beneath it.
    EXPECT_FALSE(cover.isEnabled());
    EXPECT_TRUE(cover.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(cover.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QApplication::activeWindow(), owner_.get());

    // Clicks and keys on the cover are not handled, and they do not activate it.
    QMouseEvent print(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent returns false when no handler accepts the event.
    EXPECT_FALSE(QApplication::sendEvent(&cover, &print));
    QKeyEvent keyCode(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(QApplication::sendEvent(&cover, &keyCode));
    QApplication::processEvents();
    EXPECT_NE(QApplication::activeWindow(), &cover);
}

TEST_F(CoverWindow, HidesWhileTheOwnerIsMinimised)
{
    Cover cover(owner_.get(), 255, 65535);
    QApplication::processEvents();
    ASSERT_TRUE(cover.isVisible());

    // Minimising the owner must hide the cover, and restoring the owner must show it again.
    owner_->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(cover.isVisible());

    owner_->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(cover.isVisible());
}

TEST_F(CoverWindow, GoesWithItsOwner)
{
    // The cover is made on the heap and never deleted here, so the QPointer turning null shows
    // that destroying the owner, with deferred deletes flushed, disposes of it.
    QPointer<Cover> cover = new Cover(owner_.get(), 255, 65535);
    owner_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cover.isNull());
}

// The cover at a usual screen size, scaled down, for a person to look at.
TEST(AbdeckVerlauf, WritesTheScreenshot)
{
    // Renders at 1920x1080 and smooth-scales to a third each way, 640x360; the test fails only if
    // the PNG cannot be written into the build directory.
    const QImage pictureImage = gradient(1920, 1080, 255, 65535);
    const QImage small = pictureImage.scaled(640, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_TRUE(small.save(QStringLiteral(VK_BUILD_DIR "/screen-cover.png")));
}

namespace {

// The colour dialogs in virtual time, answered as a script says: a colour to confirm, or none to
// cancel. Records the titles and the colour each dialog started with.
class ColourDialogs : public ::testing::Test {
protected:
    // Virtual time is switched on for each test and back off in TearDown, so no later test
    // inherits it.
    void SetUp() override { useVirtualTime(1000); }
    void TearDown() override { useRealTime(); }

    // answers is indexed by dialog order; title and start gain one entry for each dialog actually
    // shown.
    std::vector<std::optional<QColor>> answers;
    std::vector<QString> title;
    std::vector<QColor> start;
    // Runs for each modal dialog. dynamic_cast throws std::bad_cast if a dialog other than a
    // colour dialog appears. answers.at throws if more dialogs appear than answers were given, so
    // an extra dialog fails the test instead of waiting.
    ScopedModalHook hook_{[this](QDialog& shown) {
        auto& dialog = dynamic_cast<QColorDialog&>(shown);
        title.push_back(dialog.windowTitle());
        start.push_back(dialog.currentColor());
        const std::optional<QColor> answer = answers.at(title.size() - 1);
        if (answer) {
            dialog.setCurrentColor(*answer);
            dialog.accept();
        } else {
            dialog.reject();
        }
    }};
};

} // namespace

TEST_F(ColourDialogs, BothColoursAreChosenTopFirst)
{
    answers = {QColor(0, 0, 128), QColor(10, 20, 30)};
    std::int32_t upper = 255, lower = 65535;
    // The start colours unpack as 255 to (255,0,0) and 65535 to (255,255,0). The chosen
    // QColor(0,0,128) packs as 0x800000 because blue is the high byte, and (10,20,30) packs as
    // 0x1E140A.
    EXPECT_TRUE(ChooseCoverColours(nullptr, upper, lower));
    EXPECT_EQ(upper, 0x800000);
    EXPECT_EQ(lower, 0x1E140A);
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0], QStringLiteral("Obere Hintergrundfarbe wählen..."));
    EXPECT_EQ(title[1], QStringLiteral("Untere Hintergrundfarbe wählen..."));
    EXPECT_EQ(start[0], QColor(255, 0, 0));
    EXPECT_EQ(start[1], QColor(255, 255, 0));
}

TEST_F(ColourDialogs, CancellingTheSecondKeepsTheNewTopAndTheOldBottom)
{
    answers = {QColor(0, 128, 0), std::nullopt};
    std::int32_t upper = 255, lower = 65535;
    // Confirming the first colour is enough for true; only that colour is written back when the
    // second dialog is cancelled.
    EXPECT_TRUE(ChooseCoverColours(nullptr, upper, lower));
    EXPECT_EQ(upper, 0x008000);
    EXPECT_EQ(lower, 65535);
}

TEST_F(ColourDialogs, CancellingTheFirstChangesNothingAndAsksNoMore)
{
    answers = {std::nullopt, QColor(1, 2, 3)};
    std::int32_t upper = 255, lower = 65535;
    // False with both colours untouched, and the second answer is never used because title holds a
    // single entry.
    EXPECT_FALSE(ChooseCoverColours(nullptr, upper, lower));
    EXPECT_EQ(upper, 255);
    EXPECT_EQ(lower, 65535);
    EXPECT_EQ(title.size(), 1u);
}
