#pragma once
// The three action buttons of the main window, each in its three states, and the digit strips.
#include <QColor>
#include <QImage>
#include <QString>

namespace vk::assets {

enum class ButtonState { Up, Down, Inactive };

// An 85 x 22 bevelled button with its caption in the button's own colour.
QImage actionButton(const QString& text, const QColor& colour, ButtonState state);

// A digit strip of 11 equal cells (blank, then 0 to 9) drawn as seven-segment digits in
// `light` on black, the dark segments faintly visible. The bottom-left pixel of every cell is
// the black ground, which the display treats as transparent.
QImage digitsStrip(int width, int height, const QColor& light);

} // namespace vk::assets
