/*
 * Paints the letter board either from pre-rendered container pictures or by drawing each tile.
 * cellPlace maps a cell number to its rectangle in a grid BoardColumns wide; boardViewOf gathers
 * the state and settings one paint needs. ZeichneFeld chooses per cell between the container
 * pictures and drawnTile, and paintBoard fills the background, draws frame lines in pre-rendered
 * mode and then draws every cell. drawnTile works in steps whose order matters: bevel and shadow,
 * optional blur, tint, then the sharp letter, outline and cursor.
 */
#include "gameview/boardpicture.h"

#include "components/objektcontainer.h"
#include "components/pictures.h"
#include "rules/gamesettings.h"
#include "platform/errors.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

using namespace vk::literals;

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);

QColor grey(int level)
{
    return QColor(level, level, level);
}

int roundHalfEven(double x)
{
    // Example: 9.5 rounds to 10 and 10.5 also rounds to 10.
    return static_cast<int>(std::nearbyint(x)); // the default rounding mode: halves to even
}

// A picture of the container, or nothing when it is missing or no valid picture.
std::optional<QImage> containerPicture(const tObjektContainer* pictures, std::string_view name)
{
    if (!pictures)
        return std::nullopt;
    // Only GraphicsError becomes nothing; any other exception passes to the caller.
    try {
        return pictures->GetBitmap(name);
    } catch (const GraphicsError&) {
        return std::nullopt;
    }
}

std::string flipFrameName(const TFeld& cell, int frame)
{
    // The frame name takes the first byte of the letter, upper-cased.
    return pictures::flipFrameName(static_cast<char>(ansiUpper(static_cast<unsigned char>(cell.Buchstabe[0]))),
                                  frame);
}

void fillQuad(QPainter& p, const QColor& colour, std::initializer_list<QPoint> corners)
{
    p.setPen(QPen(colour, 1));
    p.setBrush(colour);
    p.drawPolygon(QPolygon(QList<QPoint>(corners)));
}

// Text with its top left corner placed so that it sits centred on a w x h tile.
void writeCentred(QPainter& p, const QString& text, int w, int h, int offset, const QColor& colour)
{
    const QFontMetrics metric(p.font());
    // Example: a 30 px wide tile and 11 px of text give 15 - 5.5 = 9.5, which rounds to 10.
    const int x = roundHalfEven(w / 2.0 - metric.horizontalAdvance(text) / 2.0) + offset;
    const int y = roundHalfEven(h / 2.0 - metric.height() / 2.0) + offset;
    p.setPen(colour);
    // drawText places the baseline, so the ascent moves the text's top to y.
    p.drawText(x, y + metric.ascent(), text);
}

void tint(QImage& pictureImage, int red, int green, int blue)
{
    for (int y = 0; y < pictureImage.height(); ++y) {
        auto* pixel = pictureImage.scanLine(y);
        // On a little-endian machine an RGB32 pixel is stored as blue, green, red and an unused
        // byte, which is the order indexed here.
        for (int x = 0; x < pictureImage.width(); ++x, pixel += 4) {
            pixel[0] = static_cast<uchar>(std::clamp(pixel[0] + blue, 0, 255));
            pixel[1] = static_cast<uchar>(std::clamp(pixel[1] + green, 0, 255));
            // Example: tint(35, 35, -60) turns silver 192 into red 227, green 227, blue 132; sums
            // are clamped to 0..255.
            pixel[2] = static_cast<uchar>(std::clamp(pixel[2] + red, 0, 255));
        }
    }
}

// The cursor frame: eight half-sides, each blink swaps their two colours.
void cursorFrame(QPainter& p, int w, int h, int phase)
{
    const QColor first = phase == 0 ? Qt::black : Qt::white;
    const QColor second = phase == 0 ? Qt::white : Qt::black;
    p.setBrush(Qt::NoBrush);
    // Each side is split at its middle, with a 3 px pen in the two colours.
    p.setPen(QPen(first, 3));
    p.drawLine(0, 0, w / 2, 0);
    p.drawLine(w, 0, w, h / 2);
    p.drawLine(w / 2, h, w, h);
    p.drawLine(0, h / 2, 0, h);
    p.setPen(QPen(second, 3));
    p.drawLine(w / 2, 0, w, 0);
    p.drawLine(w, h / 2, w, h);
    p.drawLine(0, h, w / 2, h);
    p.drawLine(0, 0, 0, h / 2);
}

