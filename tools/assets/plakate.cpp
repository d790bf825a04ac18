/*
 * Paints the large pictures: the start-up picture, the small logo, four advertisement banners, the
 * computer-player mark and a new-folder glyph. Each public function opens a Leinwand sized from
 * the pictures catalogue, draws through l.p in a fixed order where later strokes cover earlier
 * ones, and returns l.fertig(). The start-up picture and the logo share the helpers in the
 * anonymous namespace: a starry sky, a crescent moon and the title. The start-up picture also
 * shows part of the wheel in the colours of radFeldFarbe. Helpers leave the painter's pen and
 * brush as they last set them.
 */
#include "tools/assets/plakate.h"

#include "components/pictures.h"
#include "tools/assets/malen.h"
#include "tools/assets/rad.h"
#include "tools/assets/rauschen.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace vk::assets {

namespace {

// A night sky: deep blue fading to violet, with seeded stars.
void nachthimmel(QPainter& p, const QRect& r, std::uint32_t seed)
{
    QLinearGradient himmel(0, r.top(), 0, r.bottom());
    himmel.setColorAt(0, QColor(8, 14, 48));
    himmel.setColorAt(0.7, QColor(36, 28, 92));
    himmel.setColorAt(1, QColor(70, 40, 110));
    p.fillRect(r, himmel);
    // One star per 160 square pixels, rounded down by integer division. A 320 × 80 area gets 160
    // stars.
    const int sterne = r.width() * r.height() / 160;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < sterne; ++i) {
        // The second argument (1, 2, 3) keeps a star's x, y and brightness apart while i and seed
        // stay the same.
        const double x = r.left() + gitterWert(i, 1, seed) * r.width();
        const double y = r.top() + gitterWert(i, 2, seed) * r.height();
        const double hell = gitterWert(i, 3, seed);
        // Brightness drives both alpha and radius. A value of 0.5 gives alpha 155 and a radius of
        // 0.75 pixels.
        p.setBrush(QColor(255, 255, 230, static_cast<int>(60 + hell * 190)));
        p.drawEllipse(QPointF(x, y), 0.4 + hell * 0.7, 0.4 + hell * 0.7);
    }
}

// A glowing crescent moon of radius r at m.
void mond(QPainter& p, QPointF m, double r)
{
    // The glow reaches 2.2 radii and fades to fully transparent at that edge, so it blends into
    // the sky without a rim.
    QRadialGradient schein(m, r * 2.2);
    schein.setColorAt(0, QColor(255, 250, 200, 90));
    schein.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(schein);
    p.drawEllipse(m, r * 2.2, r * 2.2);
    QPainterPath scheibe;
    scheibe.addEllipse(m, r, r);
    QPainterPath schatten;
    // Subtracting a smaller circle shifted right and up leaves a crescent that is thick on the
    // left. For r = 17, the cut-out sits 7.65 right and 4.25 up, with radius 14.45.
    schatten.addEllipse(m + QPointF(r * 0.45, -r * 0.25), r * 0.85, r * 0.85);
    // The light is centred half a radius left of the middle, on the crescent's thick side.
    QRadialGradient licht(m - QPointF(r * 0.5, 0), r * 1.2);
    licht.setColorAt(0, QColor(255, 252, 226));
    licht.setColorAt(1, QColor(232, 206, 120));
    p.setBrush(licht);
    p.drawPath(scheibe.subtracted(schatten));
}

// A quarter of the money wheel peeking in, with the wheel's own colours.
void radAusschnitt(QPainter& p, QPointF mitte, double r)
{
    p.setPen(QPen(QColor(120, 86, 24), 1));
    for (int feld = 1; feld <= 24; ++feld) {
        p.setBrush(radFeldFarbe(feld));
        // Qt angles are in sixteenths of a degree, anticlockwise from three o'clock. Field n
        // covers n·15° to n·15° + 15°, so field 24 covers 360° to 375°, which is the same as 0° to
        // 15°. Together the 24 fields close the full circle.
        p.drawPie(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r), feld * 15 * 16, 15 * 16);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 172, 40), 3));
    // The 3-pixel ring is drawn after every segment so it covers their outer ends.
    p.drawEllipse(mitte, r, r);
    p.setPen(QPen(QColor(120, 86, 24), 1));
    p.setBrush(QColor(214, 172, 40));
    p.drawEllipse(mitte, r * 0.18, r * 0.18);
}

