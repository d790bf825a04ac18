#pragma once
// The wheel of money values and the power slider beside it.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>

namespace vk::assets {

// The 24 field values in their order around the wheel: -1 bankrupt, 0 lose a turn.
inline constexpr std::array<int, 24> radWerte = {300, 0,    900, 450, 250, 5000, 200, 300, 850, 200, 600, 150,
                                                 -1,  2500, 100, 600, 450, 1000, 750, 500, 350, 100, 250, 150};

// The field (1..24) on which the marker stands at a marker position (1..24): six behind it.
int feldAnMarker(int markerposition);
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
