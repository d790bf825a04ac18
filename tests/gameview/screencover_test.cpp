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

constexpr std::int32_t kSchwarz = 0x000000;
constexpr std::int32_t kWeiss = 0xFFFFFF;

QImage verlauf(int breite, int hoehe, std::int32_t farbe1, std::int32_t farbe2)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::magenta); // any row left unpainted shows up
    AbdeckVerlauf(farbe1, farbe2, bild);
    return bild;
}

QRgb zeile(const QImage& bild, int y)
{
    const QRgb links = bild.pixel(0, y);
    EXPECT_EQ(bild.pixel(bild.width() - 1, y), links) << "row " << y << " is not one colour";
    return links;
}

} // namespace

// Grey levels from black to white show the band of each row: level = Round(255 / 256 * band).
TEST(AbdeckVerlauf, EachRowHasTheColourOfItsBand)
{
    struct Case { int hoehe; int y; int grau; };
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
        const QImage bild = verlauf(7, c.hoehe, kSchwarz, kWeiss);
        EXPECT_EQ(zeile(bild, c.y), qRgb(c.grau, c.grau, c.grau)) << "height " << c.hoehe << ", row " << c.y;
    }
}

TEST(AbdeckVerlauf, EveryRowIsPainted)
{
    for (const int hoehe : {1, 3, 100, 255, 256, 257, 1080}) {
        const QImage bild = verlauf(5, hoehe, kSchwarz, kWeiss);
        int vorher = -1;
        for (int y = 0; y < hoehe; ++y) {
            const QRgb farbe = zeile(bild, y);
            ASSERT_NE(farbe, QColor(Qt::magenta).rgb()) << "height " << hoehe << ", row " << y;
            EXPECT_GE(qRed(farbe), vorher) << "height " << hoehe << ", row " << y;
            vorher = qRed(farbe);
        }
    }
}

TEST(AbdeckVerlauf, ChannelsRoundHalfToEvenEachOnItsOwn)
{
    // Red 0 -> 1, green 0 -> 2, blue 0 -> 3 ($00BBGGRR); band 128 lies halfway: 0.5, 1, 1.5.
    const QImage bild = verlauf(3, 256, kSchwarz, 0x030201);
    EXPECT_EQ(zeile(bild, 128), qRgb(0, 1, 2));
    EXPECT_EQ(zeile(bild, 0), qRgb(0, 0, 0));
    EXPECT_EQ(zeile(bild, 255), qRgb(1, 2, 3)); // 0.996, 1.992, 2.988
}

TEST(AbdeckVerlauf, TheDefaultColoursRunFromRedToAlmostYellow)
{
    const QImage bild = verlauf(16, 768, 255, 65535);
    EXPECT_EQ(zeile(bild, 0), qRgb(255, 0, 0));
    EXPECT_EQ(zeile(bild, 384), qRgb(255, 128, 0));
    EXPECT_EQ(zeile(bild, 767), qRgb(255, 254, 0));
}

TEST(AbdeckVerlauf, AColourRunsDownwardsToo)
{
    const QImage bild = verlauf(4, 256, 0x00FF00, 0x000000); // green to black
    EXPECT_EQ(zeile(bild, 0), qRgb(0, 255, 0));
    EXPECT_EQ(zeile(bild, 128), qRgb(0, 128, 0)); // 255 - 127.5 = 127.5, rounded to 128
    EXPECT_EQ(zeile(bild, 255), qRgb(0, 1, 0));
}

class AbdeckungFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDisplayFacts({32, 640, 480, 96});
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 200, 150);
        owner_->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        owner_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetDisplayFacts();
    }

    std::unique_ptr<QWidget> owner_;
};

