/*
 * Exercises the wave file chooser by letting a modal hook play the user inside each blocking
 * RunOpenWaveDialog call. The fixture fills a temporary folder with two real waves of different
 * formats, a non-wave file that still ends in .wav, a text file and a subfolder with its own wave.
 * Each test then checks four things afterwards: the returned code (0 cancel, 1 file, 2 whole
 * folder), FileName and Directory, the recorded plays and the message boxes. Virtual time is set
 * before each test and real time restored after, and two free drive helpers are checked on their
 * own.
 */
#include "gameview/openwavedialog.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "platform/clock.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/wavefile.h"
#include "tests/support/files.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// One second of 16-bit stereo at 44100 samples per second.
std::string secondOfStereo()
{
    // 88200 interleaved samples over 2 channels give 44100 frames, which is one second at 44100
    // Hz; this is why the chosen file shows " 1,000 Sek.".
    return encodeWave16(std::vector<std::int16_t>(44100 * 2, 0), 44100, 2);
}

class Chooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts the clock at zero so only advanceVirtualTime moves time, which the cut-off test
        // uses to keep the first sound still playing.
        useVirtualTime(0);
        // The subfolder must exist before its wave is written, and it gives the folder list an
        // entry to open.
        ASSERT_TRUE(QDir(dir.path()).mkpath("Unterordner"));
        write("b.WAV", secondOfStereo());
        // Half a second of mono at 22050 Hz; it sorts first, so the first Down key selects and
        // plays it before b.WAV is reached.
        write("a.wav", encodeWave16(std::vector<std::int16_t>(22050, 0), 22050, 1));
        // A .wav name whose bytes are no wave, used to show dashes and turn OK off again.
        write("c.wav", "kein Klang");
        // Left out by the "*.wav" filter, so it never appears in the file list.
        write("notiz.txt", "x");
        // Appears only once the subfolder is opened, never in the top folder's list.
        write("Unterordner/tief.wav", secondOfStereo());
        // The chooser opens in the temporary folder, so its file list is exactly the files written
        // above.
        dialog.InitialDir = dir.path();
    }
    void TearDown() override { useRealTime(); }

    QString write(const QString& name, const std::string& bytes)
    {
        return vk::testing::writeFileIn(dir.path(), name, bytes);
    }
    QStringList fileList(const THilfsForm& form) const
    {
        // Collects the rows in shown order, so comparisons also check the sorting.
        QStringList names;
        for (int i = 0; i < form.FileListBox1->count(); ++i)
            names << form.FileListBox1->item(i)->text();
        return names;
    }
    // Runs the chooser with the user's part played by the given steps.
    int run(const std::function<void(THilfsForm&)>& user)
    {
        // The hook receives whatever dialog is shown; the reference dynamic_cast throws
        // std::bad_cast if it is not a THilfsForm. The hook ends with this scope, so later dialogs
        // are not affected.
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<THilfsForm&>(shown)); });
        // Blocks until the steps close the chooser with a button; its return value is the result
        // code checked by the tests.
        return dialog.RunOpenWaveDialog();
    }
    static void click(QWidget* button)
    {
        // Clicks at the widget's centre so the press lands inside it and triggers the button as a
        // real click would.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Removed together with every written file when the fixture is destroyed.
    QTemporaryDir dir;
    // Captures message boxes instead of showing them, so tests can count them.
    MessageBoxRecorder boxes;
    // Records plays and stops instead of sounding, with each play's label and voice.
    AudioRecorder audio;
    TOpenWaveDialog dialog;
};

} // namespace

TEST_F(Chooser, ClickedFileShowsItsFactsPlaysAndIsChosenWithOk)
{
    const QString b = QDir(dir.path()).filePath("b.WAV");
    int result = run([&](THilfsForm& form) {
        EXPECT_EQ(form.windowTitle(), "Klang laden...");
        EXPECT_EQ(form.Label901->caption(), " Klang laden...");
        EXPECT_FALSE(form.VKButton1->isEnabled());
        EXPECT_EQ(form.Label5->text(), "-");
        // "*.wav" without regard to case, sorted by name.
        EXPECT_EQ(fileList(form), (QStringList{"a.wav", "b.WAV", "c.wav"}));
        // Passes the full path, as a click in the list would.
        form.FileClick(b);
        EXPECT_EQ(form.Label9->text(), b);
        EXPECT_EQ(form.Label5->text(), "44100 Hz");
        EXPECT_EQ(form.Label6->text(), "16 Bit");
        EXPECT_EQ(form.Label7->text(), "2");
        // One second, written with a decimal comma and three places.
        EXPECT_EQ(form.Label8->text(), " 1,000 Sek.");
        EXPECT_TRUE(form.VKButton1->isEnabled());
        click(form.VKButton1);
    });
    // 1 marks a single chosen file.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.FileName, b);
    // The directory is stored with a trailing slash.
    EXPECT_EQ(dialog.Directory, dir.path() + "/");
    // Only the FileClick played the sound; the OK click plays nothing more.
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].label, b.toStdString());
}

