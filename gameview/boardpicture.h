#pragma once
// The letter board: 60 tiles in 4 rows of 15, each empty (a blank of the puzzle), dark (a hidden
// letter) or lit (a shown letter). With zeigeGerenderte the tiles are pictures of the letter
// container (Animationen) and a newly shown letter turns over in nine frames; otherwise the
// program draws each tile itself, with a bevel, an optional letter shadow, an optional blur and a
// tint. The painters take everything they draw from a BoardView; the game sets the cells and the
// main window paints them into its board picture.
#include "rules/board.h"
#include "rules/gamestate.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <string_view>

namespace vk {

class tObjektContainer;
struct GameSettings;

inline constexpr int BoardPictureWidth = 470;
inline constexpr int BoardPictureHeight = 191;
inline constexpr int TileWidth = 32;
inline constexpr int TileHeight = 48;
// Where a cell lies in the board picture.
struct CellPlace {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
};
// The board's layout: cell (1..60) 15r + c + 1 at (31c, 47r), 32 x 48, neighbours overlapping by
// one pixel; 2 pixels further right and down for the pre-rendered board (room for its frame).
CellPlace cellPlace(int nr, bool zeigeGerenderte);

// The board font: the face in `size` points, bold.
QFont boardFont(const QString& face, int size);

// Everything the board painters read.
struct BoardView {
    const TBoard& Tafel;
    int Blinkfeld = 0;  // cell with the cursor frame, 0 = none
    int Blinkphase = 0; // 0 or 1; any other value counts as 0
    bool zeigeGerenderte = true;
    bool schatten = true;
    bool unscharf = true;
    QFont font;                                // the board font
    const tObjektContainer* Animationen = nullptr; // letter tiles and flip frames, may be missing
};
BoardView boardViewOf(const GameState& state, const GameSettings& settings, const tObjektContainer* pictures);

// Paints one cell (1..60) onto the canvas at the cell's place. A pre-rendered cell whose
// pictures the container lacks is drawn by the program instead, so it never looks blank.
void ZeichneFeld(QPainter& canvas, const BoardView& view, int nr);
// Paints the flip frame the cell has reached (Umdrehbild); without that picture, the cell as
// ZeichneFeld paints it.
void paintFlipFrame(QPainter& canvas, const BoardView& view, int nr);
// Paints the whole board, as laid out, into a new picture of that size.
QImage paintBoard(QSize extent, const BoardView& view);

// The program's own tile of a cell, at the cell's size.
QImage drawnTile(const BoardView& view, int nr);
// Blurs a 32-bit picture in place, pixel by pixel in row order: each colour becomes the rounded
// mean of its 3 x 3 neighbourhood as the picture stands at that moment (so pixels above and to
// the left take part already blurred); neighbours outside the picture count as white.
void blurInPlace(QImage& pictureImage);

} // namespace vk
