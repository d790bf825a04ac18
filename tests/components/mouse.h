#pragma once
// Mouse input sent straight to a widget, with the held buttons stated, so that tests can
// drag, release outside a control and press with any button.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testmouse {

inline void send(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(widget, QEvent::MouseButtonPress, pos, button, button);
}

inline void move(QWidget* widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
{
    send(widget, QEvent::MouseMove, pos, Qt::NoButton, held);
}

inline void release(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    send(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void click(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, pos, button);
    release(widget, pos, button);
}

} // namespace testmouse
