/*
 * Shared drawing helpers for the picture generators: they create opaque pictures, set render
 * hints, pick fonts that fit a width, blend and scale colours, draw mitred bevels, render text as
 * outline paths with a shadow or a border, clean near-white pixels, grey icons and encode
 * pictures. Text helpers share textPath(), so every layer of a caption is the same centred path;
 * typeface() disables hinting so those paths agree with glyphs drawn as text. Both encoders
 * convert to RGB32 first, so every encoded picture is opaque.
 */
#include "tools/assets/painting.h"

#include "platform/widgets/fonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace vk::assets {

QImage newPicture(int width, int height, const QColor& ground)
{
    // RGB32 carries no alpha, so the result is opaque even for a translucent ground.
    QImage pictureImage(width, height, QImage::Format_RGB32);
    pictureImage.fill(ground);
    return pictureImage;
}

void nicePaint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont typeface(const char* face, int pixel, bool bold)
{
    QFont font = makeFont(QString::fromLatin1(face), pixel, bold);
    // Outlines drawn as paths must match the glyphs drawn as text.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont fittingFont(const char* face, int pixel, int smallest, const QString& text, double width, bool bold)
{
    // Steps down one pixel per pass until the text fits or smallest is hit: starting at 13 with
    // smallest 9, a long caption ends at 9 even if it still overflows width.
    while (pixel > smallest && QFontMetricsF(typeface(face, pixel, bold)).horizontalAdvance(text) > width)
        --pixel;
    return typeface(face, pixel, bold);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Each channel moves t of the way from a to b and is rounded: 100 to 200 at t = 0.25 gives
    // 125; clamping guards t outside [0, 1].
    auto channel = [t](int x, int y) { return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

QColor scaleBrightness(const QColor& c, double f)
{
    // Alpha stays as it is; 200 times 0.78 gives 156, and factors above 1 saturate at 255.
    auto channel = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return QColor(channel(c.red()), channel(c.green()), channel(c.blue()), c.alpha());
}

void bevel(QPainter& p, const QRect& r, int thickness, const QColor& light, const QColor& shadow, bool pressed)
{
    const QColor upper = pressed ? shadow : light;
    const QColor lower = pressed ? light : shadow;
    // rr and b are one past the rect's right and bottom edges, so bands reach the outer border: r
    // = (0, 0, 40, 20), thickness 2 gives a left band from (0,0) down to (0,20) and inward to x =
    // 2.
    const int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    const int d = thickness;
    p.save();
    // Without antialiasing the four trapezoids tile the frame exactly, with hard diagonal mitres
    // at the corners.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(upper);
    p.drawPolygon(QPolygon({QPoint(l, t), QPoint(rr, t), QPoint(rr - d, t + d), QPoint(l + d, t + d)}));
    // The side bands take intermediate tones, a quarter and three quarters of the way from upper
    // to lower.
    p.setBrush(mix(upper, lower, 0.25));
    p.drawPolygon(QPolygon({QPoint(l, t), QPoint(l + d, t + d), QPoint(l + d, b - d), QPoint(l, b)}));
    p.setBrush(lower);
    p.drawPolygon(QPolygon({QPoint(l, b), QPoint(l + d, b - d), QPoint(rr - d, b - d), QPoint(rr, b)}));
    p.setBrush(mix(upper, lower, 0.75));
    p.drawPolygon(QPolygon({QPoint(rr, t), QPoint(rr, b), QPoint(rr - d, b - d), QPoint(rr - d, t + d)}));
    p.restore();
}

namespace {

// The outline of a text centred in r, as a path in the painter's coordinates.
QPainterPath textPath(const QFont& font, const QRectF& r, const QString& text)
{
    const QFontMetricsF fm(font);
    QPainterPath path;
    const double x = r.center().x() - fm.horizontalAdvance(text) / 2;
    // Baseline is shifted so ascent and descent sit evenly about r's centre: centre 10, ascent 12,
    // descent 3 puts it at 14.5.
    const double y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), font, text);
    return path;
}

} // namespace

void textWithShadow(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
                     const QColor& shadow, double offset)
{
    const QPainterPath path = textPath(p.font(), r, text);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(path.translated(offset, offset));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void textWithBorder(QPainter& p, const QRectF& r, const QString& text, const QBrush& filling,
                 const QColor& borderColour, double borderWidth)
{
    const QPainterPath path = textPath(p.font(), r, text);
    p.save();
    // A pen twice borderWidth wide is centred on the outline, so borderWidth pixels lie outside;
    // the fill painted afterwards hides the inner half.
    p.setPen(QPen(borderColour, 2 * borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(borderColour);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(filling);
    p.drawPath(path);
    p.restore();
}

void whiteClean(QImage& pictureImage, int threshold)
{
    for (int y = 0; y < pictureImage.height(); ++y) {
        // Treats scan lines as arrays of QRgb, so the picture needs a 32-bit pixel format.
        auto* row = reinterpret_cast<QRgb*>(pictureImage.scanLine(y));
        for (int x = 0; x < pictureImage.width(); ++x) {
            const QRgb c = row[x];
            if (qRed(c) >= threshold && qGreen(c) >= threshold && qBlue(c) >= threshold)
                row[x] = qRgb(255, 255, 255);
        }
    }
}

QImage asGrey(const QImage& pictureImage)
{
    QImage grey = pictureImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = row[x];
            if (c == qRgb(255, 255, 255))
                continue;
            // Brightness lifted towards a soft grey, so the resting icons look quiet.
            const int g = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            // Luma 0..255 becomes 70..248 (255·7/10 truncates to 178), so no greyed pixel ends up
            // pure white and vanishes as transparent.
            const int v = std::min(250, 70 + g * 7 / 10);
            row[x] = qRgb(v, v, v);
        }
    }
    return grey;
}

namespace {

QByteArray encode(const QImage& pictureImage, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The RGB32 conversion discards alpha, so the encoded bytes are always opaque.
    pictureImage.convertToFormat(QImage::Format_RGB32).save(&buffer, format);
    return bytes;
}

} // namespace

QByteArray asBmp(const QImage& pictureImage)
{
    return encode(pictureImage, "BMP");
}

QByteArray asPng(const QImage& pictureImage)
{
    return encode(pictureImage, "PNG");
}

} // namespace vk::assets
