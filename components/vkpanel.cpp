/*
 * Paints itself as a plain panel, or, with Zeichnen off, leaves the whole paint to the owner's
 * onPaint handler if one is set.
 */
#include "components/vkpanel.h"

#include <QPainter>

namespace vk {

TvkPanel::TvkPanel(QWidget* parent) : CustomPanel(parent) {}

void TvkPanel::setZeichnen(bool on)
{
    zeichnen_ = on;
    invalidate();
}

void TvkPanel::paintEvent(QPaintEvent*)
{
    if (!zeichnen_) {
        if (onPaint)
            onPaint(this);
        return;
    }
    QPainter painter(this);
    paintPlainPanel(painter);
}

} // namespace vk
