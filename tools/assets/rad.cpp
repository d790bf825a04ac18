/*
 * Paints the money wheel and the power slider's track and knob, and provides the wheel geometry
 * and field colours that other pictures reuse. Field angles come from markerAngleDegrees through
 * markerVonFeld, so in rad() the segments, dividers, labels and marker sockets share the same
 * angles. markerPunkt turns a marker position into the pixel where the marker sits. radFeldFarbe
 * turns a field's value in radWerte into its colour, and radLampenFarbe and radFeldText build on
 * the same values. rad() paints in layers: shadow and rim, segments, dividers, labels, sockets and
 * hub, each over the previous.
 */
#include "tools/assets/rad.h"

#include "components/pictures.h"
#include "tools/assets/malen.h"
#include "tools/assets/texturen.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace vk::assets {

namespace {

// Converts degrees to radians.
constexpr double grad = std::numbers::pi / 180;

// Direction of an angle counted from straight down towards the right (y grows downwards),
// as the game places its marker points.
QPointF richtung(double winkelGrad)
{
    // 0° gives (0, 1), straight down; 90° gives (1, 0), to the right.
    return {std::sin(winkelGrad * grad), std::cos(winkelGrad * grad)};
}

double markerWinkel(int markerposition)
{
    return markerAngleDegrees(markerposition);
}

int markerVonFeld(int feld)
{
    // Shifts the field number six places round the 24 and keeps it in 1..24: field 1 → marker 7,
    // field 18 → 24, field 19 → 1.
    return (feld + 6 - 1) % 24 + 1;
}

// A ring of a circle between two radii and two angles.
QPainterPath ringStueck(QPointF mitte, double innen, double aussen, double von, double bis)
{
    QPainterPath pfad;
    // Each arc is approximated by 12 straight pieces. For a 15° segment that is one corner every
    // 1.25°.
    const int schritte = 12;
    for (int i = 0; i <= schritte; ++i) {
        const double w = von + (bis - von) * i / schritte;
        const QPointF p = mitte + richtung(w) * aussen;
        if (i == 0)
            pfad.moveTo(p);
        else
            pfad.lineTo(p);
    }
    // The inner arc is walked backwards, from bis to von, so the outline goes out along the outer
    // arc and back along the inner one without crossing itself.
    for (int i = schritte; i >= 0; --i)
        pfad.lineTo(mitte + richtung(von + (bis - von) * i / schritte) * innen);
    pfad.closeSubpath();
    return pfad;
}

} // namespace

QPoint markerPunkt(int markerposition, int bildBreite)
{
    // bildBreite / 2 is integer division before the conversion, so an odd width drops its half:
    // 301 gives r = 150.
    const float r = static_cast<float>(bildBreite / 2);
    const float a = static_cast<float>(markerWinkel(markerposition) * grad);
    // The point lies at 93% of the radius from (r, r), and the casts truncate. For r = 150 at
    // angle 0, y = 0.93 · 150 + 150 = 289.5, which becomes 289.
    return {static_cast<int>(std::sin(a) * 0.93f * r + r), static_cast<int>(std::cos(a) * 0.93f * r + r)};
}

QColor radFeldFarbe(int feld)
{
    // feld must be 1..24, because it indexes radWerte and the tables below from zero.
    const int wert = radWerte[static_cast<std::size_t>(feld - 1)];
    // The value is checked first. Negative, zero and 5000 have fixed colours, and only other
    // values reach the hue and brightness tables.
    if (wert < 0)
        return QColor(18, 18, 22);
    if (wert == 0)
        return QColor(244, 244, 236);
    if (wert == 5000)
        return QColor(214, 172, 40); // gold
    // The others walk round the colour circle so that neighbours always differ clearly;
    // every field has its own hue.
    static constexpr int farbton[24] = {0,   0,   200, 30,  280, 0,   120, 340, 60, 220, 15, 160,
                                        0,   300, 95,  190, 45,  260, 140, 350, 75, 235, 320, 175};
    static constexpr int helligkeit[24] = {230, 0,   230, 240, 200, 0,   190, 220, 235, 210, 235, 190,
                                           0,   200, 205, 225, 245, 220, 180, 215, 225, 200, 225, 205};
    const auto i = static_cast<std::size_t>(feld - 1);
    // All table colours share saturation 200.
    return QColor::fromHsv(farbton[i], 200, helligkeit[i]);
}

