#pragma once
// A jog dial: dragging around its outer ring (or, with DualShuttle, its inner disc) steps
// Value up or down, one step per Sensitivity degrees of turn, however far it turns in all.
// Turning clockwise on the screen steps up; so does the mouse wheel rolled away from the user
// (one step per notch), and rolled towards the user it steps down. The dial stays square: a size that is not is cut
// down to its smaller side as soon as it is set.
#include "platform/widgets/drawncontrol.h"

namespace vk {

class TDrehRegler : public DrawnControl {
public:
    enum class Drag { None = 0, Outer = 1, Inner = 2 };

    explicit TDrehRegler(QWidget* parent = nullptr);

    bool anzeigen() const { return anzeigen_; }
    void setAnzeigen(bool show);
    int deltaInner() const { return deltaInner_; }
    void setDeltaInner(int delta);
    int deltaOuter() const { return deltaOuter_; }
    void setDeltaOuter(int delta);
    bool dualShuttle() const { return dualShuttle_; }
    void setDualShuttle(bool dual);
    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int maxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }
    int sensitivity() const { return sensitivity_; }
    void setSensitivity(int degrees);
    int value() const { return value_; }
    void setValue(int value) { value_ = value; }
    // The dial's own flag: stored and repainted, nothing else depends on it (this Enabled
    // hides the widget's own on purpose).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    double outerAngle() const { return outerAngle_; }
    double innerAngle() const { return innerAngle_; }
    Drag dragMode() const { return dragMode_; }

    // Angle of a point about the centre in degrees: 0 straight down, 90 right, 180 up,
    // 270 left.
    double angleAt(double x, double y) const;
    // Distance of a point from the centre in percent of the radius; for a dial without
    // width every point counts as outside.
    int radiusPercent(double x, double y) const;

    // The dial's picture on a transparent ground.
    QImage composePicture() const;

    NotifyEvent OnStepUp;
    NotifyEvent OnStepDown;
    NotifyEvent OnChange;

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseMove(Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The dial's click is its own: release exactly at the press point.
    void click() override {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void turnTo(double pointerAngle, double& markerAngle, double angleAtPress, double pressAngle, int delta);
    void stepBy(int delta, bool up);

    bool anzeigen_ = true;
    int deltaInner_ = 1;
    int deltaOuter_ = 1;
    bool dualShuttle_ = false;
    int minValue_ = 0;
    int maxValue_ = 0;
    int sensitivity_ = 10;
    int value_ = 0;
    bool enabled_ = true;

    double outerAngle_ = 0;
    double innerAngle_ = 0;
    Drag dragMode_ = Drag::None;
    QPoint press_;
    double outerAngleAtPress_ = 0;
    double outerPressAngle_ = 0;
    double innerAngleAtPress_ = 0;
    double innerPressAngle_ = 0;
    double angleSum_ = 0;
    static constexpr int WheelNotch = 120;
    int wheelRest_ = 0; // wheel units short of a whole notch
};

} // namespace vk
