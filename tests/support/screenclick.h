#pragma once
// A click at a place on the screen, delivered as the window system delivers it: to the topmost
// window there that takes input (a tip or a popup lies above the forms, the active window above
// the others), at the widget under the pointer. QTest's own clicks go to the widget they name,
// whatever covers it; a user's click does not.
#include <QApplication>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vk::testing {

// The window a click at `global` reaches; nullptr when none lies there.
inline QWidget* windowAtScreenPoint(const QPoint& global)
{
    const auto rank = [](const QWidget* window) {
        switch (window->windowType()) {
        case Qt::ToolTip:
            return 3;
        case Qt::Popup:
            return 2;
        default:
            return window->isActiveWindow() ? 1 : 0;
        }
    };
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // What the window system is told of the window: its platform window's flags.
        const QWindow* platformWindow = window->windowHandle();
        if (!window->isVisible() || !platformWindow || platformWindow->flags().testFlag(Qt::WindowTransparentForInput))
            continue;
        if (!QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(global))
            continue;
        if (!found || rank(window) > rank(found))
            found = window;
    }
    return found;
}

// Clicks at `global` as a user does; answers the widget that got the click (nullptr: none).
inline QWidget* clickAtScreenPoint(const QPoint& global)
{
    QWidget* window = windowAtScreenPoint(global);
    if (!window)
        return nullptr;
    QWidget* target = window->childAt(window->mapFromGlobal(global));
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
    return target;
}

} // namespace vk::testing
