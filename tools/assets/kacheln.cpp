#include "tools/assets/kacheln.h"

#include "components/pictures.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"
#include "tools/assets/malen.h"
#include "tools/assets/rauschen.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <stdexcept>
#include <numbers>

namespace vk::assets {

namespace {

constexpr int W = pictures::tileWidth;
constexpr int H = pictures::tileHeight;

struct Farben {
    QColor oben, unten, licht, schatten;
};

const Farben gelb{QColor(255, 236, 120), QColor(236, 180, 30), QColor(255, 250, 210), QColor(150, 100, 10)};
const Farben grau{QColor(128, 134, 146), QColor(78, 82, 92), QColor(190, 196, 206), QColor(36, 38, 44)};

// The socket behind a tile: seen at the rounded corners and while the tile turns.
QImage sockel()
{
    QImage bild = neuesBild(W, H, QColor(52, 52, 56));
    QPainter p(&bild);
    schoenMalen(p);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(28, 28, 32));
    g.setColorAt(1, QColor(70, 70, 76));
    p.fillRect(bild.rect(), g);
    // An inner shadow along the top and left edges gives the socket depth.
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.drawLine(QPointF(1, 1), QPointF(W - 1, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, H - 1));
    return bild;
}

// One face of a tile with its rounded bevel and a fine grain, the letter (if any) on it.
QImage flaeche(const Farben& f, const QString& zeichen)
{
    QImage bild(W, H, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    schoenMalen(p);
    const QRectF aussen(0.5, 0.5, W - 1, H - 1);
    QLinearGradient verlauf(0, 0, 0, H);
    verlauf.setColorAt(0, f.oben);
    verlauf.setColorAt(1, f.unten);
    p.setPen(QPen(hellig(f.schatten, 0.7), 1));
    p.setBrush(verlauf);
    p.drawRoundedRect(aussen, 3, 3);
    // Bevel: light band at the top and left, dark band at the bottom and right.
    p.setBrush(Qt::NoBrush);
    QColor licht = f.licht;
    licht.setAlpha(200);
    QColor schatten = f.schatten;
    schatten.setAlpha(170);
    p.setPen(QPen(licht, 2));
    p.drawLine(QPointF(3, 2), QPointF(W - 4, 2));
    p.drawLine(QPointF(2, 3), QPointF(2, H - 4));
    p.setPen(QPen(schatten, 2));
    p.drawLine(QPointF(3, H - 2), QPointF(W - 3, H - 2));
    p.drawLine(QPointF(W - 2, 3), QPointF(W - 2, H - 3));
    // A faint sheen on the upper half, as on a lacquered tile.
    QLinearGradient glanz(0, 3, 0, H / 2.0);
    glanz.setColorAt(0, QColor(255, 255, 255, 70));
    glanz.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glanz);
    p.drawRoundedRect(QRectF(4, 4, W - 8, H / 2.0 - 4), 2, 2);
    p.end();

    // Grain: a seeded speckle of ±4 levels, the same on every tile.
    for (int y = 3; y < H - 3; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 3; x < W - 3; ++x) {
            const int d = static_cast<int>(gitterHash(x, y, 4711) % 9) - 4;
            const QRgb c = zeile[x];
            zeile[x] = qRgba(std::clamp(qRed(c) + d, 0, qAlpha(c)), std::clamp(qGreen(c) + d, 0, qAlpha(c)),
                             std::clamp(qBlue(c) + d, 0, qAlpha(c)), qAlpha(c));
        }
    }

    if (!zeichen.isEmpty()) {
        QPainter q(&bild);
        schoenMalen(q);
        const QFont font = schrift("Arial", pointsToPixels(14));
        q.setFont(font);
        // Centred on the capital height, so all letters share one baseline.
        const QFontMetricsF fm(font);
        const double x = W / 2.0 - fm.horizontalAdvance(zeichen) / 2;
        const double y = H / 2.0 + fm.capHeight() / 2;
        QPainterPath pfad;
        pfad.addText(QPointF(x, y), font, zeichen);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 250, 220, 170)); // pressed-in look: light edge below
        q.drawPath(pfad.translated(0.8, 1.0));
        q.setBrush(QColor(20, 16, 8));
        q.drawPath(pfad);
    }
    return bild;
}

