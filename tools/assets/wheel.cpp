#include "tools/assets/wheel.h"

#include "components/pictures.h"
#include "tools/assets/painting.h"
#include "tools/assets/textures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace vk::assets {

namespace {

constexpr double degrees = std::numbers::pi / 180;

// Direction of an angle counted from straight down towards the right (y grows downwards),
// as the game places its marker points.
QPointF direction(double angleDegrees)
{
    return {std::sin(angleDegrees * degrees), std::cos(angleDegrees * degrees)};
}

double markerAngle(int markerposition)
{
    return markerAngleDegrees(markerposition);
}

int markerOfField(int fieldIndex)
{
    return (fieldIndex + 6 - 1) % 24 + 1;
}

// A ring of a circle between two radii and two angles.
QPainterPath ringPiece(QPointF middle, double inner, double outer, double startAngle, double endAngle)
{
    QPainterPath path;
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const double w = startAngle + (endAngle - startAngle) * i / steps;
        const QPointF p = middle + direction(w) * outer;
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    for (int i = steps; i >= 0; --i)
        path.lineTo(middle + direction(startAngle + (endAngle - startAngle) * i / steps) * inner);
    path.closeSubpath();
    return path;
}

} // namespace

QPoint markerPoint(int markerposition, int pictureWidth)
{
    const float r = static_cast<float>(pictureWidth / 2);
    const float a = static_cast<float>(markerAngle(markerposition) * degrees);
    return {static_cast<int>(std::sin(a) * 0.93f * r + r), static_cast<int>(std::cos(a) * 0.93f * r + r)};
}

QColor wheelFieldColour(int fieldIndex)
{
    const int value = WheelFieldValues[static_cast<std::size_t>(fieldIndex - 1)];
    if (wheelFieldKind(value) == WheelFieldKind::Bankrupt)
        return QColor(18, 18, 22);
    if (wheelFieldKind(value) == WheelFieldKind::LoseTurn)
        return QColor(244, 244, 236);
    if (value == WheelTopValue)
        return QColor(214, 172, 40); // gold
    // The others walk round the colour circle so that neighbours always differ clearly;
    // every field has its own hue.
    static constexpr int hue[24] = {0,   0,   200, 30,  280, 0,   120, 340, 60, 220, 15, 160,
                                        0,   300, 95,  190, 45,  260, 140, 350, 75, 235, 320, 175};
    static constexpr int brightness[24] = {230, 0,   230, 240, 200, 0,   190, 220, 235, 210, 235, 190,
                                           0,   200, 205, 225, 245, 220, 180, 215, 225, 200, 225, 205};
    const auto i = static_cast<std::size_t>(fieldIndex - 1);
    return QColor::fromHsv(hue[i], 200, brightness[i]);
}

QColor wheelLampsColour(int fieldIndex)
{
    return mix(wheelFieldColour(fieldIndex), QColor(255, 255, 230), 0.35);
}

QString wheelFieldText(int value)
{
    switch (wheelFieldKind(value)) {
    case WheelFieldKind::Bankrupt:
        return QStringLiteral("BANKROTT");
    case WheelFieldKind::LoseTurn:
        return QStringLiteral("AUSSETZEN");
    case WheelFieldKind::Money:
        break;
    }
    return QString::number(value);
}

