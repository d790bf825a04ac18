#include "tools/assets/knoepfe.h"

#include "components/pictures.h"
#include "tools/assets/malen.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace vk::assets {

QImage aktionsKnopf(const QString& text, const QColor& farbe, KnopfZustand zustand)
{
    const int w = pictures::spinUp.width, h = pictures::spinUp.height;
    const bool inaktiv = zustand == KnopfZustand::Inaktiv;
    const bool unten = zustand == KnopfZustand::Unten;
    const QColor grund = inaktiv ? QColor(150, 150, 154) : (unten ? hellig(farbe, 0.78) : farbe);
    Leinwand l(w, h, grund);
    QPainter& p = l.p;

    QLinearGradient verlauf(0, 0, 0, h);
    if (unten) {
        verlauf.setColorAt(0, hellig(grund, 0.8));
        verlauf.setColorAt(1, mische(grund, QColor(255, 255, 255), 0.15));
    } else {
        verlauf.setColorAt(0, mische(grund, QColor(255, 255, 255), 0.45));
        verlauf.setColorAt(0.5, grund);
        verlauf.setColorAt(1, hellig(grund, 0.72));
    }
    p.fillRect(l.bild.rect(), verlauf);
    if (!unten && !inaktiv) {
        // Glassy highlight over the upper half.
        QLinearGradient glanz(0, 1, 0, h / 2.0);
        glanz.setColorAt(0, QColor(255, 255, 255, 120));
        glanz.setColorAt(1, QColor(255, 255, 255, 20));
        p.fillRect(QRectF(2, 2, w - 4, h / 2.0 - 2), glanz);
    }
    fase(p, l.bild.rect(), 2, mische(grund, QColor(255, 255, 255), 0.6), hellig(grund, 0.4), unten);
    p.setPen(QPen(hellig(grund, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The caption keeps clear of the bevel.
    p.setFont(passendeSchrift("Arial", 13, 9, text, w - 12));
    const QRectF feld = QRectF(0, 0, w, h).translated(unten ? 1 : 0, unten ? 1 : 0);
    if (inaktiv)
        textMitSchatten(p, feld, text, QColor(110, 110, 114), QColor(200, 200, 204), 1);
    else
        textMitSchatten(p, feld, text, QColor(255, 255, 250), hellig(farbe, 0.3), 1);
    return l.fertig();
}

namespace {

// The seven segments of a digit as lit/dark flags: a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle.
constexpr unsigned char segmenteVon[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One segment as a hexagonal bar from a to b of thickness t.
QPainterPath balken(QPointF a, QPointF b, double t)
{
    const QPointF d = b - a;
    const double laenge = std::hypot(d.x(), d.y());
    const QPointF e = d / laenge;           // along
    const QPointF n(-e.y(), e.x());          // across
    const double s = t / 2;
    QPainterPath pfad;
    pfad.moveTo(a + e * 0.6);
    pfad.lineTo(a + e * (s + 0.6) + n * s);
    pfad.lineTo(b - e * (s + 0.6) + n * s);
    pfad.lineTo(b - e * 0.6);
    pfad.lineTo(b - e * (s + 0.6) - n * s);
    pfad.lineTo(a + e * (s + 0.6) - n * s);
    pfad.closeSubpath();
    return pfad;
}

void malZiffer(QPainter& p, const QRectF& zelle, int ziffer, const QColor& licht)
{
    const double t = std::max(2.0, zelle.height() * 0.13);
    const double rand = t / 2 + 0.5;
    const double neigung = zelle.height() * 0.08; // italic lean to the right
    const double l = zelle.left() + rand + neigung * 0.5, r = zelle.right() - rand - neigung * 0.5;
    const double o = zelle.top() + rand, u = zelle.bottom() - rand, m = (o + u) / 2;
    auto punkt = [&](double x, double y) {
        const double hochanteil = (u - y) / (u - o);
        return QPointF(x + (hochanteil - 0.5) * neigung, y);
    };
    const QPointF A = punkt(l, o), B = punkt(r, o), C = punkt(l, m), D = punkt(r, m), E = punkt(l, u), F = punkt(r, u);
    const QPointF enden[7][2] = {{A, B}, {B, D}, {D, F}, {E, F}, {C, E}, {A, C}, {C, D}};
    const unsigned char an = ziffer < 0 ? 0 : segmenteVon[ziffer];
    p.setPen(Qt::NoPen);
    p.setBrush(hellig(licht, 0.16));
    for (int s = 0; s < 7; ++s)
        if (!(an & (1 << s)))
            p.drawPath(balken(enden[s][0], enden[s][1], t));
    for (int s = 0; s < 7; ++s) {
        if (!(an & (1 << s)))
            continue;
        // A soft glow round the lit segment, then the segment with a hot centre line.
        p.setPen(QPen(QColor(licht.red(), licht.green(), licht.blue(), 70), 2.2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(licht);
        p.drawPath(balken(enden[s][0], enden[s][1], t));
        p.setPen(Qt::NoPen);
        p.setBrush(mische(licht, QColor(255, 255, 255), 0.4));
        p.drawPath(balken(enden[s][0], enden[s][1], t * 0.35));
    }
}

} // namespace

QImage ziffernStreifen(int breite, int hoehe, const QColor& licht)
{
    Leinwand l(breite, hoehe, QColor(0, 0, 0));
    QPainter& p = l.p;
    const double c = breite / 11.0;
    const int zellBreite = static_cast<int>(std::lround(c));
    for (int k = 0; k < 11; ++k) {
        // The display cuts cell k at round(c k) with the width round(c); two pixels of black at
        // each side keep neighbouring places apart and the cell's bottom-left pixel black.
        const double x = std::nearbyint(c * k);
        const QRectF zelle(x + 2, 2, zellBreite - 4, hoehe - 4);
        p.save();
        p.setClipRect(QRectF(x + 1, 1, zellBreite - 2, hoehe - 2));
        malZiffer(p, zelle, k - 1, licht);
        p.restore();
    }
    return l.fertig();
}

} // namespace vk::assets
