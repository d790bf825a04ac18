// The demo package's install, played through its dialogs with keys and clicks; the test writes
// installer-dialogs.png to the build folder.
#include "installer_fixture.h"
#include "screenshot.h"
#include "tests/support/pixels.h"
#include "tests/support/tipshot.h"
#include "tests/support/typing.h"

#include "components/folderlists.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/widgets/ansifield.h"
#include "setup/scriptcontrols.h"
#include "setup/shellexecute.h"
#include "setup/vkordnerdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vk::setup::test {
namespace {

// Every test runs with the registry, program files, start menu and desktop redirected into the
// temporary folder, and with a spiele folder ready for the chooser to pick.
class DemoInstall : public InstallerFixture {
protected:
    void SetUp() override
    {
        InstallerFixture::SetUp();
        setRegistryFolder(dir.filePath("registry"));
        setSpecialFolder(SpecialFolder::ProgramFiles, dir.filePath("programme"));
        setSpecialFolder(SpecialFolder::StartMenu, dir.filePath("menu"));
        setSpecialFolder(SpecialFolder::Desktop, dir.filePath("schreibtisch"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("spiele")));
    }
    void TearDown() override
    {
        // The overrides are undone before the base fixture tears down, so no later test sees these
        // folders.
        for (SpecialFolder f : {SpecialFolder::ProgramFiles, SpecialFolder::StartMenu, SpecialFolder::Desktop})
            setSpecialFolder(f, {});
        setRegistryFolder({});
        InstallerFixture::TearDown();
    }
    // Copies the built demo package in as vksp and plays the install to its end. user receives
    // every modal dialog that opens along the way.
    void runDemo(std::function<void(QDialog&)> user)
    {
        // QFile::copy does not overwrite an existing file, so any earlier copy in this folder is
        // removed first.
        QFile::remove(dir.filePath("vksp"));
        ASSERT_TRUE(QFileInfo(VK_DEMO_PACKAGE).isFile()) << "the build makes the demo package " VK_DEMO_PACKAGE;
        ASSERT_TRUE(QFile::copy(VK_DEMO_PACKAGE, dir.filePath("vksp")));
        // The hook lives for the whole function, so it covers the dialogs the install opens both
        // during construction and while waitUntil runs.
        ScopedModalHook hook([&](QDialog& shown) { user(shown); });
        window = std::make_unique<TForm1>(dir.filePath("vksp"));
        // An install that has already ended at construction is reported with its box log instead
        // of being waited on.
        ASSERT_FALSE(window->terminated()) << boxLog();
        waitUntil([this] { return window->terminated(); });
    }
    // Presses by keyboard, giving focus and then Space, as a user tabbing through the page would.
    // A null widget fails the test and returns before it is used.
    static void press(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
    }
    // On to the next page, as a user goes: the page's forward button.
    static void pressNext(QDialog& page)
    {
        QAbstractButton* next = nullptr;
        // The captions are tried in this order and the first one found wins, so one helper can
        // step through every page.
        for (const char* caption : {"Weiter >", "Installieren", "Fertig stellen"})
            if (!next)
                next = button(page, caption);
        press(next);
    }
};

// HOME is a fresh folder for the life of the object.
class ScopedHome {
public:
    // The old value is kept, and the new home folder is created before HOME points to it.
    // encodeName gives the local file-name bytes.
    explicit ScopedHome(const QString& home) : old_(qgetenv("HOME"))
    {
        EXPECT_TRUE(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
    }
    // Puts the saved value back when the object goes out of scope.
    ~ScopedHome() { qputenv("HOME", old_); }
    // The object cannot be copied, so HOME is restored exactly once.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    QByteArray old_;
};

// Takes a picture of the copy page when the script closes it.
class CopyPageCamera : public QObject {
public:
    QImage shot;
    // Sees every event in the application. Only the first Hide of the widget named Kopieren is
    // photographed; later ones keep that first picture. Returning false lets each event through
    // unchanged.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && object->objectName() == "Kopieren" && shot.isNull())
            shot = framedShot(*static_cast<QWidget*>(object));
        return false;
    }
};

TEST_F(DemoInstall, DialogsInstallTheGameIntoTheChosenFolder)
{
    ShellRecorder shell;
    CopyPageCamera camera;
    // The copy page never reaches the modal hook, so its picture is taken by watching events
    // across the whole application.
    qApp->installEventFilter(&camera);
    std::vector<QImage> shots;
    QImage chooser;
    const QString destination = dir.filePath("spiele/wirbelrund");
    runDemo([&](QDialog& shown) {
        // The chooser opened by Durchsuchen... picks spiele; the install then adds the game's
        // folder name to it.
        if (auto* folders = dynamic_cast<TFolderForm*>(&shown)) {
            folders->DirectoryListBox1->setDirectory(dir.filePath("spiele"));
            chooser = framedShot(*folders);
            click(folders->OkButton);
            return;
        }
        const QString page = shown.objectName();
        if (page == "Willkommen") {
            shots.push_back(framedShot(shown));
            press(button(shown, "Weiter >"));
        } else if (page == "Zielordner") {
            auto* path = control<QLineEdit>("ZielordnerPfad");
            ASSERT_NE(path, nullptr);
            // Before browsing, the target is program files plus the game's folder name.
            EXPECT_EQ(path->text(), dir.filePath("programme/wirbelrund"));
            click(button(shown, "Durchsuchen..."));
            // After browsing, the target is the chosen folder plus wirbelrund.
            EXPECT_EQ(path->text(), destination);
            shots.push_back(framedShot(shown));
            press(button(shown, "Installieren"));
        } else if (page == "Fertig") {
            shots.push_back(framedShot(shown));
            // Ticking FertigStarten makes finishing start the game, which ShellRecorder records
            // for the checks below.
            press(control<QCheckBox>("FertigStarten"));
            press(button(shown, "Fertig stellen"));
        } else {
            // Any other modal window fails the test and is closed, so the install cannot hang on
            // it.
            ADD_FAILURE() << "unerwartetes Fenster " << page.toStdString();
            shown.close();
        }
    });
    qApp->removeEventFilter(&camera);
    EXPECT_TRUE(window->succeeded()) << boxLog();
    // A clean install shows no box at all.
    EXPECT_EQ(boxes.count(), 0u) << boxLog();

    // The game and its files, runnable where it needs to be.
    EXPECT_TRUE(QFileInfo(destination + "/wirbelrund").isExecutable());
    for (const char* file : {"begriffe.wbr", "animationen.str", "Standard-Klangset.ks", "bilder/rad.png",
                             "Klaenge/Drehen.wav", "hilfe/index.html", "hilfe/regeln.html", "hilfe/hilfe.css"})
        EXPECT_TRUE(QFileInfo(destination + "/" + file).isFile()) << file;
    // Everything beside the built game came along, the help pages included.
    const QDir built(QStringLiteral(VK_BUILD_DIR "/bin"));
    // Every file below these build folders must be installed at the same relative path.
    for (const char* folder : {"hilfe", "bilder", "Klaenge"}) {
        int files = 0;
        // files counts each visited file in the loop step. The EXPECT_GT below stops an empty or
        // missing build folder from passing silently.
        for (QDirIterator it(built.filePath(folder), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++files) {
            const QString name = built.relativeFilePath(it.next());
            EXPECT_TRUE(QFileInfo(destination + "/" + name).isFile()) << name.toStdString();
        }
        EXPECT_GT(files, 0) << folder;
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("menu/wirbelrund.desktop")).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("schreibtisch/wirbelrund.desktop")).isFile());
    // The install folder is stored in the redirected registry in ANSI form, as the script holds
    // it.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Vako-Software\\wirbelrund", "Ordner"),
              RegistryValue::text(toAnsi(destination)));
    QFile uninstall(destination + "/deinstallation.txt");
    ASSERT_TRUE(uninstall.open(QIODevice::ReadOnly));
    const QByteArray list = uninstall.readAll();
    // The uninstall list uses CRLF lines. The desktop link is the first entry after the [dateien]
    // header, and the install folder is listed with its trailing slash as well as the game itself.
    EXPECT_TRUE(list.contains(("[dateien]\r\n" + dir.filePath("schreibtisch/wirbelrund.desktop") + "\r\n").toUtf8()));
    EXPECT_TRUE(list.contains((destination + "/wirbelrund\r\n").toUtf8()));
    EXPECT_TRUE(list.contains((destination + "/\r\n").toUtf8()));
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].program, destination + "/wirbelrund");
    // The game is started in its own folder.
    EXPECT_EQ(shell.starts[0].folder, destination);

    ASSERT_EQ(shots.size(), 3u);
    ASSERT_FALSE(camera.shot.isNull());
    ASSERT_FALSE(chooser.isNull());
    // The upper row holds the welcome page, the target page and the chooser; the lower row holds
    // the copy page and the finish page.
    const QImage sheet = stacked({sideBySide({shots[0], shots[1], chooser}), sideBySide({camera.shot, shots[2]})});
    EXPECT_TRUE(sheet.save(QStringLiteral(VK_BUILD_DIR "/installer-dialogs.png")));
}

