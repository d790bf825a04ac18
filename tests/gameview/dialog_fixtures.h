#pragma once
// What the dialog tests share: a settings store and a documents folder of their own, the game's
// pictures from the build, virtual time, recorded message boxes and web addresses, and a way to
// play the user's part in a modal dialog.
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/folders.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "platform/random.h"
#include "platform/registry.h"

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vk::testing {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store_.isValid());
        ASSERT_TRUE(documents_.isValid());
        setRegistryFolder(store_.path());
        setSpecialFolder(SpecialFolder::Documents, documents_.path());
        setProgramFolder(QStringLiteral(VK_BUILD_DIR "/bin"));
        setDisplayFacts({32, 1920, 1080, 96});
        useVirtualTime(1000);
        randomSeed(1);
    }
    void TearDown() override
    {
        useRealTime();
        resetDisplayFacts();
        setProgramFolder({});
        setSpecialFolder(SpecialFolder::Documents, {});
        setRegistryFolder({});
    }

    QString documentsFolder() const { return documents_.path(); }

    // Runs `present` (which shows a dialog modally) with the user's part played by `user`, called
    // for every dialog shown, the one of type D given as such.
    template <typename D>
    void asUser(const std::function<void(D&)>& user, const std::function<void()>& present)
    {
        ScopedModalHook hook([&](QDialog& shownNow) {
            if (auto* dialog = dynamic_cast<D*>(&shownNow))
                user(*dialog);
        });
        present();
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void keyCode(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
    // What the dialog shows, as a picture.
    static QImage pictureImage(QWidget& dialog) { return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static void saveTo(QWidget& dialog, const char* name)
    {
        EXPECT_TRUE(pictureImage(dialog).save(QStringLiteral(VK_BUILD_DIR "/") + QString::fromLatin1(name)));
    }

    QTemporaryDir store_;
    QTemporaryDir documents_;
    MessageBoxRecorder boxList;
    UrlOpenerRecorder addresses;
};

} // namespace vk::testing
