#pragma once
// Painting helpers shared by the picture generators: fresh images, the render hints we always
// use, bevels, outlined text, and the two encodings in which pictures leave the generator.
#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace vk::assets {

// A 32-bit opaque picture filled with one colour.
QImage neuesBild(int breite, int hoehe, const QColor& grund);

// Antialiased shapes, text and scaled pictures.
void schoenMalen(QPainter& p);

// A fresh opaque picture with a painter on it that uses our render hints; fertig() ends the
// painting and hands the picture out.
struct Leinwand {
    Leinwand(int breite, int hoehe, const QColor& grund) : bild(neuesBild(breite, hoehe, grund)), p(&bild)
    {
        schoenMalen(p);
    }
    QImage fertig()
    {
        p.end();
        return bild;
    }
    QImage bild;
    QPainter p;
};

// A font of the board and form faces ("Arial", "Verdana", ...) by pixel height.
QFont schrift(const char* gesicht, int pixel, bool fett = true);

// The largest font of that face, from `pixel` down to `kleinstes`, in which the text fits
// into `breite` pixels.
QFont passendeSchrift(const char* gesicht, int pixel, int kleinstes, const QString& text, double breite,
                      bool fett = true);

// t = 0 gives a, t = 1 gives b.
QColor mische(const QColor& a, const QColor& b, double t);
// Each channel times f, clamped.
QColor hellig(const QColor& c, double f);

// A raised (or, with `gedrueckt`, sunken) bevel of `dicke` pixels inside r: light top and left,
// dark bottom and right, drawn as mitred bands.
void fase(QPainter& p, const QRect& r, int dicke, const QColor& licht, const QColor& schatten, bool gedrueckt = false);

// Text centred in r with a soft shadow `versatz` pixels down-right.
void textMitSchatten(QPainter& p, const QRectF& r, const QString& text, const QColor& farbe,
                     const QColor& schatten, double versatz = 1);
// Text centred in r with a ring of `rand` pixels in `randFarbe` around every glyph.
void textMitRand(QPainter& p, const QRectF& r, const QString& text, const QBrush& fuellung,
                 const QColor& randFarbe, double rand);

// Pixels whose channels are all at least `schwelle` become pure white: icons on white keep a
// clean edge where white counts as transparent.
void weissSaeubern(QImage& bild, int schwelle);
// The grey version of an icon: pure white stays, every other pixel becomes a lighter grey of
// its own brightness (never pure white).
QImage alsGrau(const QImage& bild);

QByteArray alsBmp(const QImage& bild);
QByteArray alsPng(const QImage& bild);

} // namespace vk::assets
