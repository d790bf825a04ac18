/*
 * Tests the jog dial TDrehRegler by sending it synthetic mouse and wheel events and reading back
 * its value, drag mode, angles and composed picture. pointAt turns a dial angle and radius into a
 * pixel, and dragAround turns an angular path into a press, a series of moves and a release.
 * Recorder keeps every callback in firing order so tests can compare whole sequences, and
 * DialAtFive gives the common starting dial. The cases cover the angle convention, ring or disc
 * hit-testing, step counting and direction, clamping at the limits, rejected setter values,
 * squareness, click detection, painting and the wheel.
 */
#include "components/drehregler.h"
#include "mouse.h"
#include "paint_counter.h"
#include "platform/msgbox.h"

#include <QWheelEvent>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using vk::TDrehRegler;

namespace {

// The point at a dial angle (0 down, 90 right) and a distance from the centre.
QPoint pointAt(const TDrehRegler& dial, double angle, double radius)
{
    // The centre comes from the width alone, so this assumes a square dial. Using sin for x and
    // cos for y puts 0 degrees straight down, because screen y grows downward, and 90 degrees to
    // the right. For example, on a 64-pixel dial, angle 90 at radius 28 gives (60, 32).
    const double c = dial.width() / 2.0;
    const double a = angle * std::numbers::pi / 180.0;
    return QPoint(static_cast<int>(std::lround(c + std::sin(a) * radius)),
                  static_cast<int>(std::lround(c + std::cos(a) * radius)));
}

// Events land in firing order, so tests can assert that each step is followed by its change event.
struct Recorder {
    std::vector<std::string> events;
    void attach(TDrehRegler& dial)
    {
        // The lambdas capture this, so the Recorder must stay at the same address while the dial
        // can still fire. For the same reason, a DialAtFive must not be copied or moved after
        // construction.
        dial.OnStepUp = [this](QWidget*) { events.push_back("up"); };
        dial.OnStepDown = [this](QWidget*) { events.push_back("down"); };
        dial.OnChange = [this](QWidget*) { events.push_back("change"); };
        dial.OnClick = [this](QWidget*) { events.push_back("click"); };
    }
};

// A 64-pixel dial at 5 of at most 100, a step for every 20 degrees, its events recorded.
struct DialAtFive {
    TDrehRegler dial;
    Recorder rec;
    DialAtFive()
    {
        dial.resize(64, 64);
        dial.setSensitivity(20);
        dial.setMaxValue(100);
        dial.setValue(5);
        rec.attach(dial);
    }
};

// Drags on the outer ring from one angle to another in moves of the given size.
void dragAround(TDrehRegler& dial, double from, double to, double stepDegrees)
{
    // 0.88 of the radius lies on the outer ring in both single and dual mode, as
    // PressDistanceChoosesRingOrDisc shows.
    const double radius = dial.width() / 2.0 * 0.88;
    testmouse::press(&dial, pointAt(dial, from, radius));
    // This is the number of intermediate moves. For example, 90 to 0 degrees in steps of 5 gives
    // 18 moves.
    const int moves = static_cast<int>(std::lround(std::abs(to - from) / stepDegrees));
    const double direction = to > from ? 1 : -1;
    for (int i = 1; i <= moves; ++i)
        testmouse::move(&dial, pointAt(dial, from + direction * stepDegrees * i, radius));
    // When the span is a whole number of steps, the release lands on the point of the last move,
    // so the release itself adds no turning.
    testmouse::release(&dial, pointAt(dial, to, radius));
}

} // namespace

// A dial made with no setters called, checked against its documented defaults.
TEST(JogDial, StartsAsTheDocumentedDefaults)
{
    TDrehRegler dial;
    EXPECT_EQ(dial.size(), QSize(50, 50));
    EXPECT_EQ(dial.value(), 0);
    EXPECT_EQ(dial.sensitivity(), 10);
    EXPECT_EQ(dial.deltaInner(), 1);
    EXPECT_EQ(dial.deltaOuter(), 1);
    EXPECT_FALSE(dial.dualShuttle());
    EXPECT_TRUE(dial.enabled());
    EXPECT_TRUE(dial.anzeigen());
}

