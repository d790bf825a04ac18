/*
 * Draws a push button either as a bevelled rectangle composed into an image or as a rounded
 * capsule rendered offscreen, blurred and clipped to its outline, and it turns mouse, Space and
 * dialog keys into clicks. Four flags drive both looks: hover_ and mousePressed_ come from the
 * mouse handlers, keyPressed_ from Space, and hasFocus_ from mouseDown and focusChanged.
 * keyClickBlocked_ ties them together: a mouse press or a focus change sets it, a Space press
 * clears it, and a Space release clicks only while it is still clear. The handlers repaint through
 * paintNow as soon as they change how the button looks.
 */
#include "components/vkbutton.h"

#include "platform/wait.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <initializer_list>

namespace vk {

namespace {

const QColor black(0, 0, 0);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor disabledFace(0xC0, 0xC0, 0xC0);
// Caption shadow colour of the plain look while the button is enabled; disabledShadow replaces it
// when disabled.
const QColor shadowColor(200, 0, 0);
const QColor disabledShadow(0x80, 0x80, 0x80);

// Pen and brush share the colour, so the polygon's border pixels match its fill and each bevel
// band is solid.
void filledPolygon(QPainter& p, const QColor& color, std::initializer_list<QPoint> points)
{
    p.setPen(color);
    p.setBrush(color);
    p.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// Text whose cell's top-left corner is at (x, y).
void textAt(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

} // namespace

// A new button has a 9-point black Arial caption, is 120 x 22, and can be reached by Tab because
// tabStop_ starts true.
TVKButton::TVKButton(QWidget* parent) : DrawnControl(parent)
{
    font_.face = QStringLiteral("Arial");
    font_.size = 9;
    font_.color = black;
    setFocusPolicy(Qt::TabFocus);
    resize(120, 22);
}

void TVKButton::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    paintNow();
}

void TVKButton::setColor(const QColor& color)
{
    color_ = color;
}

void TVKButton::setFont(const FontSpec& font)
{
    font_ = font;
}

void TVKButton::setNewStyle(bool on)
{
    newStyle_ = on;
    paintNow();
}

void TVKButton::setSchatten(bool on)
{
    schatten_ = on;
}

void TVKButton::setDefault(bool on)
{
    default_ = on;
    broadcastFocusChanged(this);
}

void TVKButton::setTabStop(bool on)
{
    tabStop_ = on;
    // Clicks focus the button in mouseDown, in the order the button wants; Qt must not
    // focus it on its own before the press is handled.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

QColor TVKButton::faceColor() const
{
    // A disabled button shows grey whatever color_ holds, which is why changeEvent repaints on
    // EnabledChange.
    return isEnabled() ? color_ : disabledFace;
}

bool TVKButton::looksPressed() const
{
    // A mouse press looks pressed only while the pointer is over the button, but a Space press
    // looks pressed wherever the pointer is.
    return (mousePressed_ && hover_) || keyPressed_;
}

bool TVKButton::takesSpace() const
{
    // Uses the button's own hasFocus_ flag, set by mouseDown and focusChanged, rather than Qt's
    // focus.
    return hasFocus_ && isEnabled() && isVisible();
}

// --- painting ---------------------------------------------------------------------------

void invertDottedOutline(QImage& image, const QRect& rect)
{
    // An empty rect inverts nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    std::vector<QPoint> outline;
    // The four loops walk clockwise and each stops one short of the next corner, so every corner
    // is listed once; for rect (3,3)-(115,17) the walk has 112 + 14 + 112 + 14 = 252 points.
    for (int x = rect.left(); x < rect.right(); ++x)
        outline.emplace_back(x, rect.top());
    for (int y = rect.top(); y < rect.bottom(); ++y)
        outline.emplace_back(rect.right(), y);
    for (int x = rect.right(); x > rect.left(); --x)
        outline.emplace_back(x, rect.bottom());
    for (int y = rect.bottom(); y > rect.top(); --y)
        outline.emplace_back(rect.left(), y);
    // A 1 x 1 rect gets no points from the loops, so its single pixel is listed here.
    if (outline.empty())
        outline.emplace_back(rect.topLeft());
    // Only even indices are used; XOR with 0x00FFFFFF inverts the RGB bytes and keeps the top
    // byte, and points outside the image are skipped.
    for (std::size_t i = 0; i < outline.size(); i += 2) {
        const QPoint at = outline[i];
        if (image.rect().contains(at))
            image.setPixel(at, image.pixel(at) ^ 0x00FFFFFF);
    }
}

QImage TVKButton::composePlainPicture() const
{
    // Clamped to 1 so that a zero-sized widget still gets a valid image.
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    // p moves the bevel, face and caption by one pixel while looksPressed is true.
    const int p = looksPressed() ? 1 : 0;
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(black);
    {
        QPainter painter(&picture);
        // When pressed, the top and left bevels turn black like the bottom and right ones, so the
        // button looks sunk.
        const QColor light = p ? black : white;
        // For 120 x 22 unpressed, the top band runs from y 1 to 3 and the left band from x 1 to 3,
        // while the bottom and right bands slope inwards to w-4 and h-4.
        filledPolygon(painter, light, {{1, 1}, {w - 2, 1}, {w - 2, 3 + p}, {3, 3 + p}});
        filledPolygon(painter, light, {{1, 1}, {1, h - 2}, {3, h - 2}, {3, 3}});
        filledPolygon(painter, black, {{1, h - 2}, {w - 2, h - 2}, {w - 4, h - 4}, {3, h - 4}});
        filledPolygon(painter, black, {{w - 2, 1}, {w - 2, h - 2}, {w - 4, h - 4}, {w - 4, 3}});
        // The face grows by one pixel up and left when pressed.
        painter.fillRect(QRect(QPoint(3 - p, 3 - p), QPoint(w - 5 + p, h - 5 + p)), faceColor());
        painter.setPen(black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(0, 0, w - 2, h - 2));

        painter.setFont(font_.toFont());
        const QFontMetrics metrics = painter.fontMetrics();
        const QString text = fittedCaption(metrics, w - 4); // within the button's frame
        // The caption is centred, then moved right and down by p; for example, w 120 and a
        // 40-pixel caption give x 40, or 41 when pressed.
        const int x = (w - metrics.horizontalAdvance(text)) / 2 + p;
        const int y = (h - metrics.height()) / 2 + p;
        // The shadow is drawn first, one pixel down and right, so the caption in font_.color
        // covers it.
        if (schatten_) {
            painter.setPen(isEnabled() ? shadowColor : disabledShadow);
            textAt(painter, x + 1, y + 1, text);
        }
        painter.setPen(font_.color);
        textAt(painter, x, y, text);
    }
    // The painter is finished at this point, so the focus outline inverts the final pixels and
    // stays visible on any face colour.
    if (hasFocus_)
        invertDottedOutline(picture, QRect(QPoint(3, 3), QPoint(w - 5, h - 5)));
    return picture;
}

QPainterPath TVKButton::roundedOutline(int w, int h)
{
    // a and b are the heights of the caps' control points; for h 22 they are 4 and 17. A segment
    // whose control points equal its start is straight, so the top and bottom edges run straight
    // from x 8 to w-8 and each end is one curve bulging out to x 0 or w.
    const int a = h / 5;
    const int b = (4 * h) / 5;
    QPainterPath path(QPointF(8, 0));
    path.cubicTo(8, 0, 8, 0, w - 8, 0);
    path.cubicTo(w, a, w, b, w - 8, h);
    path.cubicTo(w - 8, h, w - 8, h, 8, h);
    path.cubicTo(0, b, 0, a, 8, 0);
    path.closeSubpath();
    return path;
}

// Same shape inset by 4 pixels at the straight edges and 2 at the caps; it ends where it starts
// and is only stroked.
QPainterPath TVKButton::roundedFocusLine(int w, int h)
{
    const int a = h / 5;
    const int b = (4 * h) / 5;
    QPainterPath path(QPointF(12, 2));
    path.cubicTo(12, 2, 12, 2, w - 12, 2);
    path.cubicTo(w - 2, a, w - 2, b, w - 12, h - 2);
    path.cubicTo(w - 12, h - 2, w - 12, h - 2, 12, h - 2);
    path.cubicTo(2, b, 2, a, 12, 2);
    return path;
}

QImage smoothFourPasses(const QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    QImage a = picture.convertToFormat(QImage::Format_RGB32);
    QImage b(w, h, QImage::Format_RGB32);
    for (int pass = 0; pass < 4; ++pass) {
        // b holds the previous pass while a is read, because writing into the image being read
        // would feed new values into later neighbours; pass 0 only blackens b, which leaves its
        // first and last columns black.
        if (pass > 0)
            a = b.copy();
        else
            b.fill(0);
        for (int y = 0; y < h; ++y) {
            const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(a.constScanLine(std::max(y - 1, 0))),
                                   reinterpret_cast<const QRgb*>(a.constScanLine(y)),
                                   reinterpret_cast<const QRgb*>(a.constScanLine(std::min(y + 1, h - 1)))};
            auto* out = reinterpret_cast<QRgb*>(b.scanLine(y));
            for (int x = 1; x + 1 < w; ++x) {
                int r = 0, g = 0, bl = 0;
                for (const QRgb* row : rows)
                    for (int dx = -1; dx <= 1; ++dx) {
                        r += qRed(row[x + dx]);
                        g += qGreen(row[x + dx]);
                        bl += qBlue(row[x + dx]);
                    }
                // Integer average: three white and six black neighbours give 765 / 9 = 85 per
                // channel.
                out[x] = qRgb(r / 9, g / 9, bl / 9);
            }
        }
    }
    return b;
}

QString TVKButton::fittedCaption(const QFontMetrics& metrics, int room) const
{
    if (metrics.horizontalAdvance(caption_) <= room)
        return caption_;
    // The room is clamped at 0, so a button narrower than the frame margin elides to nothing
    // instead of passing a negative width.
    return metrics.elidedText(caption_, Qt::ElideRight, std::max(room, 0));
}

void TVKButton::paintRounded(QPainter& painter) const
{
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    const QPainterPath outline = roundedOutline(w, h);
    const QFont textFont = font_.toFont();
    const QFontMetrics metrics(textFont);
    const QString text = fittedCaption(metrics, w - 8); // within the rounded outline
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();

    // Rendered offscreen so that the whole picture, its rim included, can be blurred before it is
    // shown.
    QImage work(w, h, QImage::Format_RGB32);
    {
        QPainter p(&work);
        // Outside the outline the top half is white and the bottom half black, and the blur bleeds
        // them into the capsule's rim as a light top and a dark bottom.
        p.fillRect(0, 0, w, h / 2, white);
        p.fillRect(0, h / 2, w, h - h / 2, black);
        p.setClipPath(outline);
        // From here on drawing stays inside the outline: the face, then only the inner half of a
        // 5-pixel black border.
        p.fillRect(0, 0, w, h, faceColor());
        QPen wide(black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.strokePath(outline, wide);
        wide.setColor(white);
        p.setPen(wide);
        // A wide white line along the top edge lights the rim; during a mouse press it moves to
        // the bottom edge, which swaps light and shadow.
        if (!mousePressed_)
            p.drawLine(0, 0, w, 0);
        else
            p.drawLine(0, h, w, h);
        if (hover_) {
            // This copy of the caption is blurred into a soft halo.
            const QRect cell((w - tw) / 2, (h - th) / 2, tw, th);
            p.fillRect(cell, faceColor());
            p.setFont(textFont);
            p.setPen(font_.color);
            textAt(p, cell.left(), cell.top(), text);
        }
    }

    // Outside the rounded shape the parent shows through.
    painter.setClipPath(outline);
    // The four blur passes soften the border, the rim highlight and the hover halo together.
    painter.drawImage(0, 0, smoothFourPasses(work));
    painter.setFont(textFont);
    painter.setPen(font_.color);
    // The crisp caption shifts two pixels down and right during a mouse press; mousePressed_ alone
    // decides this, unlike looksPressed in the plain look.
    const int shift = mousePressed_ ? 2 : 0;
    textAt(painter, (w - tw) / 2 + shift, (h - th) / 2 + shift, text);
    if (hasFocus_) {
        QPen dotted(black, 1);
        // One pixel on, one off, giving a dotted focus line.
        dotted.setDashPattern({1, 1});
        painter.strokePath(roundedFocusLine(w, h), dotted);
    }
}

void TVKButton::paintEvent(QPaintEvent*)
{
    // A button whose caption was never set shows its object name.
    if (caption_ == UnsetCaption)
        setCaption(objectName());
    QPainter painter(this);
    if (newStyle_)
        paintRounded(painter);
    else
        painter.drawImage(0, 0, composePlainPicture());
}

// --- mouse ------------------------------------------------------------------------------

void TVKButton::click()
{
    // A disabled button gives no click, whoever calls this.
    if (isEnabled())
        DrawnControl::click();
}

void TVKButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (isEnabled() && button == Qt::LeftButton) {
        // Stops a Space release during this press from adding a second click; mouseUp lifts the
        // block.
        keyClickBlocked_ = true;
        mousePressed_ = true;
        hover_ = true;
        hasFocus_ = true;
        // The pressed look is painted before the focus moves.
        paintNow();
        // The focus is taken and announced only for a button that is inside a form.
        if (formOf(this)) {
            setFocus(Qt::MouseFocusReason);
            broadcastFocusChanged(this);
        }
    }
    // Always passed on, also for disabled buttons and for other mouse buttons.
    DrawnControl::mouseDown(button, shift, pos);
}

void TVKButton::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    // Every release clears the press and its block, whatever the mouse button.
    keyClickBlocked_ = false;
    mousePressed_ = false;
    paintNow();
    DrawnControl::mouseUp(button, shift, pos);
}

void TVKButton::mouseEnter()
{
    sendCancelMode(this);
    // Entering only sets hover_; a press that mouseLeave ended stays ended.
    hover_ = true;
    paintNow();
}

void TVKButton::mouseLeave()
{
    // Leaving ends a press at once; coming back does not press again.
    if (mousePressed_ || keyPressed_)
        mouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    // Cleared here as well because mouseUp leaves keyPressed_ untouched.
    mousePressed_ = false;
    keyPressed_ = false;
    sendCancelMode(this);
    hover_ = false;
    paintNow();
}

// --- keys -------------------------------------------------------------------------------

void TVKButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        // Left to the form: Enter, Escape and accelerators reach it as dialog keys.
        event->ignore();
        return;
    }
    // Space presses only the focused, enabled, visible button, and clearing the block lets its
    // release click; auto-repeated presses set the same flags again.
    if (takesSpace()) {
        keyPressed_ = true;
        keyClickBlocked_ = false;
        paintNow();
    }
}

void TVKButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    // A held key repeats its presses; only the real release counts.
    if (event->isAutoRepeat() || !takesSpace())
        return;
    keyPressed_ = false;
    // While the mouse holds the button, its release gives the click: Space adds none.
    if (mousePressed_)
        return;
    // Trace: Space down sets keyPressed_ and clears the block; Space up clears keyPressed_,
    // mouseUp paints the normal look, and then click fires. A focus change in between sets the
    // block through focusChanged, so that release gives no click.
    mouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    if (!keyClickBlocked_)
        click();
}

bool TVKButton::dialogKey(int key, Qt::KeyboardModifiers shift)
{
    // Enter belongs to a Default button and Escape to a Cancel button; with Shift, Ctrl or Alt
    // held, or when canFocus rejects the button, the key is left to others.
    const bool mine = (key == Qt::Key_Return && default_) || (key == Qt::Key_Escape && cancel_);
    if (!mine || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) || !canFocus(this))
        return false;
    // The whole press at once: pressed look, a short pause so that it shows, normal look, click.
    mouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    waitWithoutMessages(20);
    mouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    // The click comes after mouseUp, so the normal look is already painted when the click is
    // handled.
    click();
    return true;
}

bool TVKButton::dialogChar(QChar ch, Qt::KeyboardModifiers)
{
    // The accelerator clicks at once, without the pressed look and without moving the focus.
    if (!isAccel(ch, caption_) || !canFocus(this))
        return false;
    click();
    return true;
}

void TVKButton::focusChanged(QWidget* focused)
{
    // After any focus change, a Space release gives no click until Space is pressed again.
    keyPressed_ = false;
    keyClickBlocked_ = true;
    const bool mine = focused == this;
    // Repaints only when this button's own focus flag changes.
    if (mine != hasFocus_) {
        hasFocus_ = mine;
        paintNow();
    }
}

void TVKButton::changeEvent(QEvent* event)
{
    // The base class runs first, so isEnabled already reports the new state when the button
    // repaints.
    DrawnControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        paintNow();
}

} // namespace vk