int blinkPhaseOf(const BoardView& view)
{
    // Any phase other than 1 counts as phase 0.
    return view.Blinkphase == 1 ? 1 : 0;
}

// The container pictures of a pre-rendered cell, bottom first; nothing when one is missing.
std::optional<std::vector<QImage>> renderedPictures(const BoardView& view, int nr)
{
    const TFeld& cell = view.Tafel[nr];
    std::vector<std::string> tileNames;
    if (!cell.Buchstabe.empty()) {
        // A revealed cell shows the last flip frame or the yellow tile, a hidden one the grey
        // tile, and an empty cell no tile.
        if (cell.Aufgedeckt)
            tileNames.push_back(cell.Umgedreht ? flipFrameName(cell, LastFlipFrame) : std::string(pictures::yellowTile));
        else
            tileNames.push_back(std::string(pictures::greyTile));
    }
    // The blink layer goes on top, alternating grey and yellow.
    if (nr == view.Blinkfeld)
        tileNames.push_back(std::string(blinkPhaseOf(view) == 0 ? pictures::greyTile : pictures::yellowTile));

    std::vector<QImage> picturesList;
    for (const std::string& name : tileNames) {
        auto picture = containerPicture(view.Animationen, name);
        // One missing picture discards the whole stack, so the caller can fall back to drawing.
        if (!picture)
            return std::nullopt;
        picturesList.push_back(std::move(*picture));
    }
    return picturesList;
}

} // namespace

CellPlace cellPlace(int nr, bool zeigeGerenderte)
{
    // Cells are numbered from 1, so nr 0 or nr above BoardCells throws.
    if (nr < 1 || nr > BoardCells)
        throw std::out_of_range("Feld " + std::to_string(nr) + " außerhalb 1.." + std::to_string(BoardCells));
    const int rand = zeigeGerenderte ? 2 : 0;
    const int r = (nr - 1) / BoardColumns;
    const int c = (nr - 1) % BoardColumns;
    // The grid steps are 31 px across and 47 down, shifted 2 px for pre-rendered boards. Example:
    // nr = BoardColumns + 2 gives r = 1, c = 1 and the position (33, 49) when pre-rendered.
    return {31 * c + rand, 47 * r + rand, TileWidth, TileHeight};
}

QFont boardFont(const QString& face, int size)
{
    return makeFont(face, pointsToPixels(size), true);
}

BoardView boardViewOf(const GameState& state, const GameSettings& settings, const tObjektContainer* pictures)
{
    return {state.Tafel,
            state.Blinkfeld,
            state.Blinkphase,
            settings.zeigeGerenderte,
            settings.schatten,
            settings.unscharf,
            boardFont(settings.zeisatz, settings.ZeichenGroesse),
            pictures};
}

void blurInPlace(QImage& pictureImage)
{
    const int w = pictureImage.width();
    const int h = pictureImage.height();
    // The line pointers are looked up once, before the pixel loops.
    std::vector<uchar*> lines(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        lines[static_cast<std::size_t>(y)] = pictureImage.scanLine(y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx)
                        sum += (nx < 0 || ny < 0 || nx >= w || ny >= h)
                                     ? 255
                                     : lines[static_cast<std::size_t>(ny)][4 * nx + channel];
                // A ninth is never exactly half-way, so this is the rounded mean.
                lines[static_cast<std::size_t>(y)][4 * x + channel] = static_cast<uchar>((sum + 4) / 9);
            }
}

