#pragma once
// The wheel of money values and the power slider beside it.
#include "rules/wheelvalues.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

namespace vk::assets {


// Where the game draws the marker at a position: 93 % of the radius out, at (15 i + 2) degrees
// counted from straight down towards the right.
QPoint markerPoint(int markerposition, int pictureWidth);

QColor wheelFieldColour(int fieldIndex);  // the colour of a field's segment
QColor wheelLampsColour(int fieldIndex); // the lamp in the field's marker socket, before any marker is drawn
QString wheelFieldText(int value);  // "BANKROTT", "AUSSETZEN" or the number

QImage wheelImage();
// The same wheel on a transparent ground, for pages that lay it on a ground of their own.
QImage transparentWheelImage();
QImage sliderRail();
QImage sliderKnob();

} // namespace vk::assets