QImage ganz(const QImage& gesicht)
{
    QImage bild = sockel();
    QPainter p(&bild);
    p.drawImage(0, 0, gesicht);
    return bild;
}

} // namespace

QImage kachelGrau()
{
    return ganz(flaeche(grau, {}));
}

QImage kachelGelb()
{
    return ganz(flaeche(gelb, {}));
}

QImage umdrehBild(char zeichen, int n)
{
    const QString text = fromAnsi(std::string_view(&zeichen, 1));
    if (n <= 1)
        return ganz(flaeche(gelb, {}));
    if (n >= pictures::flipFrames)
        return ganz(flaeche(gelb, text));

    // The tile turns about its vertical middle axis by 22.5 degrees per frame.
    const double winkel = (n - 1) * std::numbers::pi / 8;
    const double breite = std::abs(std::cos(winkel)) * W / 2; // half the visible width
    const double tiefe = std::sin(winkel);
    QImage bild = sockel();
    QPainter p(&bild);
    schoenMalen(p);
    const double mitte = W / 2.0;

    if (breite < 1) {
        // Edge-on: only the tile's rim is seen, a thin golden line.
        QLinearGradient rand(0, 0, 0, H);
        rand.setColorAt(0, QColor(250, 220, 110));
        rand.setColorAt(1, QColor(150, 100, 10));
        p.fillRect(QRectF(mitte - 1.5, 1, 3, H - 2), rand);
        return bild;
    }

    // Perspective: the edge that comes towards the viewer keeps the full height, the far edge
    // shrinks. In the first half the right edge comes forward, after the edge-on frame the left.
    const bool ersteHaelfte = winkel < std::numbers::pi / 2;
    const double schrumpf = 0.16 * tiefe * H / 2;
    const double links = mitte - breite, rechts = mitte + breite;
    const double linksOben = ersteHaelfte ? schrumpf : 0, rechtsOben = ersteHaelfte ? 0 : schrumpf;
    QPolygonF ziel;
    ziel << QPointF(links, linksOben) << QPointF(rechts, rechtsOben) << QPointF(rechts, H - rechtsOben)
         << QPointF(links, H - linksOben);
    QPolygonF quelle;
    quelle << QPointF(0, 0) << QPointF(W, 0) << QPointF(W, H) << QPointF(0, H);
    QTransform abbildung;
    if (!QTransform::quadToQuad(quelle, ziel, abbildung))
        throw std::logic_error("flip frame: the tile cannot be mapped onto its turned outline");

    // Drop shadow of the turning tile on its socket.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPolygon(ziel.translated(ersteHaelfte ? 2 : -2, 2));

    p.setTransform(abbildung);
    p.drawImage(0, 0, flaeche(gelb, ersteHaelfte ? QString() : text));
    p.resetTransform();

    // Shading: the more the face turns away from the light, the darker it gets, with the far
    // side darkest.
    const double dunkel = 0.55 * (1 - std::abs(std::cos(winkel)));
    QLinearGradient schatten(links, 0, rechts, 0);
    const QColor nah(0, 0, 0, static_cast<int>(255 * dunkel * 0.5));
    const QColor fern(0, 0, 0, static_cast<int>(255 * std::min(1.0, dunkel * 1.4)));
    schatten.setColorAt(0, ersteHaelfte ? fern : nah);
    schatten.setColorAt(1, ersteHaelfte ? nah : fern);
    p.setBrush(schatten);
    p.drawPolygon(ziel);
    return bild;
}

} // namespace vk::assets
