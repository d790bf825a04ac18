// The folder chooser and its new-folder window, played by a modal hook in virtual time; one test
// writes folder-chooser.png to the build folder.
#include "screenshot.h"

#include "components/folderlists.h"
#include "components/label90.h"
#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "setup/vkordnerdialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vk::setup::test {
namespace {

// Each test gets a temporary folder with four subfolders, a titled chooser that opens at
// Programme, and virtual time starting at 0. Real time is restored afterwards.
class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        useVirtualTime(0);
        for (const char* name : {"Spiele", "Musik", "Programme", "Bilder"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(name));
        dialog.Title = QStringLiteral("Zielordner wählen");
        dialog.InitialDir = dir.filePath("Programme");
    }
    void TearDown() override { useRealTime(); }

    // Runs the chooser; user plays the chooser, newFolder the new-folder window.
    bool run(std::function<void(TFolderForm&)> user, std::function<void(TNewFolderForm&)> newFolder = {})
    {
        // Modal windows are routed by type: the chooser goes to user, and the new-folder window
        // goes to newFolder only when one is given.
        ScopedModalHook hook([&](QDialog& shown) {
            if (auto* form = dynamic_cast<TFolderForm*>(&shown))
                user(*form);
            else if (auto* window = dynamic_cast<TNewFolderForm*>(&shown); window && newFolder)
                newFolder(*window);
        });
        // Execute gives true for OK and false for cancel, and leaves Directory as the chosen
        // folder.
        return dialog.Execute();
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    TVKOrdnerDialog dialog;
};

TEST_F(FolderChooser, OkayGivesTheShownFolderWithItsSlash)
{
    const bool ok = run([&](TFolderForm& form) {
        EXPECT_EQ(form.windowTitle(), "Zielordner wählen");
        // The side label shows the title behind one leading space.
        EXPECT_EQ(form.Label901->caption(), " Zielordner wählen");
        // Folders are shown with a trailing slash.
        EXPECT_EQ(form.CurrentFolder, dir.filePath("Programme") + "/");
        form.DirectoryListBox1->setDirectory(dir.path());
        click(form.OkButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dialog.Directory, dir.path() + "/");
    EXPECT_TRUE(run([](TFolderForm& form) {
        form.DirectoryListBox1->setDirectory("/");
        // Return accepts like OK, and the root keeps its single slash.
        QTest::keyClick(&form, Qt::Key_Return);
    }));
    EXPECT_EQ(dialog.Directory, "/");
}

TEST_F(FolderChooser, CancelAndEscapeKeepThePreviousFolder)
{
    // A preset Directory survives both ways of cancelling.
    dialog.Directory = "/vorher/";
    EXPECT_FALSE(run([](TFolderForm& form) { click(form.CancelButton); }));
    EXPECT_FALSE(run([](TFolderForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }));
    EXPECT_EQ(dialog.Directory, "/vorher/");
}

TEST_F(FolderChooser, AMissingInitialFolderLeavesTheWorkingFolder)
{
    dialog.InitialDir = dir.filePath("gibtsnicht");
    run([](TFolderForm& form) {
        // The chooser falls back to the working folder, with a trailing slash except at the root.
        EXPECT_EQ(form.CurrentFolder, QDir::currentPath() + (QDir::currentPath() == "/" ? "" : "/"));
        click(form.CancelButton);
    });
}

TEST_F(FolderChooser, WithoutNewFoldersTheDriveBoxIsFiftyPixelsWider)
{
    int withButton = 0;
    run([&](TFolderForm& form) {
        ASSERT_NE(form.NewFolderButton, nullptr);
        EXPECT_EQ(form.NewFolderButton->toolTip(), "Neuen Ordner erstellen");
        withButton = form.DriveComboBox1->width();
        click(form.CancelButton);
    });
    // Without AllowNewDir the button is absent and its 50 pixels go to the drive box.
    dialog.AllowNewDir = false;
    run([&](TFolderForm& form) {
        EXPECT_EQ(form.NewFolderButton, nullptr);
        EXPECT_EQ(form.DriveComboBox1->width(), withButton + 50);
        click(form.CancelButton);
    });
}

TEST_F(FolderChooser, NewFolderIsMadeAndChosenAndASecondOneOfTheNameIsRefused)
{
    const QString made = dir.filePath("Programme/Neuer Ordner");
    const bool ok = run(
        [&](TFolderForm& form) {
            // OK in the new-folder window creates Neuer Ordner in the shown folder and moves the
            // chooser into it.
            click(form.NewFolderButton);
            EXPECT_EQ(form.CurrentFolder, made + "/");
            form.DirectoryListBox1->setDirectory(dir.filePath("Programme"));
            // The default name now exists there, so this second attempt fails with an error box
            // and the chooser stays in Programme.
            click(form.NewFolderButton);
            click(form.OkButton);
        },
        [](TNewFolderForm& window) {
            EXPECT_EQ(window.windowTitle(), "Einen neuen Ordner erstellen...");
            EXPECT_EQ(window.Edit->text(), "Neuer Ordner");
            click(window.OkButton);
        });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QDir(made).exists());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(messageBoxLogLine(boxes.boxes()[0]), "Fehler|Ordner konnte nicht angelegt werden!|error");
    // OK therefore returns Programme, not the folder made earlier.
    EXPECT_EQ(dialog.Directory, dir.filePath("Programme") + "/");
}

TEST_F(FolderChooser, NamesWithSeparatorsDotsOrNothingAreRefused)
{
    // The names are empty, a dot name, hold a separator, or climb out of the folder. Each must
    // raise one error box and create nothing.
    for (const QString& name : {QString(), QString("."), QString(".."), QString("a/b"), QString("a\\b"),
                                QString("../raus")}) {
        SCOPED_TRACE(name.toStdString());
        boxes.clear();
        run([](TFolderForm& form) {
                click(form.NewFolderButton);
                click(form.CancelButton);
            },
            [&](TNewFolderForm& window) {
                window.Edit->setText(name);
                click(window.OkButton);
            });
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "Ordner konnte nicht angelegt werden!");
    }
    // Nothing was created in Programme, and nothing escaped to its parent.
    EXPECT_EQ(QDir(dir.filePath("Programme")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QDir(dir.filePath("raus")).exists());
}

TEST_F(FolderChooser, CancelledNewFolderMakesNothing)
{
    run([](TFolderForm& form) {
            click(form.NewFolderButton);
            click(form.CancelButton);
        },
        [](TNewFolderForm& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    // Escape cancels the new-folder window without a box and without a folder.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(QDir(dir.filePath("Programme")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(FolderChooser, PictureOfTheChooserAndItsNewFolderWindow)
{
    dialog.InitialDir = dir.path();
    QImage chooser, newFolder;
    run(
        [&](TFolderForm& form) {
            chooser = framedShot(form);
            click(form.NewFolderButton);
            click(form.CancelButton);
        },
        [&](TNewFolderForm& window) {
            newFolder = framedShot(window);
            click(window.CancelButton);
        });
    ASSERT_FALSE(chooser.isNull());
    ASSERT_FALSE(newFolder.isNull());
    // The chooser and the new-folder window are saved side by side in one picture.
    EXPECT_TRUE(sideBySide({chooser, newFolder}).save(QStringLiteral(VK_BUILD_DIR "/folder-chooser.png")));
}

} // namespace
} // namespace vk::setup::test
