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
QImage newPicture(int width, int height, const QColor& ground);

// Antialiased shapes, text and scaled pictures.
void nicePaint(QPainter& p);

// A fresh opaque picture with a painter on it that uses our render hints; done() ends the
// painting and hands the picture out.
struct DrawingCanvas {
    DrawingCanvas(int width, int height, const QColor& ground) : pictureImage(newPicture(width, height, ground)), p(&pictureImage)
    {
        nicePaint(p);
    }
    QImage done()
    {
        p.end();
        return pictureImage;
    }
    QImage pictureImage;
    QPainter p;
};

// A font of the board and form faces ("Arial", "Verdana", ...) by pixel height.
QFont typeface(const char* face, int pixel, bool bold = true);

// The largest font of that face, from `pixel` down to `smallest`, in which the text fits
// into `width` pixels.
QFont fittingFont(const char* face, int pixel, int smallest, const QString& text, double width,
                      bool bold = true);

// t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t);
// Each channel times f, clamped.
QColor scaleBrightness(const QColor& c, double f);

// A raised (or, with `pressed`, sunken) bevel of `thickness` pixels inside r: light top and left,
// dark bottom and right, drawn as mitred bands.
void bevel(QPainter& p, const QRect& r, int thickness, const QColor& light, const QColor& shadow, bool pressed = false);

// Text centred in r with a soft shadow `offset` pixels down-right.
void textWithShadow(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
                     const QColor& shadow, double offset = 1);
// Text centred in r with a ring of `borderWidth` pixels in `borderColour` around every glyph.
void textWithBorder(QPainter& p, const QRectF& r, const QString& text, const QBrush& filling,
                 const QColor& borderColour, double borderWidth);

// Pixels whose channels are all at least `threshold` become pure white: icons on white keep a
// clean edge where white counts as transparent.
void whiteClean(QImage& pictureImage, int threshold);
// The grey version of an icon: pure white stays, every other pixel becomes a lighter grey of
// its own brightness (never pure white).
QImage asGrey(const QImage& pictureImage);

QByteArray asBmp(const QImage& pictureImage);
QByteArray asPng(const QImage& pictureImage);

} // namespace vk::assets
