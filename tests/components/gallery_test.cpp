// Writes a picture of every drawn control in its main states side by side to
// components-gallery.png in the build folder, for a person to look at.
#include "components/drehregler.h"
#include "components/float.h"
#include "components/hyperlink.h"
#include "components/label90.h"
#include "components/texturen.h"
#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "components/vkedit.h"
#include "components/vkgraphicbutton.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "gallery_pictures.h"
#include "mouse.h"
#include "tests/support/plain_background.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

namespace {

// Lays out labelled controls in rows on one canvas.
class Canvas {
public:
    // The canvas starts at 1000 by 1000 on a light grey ground; the width never changes and
    // decides where rows wrap, while finish trims the height.
    Canvas()
    {
        vk::testing::fillBackground(widget, QColor(0xF0, 0xF0, 0xF0));
        widget.resize(1000, 1000);
    }

    void section(const QString& title)
    {
        // The current row is closed first, so a heading always starts at the left margin below the
        // tallest control placed so far.
        newRow();
        auto* heading = new QLabel(title, &widget);
        QFont bold = heading->font();
        bold.setBold(true);
        bold.setPixelSize(14);
        heading->setFont(bold);
        heading->adjustSize();
        heading->move(margin, y_);
        heading->show();
        // The section's controls start 4 pixels below the heading.
        y_ += heading->height() + 4;
    }

    // Places the control under a small caption; the control keeps the size it gave itself.
    template <typename Control>
    Control* add(const QString& caption, Control* control)
    {
        auto* label = new QLabel(caption, &widget);
        label->adjustSize();
        label->show();
        // The control is reparented before it is measured and placed, so its geometry is in canvas
        // coordinates; the final check relies on this when it cuts each control out of the grab.
        control->setParent(&widget);
        control->show();
        // The column is as wide as the wider of caption and control. With margin 16 on a canvas
        // 1000 wide, a 100-wide cell starting at x 900 would end at 1000, past 984, so it moves to
        // a new row.
        const int w = std::max(label->width(), control->width());
        if (x_ + w > widget.width() - margin)
            newRow();
        label->move(x_, y_);
        control->move(x_, y_ + label->height() + 2);
        // Keeps the tallest caption-plus-control height of the row, so the next row starts below
        // it.
        rowHeight_ = std::max(rowHeight_, label->height() + 2 + control->height());
        x_ += w + 24;
        // Every added control is recorded here for the blank check at the end of the test.
        cells.push_back({caption, control});
        return control;
    }

    void newRow()
    {
        // An empty row adds no gap, so calling newRow twice in a row (a wrap followed by a
        // section, or finish) leaves no extra space.
        if (rowHeight_ > 0)
            y_ += rowHeight_ + 16;
        x_ = margin;
        rowHeight_ = 0;
    }

    void finish()
    {
        newRow();
        // Cuts the canvas down to the last row plus the margin.
        widget.resize(widget.width(), y_ + margin);
    }

    struct Cell {
        QString caption;
        QWidget* control;
    };
    // widget and cells are public so the test can grab the picture and walk through the cells.
    QWidget widget;
    std::vector<Cell> cells;

private:
    static constexpr int margin = 16;
    int x_ = margin;
    int y_ = margin;
    int rowHeight_ = 0;
};

void enter(QWidget* w)
{
    // Sends an enter event at local point (2, 2) straight to the widget, so it draws its hover
    // state without a real pointer over it.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &event);
}

QPoint dialPoint(const vk::TDrehRegler& dial, double angle, double radius)
{
    // The angle is in degrees, starting straight down and turning toward the right: sin moves x
    // and cos moves y. For the 96-wide dial c is 48, so angle 150 at radius 42 gives (69, 12), and
    // angle 0 at radius 18 gives (48, 66).
    const double c = dial.width() / 2.0, a = angle * std::numbers::pi / 180.0;
    return QPoint(static_cast<int>(std::lround(c + std::sin(a) * radius)),
                  static_cast<int>(std::lround(c + std::cos(a) * radius)));
}

// Distinct colours in a picture, counted up to a small limit: a blank control has one or two.
// A picture of a control taken on a window of its own, for states of which a window has only
// one at a time (the focused control); prepare brings the control into its state.
QLabel* snapshotOnOwnWindow(QWidget* control, const std::function<void()>& prepare)
{
    // The window exists only inside this function. The control becomes its child and is deleted
    // along with it on return, so only the grabbed pixmap survives, in the returned label.
    QWidget window;
    window.resize(control->width() + 20, control->height() + 20);
    control->setParent(&window);
    control->move(10, 10);
    window.show();
    // Events are processed before prepare so the window is shown and can take focus, and again
    // after it so the new state is painted before the grab.
    QApplication::processEvents();
    prepare();
    QApplication::processEvents();
    // The label has no parent; Canvas::add adopts it.
    auto* picture = new QLabel;
    picture->setPixmap(control->grab());
    picture->resize(control->size());
    return picture;
}

int colourVariety(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colours.insert(image.pixel(x, y)).second && colours.size() >= 5)
                return 5;
    // Below 5 this is the exact count of distinct colours, and 0 for an empty image;
    // insert().second is true only for a colour not seen before, so the scan stops at the fifth
    // new colour.
    return static_cast<int>(colours.size());
}

} // namespace

