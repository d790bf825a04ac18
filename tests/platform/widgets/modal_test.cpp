/*
 * Tests execModal and ScopedModalHook under virtual time. A hook set by ScopedModalHook is called
 * with each dialog once it is shown and modal. It may close the dialog at once or start a Timer
 * that closes it later, as the fixture's closeLater does; elapsed() and the stamped trace show
 * when that happened. The cases cover timers running while a dialog is open, dialogs nesting from
 * timer handlers, a dialog that nothing closes, a dialog deleted while open, and hooks being
 * restored. The last test runs in real time, where execModal uses the dialog's own event loop.
 */
#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "tests/support/virtual_time.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <stdexcept>

using namespace vk;
using vk::testing::VirtualTime;

namespace {

class ModalLoop : public VirtualTime {
protected:
    // Closes dialogs some time after the hook saw them, by a timer as a user would.
    void closeLater(QDialog& dialog, std::uint32_t ms, int result)
    {
        // Each closer fires once and disables itself. closers_ keeps it alive until the test ends,
        // and its handler holds only a raw pointer to it, so the handler does not keep the timer
        // alive.
        auto closer = std::make_shared<Timer>(ms);
        closers_.push_back(closer);
        // QPointer lets the handler skip a dialog that was deleted before the timer fired.
        QPointer<QDialog> target(&dialog);
        closer->onTimer = [closer = closer.get(), target, result] {
            closer->setEnabled(false);
            if (target)
                target->done(result);
        };
    }

private:
    std::vector<std::shared_ptr<Timer>> closers_;
};

QDialog* makeDialog(const char* name)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(name);
    dialog->setWindowTitle(name);
    return dialog;
}

} // namespace

TEST_F(ModalLoop, TheHookSeesTheShownDialogAndMayCloseItAtOnce)
{
    std::unique_ptr<QDialog> dialog(makeDialog("frage"));
    bool wasVisible = false;
    bool wasModal = false;
    ScopedModalHook hook([&](QDialog& shown) {
        wasVisible = shown.isVisible();
        wasModal = shown.isModal();
        shown.accept();
    });
    // The hook accepts at once, so no virtual time passes; afterwards the dialog is hidden and no
    // longer modal.
    EXPECT_EQ(execModal(*dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(elapsed(), 0u);
}

TEST_F(ModalLoop, TimersRunWhileTheDialogIsOpen)
{
    std::unique_ptr<QDialog> dialog(makeDialog("optionen"));
    Timer blink(100);
    blink.onTimer = [&] { note("blink"); };
    // The dialog closes at 250 ms, so the blink timer fires at 100 and 200 but not at 300.
    ScopedModalHook hook([&](QDialog& shown) { closeLater(shown, 250, 7); });
    EXPECT_EQ(execModal(*dialog), 7);
    EXPECT_EQ(elapsed(), 250u);
    EXPECT_EQ(trace, "blink@100 blink@200");
}

TEST_F(ModalLoop, DialogsOpenFromTimerHandlersInsideWaitsAndNest)
{
    std::unique_ptr<QDialog> outer(makeDialog("stand"));
    std::unique_ptr<QDialog> inner(makeDialog("kommentar"));
    ScopedModalHook hook([&](QDialog& shown) {
        note(shown.objectName().toStdString());
        closeLater(shown, &shown == outer.get() ? 300 : 50, QDialog::Accepted);
    });

    // A timer opens the outer dialog during a wait; another timer opens the inner one while
    // the outer is open.
    Timer opener(100);
    opener.onTimer = [&] {
        opener.setEnabled(false);
        const int result = execModal(*outer);
        note("stand closed " + std::to_string(result));
    };
    Timer second(150);
    second.onTimer = [&] {
        second.setEnabled(false);
        execModal(*inner);
        note("kommentar closed");
    };
    // The opener shows the outer dialog at 100 ms, and its hook closes it 300 ms later, at 400. At
    // 150 ms the second timer opens the inner dialog while the outer one is open, and the inner
    // one closes 50 ms later, at 200. The wait then runs on to 1000.
    waitHandlingMessages(1000);
    EXPECT_EQ(trace, "stand@100 kommentar@150 kommentar closed@200 stand closed 1@400");
    EXPECT_EQ(elapsed(), 1000u);
}

TEST_F(ModalLoop, ADialogThatNothingClosesFailsTheTestInsteadOfHanging)
{
    std::unique_ptr<QDialog> dialog(makeDialog("vergessen"));
    try {
        // With nothing to close it, execModal throws a logic_error naming the dialog and leaves
        // the dialog hidden instead of waiting forever.
        execModal(*dialog);
        ADD_FAILURE() << "execModal returned";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("vergessen"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ModalLoop, ADialogDeletedWhileOpenEndsTheLoopAsRejected)
{
    QPointer<QDialog> dialog = makeDialog("weg");
    Timer killer(30);
    killer.onTimer = [&] {
        killer.setEnabled(false);
        // Deleting the dialog at 30 ms ends execModal with Rejected.
        delete dialog.data();
    };
    EXPECT_EQ(execModal(*dialog), QDialog::Rejected);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(ModalLoop, ScopedHooksRestoreTheOuterHook)
{
    std::unique_ptr<QDialog> dialog(makeDialog("d"));
    ScopedModalHook outer([](QDialog& shown) { shown.done(1); });
    {
        ScopedModalHook inner([](QDialog& shown) { shown.done(2); });
        // The inner hook replaces the outer one while it lives, and the outer one is back after
        // the block.
        EXPECT_EQ(execModal(*dialog), 2);
    }
    EXPECT_EQ(execModal(*dialog), 1);
}

TEST(RealModalLoop, RunsTheDialogsOwnEventLoop)
{
    // A plain TEST without the fixture, so real time is in force and the closer fires after 20
    // real milliseconds.
    ASSERT_FALSE(isVirtualTime());
    std::unique_ptr<QDialog> dialog(makeDialog("echt"));
    Timer closer(20);
    closer.onTimer = [&] {
        closer.setEnabled(false);
        dialog->done(5);
    };
    EXPECT_EQ(execModal(*dialog), 5);
}
