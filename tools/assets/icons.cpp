/*
 * Paints the toolbar icons, one public function per icon. Each passes a drawing lambda to symbol,
 * which runs it on a white canvas of the shared icon size and then cleans the light fringe.
 * vertical, leaf and arrow are drawing helpers used by several icons; leaf and arrow leave the pen
 * and brush changed, so the callers set their own afterwards.
 */
#include "tools/assets/icons.h"

#include "components/pictures.h"
#include "tools/assets/painting.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <numbers>

namespace vk::assets {

namespace {

// Dark outline shared by the sheet, pencil, window, door and chart axes.
const QColor outline(40, 40, 48);

// Paints an icon on white and cleans the light fringe, so that no near-white halo stays
// visible on the toolbar's stone.
QImage symbol(const std::function<void(QPainter&)>& paint)
{
    // Every icon takes its size from iconNewGame, so all icons share one size.
    DrawingCanvas l(pictures::iconNewGame.width, pictures::iconNewGame.height, Qt::white);
    paint(l.p);
    QImage pictureImage = l.done();
    whiteClean(pictureImage, 246);
    return pictureImage;
}

// The gradient runs along y only, from a at top to b at bottom, in the painter's coordinates;
// outside that span the end colours continue.
QLinearGradient vertical(double top, double bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A small sheet of paper with a folded corner.
void leaf(QPainter& p, double x, double y, double w, double h)
{
    // The outline cuts a 4-pixel diagonal off the top-right corner, and the triangle drawn
    // afterwards shades the fold: leaf(7.5, 1.5, 13, 13) folds between x 16.5 and 20.5 and y 1.5
    // and 5.5.
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(248, 246, 228));
    p.drawPath(path);
    p.setBrush(QColor(200, 200, 210));
    p.drawPolygon(QPolygonF({QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4)}));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double thickness)
{
    // e is the unit direction and n its perpendicular. The shaft stops 3 pixels short of the tip
    // so that its round cap stays under the head, which reaches 5 pixels back and 4 to each side.
    const QPointF d = to - from;
    const double l = std::hypot(d.x(), d.y());
    const QPointF e = d / l, n(-e.y(), e.x());
    // The darker stroke, 1.5 wider, lies under the shaft and shows as its outline.
    p.setPen(QPen(scaleBrightness(colour, 0.5), thickness + 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to - e * 3);
    p.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to - e * 3);
    p.setPen(QPen(scaleBrightness(colour, 0.5), 1));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, to - e * 5 + n * 4, to - e * 5 - n * 4}));
}

} // namespace

