/*
 * Turns Qt's paint, mouse and cancel-mode events into the overridable hooks and handler callbacks
 * of a self-drawn control. A left press arms a click. The release fires mouseUp and then click,
 * but only if the pointer is still inside. A double click disarms it. mouseInside_ tracks the
 * pointer from enter and leave events and, while a button is held, from position tests.
 * setMouseInside turns each change into exactly one mouseEnter or mouseLeave.
 */
#include "platform/widgets/drawncontrol.h"

#include "platform/widgets/dialogkeys.h"

#include <QMouseEvent>
#include <QScopedValueRollback>

namespace vk {

DrawnControl::DrawnControl(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking delivers moves with no button held, so the mouseMove hook sees every pointer
    // movement.
    setMouseTracking(true);
}

void DrawnControl::paintNow()
{
    // While this control's paint event runs, a synchronous repaint is skipped to avoid re-entering
    // painting.
    if (!painting_)
        repaint();
}

void DrawnControl::invalidate()
{
    update();
}

void DrawnControl::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, pos);
}

void DrawnControl::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, pos);
}

void DrawnControl::mouseMove(Qt::KeyboardModifiers shift, QPoint pos)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, pos);
}

void DrawnControl::click()
{
    if (OnClick)
        OnClick(this);
}

void DrawnControl::dblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

bool DrawnControl::event(QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // The rollback resets painting_ when the handler returns, whichever path it takes.
        QScopedValueRollback<bool> guard(painting_, true);
        return QWidget::event(event);
    }
    if (event->type() == cancelModeEventType()) {
        cancelMode(static_cast<CancelModeEvent*>(event)->sender());
        return true;
    }
    return QWidget::event(event);
}

void DrawnControl::mousePressEvent(QMouseEvent* event)
{
    // A press resynchronises mouseInside from the position.
    setMouseInside(rect().contains(event->position().toPoint()));
    if (event->button() == Qt::LeftButton)
        clickArmed_ = true;
    mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void DrawnControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: a press and the double-click notice, no click.
    if (event->button() == Qt::LeftButton) {
        // This disarms the click, so the release of the second press produces no click.
        clickArmed_ = false;
        dblClick();
    }
    mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void DrawnControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The result is decided before disarming. For example, a press at (5,5) dragged out to (-3,10)
    // and released gives mouseUp but no click.
    const bool clicked = event->button() == Qt::LeftButton && clickArmed_ && rect().contains(pos);
    if (event->button() == Qt::LeftButton)
        clickArmed_ = false;
    mouseUp(event->button(), event->modifiers(), pos);
    if (clicked)
        click();
}

void DrawnControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // While a button is held, Qt withholds enter and leave events, so the position test stands in
    // for them.
    if (event->buttons() != Qt::NoButton)
        setMouseInside(rect().contains(pos));
    mouseMove(event->modifiers(), pos);
}

void DrawnControl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setMouseInside(true);
}

void DrawnControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setMouseInside(false);
}

void DrawnControl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Shown again later, the control must not look hovered until the pointer comes back.
    setMouseInside(false);
}

void DrawnControl::setMouseInside(bool inside)
{
    // Repeated calls with the same state give no repeated hook.
    if (inside == mouseInside_)
        return;
    mouseInside_ = inside;
    if (inside)
        mouseEnter();
    else
        mouseLeave();
}

} // namespace vk
