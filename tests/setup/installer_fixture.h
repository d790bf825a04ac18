#pragma once
// The installer's window in this process, offscreen and in virtual time: a package is written,
// the window starts up on it, and the run goes until "main" returns. Modal dialogs are handed to
// a hook that plays the user; every box is recorded.
#include "package_fixture.h"

#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "setup/unitmain.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::setup::test {

class InstallerFixture : public ::testing::Test {
protected:
    void SetUp() override { useVirtualTime(0); }
    void TearDown() override
    {
        window.reset();
        useRealTime();
    }

    // Runs the package's script to its end; user gets every modal dialog as it is shown.
    void run(Package& package, std::function<void(QDialog&)> user = {})
    {
        const QString path = dir.filePath("vksp");
        package.save(path);
        ScopedModalHook hook([&](QDialog& shown) {
            if (user)
                user(shown);
        });
        window = std::make_unique<TForm1>(path);
        ASSERT_FALSE(window->terminated()) << boxLog();
        waitUntil([this] { return window->terminated(); });
    }
    void run(const std::string& script, std::function<void(QDialog&)> user = {})
    {
        Package package(script);
        run(package, std::move(user));
    }

    template <typename Control = QWidget>
    Control* control(const std::string& name) const
    {
        return dynamic_cast<Control*>(window->dialogs().control(name));
    }
    // Texts (Windows-1252) of the boxes with the caption "Messagebox", in order: what scripts
    // report.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const MessageBoxRequest& box : boxes.boxes())
            if (box.caption == "Messagebox")
                out.push_back(toAnsi(box.text));
        return out;
    }
    std::string boxLog() const
    {
        std::string log;
        for (const MessageBoxRequest& box : boxes.boxes())
            log += messageBoxLogLine(box).toStdString() + "\n";
        return log;
    }
    static void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    static QAbstractButton* button(QWidget& window, const QString& text)
    {
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    std::unique_ptr<TForm1> window;
};

} // namespace vk::setup::test