TEST(JogDial, AnglesGrowAnticlockwiseFromStraightDown)
{
    TDrehRegler dial;
    dial.resize(64, 64);
    struct Case {
        double x, y, angle;
    };
    // The points are on a 64-pixel dial with its centre at (32,32). The points below, right, above
    // and left give 0, 90, 180 and 270 degrees, which is anticlockwise on screen, and the
    // diagonals give the odd multiples of 45.
    const Case cases[] = {
        {32, 64, 0}, {64, 32, 90}, {32, 0, 180}, {0, 32, 270},
        {40, 40, 45}, {40, 24, 135}, {24, 24, 225}, {24, 40, 315},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dial.angleAt(c.x, c.y), c.angle, 0.001) << c.x << "," << c.y;
}

TEST(JogDial, PressDistanceChoosesRingOrDisc)
{
    struct Case {
        bool dual;
        int distance; // pixels from the centre of a 200-pixel dial = percent of its radius
        TDrehRegler::Drag expected;
    };
    // In dual mode, the boundary between disc and ring lies between 45 and 46 percent of the
    // radius. Beyond 100 percent, no drag starts in either mode.
    const Case cases[] = {
        {true, 45, TDrehRegler::Drag::Inner},  {true, 46, TDrehRegler::Drag::Outer},
        {true, 0, TDrehRegler::Drag::Inner},   {true, 100, TDrehRegler::Drag::Outer},
        {true, 101, TDrehRegler::Drag::None},  {false, 10, TDrehRegler::Drag::Outer},
        {false, 100, TDrehRegler::Drag::Outer}, {false, 101, TDrehRegler::Drag::None},
    };
    for (const Case& c : cases) {
        TDrehRegler dial;
        dial.resize(200, 200);
        dial.setDualShuttle(c.dual);
        testmouse::press(&dial, QPoint(100 + c.distance, 100));
        EXPECT_EQ(dial.dragMode(), c.expected) << (c.dual ? "dual, " : "single, ") << c.distance << "%";
        testmouse::release(&dial, QPoint(100 + c.distance, 100));
        // A release always ends the drag, whichever part the press chose.
        EXPECT_EQ(dial.dragMode(), TDrehRegler::Drag::None);
    }
}

TEST(JogDial, ClockwiseDragStepsUpOncePerSensitivity)
{
    DialAtFive d;
    TDrehRegler& dial = d.dial;
    // From 3 o'clock to 6 o'clock in moves of 5 degrees: a step after every fourth move.
    dragAround(dial, 90, 0, 5);
    // 18 moves of 5 degrees make 90 degrees. With a sensitivity of 20, that is 4 whole steps with
    // 10 degrees left over, so 5 becomes 9.
    EXPECT_EQ(dial.value(), 9);
    const std::vector<std::string> fourSteps = {"up", "change", "up", "change", "up", "change", "up", "change"};
    EXPECT_EQ(d.rec.events, fourSteps);
    // Turning clockwise makes the angle negative.
    EXPECT_NEAR(dial.outerAngle(), -90, 1.5); // the marker follows the pointer
}

TEST(JogDial, StepsFollowTheDirectionAcrossSixOClock)
{
    struct Case {
        double from, to; // dial angles: 5 o'clock is 30, 7 o'clock is 330
        int expectedValue;
        const char* expectedStep;
    };
    // 390 is the same point as 30, so each case crosses 0 degrees. The dial must take the
    // 60-degree way across six o'clock, not the 300-degree way back round.
    const Case cases[] = {
        {330, 390, 4, "down"}, // 7 -> 5 o'clock: anticlockwise
        {390, 330, 6, "up"},   // 5 -> 7 o'clock: clockwise
    };
    for (const Case& c : cases) {
        DialAtFive d;
        TDrehRegler& dial = d.dial;
        dial.setMinValue(-100);
        // One single move over the whole 60 degrees gives one step, not three.
        dragAround(dial, c.from, c.to, 60);
        EXPECT_EQ(dial.value(), c.expectedValue) << c.from << " -> " << c.to;
        // One step fires exactly one step event followed by one change event.
        ASSERT_EQ(d.rec.events.size(), 2u);
        EXPECT_EQ(d.rec.events[0], c.expectedStep);
        EXPECT_EQ(d.rec.events[1], "change");
    }
}