TEST_F(DemoInstall, ATargetTypedFromTheHomeFolderInstallsThere)
{
    // HOME points at a fresh folder, so the typed ~ expands into the temporary folder.
    const QString home = dir.filePath("heim");
    const ScopedHome scopedHome(home);
    ShellRecorder shell;
    runDemo([&](QDialog& shown) {
        const QString page = shown.objectName();
        // The typed target starts with ~; every page, this one included, is then left with its
        // forward button.
        if (page == "Zielordner")
            control<QLineEdit>("ZielordnerPfad")->setText("~/Spiele/wirbelrund");
        if (page == "Fertig")
            press(control<QCheckBox>("FertigStarten"));
        pressNext(shown);
    });
    EXPECT_TRUE(window->succeeded()) << boxLog();
    EXPECT_EQ(boxes.count(), 0u) << boxLog();
    EXPECT_TRUE(QFileInfo(home + "/Spiele/wirbelrund/wirbelrund").isExecutable());
    EXPECT_TRUE(QFileInfo(home + "/Spiele/wirbelrund/hilfe/index.html").isFile());
    EXPECT_TRUE(QFileInfo(home + "/Spiele/wirbelrund/deinstallation.txt").isFile());
    // The ~ was expanded: no folder literally named ~ appears in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/~"));
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].program, home + "/Spiele/wirbelrund/wirbelrund");
    EXPECT_EQ(shell.starts[0].folder, home + "/Spiele/wirbelrund");
}