namespace {

// The wheel itself, filling a square picture `page` pixels wide; what lies around it is left as
// the picture's ground.
void paintWheel(QPainter& p, int page)
{
    const QPointF middle(page / 2, page / 2);
    const double outer = page / 2.0 - 1, rimInner = outer - 6, hub = 27;

    // Drop shadow and brass rim.
    QRadialGradient schatten(middle + QPointF(3, 4), outer + 4);
    schatten.setColorAt(0.9, QColor(0, 0, 0, 150));
    schatten.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(schatten);
    p.drawEllipse(middle + QPointF(3, 4), outer + 4, outer + 4);
    QLinearGradient brass(0, 0, page, page);
    brass.setColorAt(0, QColor(255, 236, 160));
    brass.setColorAt(0.5, QColor(196, 150, 50));
    brass.setColorAt(1, QColor(110, 76, 20));
    p.setBrush(brass);
    p.drawEllipse(middle, outer, outer);

    for (int fieldIndex = 1; fieldIndex <= 24; ++fieldIndex) {
        const double w = markerAngle(markerOfField(fieldIndex));
        const QColor colour = wheelFieldColour(fieldIndex);
        // The segment, a little lighter towards the rim as if lit from the front.
        QRadialGradient light(middle, rimInner);
        light.setColorAt(0, scaleBrightness(colour, 0.8));
        light.setColorAt(0.55, colour);
        light.setColorAt(1, mix(colour, QColor(255, 255, 255), 0.12));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPath(ringPiece(middle, hub - 2, rimInner, w - 7.5, w + 7.5));
    }
    // Golden dividers between the segments.
    p.setPen(QPen(QColor(120, 86, 24), 1.6));
    for (int fieldIndex = 1; fieldIndex <= 24; ++fieldIndex) {
        const double w = markerAngle(markerOfField(fieldIndex)) + 7.5;
        p.drawLine(middle + direction(w) * hub, middle + direction(w) * rimInner);
    }

    // The values, written along the radius and always readable from left to right.
    for (int fieldIndex = 1; fieldIndex <= 24; ++fieldIndex) {
        const int value = WheelFieldValues[static_cast<std::size_t>(fieldIndex - 1)];
        const double w = markerAngle(markerOfField(fieldIndex));
        const QPointF d = direction(w);
        const QString text = wheelFieldText(value);
        const bool word = value <= 0;
        p.save();
        p.translate(middle);
        double spin = std::atan2(d.y(), d.x()) / degrees;
        const bool onLeft = d.x() < -1e-9;
        if (onLeft)
            spin += 180;
        p.rotate(spin);
        QFont font = typeface("Arial", word ? 11 : (text.size() >= 4 ? 15 : 16));
        if (word)
            font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        p.setFont(font);
        const double textMiddle = word ? 72 : 80;
        const QRectF fieldRect(onLeft ? -textMiddle - 45 : textMiddle - 45, -10, 90, 20);
        const QColor ink = value == 0 ? QColor(20, 20, 24) : QColor(255, 255, 250);
        const QColor border = value == 0 ? QColor(200, 200, 190) : scaleBrightness(wheelFieldColour(fieldIndex), 0.35);
        textWithBorder(p, fieldRect, text, ink, border, value == 0 ? 0.6 : 1.4);
        p.restore();
    }

    // Marker sockets: a dark ring round each marker point with the field's lamp inside. The
    // game paints its marker into these sockets.
    for (int m = 1; m <= 24; ++m) {
        const QPointF point = QPointF(markerPoint(m, page)) + QPointF(0.5, 0.5);
        p.setPen(QPen(QColor(60, 40, 10), 1.6));
        p.setBrush(wheelLampsColour(fieldAtMarker(m)));
        p.drawEllipse(point, 6.2, 6.2);
    }

    // Hub: a brass boss with a crescent moon.
    QRadialGradient boss(middle + QPointF(-8, -8), hub * 1.4);
    boss.setColorAt(0, QColor(255, 246, 200));
    boss.setColorAt(0.6, QColor(206, 160, 60));
    boss.setColorAt(1, QColor(120, 80, 20));
    p.setPen(QPen(QColor(90, 60, 14), 1.5));
    p.setBrush(boss);
    p.drawEllipse(middle, hub, hub);
    QPainterPath moon;
    moon.addEllipse(middle + QPointF(-2, 0), 15, 15);
    QPainterPath cut;
    cut.addEllipse(middle + QPointF(5, -4), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 130));
    p.drawPath(moon.subtracted(cut).translated(1, 1));
    p.setBrush(QColor(250, 250, 235));
    p.drawPath(moon.subtracted(cut));
}

} // namespace