QColor radLampenFarbe(int feld)
{
    // The lamp is the field colour blended with a pale cream at 0.35.
    return mische(radFeldFarbe(feld), QColor(255, 255, 230), 0.35);
}

QString radFeldText(int wert)
{
    // Uses the same cases as radFeldFarbe: words for negative and zero, digits otherwise, so 5000
    // reads "5000".
    if (wert < 0)
        return QStringLiteral("BANKROTT");
    if (wert == 0)
        return QStringLiteral("AUSSETZEN");
    return QString::number(wert);
}

QImage rad()
{
    const int seite = pictures::wheel.width;
    Leinwand l(seite, pictures::wheel.height, QColor(40, 43, 52));
    QPainter& p = l.p;
    // The corners show the dark stone of the game area around the wheel.
    p.fillRect(l.bild.rect(), QBrush(steindunkel()));
    // Integer division puts the centre on whole pixels, e.g. (150, 150) for a side of 300 or 301.
    const QPointF mitte(seite / 2, seite / 2);
    // For a side of 300, the rim disc has radius 149 and segments reach 143, leaving a 6-pixel
    // brass band. Segments start at 25, inside the 27-pixel hub that later covers their inner
    // ends.
    const double aussen = seite / 2.0 - 1, rand = aussen - 6, nabe = 27;

    // Drop shadow and brass rim.
    QRadialGradient schatten(mitte + QPointF(3, 4), aussen + 4);
    // With no stop below 0.9, the gradient keeps the 0.9 colour from the centre out. The shadow is
    // solid to 90% of its radius and fades to nothing at the edge.
    schatten.setColorAt(0.9, QColor(0, 0, 0, 150));
    schatten.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(schatten);
    p.drawEllipse(mitte + QPointF(3, 4), aussen + 4, aussen + 4);
    QLinearGradient messing(0, 0, seite, seite);
    messing.setColorAt(0, QColor(255, 236, 160));
    messing.setColorAt(0.5, QColor(196, 150, 50));
    messing.setColorAt(1, QColor(110, 76, 20));
    p.setBrush(messing);
    p.drawEllipse(mitte, aussen, aussen);

    for (int feld = 1; feld <= 24; ++feld) {
        // Each segment is centred on the angle of its field's marker and spans 7.5° to either
        // side.
        const double w = markerWinkel(markerVonFeld(feld));
        const QColor farbe = radFeldFarbe(feld);
        // The segment, a little lighter towards the rim as if lit from the front.
        QRadialGradient licht(mitte, rand);
        licht.setColorAt(0, hellig(farbe, 0.8));
        licht.setColorAt(0.55, farbe);
        licht.setColorAt(1, mische(farbe, QColor(255, 255, 255), 0.12));
        p.setPen(Qt::NoPen);
        p.setBrush(licht);
        p.drawPath(ringStueck(mitte, nabe - 2, rand, w - 7.5, w + 7.5));
    }
    // Golden dividers between the segments.
    p.setPen(QPen(QColor(120, 86, 24), 1.6));
    for (int feld = 1; feld <= 24; ++feld) {
        // Dividers go at each segment's trailing edge (+7.5°). They are drawn after all segments,
        // so no segment covers them.
        const double w = markerWinkel(markerVonFeld(feld)) + 7.5;
        p.drawLine(mitte + richtung(w) * nabe, mitte + richtung(w) * rand);
    }

    // The values, written along the radius and always readable from left to right.
    for (int feld = 1; feld <= 24; ++feld) {
        const int wert = radWerte[static_cast<std::size_t>(feld - 1)];
        const double w = markerWinkel(markerVonFeld(feld));
        const QPointF d = richtung(w);
        const QString text = radFeldText(wert);
        const bool wort = wert <= 0;
        p.save();
        p.translate(mitte);
        // atan2 gives, in degrees, the rotation that lays the x axis along the radius. With y
        // pointing down, Qt's rotate turns clockwise, matching atan2's sense here.
        double drehung = std::atan2(d.y(), d.x()) / grad;
        // On the left half the text would read upside down, so it is turned by 180° and placed at
        // negative x. The −1e-9 bound keeps straight-up or straight-down directions, whose x is
        // only rounding noise, on the right-hand branch.
        const bool links = d.x() < -1e-9;
        if (links)
            drehung += 180;
        p.rotate(drehung);
        // Words get 11 pixels with letters 0.3 pixels closer. Numbers get 16, or 15 once they have
        // four or more characters, such as "5000".
        QFont font = schrift("Arial", wort ? 11 : (text.size() >= 4 ? 15 : 16));
        if (wort)
            font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
        p.setFont(font);
        const double textMitte = wort ? 72 : 80;
        // The box is 90 wide, centred 72 (words) or 80 (numbers) from the middle. A number spans x
        // 35..125 on the right and −125..−35 on the left.
        const QRectF feldRechteck(links ? -textMitte - 45 : textMitte - 45, -10, 90, 20);
        // Value 0 has the pale field, so it gets dark ink and a thin light ring. Every other field
        // gets white ink with a 1.4-pixel ring made by hellig from its own colour.
        const QColor tinte = wert == 0 ? QColor(20, 20, 24) : QColor(255, 255, 250);
        const QColor umrandung = wert == 0 ? QColor(200, 200, 190) : hellig(radFeldFarbe(feld), 0.35);
        textMitRand(p, feldRechteck, text, tinte, umrandung, wert == 0 ? 0.6 : 1.4);
        p.restore();
    }

    // Marker sockets: a dark ring round each marker point with the field's lamp inside. The
    // game paints its marker into these sockets.
    for (int m = 1; m <= 24; ++m) {
        // markerPunkt returns whole pixels, and adding 0.5 centres the socket in that pixel.
        const QPointF punkt = QPointF(markerPunkt(m, seite)) + QPointF(0.5, 0.5);
        p.setPen(QPen(QColor(60, 40, 10), 1.6));
        // The lamp takes the colour of the field that feldAnMarker assigns to this marker.
        p.setBrush(radLampenFarbe(feldAnMarker(m)));
        p.drawEllipse(punkt, 6.2, 6.2);
    }

    // Hub: a brass boss with a crescent moon.
    QRadialGradient boss(mitte + QPointF(-8, -8), nabe * 1.4);
    boss.setColorAt(0, QColor(255, 246, 200));
    boss.setColorAt(0.6, QColor(206, 160, 60));
    boss.setColorAt(1, QColor(120, 80, 20));
    p.setPen(QPen(QColor(90, 60, 14), 1.5));
    p.setBrush(boss);
    p.drawEllipse(mitte, nabe, nabe);
    QPainterPath mond;
    // The crescent is a disc of radius 15 at (−2, 0) minus one of 13 at (5, −4). It is painted
    // first in dark blue, one pixel right and down, as a shadow, then in pale cream on top.
    mond.addEllipse(mitte + QPointF(-2, 0), 15, 15);
    QPainterPath schnitt;
    schnitt.addEllipse(mitte + QPointF(5, -4), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 130));
    p.drawPath(mond.subtracted(schnitt).translated(1, 1));
    p.setBrush(QColor(250, 250, 235));
    p.drawPath(mond.subtracted(schnitt));
    return l.fertig();
}

