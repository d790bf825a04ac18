#include "platform/widgets/showpaint.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <thread>

namespace vk {

namespace {

// Long enough for any window manager to map a new window; a window that is never exposed (an
// iconified parent) is painted anyway after this and shows as soon as it is.
constexpr std::uint32_t exposeLimitMs = 1000;
constexpr auto exposePoll = std::chrono::milliseconds(5);

// Window-system events that are not input (expose, resize, move) and what they post; no timer
// fires and no key or click is taken.
void handleWindowSystemEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

void waitForExpose(QWidget& top)
{
    handleWindowSystemEvents();
    QWindow* handle = top.windowHandle();
    if (!handle || handle->isExposed() || isVirtualTime())
        return;
    const std::uint32_t start = tickCount();
    while (!handle->isExposed() && top.isVisible() && ticksSince(start) < exposeLimitMs) {
        std::this_thread::sleep_for(exposePoll);
        handleWindowSystemEvents();
    }
}

} // namespace

void showPainted(QWidget& w)
{
    QWidget* top = w.window();
    if (!top->isVisible())
        top->show();
    if (!w.isVisible())
        w.show();
    paintNow(w);
}

void paintNow(QWidget& w)
{
    if (!w.isVisible() || !QCoreApplication::instance())
        return;
    waitForExpose(*w.window());
    // repaint() paints at once and flushes the window's backing store.
    w.repaint();
}

} // namespace vk
