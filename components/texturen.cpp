#include "components/texturen.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace vk {

TTexturpanel::TTexturpanel(QWidget* parent) : CustomPanel(parent)
{
    // The picture covers the whole panel: nothing needs to be erased before it is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTexturpanel::setTexturbild(const QImage* picture)
{
    texturbild_ = picture;
    QImage texture = texture_;
    if (!picture)
        texture = QImage();
    else if (!picture->isNull())
        texture = picture->convertToFormat(QImage::Format_RGB32);
    // Naming the same picture again copies it again, but paints only when it looks different.
    if (texture.isNull() == texture_.isNull() && texture == texture_)
        return;
    texture_ = std::move(texture);
    recompose();
}

void TTexturpanel::setRand(bool on)
{
    if (on == rand_)
        return;
    rand_ = on;
    recompose();
}

void TTexturpanel::setRanddicke(int width)
{
    const int stored = width >= 1 && width <= 30 ? width : 1;
    if (stored == randdicke_)
        return;
    randdicke_ = stored;
    recompose();
}

void TTexturpanel::setRandFarbe(const QColor& color)
{
    if (color == randFarbe_)
        return;
    randFarbe_ = color;
    recompose();
}

void TTexturpanel::recompose()
{
    picture_ = QImage();
    paintNow();
}

void TTexturpanel::lookChanged()
{
    picture_ = QImage();
}

void TTexturpanel::resizeEvent(QResizeEvent* event)
{
    picture_ = QImage();
    CustomPanel::resizeEvent(event);
}

std::vector<QPoint> TTexturpanel::tilePositions(int w, int h, int tw, int th)
{
    std::vector<QPoint> positions;
    if (tw <= 0 || th <= 0)
        return positions;
    // Neighbouring tiles overlap by one pixel; a tile one pixel wide or high still moves on.
    const int stepX = std::max(tw - 1, 1);
    const int stepY = std::max(th - 1, 1);
    for (int y = 0; y <= h; y += stepY)
        for (int x = 0; x <= w; x += stepX)
            positions.emplace_back(x, y);
    return positions;
}

QImage TTexturpanel::composePicture() const
{
    const int w = width();
    const int h = height();
    ++compositions_;
    QImage picture(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    // Where no texture is tiled, the panel shows its face colour.
    picture.fill(color());
    QPainter p(&picture);
    for (const QPoint& at : tilePositions(w, h, texture_.width(), texture_.height()))
        p.drawImage(at, texture_);

    if (rand_) {
        // A pen of width d centred on the outline through the outer pixels: ceil(d/2) pixels of
        // it fall inside on the left and top, d div 2 + 1 on the right and bottom.
        const int inLeftTop = (randdicke_ + 1) / 2;
        const int inRightBottom = randdicke_ / 2 + 1;
        p.fillRect(0, 0, inLeftTop, h, randFarbe_);
        p.fillRect(0, 0, w, inLeftTop, randFarbe_);
        p.fillRect(w - inRightBottom, 0, inRightBottom, h, randFarbe_);
        p.fillRect(0, h - inRightBottom, w, inRightBottom, randFarbe_);
    }

    const QFont textFont = font().toFont();
    const QFontMetrics metrics(textFont);
    const int tw = metrics.horizontalAdvance(caption());
    const int th = metrics.height();
    p.setFont(textFont);
    p.setPen(font().color);
    p.drawText(QPoint(w / 2 - tw / 2, h / 2 - th / 2 + metrics.ascent()), caption());
    return picture;
}

void TTexturpanel::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull() || picture_.size() != QSize(std::max(width(), 1), std::max(height(), 1)))
        picture_ = composePicture();
    const QRect dirty = event->rect();
    QPainter(this).drawImage(dirty.topLeft(), picture_, dirty);
}

} // namespace vk
