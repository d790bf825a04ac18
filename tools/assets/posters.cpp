/*
 * Paints the larger pictures: the start-up picture, the about-box logo, four advertisement
 * banners, the computer-player mark and a new-folder glyph. Each public function opens a
 * DrawingCanvas sized from the pictures catalogue, whose painter already carries the nicePaint
 * hints. It draws in a fixed order, with later strokes over earlier ones, and returns done(),
 * which ends the painter. splash() and logo() share the helpers in the anonymous namespace (sky,
 * moon and title), and splash() adds part of the wheel in the field colours of wheelFieldColour.
 * Helpers leave pen and brush as they last set them.
 */
#include "tools/assets/posters.h"

#include "components/pictures.h"
#include "tools/assets/painting.h"
#include "tools/assets/wheel.h"
#include "tools/assets/noise.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace vk::assets {

namespace {

// A night sky: deep blue fading to violet, with seeded stars.
void nightSky(QPainter& p, const QRect& r, std::uint32_t seed)
{
    QLinearGradient sky(0, r.top(), 0, r.bottom());
    sky.setColorAt(0, QColor(8, 14, 48));
    sky.setColorAt(0.7, QColor(36, 28, 92));
    sky.setColorAt(1, QColor(70, 40, 110));
    p.fillRect(r, sky);
    // Integer division gives one star per 160 square pixels, rounded down. A 320 × 80 rect gets
    // 160 stars.
    const int stars = r.width() * r.height() / 160;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < stars; ++i) {
        // gridValue is asked with second arguments 1, 2 and 3 for the same star index and seed, so
        // x, y and brightness come from separate values.
        const double x = r.left() + gridValue(i, 1, seed) * r.width();
        const double y = r.top() + gridValue(i, 2, seed) * r.height();
        const double lightShade = gridValue(i, 3, seed);
        // Brightness sets both alpha and size. lightShade = 0.5 gives alpha 155 and a radius of
        // 0.75 pixels.
        p.setBrush(QColor(255, 255, 230, static_cast<int>(60 + lightShade * 190)));
        p.drawEllipse(QPointF(x, y), 0.4 + lightShade * 0.7, 0.4 + lightShade * 0.7);
    }
}

// A glowing crescent moon of radius r at m.
void moon(QPainter& p, QPointF m, double r)
{
    // The glow extends to 2.2 radii and reaches zero alpha at its edge, so it has no visible
    // border against the sky.
    QRadialGradient glow(m, r * 2.2);
    glow.setColorAt(0, QColor(255, 250, 200, 90));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(m, r * 2.2, r * 2.2);
    QPainterPath disc;
    disc.addEllipse(m, r, r);
    QPainterPath shadow;
    // The subtracted circle is smaller and shifted right and up, leaving a crescent that is thick
    // on the left. For r = 11, the cut-out centre sits 4.95 right and 2.75 up, with radius 9.35.
    shadow.addEllipse(m + QPointF(r * 0.45, -r * 0.25), r * 0.85, r * 0.85);
    // The light is centred half a radius to the left, on the thick side of the crescent.
    QRadialGradient light(m - QPointF(r * 0.5, 0), r * 1.2);
    light.setColorAt(0, QColor(255, 252, 226));
    light.setColorAt(1, QColor(232, 206, 120));
    p.setBrush(light);
    p.drawPath(disc.subtracted(shadow));
}

// A quarter of the money wheel peeking in, with the wheel's own colours.
void wheelCutout(QPainter& p, QPointF middle, double r)
{
    p.setPen(QPen(QColor(120, 86, 24), 1));
    for (int fieldIndex = 1; fieldIndex <= 24; ++fieldIndex) {
        p.setBrush(wheelFieldColour(fieldIndex));
        // drawPie takes sixteenths of a degree, anticlockwise from three o'clock. Field n spans
        // n·15° to n·15° + 15°, so field 24 ends where field 1 begins and the 24 pies close the
        // circle.
        p.drawPie(QRectF(middle.x() - r, middle.y() - r, 2 * r, 2 * r), fieldIndex * 15 * 16, 15 * 16);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 172, 40), 3));
    // The brass ring is drawn after all the pies so it covers their outer ends; the hub is drawn
    // over their centre.
    p.drawEllipse(middle, r, r);
    p.setPen(QPen(QColor(120, 86, 24), 1));
    p.setBrush(QColor(214, 172, 40));
    p.drawEllipse(middle, r * 0.18, r * 0.18);
}