TEST_F(Chooser, FileReachedWithTheKeysIsChosenAsByAClick)
{
    const QString b = QDir(dir.path()).filePath("b.WAV");
    int result = run([&](THilfsForm& form) {
        form.FileListBox1->setFocus();
        // The first Down selects row 0 (a.wav), the second selects b.WAV.
        QTest::keyClick(form.FileListBox1, Qt::Key_Down);
        QTest::keyClick(form.FileListBox1, Qt::Key_Down);
        EXPECT_EQ(form.Label9->text(), b);
        EXPECT_EQ(form.Label5->text(), "44100 Hz");
        EXPECT_TRUE(form.VKButton1->isEnabled());
        click(form.VKButton1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.FileName, b);
    // Every selection change plays its file, so both rows reached by the keys were played, in that
    // order.
    EXPECT_EQ(audio.playedLabels(), (std::vector<std::string>{QDir(dir.path()).filePath("a.wav").toStdString(),
                                                              b.toStdString()}));
}

TEST_F(Chooser, FileThatIsNoWaveShowsDashesAndKeepsOkOff)
{
    int result = run([&](THilfsForm& form) {
        // A valid wave first turns OK on, so the next step shows that a broken file turns it off
        // again.
        form.FileClick(QDir(dir.path()).filePath("a.wav"));
        EXPECT_TRUE(form.VKButton1->isEnabled());
        form.FileClick(QDir(dir.path()).filePath("c.wav"));
        EXPECT_EQ(form.Label9->text(), QDir(dir.path()).filePath("c.wav"));
        for (QLabel* value : {form.Label5, form.Label6, form.Label7, form.Label8})
            EXPECT_EQ(value->text(), "-");
        EXPECT_FALSE(form.VKButton1->isEnabled());
        click(form.VKButton2);
    });
    EXPECT_EQ(result, 0);
    // A file that is no wave is only marked by dashes, never by a message box.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Chooser, SecondClickCutsTheFirstSoundOff)
{
    run([&](THilfsForm& form) {
        form.FileClick(QDir(dir.path()).filePath("b.WAV"));
        // 100 ms later the first second-long sound is still playing when the second click comes.
        advanceVirtualTime(100);
        form.FileClick(QDir(dir.path()).filePath("a.wav"));
        click(form.VKButton2);
    });
    ASSERT_EQ(audio.plays().size(), 2u);
    // The first stop hits the voice of the first play.
    EXPECT_EQ(audio.stops().front(), audio.plays()[0].voice);
}

TEST_F(Chooser, CancelLeavesTheResultsEmpty)
{
    // A stale name from before must be cleared by cancelling.
    dialog.FileName = "alt";
    int result = run([&](THilfsForm& form) { click(form.VKButton2); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

TEST_F(Chooser, WholeFolderChoiceEnablesOkWithoutAFile)
{
    // Makes the alleklaenge check box visible.
    dialog.AllowAllFilesInDir = true;
    int result = run([&](THilfsForm& form) {
        EXPECT_TRUE(form.alleklaenge->isVisibleTo(&form));
        EXPECT_FALSE(form.VKButton1->isEnabled());
        click(form.alleklaenge);
        EXPECT_TRUE(form.VKButton1->isEnabled());
        click(form.VKButton1);
    });
    // 2 marks the whole folder: Directory is set and FileName stays empty.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(dialog.Directory, dir.path() + "/");
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

TEST_F(Chooser, WithoutTheWholeFolderChoiceTheFileListTakesItsPlace)
{
    run([&](THilfsForm& form) {
        EXPECT_FALSE(form.alleklaenge->isVisibleTo(&form));
        // Without the check box the list takes over its space, giving a height of 209.
        EXPECT_EQ(form.FileListBox1->height(), 209);
        click(form.VKButton2);
    });
}

TEST_F(Chooser, OpeningASubfolderListsItsFilesAndBecomesTheDirectory)
{
    int result = run([&](THilfsForm& form) {
        QListWidget* folders = form.DirectoryListBox1;
        // Matches on the end of the item text, so the item need not consist of the folder name
        // alone.
        QListWidgetItem* sub = folders->findItems("Unterordner", Qt::MatchEndsWith).value(0);
        ASSERT_NE(sub, nullptr);
        emit folders->itemActivated(sub);
        EXPECT_EQ(fileList(form), QStringList{"tief.wav"});
        EXPECT_EQ(form.Directory, QDir(dir.path()).filePath("Unterordner") + "/");
        // Up again through the path shown above the folder.
        QListWidgetItem* up = folders->item(folders->currentRow() - 1);
        emit folders->itemActivated(up);
        EXPECT_EQ(form.DirectoryListBox1->directory(), dir.path());
        click(form.VKButton2);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(Chooser, MissingInitialFolderShowsTheNearestFolderAbove)
{
    // A nested path where none of the levels exists.
    dialog.InitialDir = QDir(dir.path()).filePath("gibt/es/nicht");
    run([&](THilfsForm& form) {
        EXPECT_EQ(form.DirectoryListBox1->directory(), dir.path());
        click(form.VKButton2);
    });
    EXPECT_EQ(dialog.Directory, dir.path() + "/");
}

// driveIndexOf picks the root that is the longest prefix of the path and ends on a path boundary.
// For example, "/media/sticks" is not under "/media/stick", so it falls back to "/" at index 1.
TEST(DriveList, HomeComesFirstAndEachPathBelongsToItsLongestRoot)
{
    QStringList roots = driveRoots();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.front(), QDir::cleanPath(QDir::homePath()));
    QStringList fixed = {"/home/anna", "/", "/media/stick"};
    EXPECT_EQ(driveIndexOf(fixed, "/home/anna/Musik"), 0);
    EXPECT_EQ(driveIndexOf(fixed, "/media/stick"), 2);
    EXPECT_EQ(driveIndexOf(fixed, "/media/sticks"), 1);
    EXPECT_EQ(driveIndexOf(fixed, "/etc"), 1);
}
