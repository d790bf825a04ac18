/*
 * Shows a number as a row of digit cells cut from one strip picture. Setting the strip cuts it
 * into eleven cells with their key colour made transparent and fits the widget's size to them.
 * Every other change drops the kept picture through changed() and paints at once. paintEvent
 * composes a new picture only when the kept one does not match the widget's size, so a dropped
 * picture is composed again while repeated paints reuse the kept one.
 */
#include "vksiebenseg2.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>

namespace vk {

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int roundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The cell as a picture with its key colour made transparent.
QImage withKeyTransparent(const QImage& cell, QRgb key)
{
    QImage out = cell.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so only the colour has to match.
    const QRgb keyRgb = key & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = 0;
    }
    return out;
}

} // namespace

TVKSiebenSeg2::TVKSiebenSeg2(QWidget* parent) : DrawnControl(parent)
{
    // The picture fills the whole display: the panel behind it need not be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(120, 22);
}

void TVKSiebenSeg2::changed()
{
    picture_ = QImage();
    paintNow();
}

void TVKSiebenSeg2::setWert(int value)
{
    if (value == wert_)
        return;
    wert_ = value;
    changed();
}

void TVKSiebenSeg2::setStellen(int places)
{
    // For example, 25 is stored as 20 and -3 as 0.
    const int stored = std::clamp(places, 0, MaxDigits);
    if (stored == stellen_)
        return;
    stellen_ = stored;
    fitSizeToStrip();
    changed();
}

void TVKSiebenSeg2::setOverlap(int pixels)
{
    if (pixels == overlap_)
        return;
    overlap_ = pixels;
    fitSizeToStrip();
    changed();
}

void TVKSiebenSeg2::setZiffernBitmap(const QImage& strip)
{
    ziffernBitmap_ = strip;
    picture_ = QImage();
    cells_.clear();
    const double c = cellWidth();
    // For example, a strip 115 wide gives c = 10.4545 and cells 10 wide, and cell 5 is cut from x
    // = roundEven(52.27) = 52. Only the start positions are rounded, so neighbouring cells may
    // share or skip a column.
    const int cw = roundEven(c);
    const int sh = ziffernBitmap_.height();
    if (cw > 0 && sh > 0) {
        for (int cell = 0; cell < StripCells; ++cell) {
            const QImage cut = ziffernBitmap_.copy(roundEven(c * cell), 0, cw, sh);
            // Each cell's key colour is taken from that cell's own bottom-left pixel.
            cells_.push_back(withKeyTransparent(cut, cut.pixel(0, sh - 1)));
        }
    }
    fitSizeToStrip();
}

void TVKSiebenSeg2::setBackgroundColor(const QColor& color)
{
    if (color == backgroundColor_)
        return;
    backgroundColor_ = color;
    changed();
}

void TVKSiebenSeg2::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed();
}

void TVKSiebenSeg2::setTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    changed();
}

double TVKSiebenSeg2::cellWidth() const
{
    return ziffernBitmap_.width() / static_cast<double>(StripCells);
}

void TVKSiebenSeg2::fitSizeToStrip()
{
    // For example, cells 10 wide, 4 places and overlap 2 give 40 - 6 = 34. The height is the
    // strip's height plus one extra row, which stays background colour.
    const int w = roundEven(cellWidth() * stellen_) - (stellen_ - 1) * overlap_;
    const int h = ziffernBitmap_.height() + 1;
    resize(std::max(w, 20), std::max(h, 20));
}

std::vector<int> TVKSiebenSeg2::digitPlaces(int value, int places)
{
    if (value < 0)
        return {};
    // For example, 42 on 4 places becomes "  42" and so -1, -1, 4, 2. 12345 on 3 places keeps only
    // its first three digits: 1, 2, 3.
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < places)
        text.insert(0, static_cast<std::size_t>(places) - text.size(), ' ');
    std::vector<int> out;
    for (std::size_t k = 0; k < text.size() && static_cast<int>(k) < places; ++k)
        out.push_back(text[k] == ' ' ? -1 : text[k] - '0');
    return out;
}

QImage TVKSiebenSeg2::composePicture() const
{
    ++compositions_;
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(backgroundColor_);
    // Without a strip, only the background is shown.
    if (cells_.empty())
        return picture;

    QPainter painter(&picture);
    const int cw = cells_.front().width();
    const std::vector<int> places = digitPlaces(wert_, stellen_);
    for (std::size_t k = 0; k < places.size(); ++k) {
        // For example, cells 10 wide with overlap 2 start at x = 0, 8, 16 and 24.
        const int x = (cw - overlap_) * static_cast<int>(k);
        // Adding 1 maps the place-holder -1 to the blank cell 0, and digit d to cell d + 1.
        painter.drawImage(x, 0, cells_[static_cast<std::size_t>(places[k] + 1)]);
    }
    return picture;
}

void TVKSiebenSeg2::paintEvent(QPaintEvent*)
{
    if (picture_.size() != size())
        picture_ = composePicture();
    QPainter(this).drawImage(0, 0, picture_);
}

void TVKSiebenSeg2::mouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    pressed_ = true;
    paintNow();
}

void TVKSiebenSeg2::mouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    pressed_ = false;
    paintNow();
}

} // namespace vk
