#pragma once
// What the round tests of the window share: the real main window in virtual time.
#include "rules/game.h"
#include "components/vkpanel.h"
#include "gameview/mainwindow.h"
#include "tests/support/mainwindow_fixtures.h"
#include "startwindow.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "puzzles/puzzlestore.h"
#include "tests/support/gameprobe.h"
#include "tests/support/recording_display.h"

#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vk {

// The main window's components, for tests that look at them and click them.
class MainWindowProbe {
public:
    static auto& ui(Tformmain& w) { return w.ui_; }
};

} // namespace vk

namespace vk::testing {

// Enough virtual time for every welcome letter to turn (one cell after the other, 40 ms a frame).
inline constexpr std::uint32_t WelcomeDuration = 60 * 9 * 40 + 1000;

// The real main window, offscreen in virtual time, with the game's pictures and sounds from the
// build; the test makes it in `shownWindow`.
class WindowInVirtualTime : public FreshScreenInVirtualTime {
protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
    }
    void TearDown() override
    {
        shownWindow.reset();
        FreshScreenInVirtualTime::TearDown();
    }
    auto& ui() { return MainWindowProbe::ui(*shownWindow); }
    GameState& state() { return GameProbe::state(shownWindow->game()); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // A click on the shown panel of that letter, as a person calls a letter.
    void letterClick(char letter)
    {
        for (TvkPanel* panel : ui().LetterPanelWidgets)
            if (panel->isVisibleTo(shownWindow.get()) && panel->caption() == QString(QLatin1Char(letter))) {
                click(panel);
                return;
            }
        ADD_FAILURE() << "no panel " << letter;
    }

    StartWindow shownWindow;
    MessageBoxRecorder boxList;
};

} // namespace vk::testing