TEST(ControlsGallery, WritesEveryControlInItsMainStates)
{
    using namespace vk;
    Canvas canvas;
    // stone must live to the end of the test, because the textured panels are given its address.
    const QImage stone = gallery::stoneTexture(64);
    // The 251-wide strip gives digit cells 22.82 wide for a 31-high display; the 176-wide strip
    // gives cells 16 wide for a 21-high one.
    const QImage strip251 = gallery::digitStrip(251, 31, QColor(255, 40, 20));
    const QImage strip176 = gallery::digitStrip(176, 21, QColor(80, 255, 80));
    const QImage icon = gallery::toolbarIcon(false);
    const QImage greyIcon = gallery::toolbarIcon(true);

    canvas.widget.show();

    // Title strip and panels.
    canvas.section("Titelleiste, Texturpanel, Zeichenpanel");
    auto* fade = new TLabel90;
    fade->setCaption(" Optionen");
    // Keeps the width the label gave itself and sets only the height.
    fade->resize(fade->width(), 220);
    canvas.add("Label90 mit Verlauf", fade);
    auto* plainStrip = new TLabel90;
    plainStrip->setCaption(" Neues Spiel...");
    plainStrip->setAniniation(false);
    plainStrip->setStyle(TLabel90::sTop);
    plainStrip->resize(plainStrip->width(), 220);
    canvas.add("ohne Verlauf, oben", plainStrip);
    auto* textured = new TTexturpanel;
    textured->resize(220, 120);
    textured->setTexturbild(&stone);
    textured->setCaption("Texturpanel");
    canvas.add("Texturpanel", textured);
    auto* framed = new TTexturpanel;
    framed->resize(220, 120);
    framed->setTexturbild(&stone);
    framed->setRand(true);
    framed->setRanddicke(4);
    framed->setRandFarbe(QColor(120, 60, 0));
    framed->setCaption("mit Rand");
    canvas.add("Texturpanel mit Rand", framed);
    auto* vkPanel = new TvkPanel;
    vkPanel->resize(160, 120);
    vkPanel->setZeichnen(true);
    vkPanel->setCaption("vkPanel");
    canvas.add("vkPanel, Zeichnen an", vkPanel);

    // Toolbar buttons on a textured bar.
    canvas.section("Werkzeugleistenknopf");
    const char* floatStates[] = {"normal", "Maus darüber", "gedrückt", "deaktiviert"};
    // There is one button per state, each on its own textured bar; the bar is what the canvas
    // places.
    for (int s = 0; s < 4; ++s) {
        auto* bar = new TTexturpanel;
        bar->resize(110, 50);
        bar->setTexturbild(&stone);
        auto* button = new TFloat(bar);
        button->setBitmap(icon);
        button->setBitmapInactive(greyIcon);
        button->setCaption1("Neues Spiel");
        button->resize(button->width(), 39);
        button->move(8, 5);
        canvas.add(floatStates[s], bar);
        // States are set after add, once the button sits in the shown canvas. State 2 enters and
        // presses without releasing, so the button stays drawn pressed; state 3 disables it.
        if (s == 1 || s == 2)
            enter(button);
        if (s == 2)
            testmouse::press(button, {5, 5});
        if (s == 3)
            button->setEnabled(false);
    }

    // Push buttons in both looks.
    const char* pushStates[] = {"normal", "Maus darüber", "gedrückt", "Fokus", "deaktiviert"};
    for (bool rounded : {false, true}) {
        canvas.section(rounded ? "Druckknopf, runde Form (NewStyle)" : "Druckknopf, flache Form");
        for (int s = 0; s < 5; ++s) {
            auto* button = new TVKButton;
            // Only the first flat button shows "&Hilfe"; all the others show "OK".
            button->setCaption(s == 0 && !rounded ? "&Hilfe" : "OK");
            button->setColor(rounded ? QColor(0x60, 0xA0, 0xE0) : QColor(0xD8, 0xD8, 0xD8));
            button->resize(100, rounded ? 26 : 23);
            button->setNewStyle(rounded);
            // The focus state (s 3) is drawn on a window of its own, because a window has one
            // focus widget at a time and the other buttons on the canvas could take it. The
            // returned picture stands in the cell in place of a live button.
            if (s == 3) {
                canvas.add(pushStates[s], snapshotOnOwnWindow(button, [button] {
                    testmouse::click(button, {8, 8}); // a click focuses the button ...
                    QEvent leave(QEvent::Leave);      // ... and the pointer moves on
                    QApplication::sendEvent(button, &leave);
                }));
                continue;
            }
            canvas.add(pushStates[s], button);
            if (s == 1 || s == 2)
                enter(button);
            if (s == 2)
                testmouse::press(button, {8, 8});
            if (s == 4)
                button->setEnabled(false);
        }
    }
    canvas.section("Druckknopf, Besonderheiten");
    auto* shadowed = new TVKButton;
    shadowed->setCaption("Weiter");
    shadowed->setSchatten(true);
    shadowed->setColor(QColor(0xF0, 0xE0, 0x90));
    canvas.add("Schatten", shadowed);
    auto* standard = new TVKButton;
    standard->setCaption("Abbruch");
    canvas.add("Voreinstellung (Farbe rot)", standard);
    auto* shadowedOff = new TVKButton;
    shadowedOff->setCaption("Weiter");
    shadowedOff->setSchatten(true);
    shadowedOff->setColor(QColor(0xF0, 0xE0, 0x90));
    canvas.add("Schatten, deaktiviert", shadowedOff);
    // Disabled after add, like the other state changes.
    shadowedOff->setEnabled(false);

    // Image buttons.
    canvas.section("Bildknopf");
    const char* faceStates[] = {"oben", "gedrückt", "inaktiv", "inaktiv gedrückt"};
    for (int s = 0; s < 4; ++s) {
        auto* button = new tVKGraphicButton;
        button->setBitmapUp(gallery::buttonFace({85, 22}, "Drehen", gallery::ButtonFace::Up));
        button->setBitmapDown(gallery::buttonFace({85, 22}, "Drehen", gallery::ButtonFace::Down));
        button->setBitmapInactive(gallery::buttonFace({85, 22}, "Drehen", gallery::ButtonFace::Inactive));
        canvas.add(faceStates[s], button);
        // Faces 2 and 3 are disabled and faces 1 and 3 pressed, giving up, down, inactive and
        // inactive pressed.
        if (s >= 2)
            button->setEnabled(false);
        if (s == 1 || s == 3)
            testmouse::press(button, {5, 5});
    }

    // Digit displays.
    canvas.section("Ziffernanzeige");
    auto* score = new TVKSiebenSeg2;
    score->setZiffernBitmap(strip251);
    score->setStellen(6);
    score->setOverlap(3);
    score->setWert(1234);
    canvas.add("6 Stellen, Overlap 3, 1234", score);
    auto* small = new TVKSiebenSeg2;
    small->setZiffernBitmap(strip176);
    small->setStellen(4);
    small->setBackgroundColor(QColor(0, 40, 0));
    small->setWert(907);
    canvas.add("4 Stellen, 907, Hintergrund", small);
    auto* clipped = new TVKSiebenSeg2;
    clipped->setZiffernBitmap(strip176);
    clipped->setStellen(2);
    clipped->setWert(12345);
    canvas.add("2 Stellen, 12345", clipped);
    auto* negative = new TVKSiebenSeg2;
    negative->setZiffernBitmap(strip176);
    negative->setStellen(3);
    negative->setBackgroundColor(QColor(40, 0, 40));
    // A negative value is expected to show only background, so the blank check at the end skips
    // this cell by its caption.
    negative->setWert(-5);
    canvas.add("negativ: nur Hintergrund", negative);

    // Check boxes.
    canvas.section("Kontrollkästchen");
    const char* boxStates[] = {"aus", "an", "deaktiviert aus", "deaktiviert an"};
    for (int s = 0; s < 4; ++s) {
        auto* box = new TVKCheckbox;
        box->setCaption("Computerspieler");
        box->resize(130, 17);
        // States 1 and 3 are checked; states 0 and 1 are enabled.
        box->setChecked(s % 2 == 1);
        box->setEnabled(s < 2);
        canvas.add(boxStates[s], box);
    }

    // Links.
    canvas.section("Verweis");
    auto* link = new THyperLink;
    link->setText("www.beispiel.de");
    link->adjustSize();
    canvas.add("normal", link);
    auto* hoveredLink = new THyperLink;
    hoveredLink->setText("www.beispiel.de");
    hoveredLink->adjustSize();
    canvas.add("Maus darüber", hoveredLink);
    // Hovering changes the link's font, so the link is sized again to fit the hovered text.
    enter(hoveredLink);
    hoveredLink->adjustSize();

    // Jog dials.
    canvas.section("Drehregler");
    auto* dial = new TDrehRegler;
    dial->resize(64, 64);
    canvas.add("einfach", dial);
    auto* dual = new TDrehRegler;
    dual->resize(96, 96);
    dual->setDualShuttle(true);
    canvas.add("doppelt, gedreht", dual);
    // Two drags on the dual dial: one from 90 to 150 degrees at radius 42, near the rim, then one
    // from 0 to 300 degrees at radius 18, near the middle, so the picture shows the dial turned.
    testmouse::press(dual, dialPoint(*dual, 90, 42));
    testmouse::move(dual, dialPoint(*dual, 150, 42));
    testmouse::release(dual, dialPoint(*dual, 150, 42));
    testmouse::press(dual, dialPoint(*dual, 0, 18));
    testmouse::move(dual, dialPoint(*dual, 300, 18));
    testmouse::release(dual, dialPoint(*dual, 300, 18));

    // Completing edits: the hint label appears above the edit.
    canvas.section("Eingabe mit Vervollständigung");
    // Each edit sits low in a frame of its own, so that the label above it has room.
    const auto editInFrame = [&](const QString& caption, tStil stil) {
        auto* frame = new QWidget;
        frame->resize(160, 48);
        auto* edit = new TVKEdit(frame);
        // The edit sits at y 24 in a frame 48 high, which leaves the top 24 pixels free for the
        // hint label.
        edit->setGeometry(0, 24, 150, 21);
        edit->setStil(stil);
        // The word list for completion; "Spr" and "Sta", typed later, each match exactly one word
        // in it.
        for (const char* w : {"Sprichwort", "Sport", "Stadt", "Berg", "Film"})
            edit->addWord(w);
        canvas.add(caption, frame);
        return edit;
    };
    auto* hintEdit = editInFrame("Hinweis (dsHint)", tStil::dsHint);
    auto* selectionEdit = editInFrame("Auswahl (dsSelection)", tStil::dsSelection);

    // The layout is finished and shown before any text is set, so the edits react in their final
    // places.
    canvas.finish();
    QApplication::processEvents();
    // Events have run before the text is set and run again after it, so the hint label and the
    // selection are drawn before the grab.
    hintEdit->setText("Spr");
    selectionEdit->setText("Sta");
    QApplication::processEvents();

    // One grab of the whole canvas; each control is later cut out of it by its geometry.
    const QImage picture = canvas.widget.grab().toImage();
    // VK_BUILD_DIR comes from the build; the saved picture stays there for a person to look at.
    const QString path = QStringLiteral(VK_BUILD_DIR) + "/components-gallery.png";
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    // Reading the file back checks that a loadable image of the same size was written.
    EXPECT_TRUE(QImage(path).size() == picture.size());
    for (const Canvas::Cell& cell : canvas.cells) {
        // Captions starting with "negativ" are meant to be plain background and would fail the
        // rule of at least 3 colours.
        if (cell.caption.isEmpty() || cell.caption.startsWith("negativ"))
            continue;
        const QImage shot = picture.copy(cell.control->geometry());
        // A cut-out with only one or two distinct colours counts as blank; 3 or more pass.
        EXPECT_GE(colourVariety(shot), 3) << "blank: " << cell.caption.toStdString();
    }
    // A visible tip label shows that the dsHint edit reacted to "Spr".
    EXPECT_TRUE(hintEdit->tipLabel()->isVisible());
}
