// Font substitution: the classic faces that the forms name map to metric twins, sized in
// pixels as on a 96 dpi screen, so that texts keep the widths the layouts were made for.
#include "platform/widgets/fonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace vk {

namespace {

// Each classic face and the free face with the same metrics that stands in for it.
struct FaceSubstitute { const char* original; const char* substitute; };
constexpr FaceSubstitute faceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
};

} // namespace

QStringList classicFaces()
{
    QStringList faces;
    for (const FaceSubstitute& pair : faceSubstitutes)
        faces << QString::fromLatin1(pair.original);
    return faces;
}

QString substituteFace(const QString& originalFace)
{
    const QString face = originalFace.trimmed();
    for (const FaceSubstitute& pair : faceSubstitutes)
        if (face.compare(QLatin1String(pair.original), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair.substitute);
    return originalFace;
}

int pointsToPixels(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont makeFont(const QString& originalFace, int pixelHeight, bool bold, bool italic, bool underline)
{
    QFont font(substituteFace(originalFace));
    // A twin that fontconfig lacks must not silently become some other family's metrics
    // when a close relative exists; the style hint keeps the fallback in the right class.
    font.setStyleHint(originalFace.contains(QLatin1String("Courier"), Qt::CaseInsensitive)
                          ? QFont::TypeWriter
                          : QFont::SansSerif);
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont fontWithCellHeight(QFont font, int cellHeight)
{
    // The cell is about 1.1 to 1.2 em for our faces: step down from cellHeight until it fits.
    int pixels = std::max(cellHeight, 1);
    for (; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(pixels);
    return font;
}

} // namespace vk
