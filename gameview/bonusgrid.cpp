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

QRect boxOf(int nr)
{
    const int r = (nr - 1) / 15;
    const int c = (nr - 1) % 15;
    // The box spans (25c + 1, 25r + 1) up to, not including, (25c + 25, 25r + 25).
    return {Box * c + 1, Box * r + 1, Box - 1, Box - 1};
}

// A box filled and outlined in one colour.
void fillWith(QPainter& painter, const QRect& box, QRgb filling, QRgb outline = Grey)
{
    painter.fillRect(box, QColor(filling));
    painter.setPen(QColor(outline));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace

void ZeichneBonusRaster(QImage& pictureImage, const BonusGrid& grid)
{
    if (pictureImage.size() != QSize(BonusGridWidth, BonusGridHeight))
        pictureImage = QImage(BonusGridWidth, BonusGridHeight, QImage::Format_RGB32);
    pictureImage.fill(QColor(Silver));
    QPainter painter(&pictureImage);
    painter.setFont(makeFont(QStringLiteral("Arial"), pointsToPixels(14)));
    const QFontMetrics mass(painter.font());
    for (int nr = 1; nr <= 60; ++nr) {
        const std::size_t i = static_cast<std::size_t>(nr - 1);
        const QRect box = boxOf(nr);
        fillWith(painter, box, grid.used[i] ? Grey : Silver);
        if (nr == grid.cursor)
            fillWith(painter, box, grid.cursorPhase == 1 ? Yellow : Grey, grid.cursorPhase == 1 ? Yellow : Grey);
        const char character = i < grid.typed.size() ? grid.typed[i] : ' ';
        if (character == ' ')
            continue;
        const QString text = fromAnsi(std::string_view(&character, 1));
        const int r = (nr - 1) / 15;
        const int c = (nr - 1) % 15;
        const int x = Box * c + 14 - mass.horizontalAdvance(text) / 2;
        const int y = Box * r + 14 - mass.height() / 2;
        // A silver shadow, then the character in black one pixel up and to the left.
        painter.setPen(QColor(Silver));
        painter.drawText(x, y + mass.ascent(), text);
        painter.setPen(Qt::black);
        painter.drawText(x - 1, y - 1 + mass.ascent(), text);
    }
}

} // namespace vk
