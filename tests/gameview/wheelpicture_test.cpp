/*
 * Tests the marker points and the drawn wheel. BerechneRadPunkte fills RadPunkte for a picture
 * size, and wheelPicture then draws on a copy of the ground image. The marker places are drawn in
 * black, the current marker place in white with a red rim, and the rest of the ground stays as it
 * was. The points must be computed before the picture is drawn, because wheelPicture reads its
 * places from them.
 */
#include "gameview/wheelpicture.h"

#include "tests/support/mainwindow_fixtures.h"

#include <gtest/gtest.h>

using namespace vk;

namespace {

class WheelPictureTest : public vk::testing::FreshState {
protected:
    TWheelPoints RadPunkte;
};

TEST_F(WheelPictureTest, MarkerPointsLieOnACircleAroundTheWheel)
{
    // For i = 6 the angle is 92 degrees. 135 + 125.55 * sin 92° truncates to 260, and 135 + 125.55
    // * cos 92° truncates to 130.
    BerechneRadPunkte(RadPunkte, 270);
    // Worked out by hand: 93 percent of the radius 135 at 15i + 2 degrees, truncated.
    struct Case {
        int i;
        TPoint point;
    };
    for (const Case& c : {Case{6, {260, 130}}, Case{12, {130, 9}}, Case{18, {9, 139}}, Case{24, {139, 260}}})
        EXPECT_EQ(RadPunkte[c.i], c.point) << c.i;
}

TEST_F(WheelPictureTest, TheWheelShowsEveryMarkerPlaceAndTheMarker)
{
    BerechneRadPunkte(RadPunkte, WheelPictureSize);
    state.Markerposition = 7;
    QImage ground(WheelPictureSize, WheelPictureSize, QImage::Format_RGB32);
    ground.fill(qRgb(0, 160, 0));
    const QImage wheelImage = wheelPicture(ground, RadPunkte, state.Markerposition);
    // Every place from 1 to WheelFields is checked: the marker's place must be white and all the
    // others black.
    for (int i = 1; i <= WheelFields; ++i)
        EXPECT_EQ(wheelImage.pixel(RadPunkte[i].X, RadPunkte[i].Y), i == 7 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << i;
    // The pixel five to the right of the marker's centre is part of its red rim.
    EXPECT_EQ(qRed(wheelImage.pixel(RadPunkte[7].X + 5, RadPunkte[7].Y)), 255); // the red rim
    EXPECT_EQ(wheelImage.pixel(135, 135), qRgb(0, 160, 0));
}

TEST_F(WheelPictureTest, AMissingWheelPictureGivesAnEmptyWheelOfTheRightSize)
{
    BerechneRadPunkte(RadPunkte, WheelPictureSize);
    // A null ground image still gives a picture of full size, transparent where nothing is drawn.
    const QImage wheelImage = wheelPicture(QImage(), RadPunkte, state.Markerposition);
    EXPECT_EQ(wheelImage.size(), QSize(WheelPictureSize, WheelPictureSize));
    EXPECT_EQ(qAlpha(wheelImage.pixel(135, 135)), 0);
}

} // namespace