void titel(QPainter& p, const QRectF& r, int pixel)
{
    // The text is drawn twice. First comes a copy shifted 1.5 right and 2 down, with fill and
    // border in the same translucent black, which acts as a shadow. Then the gold face goes on
    // top. For pixel = 36, the shadow's border is 3 pixels and the gold face's about 2.57.
    p.setFont(schrift("Arial", pixel));
    // Dark ring, then a golden face.
    textMitRand(p, r.translated(1.5, 2), QStringLiteral("Lunara Kreis"), QColor(0, 0, 0, 140), QColor(0, 0, 0, 140),
                pixel / 12.0);
    // The gradient spans one font height centred on the rect, so the pale-to-orange change always
    // falls across the letters, whatever the rect's height.
    QLinearGradient gold(0, r.center().y() - pixel / 2.0, 0, r.center().y() + pixel / 2.0);
    gold.setColorAt(0, QColor(255, 246, 180));
    gold.setColorAt(0.5, QColor(250, 200, 50));
    gold.setColorAt(1, QColor(200, 120, 20));
    textMitRand(p, r, QStringLiteral("Lunara Kreis"), gold, QColor(70, 30, 10), pixel / 14.0);
}

} // namespace

QImage splash()
{
    const int w = pictures::splash.width, h = pictures::splash.height;
    Leinwand l(w, h, Qt::black);
    QPainter& p = l.p;
    // Seed 101 here and 202 in logo() are passed to gitterWert for the star pattern.
    nachthimmel(p, l.bild.rect(), 101);
    // The wheel's centre lies 20 pixels below the bottom edge and 6 left of the right edge. With
    // radius 70, only its upper part reaches into the corner.
    radAusschnitt(p, QPointF(w - 6, h + 20), 70);
    mond(p, QPointF(30, 30), 17);
    titel(p, QRectF(50, 4, 250, 46), 36);
    p.setFont(schrift("Verdana", 11, false));
    textMitSchatten(p, QRectF(50, 50, 250, 18), QStringLiteral("Das Wortspiel am Wirbelrund"), QColor(230, 226, 255),
                    QColor(0, 0, 0), 1);
    p.setPen(QPen(QColor(250, 200, 50), 2));
    p.setBrush(Qt::NoBrush);
    // Antialiasing is switched off only after all text, so the text stays smooth while the 2-pixel
    // frame lands on whole pixels at the picture's edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, w - 1, h - 1);
    return l.fertig();
}

QImage logo()
{
    const int w = pictures::logo.width, h = pictures::logo.height;
    Leinwand l(w, h, Qt::black);
    QPainter& p = l.p;
    nachthimmel(p, l.bild.rect(), 202);
    mond(p, QPointF(20, 22), 11);
    titel(p, QRectF(30, 6, w - 32, 34), 23);
    p.setFont(schrift("Verdana", 9, false));
    textMitSchatten(p, QRectF(30, 38, w - 32, 16), QStringLiteral("Version 2.22"), QColor(220, 216, 250),
                    QColor(0, 0, 0), 1);
    return l.fertig();
}

