#pragma once
// The base of our self-drawn controls: what the old window library gave every control and
// Qt does differently.
//
// Painting at once versus later:
//   paintNow()    draws synchronously, before the setter returns (QWidget::repaint()); for
//                 values that callers animate by setting them repeatedly.
//   invalidate()  asks for a repaint with the next turn of the event loop (QWidget::update()).
//   Both do nothing while the control is hidden; paintNow() from inside the control's own
//   paint handler does nothing either (the paint in progress already shows the state).
//
// Mouse, in the old library's order:
//   mouseDown -> (mouseMove ...) -> mouseUp -> click, where click() follows the release of the
//   left button inside the control after a left press inside it. A double click gives
//   mouseDown again but no second click. mouseEnter/mouseLeave also come while a mouse button
//   is held (Qt withholds them while it grabs the mouse; here they follow the pointer), and
//   each comes once per crossing. A control that is hidden (its window too) has the pointer
//   leave it: no leave comes from the window system for a window that is no longer shown.
// The default hooks fire the control's OnMouseDown, OnMouseUp, OnMouseMove, OnClick and
// OnDblClick handlers; a control that overrides a hook calls the base to keep them firing.
#include <QPoint>
#include <QWidget>
#include <functional>

namespace vk {

using NotifyEvent = std::function<void(QWidget* sender)>;
using MouseEvent = std::function<void(QWidget* sender, Qt::MouseButton button,
                                      Qt::KeyboardModifiers shift, QPoint pos)>;
using MouseMoveEvent = std::function<void(QWidget* sender, Qt::KeyboardModifiers shift, QPoint pos)>;

class DrawnControl : public QWidget {
    Q_OBJECT
public:
    explicit DrawnControl(QWidget* parent = nullptr);

    // Draws at once (see above).
    void paintNow();
    // Repaints with the next turn of the event loop.
    void invalidate();

    // True between mouseEnter and mouseLeave.
    bool mouseInside() const { return mouseInside_; }
    // True while this control's own paint handler runs.
    bool painting() const { return painting_; }

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

protected:
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    virtual void mouseMove(Qt::KeyboardModifiers shift, QPoint pos);
    virtual void click();
    virtual void dblClick();
    virtual void mouseEnter() {}
    virtual void mouseLeave() {}
    // Another control of the form asks this one (its focused control) to end any mode it is
    // in, such as a drag or an open list (see sendCancelMode in dialogkeys.h).
    virtual void cancelMode(QWidget* sender) { (void)sender; }

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setMouseInside(bool inside);

    bool mouseInside_ = false;
    bool clickArmed_ = false;
    bool painting_ = false;
};

} // namespace vk
