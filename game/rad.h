#pragma once
// The wheel picture of the main window (Image1): the 24 marker positions around the wheel and
// the marker, a small disc that stands on one of them.
#include <QImage>
#include <QPainter>

namespace vk {

inline constexpr int RadBildGroesse = 270;

// Fills RadPunkte for a wheel picture of that width: point i at (15i + 2) degrees, 93 percent of
// the radius out from the centre, y downwards.
void BerechneRadPunkte(int bildBreite);

// A disc of radius 5 at marker position 1..24: the marker (white with a red rim) or an empty
// place (black).
void MaleRadMarke(QPainter& leinwand, int position, bool marker);

// The wheel as the main window shows it: the picture (transparent when it is missing) with
// every marker place and the marker at Markerposition.
QImage RadBild(const QImage& rad);

} // namespace vk
