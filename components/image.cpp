/*
 * Keeps a picture and paints it unscaled at the top left corner; setting a non-null picture also
 * resizes the control to match it.
 */
#include "components/image.h"

#include <QPainter>

namespace vk {

TImage::TImage(QWidget* parent) : DrawnControl(parent) {}

void TImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    if (!picture_.isNull())
        resize(picture_.size());
    invalidate();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter(this).drawImage(0, 0, picture_);
}

} // namespace vk