QImage symbolNewGame()
{
    return symbol([](QPainter& p) {
        // A little wheel and a green start arrow.
        const QPointF m(10, 8);
        // Six 60-degree slices; Qt counts pie angles in sixteenths of a degree, counterclockwise
        // from three o'clock.
        const QColor colours[6] = {QColor(230, 40, 40), QColor(250, 200, 20), QColor(40, 160, 60),
                                  QColor(40, 110, 220), QColor(160, 60, 200), QColor(250, 130, 20)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            p.setBrush(colours[i]);
            p.drawPie(QRectF(m.x() - 7, m.y() - 7, 14, 14), i * 60 * 16, 60 * 16);
        }
        p.setPen(QPen(QColor(120, 80, 20), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, 7, 7);
        p.setBrush(QColor(230, 190, 80));
        p.drawEllipse(m, 2, 2);
        p.setPen(QPen(QColor(20, 100, 30), 1));
        p.setBrush(QBrush(vertical(3, 13, QColor(120, 230, 110), QColor(20, 140, 40))));
        p.drawPolygon(QPolygonF({QPointF(20, 2.5), QPointF(30, 8), QPointF(20, 13.5)}));
    });
}

QImage symbolPause()
{
    return symbol([](QPainter& p) {
        p.setPen(QPen(QColor(20, 50, 120), 1));
        p.setBrush(QBrush(vertical(1, 15, QColor(130, 180, 250), QColor(30, 80, 190))));
        p.drawRoundedRect(QRectF(10.5, 1.5, 4.5, 13), 1.5, 1.5);
        p.drawRoundedRect(QRectF(17.5, 1.5, 4.5, 13), 1.5, 1.5);
    });
}

QImage symbolHighscore()
{
    return symbol([](QPainter& p) {
        // A golden cup on a small base.
        QPainterPath cup;
        cup.moveTo(10, 1.5);
        cup.lineTo(22, 1.5);
        cup.cubicTo(22, 8, 19, 9.5, 17, 10);
        cup.lineTo(17, 12);
        cup.lineTo(15, 12);
        cup.lineTo(15, 10);
        cup.cubicTo(13, 9.5, 10, 8, 10, 1.5);
        p.setPen(QPen(QColor(200, 140, 20), 1.4));
        p.setBrush(Qt::NoBrush);
        // The handles are drawn before the cup so that the cup covers their inner halves: the left
        // arc is the left half of its ellipse (90 to 270 degrees), the right arc the right half.
        p.drawArc(QRectF(6.5, 2.5, 6, 5), 90 * 16, 180 * 16);
        p.drawArc(QRectF(19.5, 2.5, 6, 5), -90 * 16, 180 * 16);
        // The horizontal gradient spans exactly the cup's width, x 10 to 22.
        QLinearGradient gold(10, 0, 22, 0);
        gold.setColorAt(0, QColor(255, 240, 140));
        gold.setColorAt(0.5, QColor(240, 190, 30));
        gold.setColorAt(1, QColor(170, 110, 10));
        p.setPen(QPen(QColor(120, 80, 10), 1));
        p.setBrush(gold);
        p.drawPath(cup);
        p.setBrush(QColor(120, 70, 30));
        p.drawRect(QRectF(11.5, 12, 9, 3));
    });
}

QImage symbolEditor()
{
    return symbol([](QPainter& p) {
        leaf(p, 7.5, 1.5, 13, 13);
        p.setPen(QPen(QColor(120, 130, 160), 1));
        for (int y = 5; y <= 12; y += 2)
            p.drawLine(QPointF(9.5, y + 0.5), QPointF(18, y + 0.5));
        // A pencil laid across the sheet.
        p.save();
        // The pencil is drawn in a local frame at (19, 9), turned 40 degrees counterclockwise: the
        // body runs from -6 to 5, the pink end to 7.5, the point to -9.5. save and restore keep
        // the turn out of later drawing.
        p.translate(19, 9);
        p.rotate(-40);
        p.setPen(QPen(outline, 0.8));
        p.setBrush(QColor(250, 190, 30));
        p.drawRect(QRectF(-6, -1.8, 11, 3.6));
        p.setBrush(QColor(240, 120, 140));
        p.drawRect(QRectF(5, -1.8, 2.5, 3.6));
        p.setBrush(QColor(240, 210, 160));
        p.drawPolygon(QPolygonF({QPointF(-6, -1.8), QPointF(-9.5, 0), QPointF(-6, 1.8)}));
        p.restore();
    });
}

QImage symbolOptions()
{
    return symbol([](QPainter& p) {
        // A cog wheel.
        const QPointF m(16, 8);
        QPainterPath gear;
        const int teeth = 8;
        // Thirty-two corners 11.25 degrees apart. In each group of four, two lie on the outer
        // radius 7 and two on the root radius 5.2, giving eight flat-topped teeth.
        for (int i = 0; i < teeth * 4; ++i) {
            const double w = i * std::numbers::pi * 2 / (teeth * 4);
            const double r = (i % 4 < 2) ? 7 : 5.2;
            const QPointF q = m + QPointF(std::cos(w), std::sin(w)) * r;
            if (i == 0)
                gear.moveTo(q);
            else
                gear.lineTo(q);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(m, 2.2, 2.2);
        // The gradient's centre sits up and to the left of the hub, so the cog is lit from the top
        // left.
        QRadialGradient steel(m - QPointF(3, 3), 10);
        steel.setColorAt(0, QColor(200, 214, 236));
        steel.setColorAt(1, QColor(70, 90, 130));
        p.setPen(QPen(QColor(30, 40, 70), 0.9));
        p.setBrush(steel);
        // Subtracting the hole leaves it unpainted, so the canvas ground shows through.
        p.drawPath(gear.subtracted(hole));
    });
}

QImage symbolHelp()
{
    return symbol([](QPainter& p) {
        const QPointF m(16, 8);
        QRadialGradient blue(m - QPointF(2, 3), 9);
        blue.setColorAt(0, QColor(110, 170, 250));
        blue.setColorAt(1, QColor(20, 70, 180));
        p.setPen(QPen(QColor(10, 40, 110), 1));
        p.setBrush(blue);
        p.drawEllipse(m, 7, 7);
        p.setFont(typeface("Arial", 12));
        // The 16-wide text box from x 8 to 24 is centred on the circle's x of 16.
        textWithShadow(p, QRectF(8, 0, 16, 16.5), QStringLiteral("?"), QColor(255, 245, 190), QColor(10, 30, 90), 0.8);
    });
}

QImage symbolMinimise()
{
    return symbol([](QPainter& p) {
        // A window frame and the bar it shrinks to.
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(236, 240, 248));
        // A window with a 3-pixel title bar on top, and below it the bar it shrinks to, from x
        // 11.5 to 20.5.
        p.drawRect(QRectF(8.5, 1.5, 15, 9));
        p.setBrush(QBrush(vertical(1, 4, QColor(90, 140, 230), QColor(30, 70, 170))));
        p.drawRect(QRectF(8.5, 1.5, 15, 3));
        p.setBrush(QBrush(vertical(12, 15, QColor(90, 140, 230), QColor(30, 70, 170))));
        p.drawRect(QRectF(11.5, 12.5, 9, 2.5));
    });
}

QImage symbolQuit()
{
    return symbol([](QPainter& p) {
        // An open door and a red arrow leaving through it.
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(90, 70, 50));
        // Dark doorway first, then the door leaf, hinged on its left edge and narrower than the
        // doorway so that it looks swung open; the arrow crosses it from x 14 to 29.
        p.drawRect(QRectF(6.5, 1.5, 10, 13));
        p.setBrush(QBrush(vertical(1, 15, QColor(200, 140, 80), QColor(130, 80, 40))));
        p.drawPolygon(QPolygonF({QPointF(6.5, 1.5), QPointF(12, 3), QPointF(12, 15.5), QPointF(6.5, 14.5)}));
        arrow(p, QPointF(14, 8), QPointF(29, 8), QColor(220, 40, 30), 2.2);
    });
}

