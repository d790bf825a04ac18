/*
 * Draws a button from three pictures. Each picture setter copies its picture and resizes the
 * button to the largest of the three. The mouse handlers set the held state and paint at once, and
 * paintEvent draws whatever currentPicture picks from the enabled flag and that state.
 */
#include "vkgraphicbutton.h"

#include <QPainter>
#include <algorithm>

namespace vk {

tVKGraphicButton::tVKGraphicButton(QWidget* parent) : DrawnControl(parent)
{
    resize(120, 22);
}

void tVKGraphicButton::setBitmapUp(const QImage& picture)
{
    bitmapUp_ = picture;
    fitSizeToPictures();
}

void tVKGraphicButton::setBitmapDown(const QImage& picture)
{
    bitmapDown_ = picture;
    fitSizeToPictures();
}

void tVKGraphicButton::setBitmapInactive(const QImage& picture)
{
    bitmapInactive_ = picture;
    fitSizeToPictures();
}

void tVKGraphicButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    paintNow();
}

void tVKGraphicButton::setTransparent(bool transparent)
{
    transparent_ = transparent;
    paintNow();
}

void tVKGraphicButton::fitSizeToPictures()
{
    // A null picture counts as 0 wide and 0 high. For example, up 100x30, down null and inactive
    // 90x40 give 100x40; with no pictures at all both sides come out as 1 and are raised to 20
    // below.
    const int w = std::max({1, bitmapUp_.width(), bitmapDown_.width(), bitmapInactive_.width()});
    const int h = std::max({1, bitmapUp_.height(), bitmapDown_.height(), bitmapInactive_.height()});
    resize(std::max(w, 20), std::max(h, 20));
}

const QImage& tVKGraphicButton::currentPicture() const
{
    if (!enabled_)
        return bitmapInactive_;
    // The enabled flag wins over the held state: a disabled button that is held down still shows
    // the inactive picture.
    return state_ == 1 ? bitmapDown_ : bitmapUp_;
}

// Any mouse button shows the down picture while it is held; only the left one clicks.
void tVKGraphicButton::mouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    state_ = 1;
    paintNow();
}

void tVKGraphicButton::mouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    state_ = 0;
    paintNow();
}

void tVKGraphicButton::paintEvent(QPaintEvent*)
{
    // Opaque: a picture's alpha channel, if it has one, is not used.
    QPainter(this).drawImage(0, 0, currentPicture().convertToFormat(QImage::Format_RGB32));
}

} // namespace vk