void title(QPainter& p, const QRectF& r, int pixel)
{
    // Two passes are made. First a translucent black copy is shifted 1.5 right and 2 down, with
    // the same colour as fill and border, as a shadow. Then the gold face is drawn over it. With
    // pixel = 23, the shadow border is about 1.92 and the gold border about 1.64.
    p.setFont(typeface("Arial", pixel));
    // Dark ring, then a golden face.
    textWithBorder(p, r.translated(1.5, 2), QStringLiteral("Lunara Kreis"), QColor(0, 0, 0, 140), QColor(0, 0, 0, 140),
                pixel / 12.0);
    // The gradient covers one font height centred on r, so the letters show the whole
    // pale-to-orange run whatever the height of r.
    QLinearGradient gold(0, r.center().y() - pixel / 2.0, 0, r.center().y() + pixel / 2.0);
    gold.setColorAt(0, QColor(255, 246, 180));
    gold.setColorAt(0.5, QColor(250, 200, 50));
    gold.setColorAt(1, QColor(200, 120, 20));
    textWithBorder(p, r, QStringLiteral("Lunara Kreis"), gold, QColor(70, 30, 10), pixel / 14.0);
}

} // namespace

QImage splash()
{
    const int w = pictures::splash.width, h = pictures::splash.height;
    DrawingCanvas l(w, h, Qt::black);
    QPainter& p = l.p;
    // Seeds 101 here and 202 in logo() go to gridValue for the star pattern.
    nightSky(p, l.pictureImage.rect(), 101);
    // The centre sits 20 pixels below the picture and 6 left of its right edge. With radius 70,
    // only the wheel's upper part enters the bottom-right corner.
    wheelCutout(p, QPointF(w - 6, h + 20), 70);
    moon(p, QPointF(30, 30), 17);
    title(p, QRectF(50, 4, 250, 46), 36);
    p.setFont(typeface("Verdana", 11, false));
    textWithShadow(p, QRectF(50, 50, 250, 18), QStringLiteral("Das Wortspiel am Wirbelrund"), QColor(230, 226, 255),
                    QColor(0, 0, 0), 1);
    p.setPen(QPen(QColor(250, 200, 50), 2));
    p.setBrush(Qt::NoBrush);
    // Antialiasing goes off only after all text has been drawn. The text keeps smooth edges, and
    // the 2-pixel frame is drawn on whole pixels along the picture's edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    return l.done();
}

QImage logo()
{
    const int w = pictures::logo.width, h = pictures::logo.height;
    DrawingCanvas l(w, h, Qt::black);
    QPainter& p = l.p;
    nightSky(p, l.pictureImage.rect(), 202);
    moon(p, QPointF(20, 22), 11);
    title(p, QRectF(30, 6, w - 32, 34), 23);
    p.setFont(typeface("Verdana", 9, false));
    textWithShadow(p, QRectF(30, 38, w - 32, 16), QStringLiteral("Version 2.22"), QColor(220, 216, 250),
                    QColor(0, 0, 0), 1);
    return l.done();
}

