#pragma once
// Pictures for the controls gallery, drawn here with QPainter in the style of the game's own
// assets: digit strips, the three faces of an image button, a stone texture and toolbar icons.
#include <QColor>
#include <QImage>
#include <QString>

namespace gallery {

// A digit strip of 11 equal cells (blank, then 0 to 9) as seven-segment digits: lit segments
// in ink, unlit ones faintly, on a black ground whose bottom-left pixel is the key colour.
QImage digitStrip(int width, int height, QColor ink);

enum class ButtonFace { Up, Down, Inactive };
// A rounded, shaded button face with its label.
QImage buttonFace(QSize size, const QString& label, ButtonFace face);

// A tileable grey stone texture with speckles, the same for every call.
QImage stoneTexture(int size);

// A small toolbar icon on a pure white ground; grey draws the greyscale twin.
QImage toolbarIcon(bool grey);

} // namespace gallery