TEST(JogDial, LimitsApplyAfterEachStepButEventsStillFire)
{
    struct Case {
        int value, minValue, maxValue, delta;
        double from, to;
        int expected;
        std::size_t events;
    };
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    // Every row drags 90 degrees in 5-degree moves at a sensitivity of 20, so 4 steps run and 8
    // events fire even when the value stays clamped. The int rows check that adding 100000 at the
    // ends of the int range clamps instead of wrapping.
    const Case cases[] = {
        {0, 0, 0, 1, 90, 0, 0, 8},               // untouched limits hold the value at 0
        {0, 0, 0, 1, 0, 90, 0, 8},
        {98, 0, 100, 1, 90, 0, 100, 8},          // up to the maximum
        {2, 0, 100, 1, 0, 90, 0, 8},             // down to the minimum
        {intMax, 0, intMax, 100000, 90, 0, intMax, 8}, // no wrap past the int range
        {intMin + 5, intMin, 0, 100000, 0, 90, intMin, 8},
        {intMin + 5, intMin, 0, -100000, 90, 0, intMin, 8}, // a negative step going up
    };
    for (const Case& c : cases) {
        TDrehRegler dial;
        dial.resize(64, 64);
        dial.setSensitivity(20);
        dial.setDeltaOuter(c.delta);
        dial.setMinValue(c.minValue);
        dial.setMaxValue(c.maxValue);
        dial.setValue(c.value);
        Recorder rec;
        rec.attach(dial);
        dragAround(dial, c.from, c.to, 5);
        EXPECT_EQ(dial.value(), c.expected) << c.value << " by " << c.delta;
        EXPECT_EQ(rec.events.size(), c.events) << c.value << " by " << c.delta;
    }
}

TEST(JogDial, InnerDiscStepsByItsOwnDelta)
{
    TDrehRegler dial;
    dial.resize(200, 200);
    dial.setDualShuttle(true);
    dial.setDeltaInner(10);
    dial.setDeltaOuter(1);
    dial.setMaxValue(1000);
    // 40 pixels is 40 percent of the 100-pixel radius, below the 45 percent boundary, so this
    // press takes the inner disc.
    testmouse::press(&dial, pointAt(dial, 90, 40));
    for (int i = 1; i <= 4; ++i)
        testmouse::move(&dial, pointAt(dial, 90 - 3 * i, 40));
    testmouse::release(&dial, pointAt(dial, 78, 40));
    // 4 moves of 3 degrees turn the disc 12 degrees clockwise. At the default sensitivity of 10
    // that is one step, worth the inner delta of 10, and the outer angle stays untouched.
    EXPECT_EQ(dial.value(), 10);
    EXPECT_DOUBLE_EQ(dial.outerAngle(), 0);
    EXPECT_NEAR(dial.innerAngle(), -12, 1.5);
}