QImage advert(int number)
{
    struct Display {
        QColor from, to;
        const char* line1;
        const char* line2;
    };
    static const Display adverts[4] = {
        {QColor(200, 40, 30), QColor(250, 150, 30), "Mehr Spiele von Vako-Software!",
         "Rätsel, Karten und Denkspiele für die ganze Familie"},
        {QColor(20, 90, 180), QColor(60, 190, 220), "Eigene Rätsel erfinden?",
         "Mit dem Rätseleditor von Lunara Kreis kein Problem!"},
        {QColor(30, 120, 50), QColor(160, 210, 60), "Vako-Setup 2.0",
         "Programme installieren - schnell und einfach"},
        {QColor(110, 40, 150), QColor(230, 80, 150), "Die Vako-Homepage",
         "Neuigkeiten, Hilfe und kostenlose Rätselpakete"},
    };
    // number 1..4 selects entries 0..3, and 5 wraps to the first.
    const Display& a = adverts[(number - 1) % 4];
    // Every banner uses the size of advert1.
    const int w = pictures::advert1.width, h = pictures::advert1.height;
    DrawingCanvas l(w, h, a.from);
    QPainter& p = l.p;
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, a.from);
    gradient.setColorAt(1, a.to);
    p.fillRect(l.pictureImage.rect(), gradient);
    // Light rays from the lower left for a little show.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // The angles run from −80° to +80° in 20° steps from straight up, each wedge 0.12 radians
        // wide and 600 long from (0, h). The four negative angles put the wedge entirely left of
        // the picture, so only five rays appear.
        const double w0 = (i * 20 - 80) * std::numbers::pi / 180;
        QPainterPath ray;
        ray.moveTo(0, h);
        ray.lineTo(QPointF(std::sin(w0) * 600, h - std::cos(w0) * 600));
        ray.lineTo(QPointF(std::sin(w0 + 0.12) * 600, h - std::cos(w0 + 0.12) * 600));
        ray.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawPath(ray);
    }
    // The headline gets the largest Arial size from 24 down to 14 that fits w − 20 pixels. The
    // second line tries Verdana from 11 down to 8 within w − 16.
    p.setFont(fittingFont("Arial", 24, 14, QString::fromUtf8(a.line1), w - 20));
    // Border and shadow colours are the start colour scaled by 0.4 and 0.3, so each banner's text
    // edges match its own gradient.
    textWithBorder(p, QRectF(0, 10, w, 36), QString::fromUtf8(a.line1), QColor(255, 250, 230), scaleBrightness(a.from, 0.4), 1.6);
    p.setFont(fittingFont("Verdana", 11, 8, QString::fromUtf8(a.line2), w - 16, false));
    textWithShadow(p, QRectF(0, 48, w, 18), QString::fromUtf8(a.line2), QColor(255, 255, 255), scaleBrightness(a.from, 0.3),
                    1);
    p.setFont(typeface("Verdana", 10));
    textWithShadow(p, QRectF(0, 68, w, 16), QStringLiteral("Hier klicken!"), QColor(255, 236, 90), QColor(0, 0, 0, 160),
                    1);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel stroke centred on a rect inset by one pixel covers exactly the outer two pixels
    // of the picture.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return l.done();
}

QImage computerMark()
{
    const int w = pictures::computerMark.width, h = pictures::computerMark.height;
    DrawingCanvas l(w, h, Qt::black);
    QPainter& p = l.p;
    // A small monitor with a smiling face, on the black name bar.
    p.setPen(QPen(QColor(80, 84, 96), 1));
    p.setBrush(QBrush(QColor(200, 204, 214)));
    // Coordinates ending in .5 centre each 1-pixel outline on a pixel row, so the antialiasing
    // does not smear it over two rows.
    p.drawRoundedRect(QRectF(3.5, 0.5, 17, 12), 1.5, 1.5);
    QLinearGradient screen(0, 2, 0, 11);
    screen.setColorAt(0, QColor(80, 230, 120));
    screen.setColorAt(1, QColor(20, 130, 60));
    p.setBrush(screen);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 2.5, 13, 8));
    p.setBrush(QColor(10, 50, 20));
    p.drawEllipse(QPointF(9.5, 5.2), 1, 1);
    p.drawEllipse(QPointF(14.5, 5.2), 1, 1);
    p.setPen(QPen(QColor(10, 50, 20), 1));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 200° anticlockwise through 140° to 340°, the bottom of the ellipse, which
    // bends the mouth into a smile.
    p.drawArc(QRectF(9, 5, 6, 4), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 164, 176));
    p.drawRect(QRectF(10, 12.5, 4, 1.5));
    p.drawRoundedRect(QRectF(6.5, 14, 11, 2), 1, 1);
    return l.done();
}

QImage folderPicture()
{
    const int w = pictures::newFolderGlyph.width, h = pictures::newFolderGlyph.height;
    // The ground is a light grey, not black like the other pictures here.
    DrawingCanvas l(w, h, QColor(192, 192, 192));
    QPainter& p = l.p;
    // A folder with a little spark: a new folder.
    p.setPen(QPen(QColor(140, 100, 10), 1));
    p.setBrush(QColor(220, 170, 50));
    p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(5.5, 4.5), QPointF(7, 6), QPointF(13.5, 6),
                             QPointF(13.5, 14.5), QPointF(1.5, 14.5)}));
    p.setBrush(QColor(250, 214, 100));
    p.drawRect(QRectF(1.5, 8, 12, 6.5));
    // The red plus is drawn last, over the folder, with its strokes crossing at (12.5, 3).
    p.setPen(QPen(QColor(230, 60, 30), 1.3));
    p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(10, 3), QPointF(15, 3));
    return l.done();
}

} // namespace vk::assets
