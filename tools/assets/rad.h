#pragma once
// The wheel of money values and the power slider beside it.
#include "rules/wheelvalues.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

namespace vk::assets {

// The 24 field values in their order around the wheel, the game's own: -1 bankrupt, 0 lose a turn.
inline constexpr const std::array<std::int32_t, RadFelder>& radWerte = WheelFieldValues;

// The field (1..24) on which the marker stands at a marker position (1..24): six behind it.
inline constexpr int feldAnMarker(int markerposition)
{
    return fieldAtMarker(markerposition);
}
// Where the game draws the marker at a position: 93 % of the radius out, at (15 i + 2) degrees
// counted from straight down towards the right.
QPoint markerPunkt(int markerposition, int bildBreite);

QColor radFeldFarbe(int feld);   // the colour of a field's segment
QColor radLampenFarbe(int feld); // the lamp in the field's marker socket, before any marker is drawn
QString radFeldText(int wert);   // "BANKROTT", "AUSSETZEN" or the number

QImage rad();
QImage reglerSchiene();
QImage reglerKnopf();

} // namespace vk::assets