TEST(JogDial, RangeCheckingSettersKeepTheOldValue)
{
    // Records the message boxes instead of showing them, so the test can read their caption, text
    // and icon.
    vk::MessageBoxRecorder boxes;
    TDrehRegler dial;
    struct Case {
        std::function<void(int)> set;
        std::function<int()> get;
        int value;
        bool accepted;
        const char* text;
    };
    const auto sens = [&](int v) { dial.setSensitivity(v); };
    const auto getSens = [&] { return dial.sensitivity(); };
    const auto inner = [&](int v) { dial.setDeltaInner(v); };
    const auto getInner = [&] { return dial.deltaInner(); };
    const auto outer = [&](int v) { dial.setDeltaOuter(v); };
    const auto getOuter = [&] { return dial.deltaOuter(); };
    const char* sensText = "Wert für TDrehRegler.Sensibility muss zwischen 1 und 90 liegen!";
    const char* innerText = "Wert für TDrehRegler.DeltaInner muss zwischen -100000 und 100000 liegen!";
    const char* outerText = "Wert für TDrehRegler.DeltaOuter muss zwischen -100000 und 100000 liegen!";
    // Each range is probed at both ends and just outside them. A rejected value keeps the previous
    // one and raises exactly one error box.
    const Case cases[] = {
        {sens, getSens, 1, true, ""},         {sens, getSens, 90, true, ""},
        {sens, getSens, 0, false, sensText},  {sens, getSens, 91, false, sensText},
        {inner, getInner, -100000, true, ""}, {inner, getInner, 100000, true, ""},
        {inner, getInner, 100001, false, innerText},
        {outer, getOuter, -100000, true, ""}, {outer, getOuter, -100001, false, outerText},
    };
    for (const Case& c : cases) {
        // Clearing the recorder per case makes the box count belong to this case alone.
        boxes.clear();
        const int before = c.get();
        c.set(c.value);
        if (c.accepted) {
            EXPECT_EQ(c.get(), c.value);
            EXPECT_EQ(boxes.count(), 0u) << c.value;
        } else {
            EXPECT_EQ(c.get(), before) << c.value;
            ASSERT_EQ(boxes.count(), 1u) << c.value;
            EXPECT_EQ(boxes.boxes()[0].caption, "Fehler");
            EXPECT_EQ(boxes.boxes()[0].text, QString(c.text));
            EXPECT_EQ(boxes.boxes()[0].icon, vk::MsgIcon::Error);
        }
    }
}

TEST(JogDial, StaysSquare)
{
    struct Case {
        QSize laidOut, expected;
    };
    const Case cases[] = {{{64, 80}, {64, 64}}, {{80, 64}, {64, 64}}, {{30, 30}, {30, 30}}};
    for (const Case& c : cases) {
        // Laid out while hidden: square by the time it is shown.
        QWidget hidden;
        // The parent widget owns the dial and deletes it at the end of each loop pass. The smaller
        // side of the laid-out size wins, so 64x80 becomes 64x64.
        auto* laidOutEarly = new TDrehRegler(&hidden);
        laidOutEarly->setGeometry(QRect(QPoint(5, 5), c.laidOut));
        hidden.show();
        EXPECT_EQ(laidOutEarly->size(), c.expected);
        // Resized while shown: square at once.
        QWidget shown;
        auto* dial = new TDrehRegler(&shown);
        shown.show();
        dial->setGeometry(QRect(QPoint(5, 5), c.laidOut));
        EXPECT_EQ(dial->size(), c.expected);
    }
}

