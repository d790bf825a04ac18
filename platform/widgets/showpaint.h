#pragma once
// A form that is shown or repainted is on screen when the call returns, also when the caller then
// blocks without handling messages (a speech bubble before a pause, a copy page before the copy).
class QWidget;

namespace vk {

// Shows w's window if it is hidden, waits (briefly, bounded) until the window system has exposed
// it, then paints it and hands the picture over. Takes no input meanwhile and fires no timer.
void showPainted(QWidget& w);

// Paints w now, if it is visible, and hands the picture to the window system. A window that was
// just shown is first given the chance to be exposed.
void paintNow(QWidget& w);

} // namespace vk
