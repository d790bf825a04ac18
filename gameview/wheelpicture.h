#pragma once
// The wheel picture of the main window (Image1): the 24 marker positions around the wheel and
// the marker, a small disc that stands on one of them.
#include "rules/gamestate.h"

#include <QImage>
#include <QPainter>

namespace vk {

inline constexpr int WheelPictureSize = 270;

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};
// Marker positions 1..24 on the wheel picture.
using TWheelPoints = OneBasedArray<TPoint, WheelFields>;

// The marker positions for a wheel picture of that width: point i at (15i + 2) degrees,
// 93 percent of the radius out from the centre, y downwards.
void BerechneRadPunkte(TWheelPoints& radPunkte, int pictureWidth);

// A disc of radius 5 at a marker point: the marker (white with a red rim) or an empty place
// (black).
void paintMarkerPlace(QPainter& canvas, const TPoint& point, bool marker);

// The wheel as the main window shows it: the picture (transparent when it is missing) with
// every marker place and the marker at the marker position.
QImage wheelPicture(const QImage& wheelImage, const TWheelPoints& radPunkte, int markerposition);

} // namespace vk
