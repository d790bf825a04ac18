#include "gameview/bonusgrid.h"

#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QPainter>

namespace vk {

namespace {

constexpr QRgb Silber = 0xC0C0C0;
constexpr QRgb Grau = 0x808080;
constexpr QRgb Gelb = 0xFFFF00;
constexpr int Kasten = 25;

QRect kastenVon(int nr)
{
    const int r = (nr - 1) / 15;
    const int c = (nr - 1) % 15;
    // The box spans (25c + 1, 25r + 1) up to, not including, (25c + 25, 25r + 25).
    return {Kasten * c + 1, Kasten * r + 1, Kasten - 1, Kasten - 1};
}

// A box filled and outlined in one colour.
void fuelle(QPainter& maler, const QRect& kasten, QRgb fuellung, QRgb umriss = Grau)
{
    maler.fillRect(kasten, QColor(fuellung));
    maler.setPen(QColor(umriss));
    maler.drawRect(kasten.adjusted(0, 0, -1, -1));
}

} // namespace

void ZeichneBonusRaster(QImage& bild, const BonusGrid& raster)
{
    if (bild.size() != QSize(BonusRasterBreite, BonusRasterHoehe))
        bild = QImage(BonusRasterBreite, BonusRasterHoehe, QImage::Format_RGB32);
    bild.fill(QColor(Silber));
    QPainter maler(&bild);
    maler.setFont(makeFont(QStringLiteral("Arial"), pointsToPixels(14)));
    const QFontMetrics masse(maler.font());
    for (int nr = 1; nr <= 60; ++nr) {
        const std::size_t i = static_cast<std::size_t>(nr - 1);
        const QRect kasten = kastenVon(nr);
        fuelle(maler, kasten, raster.used[i] ? Grau : Silber);
        if (nr == raster.cursor)
            fuelle(maler, kasten, raster.cursorPhase == 1 ? Gelb : Grau, raster.cursorPhase == 1 ? Gelb : Grau);
        const char zeichen = i < raster.typed.size() ? raster.typed[i] : ' ';
        if (zeichen == ' ')
            continue;
        const QString text = fromAnsi(std::string_view(&zeichen, 1));
        const int r = (nr - 1) / 15;
        const int c = (nr - 1) % 15;
        const int x = Kasten * c + 14 - masse.horizontalAdvance(text) / 2;
        const int y = Kasten * r + 14 - masse.height() / 2;
        // A silver shadow, then the character in black one pixel up and to the left.
        maler.setPen(QColor(Silber));
        maler.drawText(x, y + masse.ascent(), text);
        maler.setPen(Qt::black);
        maler.drawText(x - 1, y - 1 + masse.ascent(), text);
    }
}

} // namespace vk
