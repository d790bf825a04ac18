#include "drehregler.h"

#include "platform/msgbox.h"

#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vk {

namespace {

int roundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Value moved by a step and held to the int range before the dial's own limit applies.
int stepped(int value, long long change)
{
    const long long result = static_cast<long long>(value) + change;
    return static_cast<int>(std::clamp<long long>(result, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The range check of the two step amounts: false, with the message, when out of range.
bool deltaAccepted(int delta, const char* property)
{
    if (delta >= -100000 && delta <= 100000)
        return true;
    messageBox("Fehler", QString("Wert für TDrehRegler.%1 muss zwischen -100000 und 100000 liegen!").arg(property),
               MsgIcon::Error);
    return false;
}

// A ring segment between two radii as one filled polygon: 16 points on the outer radius
// from the start angle to the end angle, then 16 on the inner radius back again.
void drawRingSegment(QPainter& painter, QPointF centre, double startAngle, double endAngle,
                     double innerRadius, double outerRadius, QColor color)
{
    QPolygon polygon;
    const auto pointAt = [&](double angle, double radius) {
        return QPoint(roundEven(std::sin(radians(angle)) * radius + centre.x()),
                      roundEven(std::cos(radians(angle)) * radius + centre.y()));
    };
    const double step = (endAngle - startAngle) / 15.0;
    for (int i = 0; i <= 15; ++i)
        polygon << pointAt(startAngle + step * i, outerRadius);
    for (int i = 15; i >= 0; --i)
        polygon << pointAt(startAngle + step * i, innerRadius);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
}

// A ring of segments shaded from black up to white and back down again.
void drawShadedRing(QPainter& painter, QPointF centre, int segments, double innerRadius, double outerRadius)
{
    const double span = 360.0 / segments;
    const double shadeStep = 255.0 / (segments / 2);
    double shade = 0;
    for (int k = 1; k <= segments; ++k) {
        const int g = roundEven(shade);
        const double start = 45 + span * (k - 1);
        drawRingSegment(painter, centre, start, start + span, innerRadius, outerRadius, QColor(g, g, g));
        shade += k <= segments / 2 ? shadeStep : -shadeStep;
    }
}

// A marker: a black segment with a narrower yellow one inside it (radii in parts of c).
struct MarkerRadii {
    double blackInner, blackOuter, yellowInner, yellowOuter;
};

void drawMarker(QPainter& painter, QPointF centre, double angle, double c, MarkerRadii r)
{
    drawRingSegment(painter, centre, angle - 4, angle + 14, r.blackInner * c, r.blackOuter * c, Qt::black);
    drawRingSegment(painter, centre, angle, angle + 10, r.yellowInner * c, r.yellowOuter * c, QColor(255, 255, 0));
}

} // namespace

TDrehRegler::TDrehRegler(QWidget* parent) : DrawnControl(parent)
{
    resize(50, 50);
}

void TDrehRegler::setAnzeigen(bool show)
{
    if (show == anzeigen_)
        return;
    anzeigen_ = show;
    paintNow();
}

void TDrehRegler::setDualShuttle(bool dual)
{
    if (dual == dualShuttle_)
        return;
    dualShuttle_ = dual;
    paintNow();
}

void TDrehRegler::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    paintNow();
}

void TDrehRegler::setSensitivity(int degrees)
{
    if (degrees < 1 || degrees > 90) {
        messageBox("Fehler", "Wert für TDrehRegler.Sensibility muss zwischen 1 und 90 liegen!", MsgIcon::Error);
        return;
    }
    sensitivity_ = degrees;
}

void TDrehRegler::setDeltaInner(int delta)
{
    if (deltaAccepted(delta, "DeltaInner"))
        deltaInner_ = delta;
}

void TDrehRegler::setDeltaOuter(int delta)
{
    if (deltaAccepted(delta, "DeltaOuter"))
        deltaOuter_ = delta;
}

double TDrehRegler::angleAt(double x, double y) const
{
    const double c = width() / 2.0;
    const double dx = x - c;
    double dy = y - c;
    if (dy == 0)
        dy = 0.00001;
    double t = std::atan(dx / dy) * 180.0 / std::numbers::pi;
    if (y < c)
        t += 180;
    else if (x < c)
        t += 360;
    return t;
}

int TDrehRegler::radiusPercent(double x, double y) const
{
    const double radius = width() / 2.0;
    if (radius <= 0)
        return std::numeric_limits<int>::max();
    const double distance = std::hypot(x - width() / 2.0, y - height() / 2.0);
    return roundEven(distance / radius * 100.0);
}

void TDrehRegler::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (button == Qt::LeftButton) {
        press_ = pos;
        const int r = radiusPercent(pos.x(), pos.y());
        if (r <= 100 && (!dualShuttle_ || r > 45)) {
            angleSum_ = 0;
            outerAngleAtPress_ = outerAngle_;
            outerPressAngle_ = angleAt(pos.x(), pos.y());
            dragMode_ = Drag::Outer;
            paintNow();
        }
        if (dualShuttle_ && r <= 45) {
            angleSum_ = 0;
            innerAngleAtPress_ = innerAngle_;
            innerPressAngle_ = angleAt(pos.x(), pos.y());
            dragMode_ = Drag::Inner;
            paintNow();
        }
    }
    DrawnControl::mouseDown(button, shift, pos);
}

void TDrehRegler::mouseMove(Qt::KeyboardModifiers shift, QPoint pos)
{
    const double pointer = angleAt(pos.x(), pos.y());
    if (dragMode_ == Drag::Outer)
        turnTo(pointer, outerAngle_, outerAngleAtPress_, outerPressAngle_, deltaOuter_);
    else if (dragMode_ == Drag::Inner)
        turnTo(pointer, innerAngle_, innerAngleAtPress_, innerPressAngle_, deltaInner_);
    DrawnControl::mouseMove(shift, pos);
}

void TDrehRegler::mouseMoveEvent(QMouseEvent* event)
{
    // A release that went elsewhere ends the drag: the dial must not go on stepping on hover.
    if (!(event->buttons() & Qt::LeftButton))
        dragMode_ = Drag::None;
    DrawnControl::mouseMoveEvent(event);
}

void TDrehRegler::turnTo(double pointerAngle, double& markerAngle, double angleAtPress, double pressAngle,
                         int delta)
{
    const double turned = pointerAngle - pressAngle + angleAtPress;
    double d = markerAngle - turned;
    markerAngle = turned;
    if (d < -180)
        d += 360;
    if (d > 180)
        d -= 360;
    angleSum_ += d;
    // One move gives at most one step each way; the rest of a large turn is dropped.
    if (angleSum_ >= sensitivity_) {
        stepBy(delta, true);
        angleSum_ = 0;
    }
    if (angleSum_ <= -sensitivity_) {
        stepBy(delta, false);
        angleSum_ = 0;
    }
    paintNow();
}

void TDrehRegler::stepBy(int delta, bool up)
{
    if (up) {
        value_ = std::min(stepped(value_, delta), maxValue_);
        if (OnStepUp)
            OnStepUp(this);
    } else {
        value_ = std::max(stepped(value_, -static_cast<long long>(delta)), minValue_);
        if (OnStepDown)
            OnStepDown(this);
    }
    if (OnChange)
        OnChange(this);
}

void TDrehRegler::wheelEvent(QWheelEvent* event)
{
    // One step of the outer ring per notch (120 units) in the direction of the wheel's delta:
    // rolled away from the user it steps up (the ring turns clockwise), towards the user down.
    // Finer wheels add their parts up to whole notches.
    const QPoint delta = event->angleDelta();
    wheelRest_ += delta.y() != 0 ? delta.y() : delta.x();
    while (wheelRest_ >= WheelNotch || wheelRest_ <= -WheelNotch) {
        const bool up = wheelRest_ > 0;
        wheelRest_ += up ? -WheelNotch : WheelNotch;
        outerAngle_ += up ? -sensitivity_ : sensitivity_;
        stepBy(deltaOuter_, up);
    }
    paintNow();
    event->accept();
}

void TDrehRegler::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (button == Qt::LeftButton) {
        if (pos == press_ && OnClick)
            OnClick(this);
        dragMode_ = Drag::None;
    }
    DrawnControl::mouseUp(button, shift, pos);
}

void TDrehRegler::resizeEvent(QResizeEvent* event)
{
    DrawnControl::resizeEvent(event);
    const QSize size = event->size();
    if (size.width() != size.height()) {
        const int side = std::min(size.width(), size.height());
        resize(side, side);
    }
}

QImage TDrehRegler::composePicture() const
{
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const double c = width() / 2.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    drawRingSegment(painter, centre, 0, 360, 0, 0.95 * c, QColor(128, 128, 128));
    drawShadedRing(painter, centre, 72, 0.80 * c, 0.95 * c);
    drawMarker(painter, centre, outerAngle_, c, {0.81, 0.94, 0.85, 0.90});
    if (dualShuttle_) {
        drawShadedRing(painter, centre, 36, 0.30 * c, 0.45 * c);
        drawMarker(painter, centre, innerAngle_, c, {0.31, 0.44, 0.35, 0.40});
    }
    return picture;
}

void TDrehRegler::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, composePicture());
}

} // namespace vk