TEST_F(DemoInstall, AFolderChosenBelowAHomeWindows1252CannotHoldIsGivenInItsHomeFormAndInstalledInto)
{
    const QString home = dir.filePath(QStringLiteral("\u0414\u043E\u043C")); // Дом
    const ScopedHome scopedHome(home);
    // Spiele exists under a home whose name Windows-1252 cannot hold.
    ASSERT_TRUE(QDir().mkpath(home + "/Spiele"));
    // The chooser opens at the working folder: the home, from which the user goes into Spiele.
    const QString workingFolder = QDir::currentPath();
    // The working folder is switched to the home and put back after the run.
    ASSERT_TRUE(QDir::setCurrent(home));
    ShellRecorder shell;
    QString shownTarget;
    runDemo([&](QDialog& shown) {
        if (auto* folders = dynamic_cast<TFolderForm*>(&shown)) {
            TDirectoryListBox* list = folders->DirectoryListBox1;
            QListWidgetItem* spiele = nullptr;
            // Entries are trimmed before the comparison, so padding in the list text does not hide
            // Spiele.
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text().trimmed() == "Spiele")
                    spiele = list->item(row);
            ASSERT_NE(spiele, nullptr) << "the chooser does not show the home's folder Spiele";
            const QPoint at = list->visualItemRect(spiele).center();
            // The click selects the entry and the double click opens it, as a user would.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            // The chooser now stands in the home's Spiele folder, shown with a trailing slash.
            EXPECT_EQ(folders->CurrentFolder, home + "/Spiele/");
            click(folders->OkButton);
            return;
        }
        const QString page = shown.objectName();
        if (page == "Zielordner") {
            click(button(shown, "Durchsuchen..."));
            // The field text is read right after browsing, before the page is left.
            shownTarget = control<QLineEdit>("ZielordnerPfad")->text();
        }
        if (page == "Fertig")
            press(control<QCheckBox>("FertigStarten"));
        pressNext(shown);
    });
    // The working folder is restored before the checks, so a failing check cannot leave later
    // tests running in the home.
    QDir::setCurrent(workingFolder);
    // The full path cannot be held in ANSI, so the target is shown relative to HOME; the files
    // still land under the real home.
    EXPECT_EQ(shownTarget, "~/Spiele/wirbelrund");
    EXPECT_TRUE(window->succeeded()) << boxLog();
    EXPECT_EQ(boxes.count(), 0u) << boxLog();
    const QString destination = home + "/Spiele/wirbelrund";
    EXPECT_TRUE(QFileInfo(destination + "/wirbelrund").isExecutable());
    EXPECT_TRUE(QFileInfo(destination + "/hilfe/index.html").isFile());
    QFile uninstall(destination + "/deinstallation.txt");
    ASSERT_TRUE(uninstall.open(QIODevice::ReadOnly));
    // The uninstall list keeps the ~ form, as the script knew it.
    EXPECT_TRUE(uninstall.readAll().contains("\r\n~/Spiele/wirbelrund/wirbelrund\r\n"));
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].program, destination + "/wirbelrund");
}

