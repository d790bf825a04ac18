#include "gameview/wheelpicture.h"

#include <cmath>
#include <numbers>

namespace vk {

void BerechneRadPunkte(TRadPunkte& radPunkte, int bildBreite)
{
    const float r = static_cast<float>(bildBreite / 2);
    for (int i = 1; i <= RadFelder; ++i) {
        const double winkel = markerAngleDegrees(i) * std::numbers::pi / 180.0;
        radPunkte[i].X = static_cast<std::int32_t>(std::trunc(std::sin(winkel) * 0.93 * r + r));
        radPunkte[i].Y = static_cast<std::int32_t>(std::trunc(std::cos(winkel) * 0.93 * r + r));
    }
}

void paintMarkerPlace(QPainter& leinwand, const TPunkt& punkt, bool marker)
{
    leinwand.setRenderHint(QPainter::Antialiasing, false);
    leinwand.setPen(marker ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    leinwand.setBrush(marker ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
    leinwand.drawEllipse(QPoint(punkt.X, punkt.Y), 5, 5);
}

QImage wheelPicture(const QImage& rad, const TRadPunkte& radPunkte, int markerposition)
{
    QImage bild = rad.isNull() ? QImage(WheelPictureSize, WheelPictureSize, QImage::Format_ARGB32_Premultiplied)
                               : rad.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (rad.isNull())
        bild.fill(Qt::transparent);
    QPainter p(&bild);
    for (int i = 1; i <= RadFelder; ++i)
        paintMarkerPlace(p, radPunkte[i], i == markerposition);
    return bild;
}

} // namespace vk
