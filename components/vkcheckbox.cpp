/*
 * Paints a check box using the style's check-box indicator with a caption beside it, and toggles
 * it on the left mouse press. Setters and enabled changes schedule a repaint through invalidate,
 * while the mouse handlers repaint at once with paintNow. enabled() combines the box's own flag
 * with the widget's enabled state.
 */
#include "vkcheckbox.h"

#include "platform/widgets/dialogkeys.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace vk {

namespace {

// Marks a caption that was never set; paintEvent replaces it with objectName().
const QString unnamedCaption = QStringLiteral("/*-/");

} // namespace

TVKCheckbox::TVKCheckbox(QWidget* parent) : DrawnControl(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(97, 17);
}

void TVKCheckbox::setChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    invalidate();
}

void TVKCheckbox::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    invalidate();
}

void TVKCheckbox::setFont(const FontSpec& font)
{
    font_ = font;
    invalidate();
}

void TVKCheckbox::setSchatten(bool schatten)
{
    if (schatten == schatten_)
        return;
    schatten_ = schatten;
    invalidate();
}

void TVKCheckbox::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    invalidate();
}

void TVKCheckbox::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    invalidate();
}

void TVKCheckbox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        invalidate();
    DrawnControl::changeEvent(event);
}

void TVKCheckbox::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (enabled() && button == Qt::LeftButton) {
        // Toggled before OnChange so that the handler reads the new state; only enabled left
        // presses toggle.
        checked_ = !checked_;
        if (OnChange)
            OnChange(this);
        pressed_ = true;
        hover_ = true;
        paintNow();
        broadcastFocusChanged(this);
    }
    DrawnControl::mouseDown(button, shift, pos);
}

void TVKCheckbox::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    pressed_ = false;
    paintNow();
    DrawnControl::mouseUp(button, shift, pos);
}

void TVKCheckbox::click()
{
    if (enabled())
        DrawnControl::click();
}

void TVKCheckbox::mouseEnter()
{
    sendCancelMode(this);
    hover_ = true;
    // Repaints only while a press is held.
    if (pressed_)
        paintNow();
}

void TVKCheckbox::mouseLeave()
{
    sendCancelMode(this);
    hover_ = false;
    if (pressed_)
        paintNow();
}

void TVKCheckbox::paintEvent(QPaintEvent*)
{
    if (caption_ == unnamedCaption)
        caption_ = objectName();

    QPainter painter(this);
    QStyleOptionButton box;
    box.initFrom(this);
    box.rect = indicatorRect();
    box.state = QStyle::State_None;
    // The state starts empty, so only on/off and enabled come through; a disabled box also paints
    // from the disabled colour group.
    box.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
    if (enabled())
        box.state |= QStyle::State_Enabled;
    else
        box.palette.setCurrentColorGroup(QPalette::Disabled);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);

    const QFont font = font_.toFont();
    const QFontMetrics metrics(font);
    // Centres the caption vertically with nearbyint: a height of 17 and a 14-pixel font give 1.5,
    // which rounds to 2 under the default rounding mode.
    const int y = static_cast<int>(std::nearbyint((height() - metrics.height()) / 2.0));
    painter.setFont(font);
    painter.setPen(font_.color);
    painter.drawText(captionLeft(), y + metrics.ascent(), caption_);
}

QRect TVKCheckbox::indicatorRect() const
{
    // Left 2, top 2, right 16, bottom 15 exclusive; a style whose picture is larger gets its size.
    QStyleOptionButton box;
    box.initFrom(this);
    const int w = std::max(14, style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, this));
    const int h = std::max(13, style()->pixelMetric(QStyle::PM_IndicatorHeight, &box, this));
    return QRect(2, 2, w, h);
}

int TVKCheckbox::captionLeft() const
{
    // Four pixels right of the picture: x 20 beside the usual 14 pixel wide one.
    return indicatorRect().right() + 1 + 4;
}

QSize TVKCheckbox::sizeHint() const
{
    const QFontMetrics metrics(font_.toFont());
    const QString text = caption_ == unnamedCaption ? objectName() : caption_;
    // Width is the caption start plus the caption's advance plus 2 pixels; height is at least 17,
    // for example bottom() 14 for the default picture gives max(17, 17).
    return QSize(captionLeft() + metrics.horizontalAdvance(text) + 2, std::max(17, indicatorRect().bottom() + 3));
}

} // namespace vk