TEST(JogDial, ClickIsAReleaseAtThePressPoint)
{
    struct Case {
        QPoint press, release;
        Qt::MouseButton button;
        bool clicked;
    };
    // Only a left-button release at exactly the press point counts as a click, even outside the
    // ring. A one-pixel slip or the right button does not.
    const Case cases[] = {
        {{32, 32}, {32, 32}, Qt::LeftButton, true},
        {{1, 1}, {1, 1}, Qt::LeftButton, true},   // outside the ring too
        {{60, 32}, {32, 60}, Qt::LeftButton, false}, // a drag
        {{32, 32}, {33, 32}, Qt::LeftButton, false},
        {{32, 32}, {32, 32}, Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        TDrehRegler dial;
        dial.resize(64, 64);
        Recorder rec;
        rec.attach(dial);
        testmouse::press(&dial, c.press, c.button);
        testmouse::release(&dial, c.release, c.button);
        // Only the last event is checked, because a drag may fire steps before the release.
        EXPECT_EQ(!rec.events.empty() && rec.events.back() == "click", c.clicked) << c.press.x() << "," << c.press.y();
    }
}

TEST(JogDial, DialWithoutWidthStartsNoDrag)
{
    TDrehRegler dial;
    dial.resize(0, 0);
    Recorder rec;
    rec.attach(dial);
    testmouse::press(&dial, QPoint(0, 0));
    EXPECT_EQ(dial.dragMode(), TDrehRegler::Drag::None);
    testmouse::move(&dial, QPoint(5, 5));
    testmouse::release(&dial, QPoint(0, 0));
    // With no width there is no ring to hit, so the move turns nothing, but the release at the
    // press point still clicks.
    EXPECT_EQ(rec.events, std::vector<std::string>{"click"});
    // A zero-sized dial composes a null image instead of drawing.
    EXPECT_TRUE(dial.composePicture().isNull());
}

TEST(JogDial, PaintsDiscShadedRingAndMarker)
{
    TDrehRegler dial;
    dial.resize(200, 200);
    const QImage picture = dial.composePicture();
    const auto at = [&](double angle, double radius) { return picture.pixel(pointAt(dial, angle, radius)); };
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0); // no ground of its own outside the disc
    EXPECT_EQ(at(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(at(120, 60), qRgb(128, 128, 128));
    // The ring at radius 87 is shaded in 5-degree segments starting at 45 degrees. The shade rises
    // by 255/36 per segment for 36 segments and then falls at the same rate. The 10th segment is 9
    // segments in, which gives 63.75, rounded to 64.
    EXPECT_EQ(at(47.5, 87), qRgb(0, 0, 0));          // first ring segment
    EXPECT_EQ(at(92.5, 87), qRgb(64, 64, 64));       // tenth: 9 * 255/36
    EXPECT_EQ(at(227.5, 87), qRgb(255, 255, 255));   // 37th: the lightest
    EXPECT_EQ(at(292.5, 87), qRgb(163, 163, 163));   // 50th: 255 - 13 * 255/36
    EXPECT_EQ(at(5, 87), qRgb(255, 255, 0));         // the marker at 0 degrees: yellow...
    EXPECT_EQ(at(12, 87), qRgb(0, 0, 0));            // ... in black
    EXPECT_EQ(at(-2, 83), qRgb(0, 0, 0));
    EXPECT_NE(at(25, 87), qRgb(255, 255, 0));
}

TEST(JogDial, InnerDiscIsShadedInTenDegreeSegments)
{
    TDrehRegler dial;
    dial.resize(200, 200);
    dial.setDualShuttle(true);
    const QImage picture = dial.composePicture();
    const auto at = [&](double angle, double radius) { return picture.pixel(pointAt(dial, angle, radius)); };
    EXPECT_EQ(at(50, 38), qRgb(0, 0, 0));         // first inner segment
    // 230 degrees is 18 segments of 10 degrees past the first at 50. So the inner shade peaks
    // after 18 rising segments, half as many as on the ring.
    EXPECT_EQ(at(225 + 5, 38), qRgb(255, 255, 255)); // 19th: the lightest
    EXPECT_EQ(at(5, 37), qRgb(255, 255, 0));      // inner marker
    EXPECT_EQ(at(0, 20), qRgb(128, 128, 128));    // the disc inside
}

TEST(JogDial, MarkerFollowsTheDragAndPaintsAtOnce)
{
    QWidget host;
    host.resize(300, 300);
    auto* dial = new TDrehRegler(&host);
    dial->resize(200, 200);
    dial->setMaxValue(100);
    host.show();
    // Lets the first show-time paint finish before counting, so the counts below come only from
    // the drag.
    QApplication::processEvents();
    PaintCounter paints(dial);
    testmouse::press(dial, pointAt(*dial, 90, 88));
    // The press repaints synchronously, without waiting for the event loop.
    EXPECT_EQ(paints.count, 1);
    testmouse::move(dial, pointAt(*dial, 180, 88));
    EXPECT_EQ(paints.count, 2);
    testmouse::release(dial, pointAt(*dial, 180, 88));
    const QImage picture = dial->composePicture();
    // The drag from 90 to 180 degrees turns the ring 90 degrees anticlockwise, so the marker ends
    // near 90 degrees.
    EXPECT_NEAR(dial->outerAngle(), 90, 1);
    EXPECT_EQ(picture.pixel(pointAt(*dial, 95, 87)), qRgb(255, 255, 0));
    EXPECT_NE(picture.pixel(pointAt(*dial, 5, 87)), qRgb(255, 255, 0));
}

TEST(JogDial, OwnFlagsChangeNeitherLookNorBehaviour)
{
    for (int variant = 0; variant < 2; ++variant) {
        TDrehRegler plain, flagged;
        for (TDrehRegler* dial : {&plain, &flagged}) {
            dial->resize(64, 64);
            dial->setMaxValue(10);
        }
        // Each pass sets one of the dial's own flags and expects the same value and the same
        // picture as the plain dial.
        if (variant == 0)
            flagged.setEnabled(false);
        else
            flagged.setAnzeigen(false);
        dragAround(plain, 90, 0, 5);
        dragAround(flagged, 90, 0, 5);
        EXPECT_EQ(flagged.value(), plain.value());
        EXPECT_GT(flagged.value(), 0);
        EXPECT_EQ(flagged.composePicture(), plain.composePicture());
        // The dial's setEnabled leaves the Qt widget enabled.
        EXPECT_TRUE(flagged.isEnabled());
    }
}

namespace {

void roll(TDrehRegler& dial, int delta)
{
    const QPointF at(dial.width() / 2.0, dial.height() / 2.0);
    // Sends a vertical angle delta at the dial centre with no pixel delta. 120 is one standard
    // wheel notch.
    QWheelEvent event(at, dial.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&dial, &event);
}

} // namespace

TEST(DrehReglerWheel, StepsFollowTheSignOfTheWheelDelta)
{
    struct Case {
        std::vector<int> deltas;
        std::vector<std::string> events;
        int value;
    };
    // Deltas add up until a full notch of 120 is reached. So two halves of 60 make one step, and
    // three steps of -40 make one step down.
    const std::vector<Case> cases = {
        {{120}, {"up", "change"}, 6},
        {{-120}, {"down", "change"}, 4},
        {{240}, {"up", "change", "up", "change"}, 7},
        {{-120, -120, 120}, {"down", "change", "down", "change", "up", "change"}, 4},
        {{60}, {}, 5},                                   // half a notch does nothing yet ...
        {{60, 60}, {"up", "change"}, 6},                 // ... the second half makes one step
        {{-40, -40, -40}, {"down", "change"}, 4},        // a fine wheel adds up downwards too
    };
    for (const Case& c : cases) {
        TDrehRegler dial;
        dial.resize(64, 64);
        dial.setMinValue(0);
        dial.setMaxValue(100);
        dial.setValue(5);
        Recorder recorder;
        recorder.attach(dial);
        for (int delta : c.deltas)
            roll(dial, delta);
        EXPECT_EQ(recorder.events, c.events) << c.deltas.front();
        EXPECT_EQ(dial.value(), c.value) << c.deltas.front();
    }
}

TEST(DrehReglerWheel, TheRingTurnsWithTheWheelClockwiseForUp)
{
    TDrehRegler dial;
    dial.resize(64, 64);
    dial.setSensitivity(20);
    // With a sensitivity of 20, one notch up turns the ring 20 degrees clockwise.
    roll(dial, 120);
    EXPECT_DOUBLE_EQ(dial.outerAngle(), -20.0); // angles grow anticlockwise
    // Two notches down undo the first notch and turn the ring 20 degrees further, ending at +20.
    roll(dial, -240);
    EXPECT_DOUBLE_EQ(dial.outerAngle(), 20.0);
}

TEST(JogDial, AMoveWithoutTheLeftButtonEndsTheDrag)
{
    DialAtFive d;
    TDrehRegler& dial = d.dial;
    const double radius = dial.width() / 2.0 * 0.88;
    testmouse::press(&dial, pointAt(dial, 90, radius));
    ASSERT_EQ(dial.dragMode(), TDrehRegler::Drag::Outer);
    // The release went to another window; the pointer then hovers round the dial.
    for (int angle = 85; angle >= 0; angle -= 5)
        testmouse::move(&dial, pointAt(dial, angle, radius), Qt::NoButton);
    // A move with no button held is treated as a lost release. The drag ends before any step
    // fires, so the value stays at 5 and no events fire.
    EXPECT_EQ(dial.dragMode(), TDrehRegler::Drag::None);
    EXPECT_EQ(dial.value(), 5);
    EXPECT_TRUE(d.rec.events.empty());
}