QImage reglerSchiene()
{
    const int w = pictures::sliderTrack.width, h = pictures::sliderTrack.height;
    Leinwand l(w, h, QColor(60, 62, 70));
    QPainter& p = l.p;
    QLinearGradient grund(0, 0, 0, h);
    grund.setColorAt(0, QColor(84, 86, 96));
    grund.setColorAt(1, QColor(44, 46, 54));
    p.fillRect(l.bild.rect(), grund);
    fase(p, l.bild.rect(), 2, QColor(150, 152, 162), QColor(20, 20, 26));

    // The groove shows the power from low (green) to high (red).
    const QRectF rille(10, h / 2.0 - 3, w - 20, 6);
    // The gradient runs only across the groove, so green starts exactly at its left end and red at
    // its right end.
    QLinearGradient kraft(rille.left(), 0, rille.right(), 0);
    kraft.setColorAt(0, QColor(40, 200, 60));
    kraft.setColorAt(0.5, QColor(250, 220, 40));
    kraft.setColorAt(1, QColor(230, 40, 30));
    p.setPen(QPen(QColor(16, 16, 20), 1));
    p.setBrush(kraft);
    p.drawRoundedRect(rille, 3, 3);
    // A white sheen fades out by the groove's middle. It is drawn without a pen, so the dark
    // outline stays as it is.
    QLinearGradient glanz(0, rille.top(), 0, rille.bottom());
    glanz.setColorAt(0, QColor(255, 255, 255, 110));
    glanz.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    p.drawRoundedRect(rille, 3, 3);

    // Ticks at the knob's middle for every tenth of the way (knob 34 wide, 220 pixels of travel).
    p.setPen(QPen(QColor(210, 212, 220), 1));
    for (int i = 0; i <= 10; ++i) {
        // Tick i sits at 17 + 22·i: 17 is half the knob width and 22 is a tenth of the 220-pixel
        // travel. The extra 0.5 keeps the 1-pixel line crisp, so i = 10 lands at 237.5. Ticks 0, 5
        // and 10 are 4 pixels long, the rest 2.5.
        const double x = 17 + 22.0 * i + 0.5;
        const double lang = (i % 5 == 0) ? 4 : 2.5;
        p.drawLine(QPointF(x, 3), QPointF(x, 3 + lang));
        p.drawLine(QPointF(x, h - 3 - lang), QPointF(x, h - 3));
    }
    return l.fertig();
}