TEST_F(DemoInstall, ATypedTargetIsWhatTheFieldShowsAndCharactersTheScriptCannotHoldAreRefused)
{
    const QString home = dir.filePath("heim");
    const ScopedHome scopedHome(home);
    QString shownTarget, hint;
    runDemo([&](QDialog& shown) {
        const QString page = shown.objectName();
        if (page == "Zielordner") {
            auto* path = control<QLineEdit>("ZielordnerPfad");
            ASSERT_NE(path, nullptr);
            path->setFocus();
            // Ctrl+A selects the suggested target, so the typing replaces it.
            QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
            // The first character Windows-1252 cannot hold raises a tip, which is read before
            // typing goes on.
            vk::testing::typeText(path, QStringLiteral("~/\u0418"));
            const QLabel* tip = vk::testing::shownTip();
            hint = tip ? tip->text() : QString();
            // The remaining letters are refused as well, so only the ASCII parts reach the field.
            vk::testing::typeText(path, QStringLiteral("\u0433\u0440\u044B/wirbelrund"));
            shownTarget = path->text();
        }
        pressNext(shown);
    });
    EXPECT_EQ(hint, ansiRefusalHint(QStringLiteral("\u0418")));
    // What survives is "~/" followed by "/wirbelrund", which gives a doubled slash.
    EXPECT_EQ(shownTarget, "~//wirbelrund");
    EXPECT_TRUE(window->succeeded()) << boxLog();
    EXPECT_EQ(boxes.count(), 0u) << boxLog();
    // The script got what the field showed: the game, its settings entry and its uninstall list
    // are where the field said, and nowhere else.
    EXPECT_EQ(readRegistryValue(RegistryHive::CurrentUser, "Software\\Vako-Software\\wirbelrund", "Ordner"),
              RegistryValue::text(toAnsi(shownTarget)));
    // ~//wirbelrund resolves to home/wirbelrund, because the doubled slash collapses.
    EXPECT_TRUE(QFileInfo(home + "/wirbelrund/wirbelrund").isExecutable());
    QFile uninstall(home + "/wirbelrund/deinstallation.txt");
    ASSERT_TRUE(uninstall.open(QIODevice::ReadOnly));
    EXPECT_TRUE(uninstall.readAll().contains("\r\n~/wirbelrund/wirbelrund\r\n"));
    // Nothing else was created in the home folder.
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"wirbelrund"});
}

TEST_F(DemoInstall, TheSideBarShowsTheWheelOnTheBarsOwnBlue)
{
    QImage bar;
    // Yes answers the cancel question, so Abbrechen ends the install without installing anything.
    boxes.answerNext(MsgAnswer::Yes);
    runDemo([&](QDialog& shown) {
        ASSERT_EQ(shown.objectName(), "Willkommen");
        auto* panel = control<ScriptPanel>("WillkommenLeiste");
        ASSERT_NE(panel, nullptr);
        bar = panel->grab().toImage();
        click(button(shown, "Abbrechen"));
    });
    ASSERT_FALSE(bar.isNull());
    EXPECT_TRUE(bar.save(QStringLiteral(VK_BUILD_DIR "/installer-side-bar.png")));
    const QColor blue(36, 62, 120);
    // The wheel's picture lies at (10, 97), 140 x 140: its corners, beside the round wheel, show
    // the bar and no square of another background.
    const QRect wheel(10, 97, 140, 140);
    // Each corner point is inset 2 pixels into the wheel's square, where a round picture leaves
    // the background showing.
    for (const QPoint corner : {wheel.topLeft() + QPoint(2, 2), wheel.topRight() + QPoint(-2, 2),
                                wheel.bottomLeft() + QPoint(2, -2), wheel.bottomRight() + QPoint(-2, -2)})
        EXPECT_EQ(vk::testing::at(bar, corner.x(), corner.y()), blue) << corner.x() << "," << corner.y();
    // The centre, and a point 12 pixels below the top edge, lie on the wheel itself and must
    // differ from the bar's colour.
    EXPECT_NE(vk::testing::at(bar, wheel.center().x(), wheel.center().y()), blue);
    EXPECT_NE(vk::testing::at(bar, wheel.center().x(), wheel.top() + 12), blue);
}

TEST_F(DemoInstall, CancelOnTheFirstPageInstallsNothing)
{
    boxes.answerNext(MsgAnswer::Yes);
    runDemo([&](QDialog& shown) {
        ASSERT_EQ(shown.objectName(), "Willkommen");
        click(button(shown, "Abbrechen"));
    });
    // Cancelling still counts as a successful run of the installer.
    EXPECT_TRUE(window->succeeded());
    ASSERT_EQ(boxes.count(), 1u);
    // The one box is the cancel question, logged as caption, text and icon.
    EXPECT_EQ(messageBoxLogLine(boxes.boxes()[0]), "Frage|Möchten Sie die Installation von wirbelrund abbrechen?|question");
    EXPECT_FALSE(QDir(dir.filePath("programme/wirbelrund")).exists());
    // Not even the start menu folder is created before the user gets past the first page.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("menu")));
}

} // namespace
} // namespace vk::setup::test
