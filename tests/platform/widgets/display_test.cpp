/*
 * Checks that displayFacts reports the primary screen's size, colour depth and rounded logical
 * DPI, and that values given to setDisplayFacts replace the real ones until resetDisplayFacts.
 */
#include "platform/widgets/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vk;

TEST(DisplayFacts, DescribeThePrimaryScreen)
{
    // Resets first, so facts set elsewhere cannot stand in for the screen's.
    resetDisplayFacts();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const DisplayFacts facts = displayFacts();
    EXPECT_EQ(facts.screenWidth, screen->size().width());
    EXPECT_EQ(facts.screenHeight, screen->size().height());
    EXPECT_EQ(facts.colorDepth, screen->depth());
    EXPECT_EQ(facts.fontDpi, qRound(screen->logicalDotsPerInch()));
    EXPECT_GT(facts.screenWidth, 0);
    EXPECT_GT(facts.colorDepth, 8);
}

TEST(DisplayFacts, TestsSetFactsUntilTheyResetThem)
{
    const DisplayFacts real = displayFacts();
    // The fields go as colour depth, width, height and font DPI, as the checks below read them.
    setDisplayFacts({8, 640, 480, 120});
    const DisplayFacts set = displayFacts();
    EXPECT_EQ(set.colorDepth, 8);
    EXPECT_EQ(set.screenWidth, 640);
    EXPECT_EQ(set.screenHeight, 480);
    EXPECT_EQ(set.fontDpi, 120);
    resetDisplayFacts();
    EXPECT_EQ(displayFacts().screenWidth, real.screenWidth);
    EXPECT_EQ(displayFacts().colorDepth, real.colorDepth);
}