TEST_F(AbdeckungFenster, CoversTheWholeScreenWithTheGradient)
{
    Abdeckung abdeckung(owner_.get(), 255, 65535);
    QApplication::processEvents();
    EXPECT_TRUE(abdeckung.isVisible());
    EXPECT_EQ(abdeckung.geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(abdeckung.bild().size(), QSize(640, 480));
    const QImage gezeigt = abdeckung.grab().toImage();
    EXPECT_EQ(gezeigt.pixel(320, 0), qRgb(255, 0, 0));
    EXPECT_EQ(gezeigt.pixel(639, 479), qRgb(255, 254, 0));

    abdeckung.setFarben(kSchwarz, kWeiss);
    EXPECT_EQ(abdeckung.grab().toImage().pixel(10, 479), qRgb(254, 254, 254));
}

TEST_F(AbdeckungFenster, TakesNoInputAndLeavesTheOwnerActive)
{
    owner_->activateWindow();
    QApplication::processEvents();
    Abdeckung abdeckung(owner_.get(), 255, 65535);
    QApplication::processEvents();
    EXPECT_FALSE(abdeckung.isEnabled());
    EXPECT_TRUE(abdeckung.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(abdeckung.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QApplication::activeWindow(), owner_.get());

    // Clicks and keys on the cover are not handled, and they do not activate it.
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(QApplication::sendEvent(&abdeckung, &druck));
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(QApplication::sendEvent(&abdeckung, &taste));
    QApplication::processEvents();
    EXPECT_NE(QApplication::activeWindow(), &abdeckung);
}

TEST_F(AbdeckungFenster, HidesWhileTheOwnerIsMinimised)
{
    Abdeckung abdeckung(owner_.get(), 255, 65535);
    QApplication::processEvents();
    ASSERT_TRUE(abdeckung.isVisible());

    owner_->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(abdeckung.isVisible());

    owner_->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(abdeckung.isVisible());
}

TEST_F(AbdeckungFenster, GoesWithItsOwner)
{
    QPointer<Abdeckung> abdeckung = new Abdeckung(owner_.get(), 255, 65535);
    owner_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abdeckung.isNull());
}

// The cover at a usual screen size, scaled down, for a person to look at.
TEST(AbdeckVerlauf, WritesTheScreenshot)
{
    const QImage bild = verlauf(1920, 1080, 255, 65535);
    const QImage klein = bild.scaled(640, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_TRUE(klein.save(QStringLiteral(VK_BUILD_DIR "/screen-cover.png")));
}

namespace {

// The colour dialogs in virtual time, answered as a script says: a colour to confirm, or none to
// cancel. Records the titles and the colour each dialog started with.
class FarbDialoge : public ::testing::Test {
protected:
    void SetUp() override { useVirtualTime(1000); }
    void TearDown() override { useRealTime(); }

    std::vector<std::optional<QColor>> antworten;
    std::vector<QString> titel;
    std::vector<QColor> anfang;
    ScopedModalHook hook_{[this](QDialog& shown) {
        auto& dialog = dynamic_cast<QColorDialog&>(shown);
        titel.push_back(dialog.windowTitle());
        anfang.push_back(dialog.currentColor());
        const std::optional<QColor> antwort = antworten.at(titel.size() - 1);
        if (antwort) {
            dialog.setCurrentColor(*antwort);
            dialog.accept();
        } else {
            dialog.reject();
        }
    }};
};

} // namespace

TEST_F(FarbDialoge, BothColoursAreChosenTopFirst)
{
    antworten = {QColor(0, 0, 128), QColor(10, 20, 30)};
    std::int32_t oben = 255, unten = 65535;
    EXPECT_TRUE(AbdeckFarbenWaehlen(nullptr, oben, unten));
    EXPECT_EQ(oben, 0x800000);
    EXPECT_EQ(unten, 0x1E140A);
    ASSERT_EQ(titel.size(), 2u);
    EXPECT_EQ(titel[0], QStringLiteral("Obere Hintergrundfarbe wählen..."));
    EXPECT_EQ(titel[1], QStringLiteral("Untere Hintergrundfarbe wählen..."));
    EXPECT_EQ(anfang[0], QColor(255, 0, 0));
    EXPECT_EQ(anfang[1], QColor(255, 255, 0));
}

TEST_F(FarbDialoge, CancellingTheSecondKeepsTheNewTopAndTheOldBottom)
{
    antworten = {QColor(0, 128, 0), std::nullopt};
    std::int32_t oben = 255, unten = 65535;
    EXPECT_TRUE(AbdeckFarbenWaehlen(nullptr, oben, unten));
    EXPECT_EQ(oben, 0x008000);
    EXPECT_EQ(unten, 65535);
}

TEST_F(FarbDialoge, CancellingTheFirstChangesNothingAndAsksNoMore)
{
    antworten = {std::nullopt, QColor(1, 2, 3)};
    std::int32_t oben = 255, unten = 65535;
    EXPECT_FALSE(AbdeckFarbenWaehlen(nullptr, oben, unten));
    EXPECT_EQ(oben, 255);
    EXPECT_EQ(unten, 65535);
    EXPECT_EQ(titel.size(), 1u);
}