QImage symbolFileLoad()
{
    return symbol([](QPainter& p) {
        // An opened folder with a green arrow coming out of it.
        p.setPen(QPen(QColor(140, 100, 10), 1));
        p.setBrush(QColor(220, 170, 50));
        // The back of the folder with its tab. The front flap's top edge reaches further right
        // (24) than its bottom edge (20.5), so the folder looks open.
        p.drawPolygon(QPolygonF({QPointF(4.5, 3.5), QPointF(9.5, 3.5), QPointF(11, 5), QPointF(20.5, 5),
                                 QPointF(20.5, 14.5), QPointF(4.5, 14.5)}));
        p.setBrush(QBrush(vertical(7, 15, QColor(255, 226, 120), QColor(230, 170, 40))));
        p.drawPolygon(QPolygonF({QPointF(7, 8.5), QPointF(24, 8.5), QPointF(20.5, 14.5), QPointF(4.5, 14.5)}));
        arrow(p, QPointF(22, 10), QPointF(27, 2), QColor(40, 170, 60), 1.8);
    });
}

QImage symbolFileSave()
{
    return symbol([](QPainter& p) {
        // A floppy disk.
        p.setPen(QPen(QColor(10, 30, 80), 1));
        p.setBrush(QBrush(vertical(1, 15, QColor(70, 110, 200), QColor(20, 50, 130))));
        // Disk body with its top-right corner cut, then the shutter, its slot and the label with
        // two lines.
        p.drawPolygon(QPolygonF({QPointF(9.5, 1.5), QPointF(20.5, 1.5), QPointF(23.5, 4.5), QPointF(23.5, 14.5),
                                 QPointF(9.5, 14.5)}));
        p.setBrush(QColor(210, 214, 222));
        p.drawRect(QRectF(12.5, 1.5, 8, 4.5));
        p.setBrush(QColor(60, 70, 90));
        p.drawRect(QRectF(17.5, 2.5, 2, 2.5));
        p.setBrush(QColor(248, 248, 240));
        p.drawRect(QRectF(11.5, 8.5, 10, 6));
        p.setPen(QPen(QColor(170, 170, 190), 0.8));
        p.drawLine(QPointF(13, 10.5), QPointF(20, 10.5));
        p.drawLine(QPointF(13, 12.5), QPointF(20, 12.5));
    });
}

QImage symbolNewPuzzle()
{
    return symbol([](QPainter& p) {
        leaf(p, 8.5, 1.5, 12, 13);
        // Three little tiles of a puzzle on the sheet.
        p.setPen(QPen(QColor(140, 100, 10), 0.8));
        p.setBrush(QColor(250, 210, 60));
        // Tiles at x 10, 13.3 and 16.6, each 2.8 wide, leaving 0.5 between them.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(10 + i * 3.3, 6.5, 2.8, 4));
        // A green plus.
        p.setPen(QPen(QColor(20, 110, 30), 1));
        p.setBrush(QColor(60, 190, 70));
        QPainterPath plus;
        plus.addRect(QRectF(22, 7, 7, 2.6));
        plus.addRect(QRectF(24.2, 4.8, 2.6, 7));
        // The two rectangles overlap; simplified() merges them into one outline so that no stroke
        // runs through the middle of the plus, which centres on (25.5, 8.3).
        p.drawPath(plus.simplified());
    });
}

