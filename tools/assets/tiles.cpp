#include "tools/assets/tiles.h"

#include "components/pictures.h"
#include "platform/widgets/fonts.h"
#include "platform/text.h"
#include "tools/assets/painting.h"
#include "tools/assets/noise.h"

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

struct Colours {
    QColor top, bottom, light, shadow;
};

const Colours yellow{QColor(255, 236, 120), QColor(236, 180, 30), QColor(255, 250, 210), QColor(150, 100, 10)};
const Colours grey{QColor(128, 134, 146), QColor(78, 82, 92), QColor(190, 196, 206), QColor(36, 38, 44)};

// The socket behind a tile: seen at the rounded corners and while the tile turns.
QImage base()
{
    QImage pictureImage = newPicture(W, H, QColor(52, 52, 56));
    QPainter p(&pictureImage);
    nicePaint(p);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(28, 28, 32));
    g.setColorAt(1, QColor(70, 70, 76));
    p.fillRect(pictureImage.rect(), g);
    // An inner shadow along the top and left edges gives the socket depth.
    p.setPen(QPen(QColor(10, 10, 12), 2));
    p.drawLine(QPointF(1, 1), QPointF(W - 1, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, H - 1));
    return pictureImage;
}

// One face of a tile with its rounded bevel and a fine grain, the letter (if any) on it.
QImage area(const Colours& f, const QString& character)
{
    QImage pictureImage(W, H, QImage::Format_ARGB32_Premultiplied);
    pictureImage.fill(Qt::transparent);
    QPainter p(&pictureImage);
    nicePaint(p);
    const QRectF outer(0.5, 0.5, W - 1, H - 1);
    QLinearGradient gradient(0, 0, 0, H);
    gradient.setColorAt(0, f.top);
    gradient.setColorAt(1, f.bottom);
    p.setPen(QPen(scaleBrightness(f.shadow, 0.7), 1));
    p.setBrush(gradient);
    p.drawRoundedRect(outer, 3, 3);
    // Bevel: light band at the top and left, dark band at the bottom and right.
    p.setBrush(Qt::NoBrush);
    QColor light = f.light;
    light.setAlpha(200);
    QColor shadow = f.shadow;
    shadow.setAlpha(170);
    p.setPen(QPen(light, 2));
    p.drawLine(QPointF(3, 2), QPointF(W - 4, 2));
    p.drawLine(QPointF(2, 3), QPointF(2, H - 4));
    p.setPen(QPen(shadow, 2));
    p.drawLine(QPointF(3, H - 2), QPointF(W - 3, H - 2));
    p.drawLine(QPointF(W - 2, 3), QPointF(W - 2, H - 3));
    // A faint sheen on the upper half, as on a lacquered tile.
    QLinearGradient gloss(0, 3, 0, H / 2.0);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(4, 4, W - 8, H / 2.0 - 4), 2, 2);
    p.end();

    // Grain: a seeded speckle of ±4 levels, the same on every tile.
    for (int y = 3; y < H - 3; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pictureImage.scanLine(y));
        for (int x = 3; x < W - 3; ++x) {
            const int d = static_cast<int>(gridHash(x, y, 4711) % 9) - 4;
            const QRgb c = row[x];
            row[x] = qRgba(std::clamp(qRed(c) + d, 0, qAlpha(c)), std::clamp(qGreen(c) + d, 0, qAlpha(c)),
                             std::clamp(qBlue(c) + d, 0, qAlpha(c)), qAlpha(c));
        }
    }

    if (!character.isEmpty()) {
        QPainter q(&pictureImage);
        nicePaint(q);
        const QFont font = typeface("Arial", pointsToPixels(14));
        q.setFont(font);
        // Centred on the capital height, so all letters share one baseline.
        const QFontMetricsF fm(font);
        const double x = W / 2.0 - fm.horizontalAdvance(character) / 2;
        const double y = H / 2.0 + fm.capHeight() / 2;
        QPainterPath path;
        path.addText(QPointF(x, y), font, character);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 250, 220, 170)); // pressed-in look: light edge below
        q.drawPath(path.translated(0.8, 1.0));
        q.setBrush(QColor(20, 16, 8));
        q.drawPath(path);
    }
    return pictureImage;
}

QImage whole(const QImage& face)
{
    QImage pictureImage = base();
    QPainter p(&pictureImage);
    p.drawImage(0, 0, face);
    return pictureImage;
}

} // namespace

QImage tileGrey()
{
    return whole(area(grey, {}));
}

QImage tileYellow()
{
    return whole(area(yellow, {}));
}

QImage umdrehBild(char character, int n)
{
    const QString text = fromAnsi(std::string_view(&character, 1));
    if (n <= 1)
        return whole(area(yellow, {}));
    if (n >= pictures::flipFrames)
        return whole(area(yellow, text));

    // The tile turns about its vertical middle axis by 22.5 degrees per frame.
    const double angle = (n - 1) * std::numbers::pi / 8;
    const double halfWidth = std::abs(std::cos(angle)) * W / 2; // half the visible width
    const double depth = std::sin(angle);
    QImage pictureImage = base();
    QPainter p(&pictureImage);
    nicePaint(p);
    const double middle = W / 2.0;

    if (halfWidth < 1) {
        // Edge-on: only the tile's rim is seen, a thin golden line.
        QLinearGradient edge(0, 0, 0, H);
        edge.setColorAt(0, QColor(250, 220, 110));
        edge.setColorAt(1, QColor(150, 100, 10));
        p.fillRect(QRectF(middle - 1.5, 1, 3, H - 2), edge);
        return pictureImage;
    }

    // Perspective: the edge that comes towards the viewer keeps the full height, the far edge
    // shrinks. In the first half the right edge comes forward, after the edge-on frame the left.
    const bool firstHalf = angle < std::numbers::pi / 2;
    const double shrink = 0.16 * depth * H / 2;
    const double left = middle - halfWidth, right = middle + halfWidth;
    const double topLeftCorner = firstHalf ? shrink : 0, topRightCorner = firstHalf ? 0 : shrink;
    QPolygonF destination;
    destination << QPointF(left, topLeftCorner) << QPointF(right, topRightCorner) << QPointF(right, H - topRightCorner)
         << QPointF(left, H - topLeftCorner);
    QPolygonF source;
    source << QPointF(0, 0) << QPointF(W, 0) << QPointF(W, H) << QPointF(0, H);
    QTransform figure;
    if (!QTransform::quadToQuad(source, destination, figure))
        throw std::logic_error("flip frame: the tile cannot be mapped onto its turned outline");

    // Drop shadow of the turning tile on its socket.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPolygon(destination.translated(firstHalf ? 2 : -2, 2));

    p.setTransform(figure);
    p.drawImage(0, 0, area(yellow, firstHalf ? QString() : text));
    p.resetTransform();

    // Shading: the more the face turns away from the light, the darker it gets, with the far
    // side darkest.
    const double dark = 0.55 * (1 - std::abs(std::cos(angle)));
    QLinearGradient shadow(left, 0, right, 0);
    const QColor near(0, 0, 0, static_cast<int>(255 * dark * 0.5));
    const QColor far(0, 0, 0, static_cast<int>(255 * std::min(1.0, dark * 1.4)));
    shadow.setColorAt(0, firstHalf ? far : near);
    shadow.setColorAt(1, firstHalf ? near : far);
    p.setBrush(shadow);
    p.drawPolygon(destination);
    return pictureImage;
}

} // namespace vk::assets
