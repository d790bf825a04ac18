#pragma once
// The user's hand in the editor tests: keys typed into the focused field, a window made the
// active one, and mouse clicks that move the focus as a real click does.
#include "tests/support/typing.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace vk::testing {

// Makes the window the active one, as it is on a user's screen: focus changes then reach the
// widgets (in a window that is not active, Qt only notes them).
inline void activate(QWidget& window)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.windowTitle().toStdString();
}

// A left click as the mouse makes it, in the active window: the press moves the focus (away from
// the field being edited) before the click's handler runs.
inline void userClick(QWidget* widget)
{
    activate(*widget->window());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace vk::testing
