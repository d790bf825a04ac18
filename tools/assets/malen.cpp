/*
 * Painting helpers for the generators: opaque canvases, render hints, fonts fitted to a width,
 * colour blending and scaling, mitred bevels, text drawn as outline paths with a shadow or ring,
 * white cleanup, greying and BMP/PNG encoding. Shadowed and ringed text both go through
 * textPfad(), so outline and fill share one centred path, and schrift() turns hinting off so those
 * paths match glyphs drawn as text.
 */
#include "tools/assets/malen.h"

#include "platform/widgets/fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace vk::assets {

QImage neuesBild(int breite, int hoehe, const QColor& grund)
{
    // Format_RGB32 has no alpha channel, so the picture is opaque whatever alpha grund carries.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(grund);
    return bild;
}

void schoenMalen(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont schrift(const char* gesicht, int pixel, bool fett)
{
    QFont font = makeFont(QString::fromLatin1(gesicht), pixel, fett);
    // Outlines drawn as paths must match the glyphs drawn as text.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont passendeSchrift(const char* gesicht, int pixel, int kleinstes, const QString& text, double breite, bool fett)
{
    // Shrinks one pixel at a time: pixel 13 with kleinstes 9 tries 13, 12, … and returns 9 even if
    // the text is still wider than breite; a start at or below kleinstes is returned unchanged.
    while (pixel > kleinstes && QFontMetricsF(schrift(gesicht, pixel, fett)).horizontalAdvance(text) > breite)
        --pixel;
    return schrift(gesicht, pixel, fett);
}

QColor mische(const QColor& a, const QColor& b, double t)
{
    // Rounded linear blend per channel: a = 0, b = 255, t = 0.45 gives 114.75, so 115; the clamp
    // covers t outside [0, 1].
    auto kanal = [t](int x, int y) { return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()),
                  kanal(a.alpha(), b.alpha()));
}

QColor hellig(const QColor& c, double f)
{
    auto kanal = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return QColor(kanal(c.red()), kanal(c.green()), kanal(c.blue()), c.alpha());
}

void fase(QPainter& p, const QRect& r, int dicke, const QColor& licht, const QColor& schatten, bool gedrueckt)
{
    const QColor oben = gedrueckt ? schatten : licht;
    const QColor unten = gedrueckt ? licht : schatten;
    // rr and b lie one past the right and bottom edges of r; for r = (0, 0, 40, 20) and dicke 2
    // the top band runs from (0,0)–(40,0) in to (38,2)–(2,2).
    const int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    const int d = dicke;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(oben);
    p.drawPolygon(QPolygon({QPoint(l, t), QPoint(rr, t), QPoint(rr - d, t + d), QPoint(l + d, t + d)}));
    // Left side blends 25 % and right side 75 % towards the lower colour, so the sides sit between
    // top and bottom in tone; antialiasing is off so the mitred bands meet without blended seams.
    p.setBrush(mische(oben, unten, 0.25));
    p.drawPolygon(QPolygon({QPoint(l, t), QPoint(l + d, t + d), QPoint(l + d, b - d), QPoint(l, b)}));
    p.setBrush(unten);
    p.drawPolygon(QPolygon({QPoint(l, b), QPoint(l + d, b - d), QPoint(rr - d, b - d), QPoint(rr, b)}));
    p.setBrush(mische(oben, unten, 0.75));
    p.drawPolygon(QPolygon({QPoint(rr, t), QPoint(rr, b), QPoint(rr - d, b - d), QPoint(rr - d, t + d)}));
    p.restore();
}

namespace {

// The outline of a text centred in r, as a path in the painter's coordinates.
QPainterPath textPfad(const QFont& font, const QRectF& r, const QString& text)
{
    const QFontMetricsF fm(font);
    QPainterPath pfad;
    const double x = r.center().x() - fm.horizontalAdvance(text) / 2;
    // Centres the box from ascent to descent on r: centre 10, ascent 12, descent 3 puts the
    // baseline at 14.5.
    const double y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    pfad.addText(QPointF(x, y), font, text);
    return pfad;
}

} // namespace

void textMitSchatten(QPainter& p, const QRectF& r, const QString& text, const QColor& farbe,
                     const QColor& schatten, double versatz)
{
    const QPainterPath pfad = textPfad(p.font(), r, text);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(schatten);
    p.drawPath(pfad.translated(versatz, versatz));
    p.setBrush(farbe);
    p.drawPath(pfad);
    p.restore();
}

void textMitRand(QPainter& p, const QRectF& r, const QString& text, const QBrush& fuellung,
                 const QColor& randFarbe, double rand)
{
    const QPainterPath pfad = textPfad(p.font(), r, text);
    p.save();
    // The pen of width 2·rand straddles the outline, reaching rand pixels outside; the fill drawn
    // next covers the inner half, leaving the outer ring.
    p.setPen(QPen(randFarbe, 2 * rand, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(randFarbe);
    p.drawPath(pfad);
    p.setPen(Qt::NoPen);
    p.setBrush(fuellung);
    p.drawPath(pfad);
    p.restore();
}

void weissSaeubern(QImage& bild, int schwelle)
{
    for (int y = 0; y < bild.height(); ++y) {
        // Each scan line is read as QRgb values, so the picture must have 32 bits per pixel.
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = zeile[x];
            if (qRed(c) >= schwelle && qGreen(c) >= schwelle && qBlue(c) >= schwelle)
                zeile[x] = qRgb(255, 255, 255);
        }
    }
}

QImage alsGrau(const QImage& bild)
{
    QImage grau = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grau.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(grau.scanLine(y));
        for (int x = 0; x < grau.width(); ++x) {
            const QRgb c = zeile[x];
            if (c == qRgb(255, 255, 255))
                continue;
            // Brightness lifted towards a soft grey, so the resting icons look quiet.
            const int g = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            // Brightness 0..255 maps to 70..248 (255·7/10 is 178 in integers), so a greyed pixel
            // never becomes pure white, which would read as transparent.
            const int v = std::min(250, 70 + g * 7 / 10);
            zeile[x] = qRgb(v, v, v);
        }
    }
    return grau;
}

namespace {

QByteArray kodiere(const QImage& bild, const char* format)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // Converting to RGB32 drops alpha, so both encodings come out opaque.
    bild.convertToFormat(QImage::Format_RGB32).save(&puffer, format);
    return bytes;
}

} // namespace

QByteArray alsBmp(const QImage& bild)
{
    return kodiere(bild, "BMP");
}

QByteArray alsPng(const QImage& bild)
{
    return kodiere(bild, "PNG");
}

} // namespace vk::assets