QImage drawnTile(const BoardView& view, int nr)
{
    const TFeld& cell = view.Tafel[nr];
    const CellPlace slot = cellPlace(nr, view.zeigeGerenderte);
    const int w = slot.Breite;
    const int h = slot.Hoehe;
    const bool hasLetter = !cell.Buchstabe.empty();
    const bool shownNow = hasLetter && cell.Aufgedeckt;
    const QString character = hasLetter ? fromAnsi(cell.Buchstabe) : QString();

    QImage tile(w, h, QImage::Format_RGB32);
    tile.fill(Silver);
    {
        QPainter p(&tile);
        // 4 px bevel: light on the left and top, dark on the bottom and right.
        fillQuad(p, grey(0xC8), {{0, 0}, {4, 4}, {4, h - 4}, {0, h}});
        fillQuad(p, grey(0xFA), {{0, 0}, {4, 4}, {w - 4, 4}, {w, 0}});
        fillQuad(p, grey(0x32), {{0, h}, {4, h - 4}, {w - 4, h - 4}, {w, h}});
        fillQuad(p, grey(0x64), {{w, 0}, {w - 4, 4}, {w - 4, h - 4}, {w, h}});
        // The shadow is drawn before blur and tint so that it is softened and tinted with the
        // tile, while the black letter drawn later stays sharp.
        if (shownNow && view.schatten) {
            p.setFont(view.font);
            writeCentred(p, character, w, h, 2, grey(0x80));
        }
    }
    if (view.unscharf)
        blurInPlace(tile);
    if (hasLetter) {
        // Revealed tiles turn yellowish and hidden ones darker; empty cells keep their grey.
        if (cell.Aufgedeckt)
            tint(tile, 35, 35, -60);
        else
            tint(tile, -70, -70, -70);
    }

    QPainter p(&tile);
    if (shownNow) {
        p.setFont(view.font);
        writeCentred(p, character, w, h, 0, Qt::black);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    // w - 1 and h - 1 keep the 1 px outline inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    if (nr == view.Blinkfeld)
        cursorFrame(p, w, h, blinkPhaseOf(view));
    return tile;
}

void ZeichneFeld(QPainter& canvas, const BoardView& view, int nr)
{
    const TFeld& cell = view.Tafel[nr];
    const CellPlace slot = cellPlace(nr, view.zeigeGerenderte);
    // When a picture is missing, a cell with a letter falls back to the drawn tile, while an empty
    // cell draws nothing and leaves the background.
    if (view.zeigeGerenderte) {
        if (auto picturesList = renderedPictures(view, nr)) {
            for (const QImage& layer : *picturesList)
                canvas.drawImage(slot.X, slot.Y, layer);
            return;
        }
        // A missing picture would leave a letter invisible: draw the tile instead.
        if (cell.Buchstabe.empty())
            return;
    }
    canvas.drawImage(slot.X, slot.Y, drawnTile(view, nr));
}

void paintFlipFrame(QPainter& canvas, const BoardView& view, int nr)
{
    const TFeld& cell = view.Tafel[nr];
    if (!cell.Buchstabe.empty())
        if (auto frame = containerPicture(view.Animationen, flipFrameName(cell, cell.Umdrehbild))) {
            const CellPlace slot = cellPlace(nr, view.zeigeGerenderte);
            canvas.drawImage(slot.X, slot.Y, *frame);
            return;
        }
    ZeichneFeld(canvas, view, nr);
}

QImage paintBoard(QSize extent, const BoardView& view)
{
    QImage pictureImage(extent, QImage::Format_RGB32);
    pictureImage.fill(Silver);
    QPainter p(&pictureImage);
    if (view.zeigeGerenderte) {
        // Frame lines, each without its end point.
        const int w = extent.width();
        const int h = extent.height();
        p.setPen(QPen(Qt::black, 1));
        // A frame two pixels wide on each side, drawn down to h - 2.
        for (int x : {0, 1, w - 2, w - 1})
            p.drawLine(x, 0, x, h - 2);
        const int left = cellPlace(1, true).X;
        const CellPlace topRightCorner = cellPlace(BoardColumns, true);
        const int right = topRightCorner.X + topRightCorner.Breite - 1;
        for (int r = 0; r < BoardRows; ++r) {
            // Two black lines fill the 2 px gap above each row.
            const int y = cellPlace(BoardColumns * r + 1, true).Y;
            p.drawLine(left, y - 2, right, y - 2);
            p.drawLine(left, y - 1, right, y - 1);
        }
        const CellPlace bottomRow = cellPlace(BoardColumns * (BoardRows - 1) + 1, true);
        // Two lines, 2 and 3 px above the bottom row's lower edge, close the frame at the bottom.
        for (int spacing : {2, 3})
            p.drawLine(left, bottomRow.Y + bottomRow.Hoehe - spacing, right, bottomRow.Y + bottomRow.Hoehe - spacing);
    }
    // Cells are drawn after the frame, so they paint over any line they overlap.
    for (int nr = 1; nr <= BoardCells; ++nr)
        ZeichneFeld(p, view, nr);
    return pictureImage;
}

} // namespace vk