QImage wheelImage()
{
    const int page = pictures::wheel.width;
    DrawingCanvas l(page, pictures::wheel.height, QColor(40, 43, 52));
    // The corners show the dark stone of the game area around the wheel.
    l.p.fillRect(l.pictureImage.rect(), QBrush(steindunkel()));
    paintWheel(l.p, page);
    return l.done();
}

QImage transparentWheelImage()
{
    const int page = pictures::wheel.width;
    QImage picture(page, page, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    nicePaint(p);
    paintWheel(p, page);
    p.end();
    return picture;
}

QImage sliderRail()
{
    const int w = pictures::sliderTrack.width, h = pictures::sliderTrack.height;
    DrawingCanvas l(w, h, QColor(60, 62, 70));
    QPainter& p = l.p;
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(84, 86, 96));
    ground.setColorAt(1, QColor(44, 46, 54));
    p.fillRect(l.pictureImage.rect(), ground);
    bevel(p, l.pictureImage.rect(), 2, QColor(150, 152, 162), QColor(20, 20, 26));

    // The groove shows the power from low (green) to high (red).
    const QRectF groove(10, h / 2.0 - 3, w - 20, 6);
    QLinearGradient force(groove.left(), 0, groove.right(), 0);
    force.setColorAt(0, QColor(40, 200, 60));
    force.setColorAt(0.5, QColor(250, 220, 40));
    force.setColorAt(1, QColor(230, 40, 30));
    p.setPen(QPen(QColor(16, 16, 20), 1));
    p.setBrush(force);
    p.drawRoundedRect(groove, 3, 3);
    QLinearGradient gloss(0, groove.top(), 0, groove.bottom());
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(groove, 3, 3);

    // Ticks at the knob's middle for every tenth of the way (knob 34 wide, 220 pixels of travel).
    p.setPen(QPen(QColor(210, 212, 220), 1));
    for (int i = 0; i <= 10; ++i) {
        const double x = 17 + 22.0 * i + 0.5;
        const double tickLength = (i % 5 == 0) ? 4 : 2.5;
        p.drawLine(QPointF(x, 3), QPointF(x, 3 + tickLength));
        p.drawLine(QPointF(x, h - 3 - tickLength), QPointF(x, h - 3));
    }
    return l.done();
}

QImage sliderKnob()
{
    const int w = pictures::sliderKnob.width, h = pictures::sliderKnob.height;
    DrawingCanvas l(w, h, QColor(180, 182, 190));
    QPainter& p = l.p;
    QLinearGradient metal(0, 0, 0, h);
    metal.setColorAt(0, QColor(246, 246, 250));
    metal.setColorAt(0.45, QColor(196, 198, 206));
    metal.setColorAt(0.55, QColor(170, 172, 182));
    metal.setColorAt(1, QColor(120, 122, 132));
    p.fillRect(l.pictureImage.rect(), metal);
    bevel(p, l.pictureImage.rect(), 2, QColor(255, 255, 255), QColor(60, 62, 70));
    p.setPen(QPen(QColor(30, 30, 36), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // Grip grooves either side of a red index line.
    for (int dx : {-9, -6, 6, 9}) {
        const double x = w / 2.0 + dx;
        p.setPen(QPen(QColor(90, 92, 100), 1));
        p.drawLine(QPointF(x, 5), QPointF(x, h - 5));
        p.setPen(QPen(QColor(250, 250, 255), 1));
        p.drawLine(QPointF(x + 1, 5), QPointF(x + 1, h - 5));
    }
    p.setPen(QPen(QColor(210, 30, 24), 2));
    p.drawLine(QPointF(w / 2.0, 4), QPointF(w / 2.0, h - 4));
    return l.done();
}

} // namespace vk::assets
