#pragma once
// Fonts: the classic faces named by forms map to metric twins that Debian ships
// (Arial and MS Sans Serif -> Liberation Sans, Courier New -> Liberation Mono,
// Verdana -> DejaVu Sans), sized in pixels as on a 96 dpi screen.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace vk {

// The face that stands in for a classic face name ("Arial", "Courier New", ...);
// unknown names are passed on unchanged.
QString substituteFace(const QString& originalFace);
// The classic face names that substituteFace() knows.
QStringList classicFaces();

// A font of the substituted face whose character height is pixelHeight pixels
// (a point size p becomes round(p * 96 / 72) pixels).
QFont makeFont(const QString& originalFace, int pixelHeight, bool bold = false, bool italic = false,
               bool underline = false);
int pointsToPixels(int points);

// The same font, sized so that its character cell (ascent + descent) is at most cellHeight
// pixels and as close to it as the face allows: the old library's positive font height.
QFont fontWithCellHeight(QFont font, int cellHeight);

// A font as a form describes it: classic face name, size in points, colour and style.
// The default is the old window library's control font ("MS Sans Serif", 8 points, black).
struct FontSpec {
    QString face = QStringLiteral("MS Sans Serif");
    int size = 8;
    QColor color = QColor(0, 0, 0);
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Character height pointsToPixels(size).
    QFont toFont() const { return makeFont(face, pointsToPixels(size), bold, italic, underline); }
    bool operator==(const FontSpec&) const = default;
};

} // namespace vk