QImage symbolOverview()
{
    return symbol([](QPainter& p) {
        // A list: bullets and lines.
        leaf(p, 7.5, 1.5, 17, 13);
        for (int i = 0; i < 4; ++i) {
            const double y = 4.5 + i * 2.7;
            p.setPen(Qt::NoPen);
            p.setBrush(i % 2 ? QColor(40, 120, 220) : QColor(230, 160, 20));
            p.drawEllipse(QPointF(10.5, y), 1.1, 1.1);
            p.setPen(QPen(QColor(90, 90, 110), 1));
            p.drawLine(QPointF(13, y), QPointF(21.5 - (i % 2) * 3, y));
        }
    });
}

QImage symbolStatistics()
{
    return symbol([](QPainter& p) {
        p.setPen(QPen(outline, 1));
        p.drawLine(QPointF(7.5, 1), QPointF(7.5, 14.5));
        p.drawLine(QPointF(7.5, 14.5), QPointF(25, 14.5));
        const QColor colours[3] = {QColor(230, 60, 40), QColor(40, 150, 60), QColor(40, 100, 220)};
        // The bars stand on y 14 at x 9.5, 14.5 and 19.5, so their tops lie at 8, 3 and 5.5.
        const double heights[3] = {6, 11, 8.5};
        for (int i = 0; i < 3; ++i) {
            const double x = 9.5 + i * 5;
            p.setPen(QPen(scaleBrightness(colours[i], 0.5), 1));
            p.setBrush(QBrush(vertical(14 - heights[i], 14, mix(colours[i], Qt::white, 0.35), colours[i])));
            p.drawRect(QRectF(x, 14 - heights[i], 3.6, heights[i]));
        }
    });
}

QImage symbolNextSearch()
{
    return symbol([](QPainter& p) {
        // A magnifying glass and an arrow onwards.
        p.setPen(QPen(QColor(60, 40, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
        // The handle goes first so that the lens covers its inner end.
        p.drawLine(QPointF(12.5, 10.5), QPointF(16.5, 14.5));
        QRadialGradient glass(QPointF(7.5, 5), 7);
        glass.setColorAt(0, QColor(230, 244, 255));
        glass.setColorAt(1, QColor(140, 190, 240));
        p.setPen(QPen(QColor(70, 80, 100), 1.5));
        p.setBrush(glass);
        p.drawEllipse(QPointF(9, 7), 4.8, 4.8);
        arrow(p, QPointF(19, 8), QPointF(30, 8), QColor(40, 150, 60), 2);
    });
}

QImage symbolRefresh()
{
    return symbol([](QPainter& p) {
        // Two green arrows chasing each other round a circle.
        const QPointF m(16, 8);
        const QColor green(40, 160, 60);
        p.setBrush(Qt::NoBrush);
        for (int half = 0; half < 2; ++half) {
            // The arcs start at 20 and 200 degrees and run 130 degrees counterclockwise, leaving
            // two 50-degree gaps. Screen y grows downward, hence -sin: the first arc ends at 150
            // degrees, with its tip near (10.8, 5) and its tangent pointing onwards
            // counterclockwise.
            const double start = half * 180 + 20;
            p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(QRectF(m.x() - 6, m.y() - 6, 12, 12), static_cast<int>(start * 16), 130 * 16);
            const double finish = (start + 130) * std::numbers::pi / 180;
            const QPointF tip = m + QPointF(std::cos(finish), -std::sin(finish)) * 6;
            const QPointF tangent(-std::sin(finish), -std::cos(finish));
            const QPointF normal(std::cos(finish), -std::sin(finish));
            p.setPen(QPen(scaleBrightness(green, 0.6), 0.8));
            p.setBrush(green);
            // The head reaches 3.5 pixels along the tangent and is 6.4 wide across the radius.
            p.drawPolygon(QPolygonF({tip + tangent * 3.5, tip + normal * 3.2, tip - normal * 3.2}));
            p.setBrush(Qt::NoBrush);
        }
    });
}

QImage symbolClose()
{
    return symbol([](QPainter& p) {
        QRadialGradient red(QPointF(14, 5), 9);
        red.setColorAt(0, QColor(255, 120, 100));
        red.setColorAt(1, QColor(190, 20, 20));
        p.setPen(QPen(QColor(110, 10, 10), 1));
        p.setBrush(red);
        // A red ball of radius 7 at (16, 8), the centre also used by the cog, help and refresh
        // icons; the cross spans 6 pixels each way inside it.
        p.drawEllipse(QPointF(16, 8), 7, 7);
        p.setPen(QPen(QColor(255, 236, 220), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 5), QPointF(19, 11));
        p.drawLine(QPointF(19, 5), QPointF(13, 11));
    });
}

} // namespace vk::assets
