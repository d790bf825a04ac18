#include "gameview/bonusgrid.h"

#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QPainter>

namespace vk {

namespace {

constexpr QRgb Silver = 0xC0C0C0;
constexpr QRgb Grey = 0x808080;
constexpr QRgb Yellow = 0xFFFF00;
constexpr int Box = 25;

// A box filled and outlined in one colour.
void fillWith(QPainter& painter, const QRect& box, QRgb filling, QRgb outline = Grey)
{
    painter.fillRect(box, QColor(filling));
    painter.setPen(QColor(outline));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

char typedAt(const BonusGrid& grid, int nr)
{
    const std::size_t i = static_cast<std::size_t>(nr - 1);
    return i < grid.typed.size() ? grid.typed[i] : ' ';
}

// What a box shows: its ground, the cursor in its phase, and its typed character.
bool looksAlike(const BonusGrid& a, const BonusGrid& b, int nr)
{
    const std::size_t i = static_cast<std::size_t>(nr - 1);
    const bool cursorA = a.cursor == nr;
    const bool cursorB = b.cursor == nr;
    return a.used[i] == b.used[i] && cursorA == cursorB && (!cursorA || a.cursorPhase == b.cursorPhase)
           && typedAt(a, nr) == typedAt(b, nr);
}

// Where a box's character is written: the left end of its baseline (the shadow's; the character
// itself stands one pixel up and to the left).
QPoint textOrigin(const QFontMetrics& metrics, const QString& text, int nr)
{
    const int r = (nr - 1) / 15;
    const int c = (nr - 1) % 15;
    return {Box * c + 14 - metrics.horizontalAdvance(text) / 2, Box * r + 14 - metrics.height() / 2 + metrics.ascent()};
}

QString characterOf(const BonusGrid& grid, int nr)
{
    const char character = typedAt(grid, nr);
    return character == ' ' ? QString() : fromAnsi(std::string_view(&character, 1));
}

void drawBox(QPainter& painter, const QFontMetrics& metrics, const BonusGrid& grid, int nr)
{
    const std::size_t i = static_cast<std::size_t>(nr - 1);
    const QRect box = BonusBox(nr);
    fillWith(painter, box, grid.used[i] ? Grey : Silver);
    if (nr == grid.cursor)
        fillWith(painter, box, grid.cursorPhase == 1 ? Yellow : Grey, grid.cursorPhase == 1 ? Yellow : Grey);
    const QString text = characterOf(grid, nr);
    if (text.isEmpty())
        return;
    const QPoint at = textOrigin(metrics, text, nr);
    // A silver shadow, then the character in black one pixel up and to the left.
    painter.setPen(QColor(Silver));
    painter.drawText(at, text);
    painter.setPen(Qt::black);
    painter.drawText(at - QPoint(1, 1), text);
}

// Every pixel a box may draw on: the box with the gap around it, and its character's ink, which
// may reach a little past the box.
QRect boxArea(const QFontMetrics& metrics, const BonusGrid& grid, int nr)
{
    QRect area = BonusBox(nr).adjusted(-1, -1, 1, 1);
    const QString text = characterOf(grid, nr);
    if (!text.isEmpty()) {
        const QRect ink = metrics.boundingRect(text) | metrics.tightBoundingRect(text);
        const QPoint at = textOrigin(metrics, text, nr);
        area |= ink.translated(at).adjusted(-2, -2, 1, 1);
    }
    return area;
}

} // namespace

BonusGridFont::BonusGridFont() : font_(makeFont(QStringLiteral("Arial"), pointsToPixels(14))), metrics_(font_) {}

QRect BonusBox(int nr)
{
    const int r = (nr - 1) / 15;
    const int c = (nr - 1) % 15;
    // The box spans (25c + 1, 25r + 1) up to, not including, (25c + 25, 25r + 25).
    return {Box * c + 1, Box * r + 1, Box - 1, Box - 1};
}

void ZeichneBonusRaster(QImage& pictureImage, const BonusGrid& grid, const BonusGridFont& typeface)
{
    if (pictureImage.size() != QSize(BonusGridWidth, BonusGridHeight))
        pictureImage = QImage(BonusGridWidth, BonusGridHeight, QImage::Format_RGB32);
    pictureImage.fill(QColor(Silver));
    QPainter painter(&pictureImage);
    painter.setFont(typeface.font());
    for (int nr = 1; nr <= 60; ++nr)
        drawBox(painter, typeface.metrics(), grid, nr);
}

QRegion UpdateBonusRaster(QImage& pictureImage, const BonusGrid& shown, const BonusGrid& grid,
                          const BonusGridFont& typeface)
{
    if (pictureImage.size() != QSize(BonusGridWidth, BonusGridHeight)) {
        ZeichneBonusRaster(pictureImage, grid, typeface);
        return QRegion(pictureImage.rect());
    }
    const QFontMetrics& metrics = typeface.metrics();
    QRegion changed;
    for (int nr = 1; nr <= 60; ++nr)
        if (!looksAlike(shown, grid, nr))
            changed += boxArea(metrics, shown, nr) | boxArea(metrics, grid, nr);
    changed &= pictureImage.rect();
    if (changed.isEmpty())
        return changed;
    // The whole picture's drawing, held to the changed area: the ground first, then every box
    // that may reach into it, in the same order, so the area ends up as a whole drawing has it.
    QPainter painter(&pictureImage);
    painter.setClipRegion(changed);
    painter.fillRect(changed.boundingRect(), QColor(Silver));
    painter.setFont(typeface.font());
    // (A box's drawing stays within one box around it: the far ones are not measured at all.)
    for (int nr = 1; nr <= 60; ++nr)
        if (changed.intersects(BonusBox(nr).adjusted(-Box, -Box, Box, Box)) && changed.intersects(boxArea(metrics, grid, nr)))
            drawBox(painter, metrics, grid, nr);
    return changed;
}

} // namespace vk