QImage reglerKnopf()
{
    const int w = pictures::sliderKnob.width, h = pictures::sliderKnob.height;
    Leinwand l(w, h, QColor(180, 182, 190));
    QPainter& p = l.p;
    QLinearGradient metall(0, 0, 0, h);
    metall.setColorAt(0, QColor(246, 246, 250));
    // Two stops 0.1 apart give a sharp change in shade across the middle of the knob.
    metall.setColorAt(0.45, QColor(196, 198, 206));
    metall.setColorAt(0.55, QColor(170, 172, 182));
    metall.setColorAt(1, QColor(120, 122, 132));
    p.fillRect(l.bild.rect(), metall);
    fase(p, l.bild.rect(), 2, QColor(255, 255, 255), QColor(60, 62, 70));
    p.setPen(QPen(QColor(30, 30, 36), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel coordinates make the 1-pixel outline cover exactly the outermost ring of pixels.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // Grip grooves either side of a red index line.
    for (int dx : {-9, -6, 6, 9}) {
        const double x = w / 2.0 + dx;
        p.setPen(QPen(QColor(90, 92, 100), 1));
        p.drawLine(QPointF(x, 5), QPointF(x, h - 5));
        p.setPen(QPen(QColor(250, 250, 255), 1));
        p.drawLine(QPointF(x + 1, 5), QPointF(x + 1, h - 5));
    }
    // The red index line is drawn last, so it lies over the bevel and sits between the inner
    // grooves.
    p.setPen(QPen(QColor(210, 30, 24), 2));
    p.drawLine(QPointF(w / 2.0, 4), QPointF(w / 2.0, h - 4));
    return l.fertig();
}

} // namespace vk::assets
