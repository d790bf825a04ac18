#pragma once
// Fonts: the original's faces map to metric twins that Debian ships
// (Arial and MS Sans Serif -> Liberation Sans, Courier New -> Liberation Mono,
// Verdana -> DejaVu Sans), sized in pixels as on a 96 dpi screen.
#include <QFont>
#include <QString>

namespace vk {

// The face that stands in for a face name of the original ("Arial", "Courier New", ...);
// unknown names are passed on unchanged.
QString substituteFace(const QString& originalFace);

// A font of the substituted face whose character height is pixelHeight pixels
// (a point size p of the original becomes round(p * 96 / 72) pixels).
QFont makeFont(const QString& originalFace, int pixelHeight, bool bold = false, bool italic = false,
               bool underline = false);
int pointsToPixels(int points);

} // namespace vk
