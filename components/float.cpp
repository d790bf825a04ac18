#include "components/float.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace vk {

TFloat::TFloat(QWidget* parent) : DrawnControl(parent)
{
    resize(17, 17);
    fitWidth();
}

void TFloat::setTexturpanel(TTexturpanel* panel)
{
    texturpanel_ = panel;
    invalidate();
}

void TFloat::setBitmap(const QImage& icon)
{
    bitmap_ = icon;
    fitWidth();
    paintNow();
}

void TFloat::setBitmapInactive(const QImage& icon)
{
    bitmapInactive_ = icon;
    paintNow();
}

void TFloat::setCaption1(const QString& text)
{
    caption1_ = text;
    fitWidth();
    invalidate();
}

void TFloat::setCaption2(const QString& text)
{
    caption2_ = text;
    fitWidth();
    invalidate();
}

void TFloat::setFont(const FontSpec& font)
{
    font_ = font;
    fitWidth();
    invalidate();
}

void TFloat::setRand(bool on)
{
    rand_ = on;
    invalidate();
}

void TFloat::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    invalidate();
}

QFont TFloat::captionFont() const
{
    // Crisp letters as the old bitmap faces had: smoothed edges would blend with the white
    // ground and leave a light fringe once white turns transparent.
    QFont font = font_.toFont();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int TFloat::contentWidth() const
{
    const QFontMetrics metrics(captionFont());
    return std::max({metrics.horizontalAdvance(caption1_), metrics.horizontalAdvance(caption2_),
                     bitmap_.width()}) + 12;
}

// The width follows the content; it is set where the content changes, not while painting.
void TFloat::fitWidth()
{
    resize(contentWidth(), height());
}

QImage TFloat::composePicture(int height) const
{
    const int w = contentWidth();
    const int h = std::max(height, 1);
    const int d = rand_ ? 2 : 0;
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(0xFF, 0xFF, 0xFF));
    QPainter p(&picture);

    if (rand_) {
        // Rounded rectangles (l, t, r, b) with r and b exclusive, corners of 10 x 10.
        const std::pair<int, QColor> frames[] = {
            {1, QColor(0, 0, 0)}, {2, QColor(0x80, 0x80, 0x80)}, {3, QColor(0xC0, 0xC0, 0xC0)}};
        p.setBrush(QColor(0xFF, 0xFF, 0xFF));
        for (const auto& [inset, color] : frames) {
            p.setPen(color);
            const int right = w - (inset - 1);
            const int bottom = h - (inset - 1);
            p.drawRoundedRect(QRect(inset, inset, right - inset - 1, bottom - inset - 1), 5, 5);
        }
    }

    const QFont font = captionFont();
    const QFontMetrics metrics(font);
    // An empty line is no text at all: a single caption sits right under the icon.
    const int th1 = caption1_.isEmpty() ? 0 : metrics.height();
    const int th2 = caption2_.isEmpty() ? 0 : metrics.height();
    const int bw = bitmap_.width();
    const int bh = bitmap_.height();
    // A face taller than the old bitmap faces would put the letters onto the icon: the lines
    // then move down just enough to leave one blank row under the icon.
    int shift = 0;
    const QString& topLine = caption1_.isEmpty() ? caption2_ : caption1_;
    if (bw > 0 && bh > 0 && !topLine.isEmpty()) {
        const int baseline = h - th1 - th2 - 4 + d + metrics.ascent();
        const int inkTop = baseline + metrics.tightBoundingRect(topLine).top();
        shift = std::max(0, (7 + d + bh + 1) - inkTop);
    }
    p.setFont(font);
    p.setPen(font_.color);
    p.drawText(QPoint(w / 2 - metrics.horizontalAdvance(caption1_) / 2 + d,
                      h - th1 - th2 - 4 + d + shift + metrics.ascent()),
               caption1_);
    p.drawText(QPoint(w / 2 - metrics.horizontalAdvance(caption2_) / 2 + d, h - th2 - 4 + d + shift + metrics.ascent()),
               caption2_);

    const bool inactive = bitmapInactive_.width() != 0 && !rand_;
    const QImage& icon = inactive ? bitmapInactive_ : bitmap_;
    if (bw > 0 && bh > 0) {
        const QRect target(w / 2 - bw / 2 + 1 + d, 7 + d, bw, bh);
        // A grey icon of another size is scaled to the size of the coloured one.
        p.drawImage(target, icon.size() == bitmap_.size() ? icon : icon.scaled(bw, bh));
    }
    return picture;
}

QImage whiteTransparent(const QImage& picture)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return keyed;
}

void TFloat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Disabled: blended half and half with what lies below.
    if (!enabled_)
        p.setOpacity(0.5);
    p.drawImage(0, 0, whiteTransparent(composePicture(height())));
}

void TFloat::click()
{
    if (enabled_)
        DrawnControl::click();
}

void TFloat::mouseEnter()
{
    if (!enabled_)
        return;
    rand_ = true;
    paintNow();
}

void TFloat::mouseLeave()
{
    if (!enabled_)
        return;
    rand_ = false;
    invalidate();
}

} // namespace vk