QImage werbung(int nummer)
{
    struct Anzeige {
        QColor von, bis;
        const char* zeile1;
        const char* zeile2;
    };
    static const Anzeige anzeigen[4] = {
        {QColor(200, 40, 30), QColor(250, 150, 30), "Mehr Spiele von Vako-Software!",
         "Rätsel, Karten und Denkspiele für die ganze Familie"},
        {QColor(20, 90, 180), QColor(60, 190, 220), "Eigene Rätsel erfinden?",
         "Mit dem Rätseleditor von Lunara Kreis kein Problem!"},
        {QColor(30, 120, 50), QColor(160, 210, 60), "Vako-Setup 2.0",
         "Programme installieren - schnell und einfach"},
        {QColor(110, 40, 150), QColor(230, 80, 150), "Die Vako-Homepage",
         "Neuigkeiten, Hilfe und kostenlose Rätselpakete"},
    };
    // Numbers 1 to 4 pick entries 0 to 3, and 5 wraps back to the first.
    const Anzeige& a = anzeigen[(nummer - 1) % 4];
    // All four banners take the size of advert1.
    const int w = pictures::advert1.width, h = pictures::advert1.height;
    Leinwand l(w, h, a.von);
    QPainter& p = l.p;
    QLinearGradient verlauf(0, 0, w, h);
    verlauf.setColorAt(0, a.von);
    verlauf.setColorAt(1, a.bis);
    p.fillRect(l.bild.rect(), verlauf);
    // Light rays from the lower left for a little show.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // Nine wedges are drawn, from −80° to +80° in 20° steps, measured from straight up at the
        // lower-left corner. Each wedge is 0.12 radians wide and 600 pixels long. The four
        // negative angles lie wholly left of x = 0, so five rays are seen.
        const double w0 = (i * 20 - 80) * std::numbers::pi / 180;
        QPainterPath strahl;
        strahl.moveTo(0, h);
        strahl.lineTo(QPointF(std::sin(w0) * 600, h - std::cos(w0) * 600));
        strahl.lineTo(QPointF(std::sin(w0 + 0.12) * 600, h - std::cos(w0 + 0.12) * 600));
        strahl.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawPath(strahl);
    }
    // passendeSchrift picks the headline font between 24 and 14 pixels for a width of w − 20. The
    // second line uses 11 and 8 for w − 16.
    p.setFont(passendeSchrift("Arial", 24, 14, QString::fromUtf8(a.zeile1), w - 20));
    // The ring colour comes from the banner's start colour through hellig, so each banner's border
    // suits its own background.
    textMitRand(p, QRectF(0, 10, w, 36), QString::fromUtf8(a.zeile1), QColor(255, 250, 230), hellig(a.von, 0.4), 1.6);
    p.setFont(passendeSchrift("Verdana", 11, 8, QString::fromUtf8(a.zeile2), w - 16, false));
    textMitSchatten(p, QRectF(0, 48, w, 18), QString::fromUtf8(a.zeile2), QColor(255, 255, 255), hellig(a.von, 0.3),
                    1);
    p.setFont(schrift("Verdana", 10));
    textMitSchatten(p, QRectF(0, 68, w, 16), QStringLiteral("Hier klicken!"), QColor(255, 236, 90), QColor(0, 0, 0, 160),
                    1);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel pen on a rect inset by 1 keeps the whole stroke inside the picture.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return l.fertig();
}

QImage computerMarke()
{
    const int w = pictures::computerMark.width, h = pictures::computerMark.height;
    Leinwand l(w, h, Qt::black);
    QPainter& p = l.p;
    // A small monitor with a smiling face, on the black name bar.
    p.setPen(QPen(QColor(80, 84, 96), 1));
    p.setBrush(QBrush(QColor(200, 204, 214)));
    // Half-pixel coordinates centre 1-pixel outlines on a pixel row, so they are not spread across
    // two rows.
    p.drawRoundedRect(QRectF(3.5, 0.5, 17, 12), 1.5, 1.5);
    QLinearGradient schirm(0, 2, 0, 11);
    schirm.setColorAt(0, QColor(80, 230, 120));
    schirm.setColorAt(1, QColor(20, 130, 60));
    p.setBrush(schirm);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(5.5, 2.5, 13, 8));
    p.setBrush(QColor(10, 50, 20));
    p.drawEllipse(QPointF(9.5, 5.2), 1, 1);
    p.drawEllipse(QPointF(14.5, 5.2), 1, 1);
    p.setPen(QPen(QColor(10, 50, 20), 1));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 200° and runs 140° anticlockwise to 340°. That is the lower part of the
    // ellipse, which turns the mouth up into a smile.
    p.drawArc(QRectF(9, 5, 6, 4), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 164, 176));
    p.drawRect(QRectF(10, 12.5, 4, 1.5));
    p.drawRoundedRect(QRectF(6.5, 14, 11, 2), 1, 1);
    return l.fertig();
}

QImage ordnerbild()
{
    const int w = pictures::newFolderGlyph.width, h = pictures::newFolderGlyph.height;
    Leinwand l(w, h, QColor(192, 192, 192));
    QPainter& p = l.p;
    // A folder with a little spark: a new folder.
    p.setPen(QPen(QColor(140, 100, 10), 1));
    p.setBrush(QColor(220, 170, 50));
    p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(5.5, 4.5), QPointF(7, 6), QPointF(13.5, 6),
                             QPointF(13.5, 14.5), QPointF(1.5, 14.5)}));
    p.setBrush(QColor(250, 214, 100));
    p.drawRect(QRectF(1.5, 8, 12, 6.5));
    // The red plus, with strokes at x = 12.5 and y = 3 crossing in the top right, is drawn last so
    // nothing covers it.
    p.setPen(QPen(QColor(230, 60, 30), 1.3));
    p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(10, 3), QPointF(15, 3));
    return l.fertig();
}

} // namespace vk::assets
