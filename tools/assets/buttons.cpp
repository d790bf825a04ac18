#include "tools/assets/buttons.h"

#include "components/pictures.h"
#include "tools/assets/painting.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace vk::assets {

QImage actionButton(const QString& text, const QColor& colour, ButtonState state)
{
    const int w = pictures::spinUp.width, h = pictures::spinUp.height;
    const bool inactive = state == ButtonState::Inactive;
    const bool pressed = state == ButtonState::Down;
    const QColor ground = inactive ? QColor(150, 150, 154) : (pressed ? scaleBrightness(colour, 0.78) : colour);
    DrawingCanvas l(w, h, ground);
    QPainter& p = l.p;

    QLinearGradient gradient(0, 0, 0, h);
    if (pressed) {
        gradient.setColorAt(0, scaleBrightness(ground, 0.8));
        gradient.setColorAt(1, mix(ground, QColor(255, 255, 255), 0.15));
    } else {
        gradient.setColorAt(0, mix(ground, QColor(255, 255, 255), 0.45));
        gradient.setColorAt(0.5, ground);
        gradient.setColorAt(1, scaleBrightness(ground, 0.72));
    }
    p.fillRect(l.pictureImage.rect(), gradient);
    if (!pressed && !inactive) {
        // Glassy highlight over the upper half.
        QLinearGradient gloss(0, 1, 0, h / 2.0);
        gloss.setColorAt(0, QColor(255, 255, 255, 120));
        gloss.setColorAt(1, QColor(255, 255, 255, 20));
        p.fillRect(QRectF(2, 2, w - 4, h / 2.0 - 2), gloss);
    }
    bevel(p, l.pictureImage.rect(), 2, mix(ground, QColor(255, 255, 255), 0.6), scaleBrightness(ground, 0.4), pressed);
    p.setPen(QPen(scaleBrightness(ground, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The caption keeps clear of the bevel.
    p.setFont(fittingFont("Arial", 13, 9, text, w - 12));
    const QRectF textArea = QRectF(0, 0, w, h).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (inactive)
        textWithShadow(p, textArea, text, QColor(110, 110, 114), QColor(200, 200, 204), 1);
    else
        textWithShadow(p, textArea, text, QColor(255, 255, 250), scaleBrightness(colour, 0.3), 1);
    return l.done();
}

namespace {

// The seven segments of a digit as lit/dark flags: a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle.
constexpr unsigned char segmentsOf[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One segment as a hexagonal bar from a to b of thickness t.
QPainterPath bars(QPointF a, QPointF b, double t)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF e = d / length;           // along
    const QPointF n(-e.y(), e.x());          // across
    const double s = t / 2;
    QPainterPath path;
    path.moveTo(a + e * 0.6);
    path.lineTo(a + e * (s + 0.6) + n * s);
    path.lineTo(b - e * (s + 0.6) + n * s);
    path.lineTo(b - e * 0.6);
    path.lineTo(b - e * (s + 0.6) - n * s);
    path.lineTo(a + e * (s + 0.6) - n * s);
    path.closeSubpath();
    return path;
}

void paintDigit(QPainter& p, const QRectF& cell, int digit, const QColor& light)
{
    const double t = std::max(2.0, cell.height() * 0.13);
    const double margin = t / 2 + 0.5;
    const double tilt = cell.height() * 0.08; // italic lean to the right
    const double l = cell.left() + margin + tilt * 0.5, r = cell.right() - margin - tilt * 0.5;
    const double o = cell.top() + margin, u = cell.bottom() - margin, m = (o + u) / 2;
    auto point = [&](double x, double y) {
        const double highShare = (u - y) / (u - o);
        return QPointF(x + (highShare - 0.5) * tilt, y);
    };
    const QPointF A = point(l, o), B = point(r, o), C = point(l, m), D = point(r, m), E = point(l, u), F = point(r, u);
    const QPointF ends[7][2] = {{A, B}, {B, D}, {D, F}, {E, F}, {C, E}, {A, C}, {C, D}};
    const unsigned char an = digit < 0 ? 0 : segmentsOf[digit];
    p.setPen(Qt::NoPen);
    p.setBrush(scaleBrightness(light, 0.16));
    for (int s = 0; s < 7; ++s)
        if (!(an & (1 << s)))
            p.drawPath(bars(ends[s][0], ends[s][1], t));
    for (int s = 0; s < 7; ++s) {
        if (!(an & (1 << s)))
            continue;
        // A soft glow round the lit segment, then the segment with a hot centre line.
        p.setPen(QPen(QColor(light.red(), light.green(), light.blue(), 70), 2.2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(light);
        p.drawPath(bars(ends[s][0], ends[s][1], t));
        p.setPen(Qt::NoPen);
        p.setBrush(mix(light, QColor(255, 255, 255), 0.4));
        p.drawPath(bars(ends[s][0], ends[s][1], t * 0.35));
    }
}

} // namespace

QImage digitsStrip(int width, int height, const QColor& light)
{
    DrawingCanvas l(width, height, QColor(0, 0, 0));
    QPainter& p = l.p;
    const double c = width / 11.0;
    const int cellWidth = static_cast<int>(std::lround(c));
    for (int k = 0; k < 11; ++k) {
        // The display cuts cell k at round(c k) with the width round(c); two pixels of black at
        // each side keep neighbouring places apart and the cell's bottom-left pixel black.
        const double x = std::nearbyint(c * k);
        const QRectF cell(x + 2, 2, cellWidth - 4, height - 4);
        p.save();
        p.setClipRect(QRectF(x + 1, 1, cellWidth - 2, height - 2));
        paintDigit(p, cell, k - 1, light);
        p.restore();
    }
    return l.done();
}

} // namespace vk::assets
