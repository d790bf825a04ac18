#pragma once
// The letter tiles of the board: the hidden (grey) tile, the lit tile without letter, and the
// nine flip frames of every character, all 32 x 48 like the board's cells.
#include <QImage>

namespace vk::assets {

QImage tileGrey();
QImage tileYellow();
// Frame n (1..9) of the flip of a character given as a Windows-1252 byte: frames 1 to 4 turn
// the blank lit tile away, frame 5 shows it edge-on, frames 6 to 8 turn the letter's face in,
// frame 9 is the letter at rest.
QImage umdrehBild(char character, int n);

} // namespace vk::assets
