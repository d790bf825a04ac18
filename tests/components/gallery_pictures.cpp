/*
 * Draws the pictures the controls gallery hands to its controls, each painted with QPainter into a
 * fresh RGB32 image. digitStrip lays out eleven cells and calls drawDigit for each one, passing
 * that digit's segment bits. buttonFace paints one shared shape and picks colours, gradient
 * direction and text offset by face. stoneTexture draws noise and speckles from an Lcg with a
 * fixed seed, so a given size gives the same image on every call. toolbarIcon draws one small
 * fixed picture, in colour or in grey, and no state is shared between the functions.
 */
#include "gallery_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdint>

namespace gallery {

namespace {

// Segments a..g of the digits 0 to 9 (bit 0 = a, the top bar, clockwise, g in the middle).
constexpr std::array<std::uint8_t, 10> segmentsOfDigit = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                          0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One seven-segment digit in the rectangle; segments is the bit set of lit segments.
void drawDigit(QPainter& p, QRectF cell, std::uint8_t segments, QColor ink)
{
    // All sizes scale with the cell: a cell 16 wide gives bars 2.56 thick and a digit set 2.88 in
    // from each side, with 10% of the height left above it and 12% below.
    const double t = cell.width() * 0.16; // bar thickness
    const double l = cell.left() + cell.width() * 0.18, r = cell.right() - cell.width() * 0.18;
    const double top = cell.top() + cell.height() * 0.1, bottom = cell.bottom() - cell.height() * 0.12;
    const double mid = (top + bottom) / 2;
    // Bars a, d and g are inset by half a thickness at each end, and the vertical bars start half
    // a thickness past top or mid, so bars meet at the corners without overlapping; the array
    // order matches bits 0 to 6 of the segment set.
    const QRectF bars[7] = {
        {l + t / 2, top, r - l - t, t},                    // a
        {r - t, top + t / 2, t, mid - top - t / 2},        // b
        {r - t, mid + t / 2, t, bottom - mid - t / 2},     // c
        {l + t / 2, bottom - t, r - l - t, t},             // d
        {l, mid + t / 2, t, bottom - mid - t / 2},         // e
        {l, top + t / 2, t, mid - top - t / 2},            // f
        {l + t / 2, mid - t / 2, r - l - t, t},            // g
    };
    // Unlit segments keep the ink's hue at alpha 40 of 255, so a blank cell (segments 0) still
    // shows a faint full digit.
    QColor unlit = ink;
    unlit.setAlpha(40);
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        p.setBrush((segments >> s) & 1 ? ink : unlit);
        // Shrinking each bar by 0.6 on every side leaves a thin line of ground between touching
        // bars; the corners are rounded by a third of the thickness.
        p.drawRoundedRect(bars[s].adjusted(0.6, 0.6, -0.6, -0.6), t / 3, t / 3);
    }
}

// A tiny generator of our own, so that the texture is the same on every run.
struct Lcg {
    // Set by the brace initialiser; each next() advances it once, so the sequence depends only on
    // the seed and the number of calls made.
    std::uint32_t state;
    std::uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which makes this a linear congruential step; only
        // the top 24 bits are returned, because the low bits of such a generator repeat in short
        // cycles.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // Gives 0 to n-1 by remainder; n must be positive, since n = 0 would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

} // namespace

QImage digitStrip(int width, int height, QColor ink)
{
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    // The width is split into eleven equal cells without rounding: 251 gives cells 22.82 wide and
    // 176 gives 16.
    const double cell = width / 11.0;
    // The blank cell shows only the unlit segments.
    drawDigit(p, QRectF(0, 0, cell, height), 0, ink);
    // Digit d goes into cell d+1, after the blank cell 0.
    for (int d = 0; d <= 9; ++d)
        drawDigit(p, QRectF(cell * (d + 1), 0, cell, height), segmentsOfDigit[d], ink);
    // The painter is ended before setPixel writes to the image directly.
    p.end();
    // Keep the key pixel of each cell pure ground.
    for (int x = 0; x < width; ++x)
        strip.setPixel(x, height - 1, qRgb(0, 0, 0));
    return strip;
}

QImage buttonFace(QSize size, const QString& label, ButtonFace face)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x20, 0x30));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels instead of splitting it
    // across two.
    const QRectF body = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(0, 0, 0, size.height());
    const bool down = face == ButtonFace::Down;
    const QColor light = face == ButtonFace::Inactive ? QColor(170, 170, 170) : QColor(255, 214, 90);
    const QColor dark = face == ButtonFace::Inactive ? QColor(110, 110, 110) : QColor(200, 120, 0);
    // A pressed face reverses the gradient, dark at the top, so it looks sunk; Inactive keeps Up's
    // direction but uses greys.
    shade.setColorAt(0, down ? dark : light);
    shade.setColorAt(1, down ? light : dark);
    p.setBrush(shade);
    p.setPen(QPen(QColor(60, 30, 0), 1));
    p.drawRoundedRect(body, size.height() / 3.0, size.height() / 3.0);
    QFont font("Liberation Sans");
    // The text is 6/11 of the face height, using integer division: a 22-high face gets 12-pixel
    // text.
    font.setPixelSize(size.height() * 6 / 11);
    font.setBold(true);
    p.setFont(font);
    // Pressed text moves one pixel right and down along with the sunk face.
    const QRectF textRect = QRectF(image.rect()).translated(down ? 1 : 0, down ? 1 : 0);
    p.setPen(face == ButtonFace::Inactive ? QColor(200, 200, 200) : QColor(255, 250, 230));
    // The light copy is drawn one pixel down and right first, then the dark ink goes over it,
    // which leaves a light edge below the letters.
    p.drawText(textRect.translated(1, 1), Qt::AlignCenter, label);
    p.setPen(face == ButtonFace::Inactive ? QColor(130, 130, 130) : QColor(90, 40, 0));
    p.drawText(textRect, Qt::AlignCenter, label);
    return image;
}

QImage stoneTexture(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // The seed is fixed, so every call with the same size uses the same numbers and gives the same
    // image.
    Lcg random{20240607u};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each pixel gets a base grey from 120 to 143, with red 6 and green 3 above blue for a
            // warm tint.
            const int g = 120 + random.below(24);
            image.setPixel(x, y, qRgb(g + 6, g + 3, g));
        }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // There are size/2 speckles, so a 64 texture gets 32. Each is a half-transparent (alpha 120)
    // oval in a grey from 80 to 179.
    for (int i = 0; i < size / 2; ++i) {
        const int g = 80 + random.below(100);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(g + 8, g + 4, g, 120));
        // The radius is 1 to 4 pixels and the vertical radius is 0.7 of that, so the speckles are
        // flat ovals.
        const double r = 1 + random.below(4);
        p.drawEllipse(QPointF(random.below(size), random.below(size)), r, r * 0.7);
    }
    return image;
}

QImage toolbarIcon(bool grey)
{
    // The page rectangle starts at x 9 and is 13 wide, so most of the 32-pixel width stays white
    // ground.
    QImage icon(32, 16, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter p(&icon);
    // grey changes only the three colours; the shapes are the same as in the coloured icon.
    const QColor paper = grey ? QColor(200, 200, 200) : QColor(255, 240, 160);
    const QColor edge = grey ? QColor(90, 90, 90) : QColor(160, 90, 0);
    const QColor star = grey ? QColor(130, 130, 130) : QColor(220, 40, 40);
    p.setPen(edge);
    p.setBrush(paper);
    p.drawRect(9, 1, 13, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(star);
    p.drawEllipse(QPoint(15, 8), 4, 4);
    return icon;
}

} // namespace gallery
