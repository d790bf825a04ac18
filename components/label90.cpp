#include "components/label90.h"

#include "platform/widgets/display.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vk {

namespace {

// Round to the nearest integer, ties to the even neighbour.
int roundEven(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

int channelStep(int from, int to, int n, int i)
{
    return roundEven(from + static_cast<double>(to - from) / n * i);
}

} // namespace

void paintFade(QImage& image, const QColor& top, const QColor& end)
{
    const int w = image.width();
    const int h = image.height();
    const int n = std::min(h / 3, 64);
    QPainter p(&image);
    for (int i = 0; i < n; ++i) {
        const QColor band(channelStep(top.red(), end.red(), n, i), channelStep(top.green(), end.green(), n, i),
                          channelStep(top.blue(), end.blue(), n, i));
        const int y0 = roundEven(static_cast<double>(h) / n * i);
        const int y1 = roundEven(static_cast<double>(h) / n * (i + 1));
        p.fillRect(0, y0, w, y1 - y0, band);
    }
}

TLabel90::TLabel90(QWidget* parent)
    : DrawnControl(parent), bgColor_(0x80, 0x80, 0x80), fadeEndColor_(0, 0, 0)
{
    font_.face = QStringLiteral("Arial");
    font_.size = 24;
    font_.color = QColor(0xC0, 0xC0, 0xC0);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(17, 17);
    fitWidthToFont();
    connect(this, &QObject::objectNameChanged, this, [this] { fitWidthToFont(); });
}

void TLabel90::setFont(const FontSpec& font)
{
    font_ = font;
    fitWidthToFont();
    invalidate();
}

void TLabel90::setBgColor(const QColor& color)
{
    bgColor_ = color;
    invalidate();
}

void TLabel90::setStyle(tstil style)
{
    style_ = style;
    invalidate();
}

void TLabel90::setCaption(const QString& caption)
{
    caption_ = caption;
    fitWidthToFont();
    invalidate();
}

void TLabel90::setAniniation(bool on)
{
    if (on == aniniation_)
        return;
    aniniation_ = on;
    invalidate();
}

QFont TLabel90::turnedFont() const
{
    QFont font = makeFont(font_.face, font_.size);
    font.setWeight(font_.bold ? QFont::ExtraBold : QFont::ExtraLight);
    return fontWithCellHeight(font, font_.size);
}

int TLabel90::stripWidth(const QString& caption) const
{
    // The turned font is made with a cell of font().size pixels; the face fills it as closely
    // as it can, but the strip takes the cell's full height.
    return caption.isEmpty() ? 0 : std::max(font_.size, 1);
}

// The strip is as wide as its turned text is high; it takes that width whenever font or
// caption change (and keeps it against outside resizes), not while it paints.
void TLabel90::fitWidthToFont()
{
    setFixedWidth(stripWidth(caption_.isEmpty() ? objectName() : caption_));
}

QImage TLabel90::composePicture(int height, const QString& caption) const
{
    const QFont turned = turnedFont();
    const QFontMetrics metrics(turned);
    const int w = stripWidth(caption);
    const int h = std::max(height, 0);
    QImage picture(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    // Where no band falls (a strip too low for the fade) the strip shows its plain colour.
    picture.fill(bgColor_);
    if (aniniation_ && displayFacts().colorDepth > 8)
        paintFade(picture, bgColor_, fadeEndColor_);

    const int tw = metrics.horizontalAdvance(caption);
    int anchorY = h;
    switch (style_) {
    case Center: anchorY = tw / 2 + h / 2; break;
    case Bottom: anchorY = h; break;
    case sTop: anchorY = tw; break;
    }
    QPainter p(&picture);
    p.setFont(turned);
    p.setPen(font_.color);
    // The text starts at the anchor and runs upward; its cell lies right of x = 0.
    p.translate(0, anchorY);
    p.rotate(-90);
    p.drawText(QPointF(0, metrics.ascent()), caption);
    return picture;
}

void TLabel90::paintEvent(QPaintEvent*)
{
    if (caption_.isEmpty())
        caption_ = objectName();
    QPainter(this).drawImage(0, 0, composePicture(height(), caption_));
}

} // namespace vk
