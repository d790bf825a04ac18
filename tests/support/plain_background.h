#pragma once
// A test window painted in one plain colour, so that a control's own pixels stand out against it.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vk::testing {

inline void fillBackground(QWidget& widget, const QColor& colour)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

} // namespace vk::testing
