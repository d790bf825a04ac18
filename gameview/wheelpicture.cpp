/*
 * Computes the marker points around the wheel and paints them onto the wheel image.
 * BerechneRadPunkte fills the points once for a picture width. wheelPicture then copies the wheel
 * image and calls paintMarkerPlace for every place, marking only the one at the marker position.
 */
#include "gameview/wheelpicture.h"

#include <cmath>
#include <numbers>

namespace vk {

void BerechneRadPunkte(TWheelPoints& radPunkte, int pictureWidth)
{
    // The width is halved in integers first: 270 gives r = 135, and an odd width drops its half
    // pixel.
    const float r = static_cast<float>(pictureWidth / 2);
    for (int i = 1; i <= WheelFields; ++i) {
        const double angle = markerAngleDegrees(i) * std::numbers::pi / 180.0;
        // Angle 0 lies straight below the centre, since y grows downwards. Example, i = 1 at 17
        // degrees with r = 135: x = trunc(0.2924 * 125.55 + 135) = 171, y = trunc(0.9563 * 125.55
        // + 135) = 255.
        radPunkte[i].X = static_cast<std::int32_t>(std::trunc(std::sin(angle) * 0.93 * r + r));
        radPunkte[i].Y = static_cast<std::int32_t>(std::trunc(std::cos(angle) * 0.93 * r + r));
    }
}

void paintMarkerPlace(QPainter& canvas, const TPoint& point, bool marker)
{
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(marker ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    canvas.setBrush(marker ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
    canvas.drawEllipse(QPoint(point.X, point.Y), 5, 5);
}

QImage wheelPicture(const QImage& wheelImage, const TWheelPoints& radPunkte, int markerposition)
{
    // A missing wheel image gives a blank 270 by 270 picture, so the marker places still show.
    QImage pictureImage = wheelImage.isNull() ? QImage(WheelPictureSize, WheelPictureSize, QImage::Format_ARGB32_Premultiplied)
                               : wheelImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (wheelImage.isNull())
        pictureImage.fill(Qt::transparent);
    QPainter p(&pictureImage);
    for (int i = 1; i <= WheelFields; ++i)
        paintMarkerPlace(p, radPunkte[i], i == markerposition);
    return pictureImage;
}

} // namespace vk
