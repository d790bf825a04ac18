// The main window's commands through the real window, offscreen in virtual time: the way into the
// puzzle editor (refused during a game, behind its password, with the command-line file), the
// options dialog, the screen cover and the home page.
#include "gameview/mainwindow.h"

#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "gameview/newgamedialog.h"
#include "gameview/optionsdialog.h"
#include "tests/support/optionsprobe.h"
#include "components/vkcheckbox.h"
#include "helppages/help.h"
#include "rules/settingsstore.h"
#include "rules/passwordhash.h"
#include "rules/gamesettings.h"
#include "tests/support/mainwindow_fixtures.h"
#include "startwindow.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "tests/support/editor_fixtures.h"
#include "tests/support/gameprobe.h"
#include "tests/support/typing.h"
#include "components/xml.h"
#include "components/vkbutton.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSlider>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Each test gets a newly made and shown main window; editor is taken from the window's forms after
// make() and cleared before reset(), so it never outlives the form it points to.
class Commands : public vk::testing::FreshScreenInVirtualTime {
protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        shownWindow.make();
        editor = shownWindow.forms().formedit.get();
        shownWindow->show();
        advanceVirtualTime(10);
    }
    void TearDown() override
    {
        editor = nullptr;
        shownWindow.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // A menu item of the main window by its caption.
    QAction& entry(const QString& text) const
    {
        // Searches every QAction below the menu bar and compares full captions, ampersands
        // included; when none matches, the caption is reported and the throw ends the test,
        // because no reference can be returned.
        for (QAction* action : shownWindow->menuBar()->findChildren<QAction*>())
            if (action->text() == text)
                return *action;
        ADD_FAILURE() << text.toStdString();
        throw std::runtime_error("no such menu item");
    }
    QString puzzleFile(const QString& name) const
    {
        // Writes three numbered puzzles under the given name in the program folder and returns the
        // path of the written file.
        return vk::testing::writePuzzleFile(QDir(programDir()).filePath(name), vk::testing::numberedPuzzles(3));
    }

    vk::testing::StartWindow shownWindow;
    Tformedit* editor = nullptr;
    // Collects every message box shown during the test; tests read its count and each box's
    // caption, text and icon.
    MessageBoxRecorder boxList;
};

TEST_F(Commands, NewGameRunsTheDialogAndStartsTheGameItsChoiceNames)
{
    const QString path = puzzleFile(QStringLiteral("neu.wbr"));
    int dialogs = 0;
    {
        ScopedModalHook hook([&](QDialog& shownNow) {
            auto* dialog = dynamic_cast<Tformneuspiel*>(&shownNow);
            if (!dialog) {
                shownNow.reject();
                return;
            }
            ++dialogs;
            // Seats 1 and 3 are filled and seat 2 is left empty; the expectations show the game
            // numbering its players without gaps, so the computer player from seat 3 becomes
            // player 2 of 2.
            for (int seat = 1; seat <= MaxPlayers; ++seat)
                dialog->edit[seat]->setEditText(QString());
            dialog->edit[1]->setEditText(QStringLiteral("Anna"));
            dialog->edit[3]->setEditText(QStringLiteral("Bert"));
            dialog->comp[3]->setChecked(true);
            dialog->SetPuzzleFile(path);
            dialog->StartClick();
        });
        // trigger() runs the item's command directly, without opening the menu.
        entry(QStringLiteral("&Neues Spiel beginnen")).trigger();
    }
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(shownWindow->game().state().SpielLaeuft);
    EXPECT_EQ(shownWindow->game().state().SpielerAnzahl, 2);
    EXPECT_EQ(shownWindow->game().state().Spieler[1].Name, "Anna");
    EXPECT_FALSE(shownWindow->game().state().Spieler[1].IstComputer);
    EXPECT_EQ(shownWindow->game().state().Spieler[2].Name, "Bert");
    EXPECT_TRUE(shownWindow->game().state().Spieler[2].IstComputer);
}

TEST_F(Commands, TheEditorIsRefusedDuringAGameAndOpensOutsideOneUntilItClosesAgain)
{
    // Only the running flag is set through GameProbe, which is enough for the editor command to
    // refuse.
    GameProbe::state(shownWindow->game()).SpielLaeuft = true;
    entry(QStringLiteral("&Rätseleditor")).trigger();
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Information");
    EXPECT_EQ(boxList.boxes()[0].text, "Der Rätseleditor kann nicht während eines Spiels aufgerufen werden!");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shownWindow->isVisible());

    GameProbe::state(shownWindow->game()).SpielLaeuft = false;
    entry(QStringLiteral("&Rätseleditor")).trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(shownWindow->isVisible());
    // The main window comes back once the editor closes and the event loop has run; the count
    // staying at 1 shows that the second opening raised no box.
    editor->close();
    advanceVirtualTime(10);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shownWindow->isVisible());
    EXPECT_EQ(boxList.count(), 1u);
}

TEST_F(Commands, AWrongEditorPasswordKeepsTheMainWindow)
{
    // With a password hash stored the editor asks for it first; rejecting the prompt cancels, so
    // exactly one prompt and no editor are expected.
    GameProbe::settings(shownWindow->game()).PassRat = PasswortHash("Geheim");
    int asked = 0;
    {
        ScopedModalHook hook([&](QDialog& shownNow) {
            ++asked;
            shownNow.reject();
        });
        entry(QStringLiteral("&Rätseleditor")).trigger();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shownWindow->isVisible());
}

TEST_F(Commands, ThePuzzleFileOfTheCommandLineOpensInTheEditor)
{
    const QString path = puzzleFile(QStringLiteral("start.wbr"));
    // StartCommandLine only schedules the opening, so the editor is hidden until virtual time
    // advances.
    shownWindow->StartCommandLine(path);
    EXPECT_FALSE(editor->isVisible()); // only once the loop runs
    advanceVirtualTime(10);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(shownWindow->isVisible());
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("Lunara Kreis - Rätseleditor [")))
        << editor->windowTitle().toStdString();
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("start.wbr"), Qt::CaseInsensitive));
    EXPECT_TRUE(shownWindow->commandLineFile().isEmpty()); // taken by the editor
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(Commands, AMissingCommandLineFileIsReportedAndOpensNothing)
{
    const QString missing = QDir(programDir()).filePath(QStringLiteral("fehlt.wbr"));
    // A missing file gives one box whose text holds the full path that was given, and neither
    // window changes.
    shownWindow->StartCommandLine(missing);
    advanceVirtualTime(10);
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].text, QStringLiteral("Der Pfad %1 existiert nicht!").arg(missing));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shownWindow->isVisible());
}

TEST_F(Commands, WithoutACommandLineFileTheMainWindowStays)
{
    // An empty path means there is no command-line file, so nothing is opened and no box is shown.
    shownWindow->StartCommandLine(QString());
    advanceVirtualTime(10);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(shownWindow->isVisible());
    EXPECT_EQ(boxList.count(), 0u);
}

TEST_F(Commands, OptionsConfirmedChangeTheGamesSettings)
{
    // The value must differ from 90 beforehand, or the check after OK would pass without any
    // change.
    ASSERT_NE(shownWindow->game().settings().SensitivityRegler, 90);
    {
        ScopedModalHook hook([](QDialog& shownNow) {
            auto& optionen = dynamic_cast<Tformoptio&>(shownNow);
            controls(optionen).opSensi->setValue(90);
            optionen.VKButton1Click();
        });
        entry(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_EQ(shownWindow->game().settings().SensitivityRegler, 90);
    EXPECT_TRUE(shownWindow->isVisible());
}

// The sound-set file named in the options is read and checked after OK even while the user's own
// sounds stay chosen.
TEST_F(Commands, AfterOkTheNamedSoundSetIsReadAndCheckedAlsoWhileOwnSoundsAreChosen)
{
    // A set of this version and one of an older one, both named while the user's own sounds play.
    const auto writeSet = [&](const QString& name, const char* version) {
        // A sound set here is an XML file with root "xml" and a KlangsetInfo element whose version
        // property the game reads.
        TXML set;
        set.createRoot("xml");
        set.addElement(set.Root(), "KlangsetInfo");
        set.setProp(set.Root(), "KlangsetInfo.version", version);
        const QString path = QDir(programDir()).filePath(name);
        EXPECT_TRUE(set.saveToFile(path));
        return path;
    };
    struct Case {
        QString path;
        bool warned;          // "Klangset-Fehler" after OK
        std::string version;  // what the game's sound-set tree holds afterwards
    } cases[] = {
        {writeSet(QStringLiteral("alt.ks"), "1.0"), true, "1.0"},
        {writeSet(QStringLiteral("neu.ks"), "2.0"), false, "2.0"},
        {QDir(programDir()).filePath(QStringLiteral("fehlt.ks")), false, ""},
    };
    for (const Case& c : cases) {
        GameSettings& settings = GameProbe::settings(shownWindow->game());
        // Each case starts from own sounds chosen and a previous set name that points to a file
        // never written, so the result can only come from the typed name.
        settings.nimmKlangset = false;
        settings.nimmEigene = true;
        settings.Klangsetname = QDir(programDir()).filePath(QStringLiteral("vorher.ks"));
        // Made anew for each case, so each case's box count starts from zero.
        MessageBoxRecorder boxes;
        {
            ScopedModalHook hook([&](QDialog& shownNow) {
                auto& optionen = dynamic_cast<Tformoptio&>(shownNow);
                OptionsDialogControls& parts = controls(optionen);
                QTabBar* tabs = parts.PageControl1->tabBar();
                // The second tab (index 1) holds the sound choices; its radio button must already
                // show own sounds, as the settings chose them. An ASSERT here leaves only the
                // hook's lambda.
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                ASSERT_EQ(parts.PageControl1->currentIndex(), 1);
                ASSERT_TRUE(parts.radioEigene->isChecked());
                QTest::mouseClick(parts.edKlangset, Qt::LeftButton, {}, parts.edKlangset->rect().center());
                // Ctrl+A selects the old name so the typed path replaces it instead of being
                // appended.
                QTest::keyClick(parts.edKlangset, Qt::Key_A, Qt::ControlModifier);
                vk::testing::typeText(parts.edKlangset, c.path);
                QTest::mouseClick(parts.VKButton1, Qt::LeftButton, {}, parts.VKButton1->rect().center());
            });
            entry(QStringLiteral("&Optionen")).trigger();
        }
        EXPECT_EQ(shownWindow->game().settings().Klangsetname, c.path);
        EXPECT_TRUE(shownWindow->game().settings().nimmEigene) << "the user's own sounds stay chosen";
        if (c.warned) {
            ASSERT_EQ(boxes.count(), 1u) << c.path.toStdString();
            EXPECT_EQ(boxes.boxes()[0].caption, "Klangset-Fehler");
            EXPECT_EQ(boxes.boxes()[0].text, "Das ausgewählte Klangset ist nicht kompatibel mit dieser Version von Lunara Kreis!");
            EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
        } else {
            EXPECT_EQ(boxes.count(), 0u) << c.path.toStdString() << ": "
                                         << (boxes.count() ? boxes.boxes()[0].text.toStdString() : "");
        }
        ASSERT_TRUE(shownWindow->soundSetTree());
        EXPECT_EQ(shownWindow->soundSetTree()->getProp(shownWindow->soundSetTree()->Root(), "KlangsetInfo.version"), c.version)
            << c.path.toStdString();
    }
}

TEST_F(Commands, TheCoverFollowsItsCheckMarkAndIsKeptAsTheSetting)
{
    QAction& abdecken = entry(QStringLiteral("Hintergrund ab&decken"));
    ASSERT_FALSE(shownWindow->CoverShown());
    // Each trigger toggles the checkable item, and the cover and the stored abdecken setting
    // follow its check mark both ways.
    abdecken.trigger();
    EXPECT_TRUE(abdecken.isChecked());
    EXPECT_TRUE(shownWindow->CoverShown());
    EXPECT_TRUE(shownWindow->game().settings().abdecken);
    abdecken.trigger();
    EXPECT_FALSE(abdecken.isChecked());
    EXPECT_FALSE(shownWindow->CoverShown());
    EXPECT_FALSE(shownWindow->game().settings().abdecken);
}

} // namespace

namespace {

TEST_F(Commands, TheHomePageItemOpensTheAddressOfItsSettingAndRefusesAnyOther)
{
    // Empty files are enough: hilfe/index.html is the local start page, and geheim.html lies
    // outside the hilfe folder, where the relative cases try to reach.
    ASSERT_TRUE(QDir(programDir()).mkpath(QStringLiteral("hilfe")));
    for (const char* page : {"hilfe/index.html", "geheim.html"}) {
        QFile file(QDir(programDir()).filePath(QString::fromUtf8(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The local start page is expected as the fully encoded file address of hilfe/index.html,
    // compared as a string.
    const QString startPage =
        QUrl::fromLocalFile(QDir(programDir()).filePath(QStringLiteral("hilfe/index.html"))).toString(QUrl::FullyEncoded);
    // An unset value opens the local start page and a web address opens unchanged; a script
    // address, an absolute file address and relative paths that leave the hilfe folder are refused
    // with an error box.
    struct Case {
        std::string saved; // "Homepage" in the store; empty: never set
        QString opened;       // empty: refused
    } cases[] = {
        {"", startPage},
        {"https://www.example.org/spiele/", QStringLiteral("https://www.example.org/spiele/")},
        {"javascript:alert(1)", {}},
        {"file:///etc/passwd", {}},
        {"../geheim.html", {}},
        {"hilfe/../geheim.html", {}},
    };
    for (const Case& c : cases) {
        // The window is made anew after the value is written, so each case runs on a window built
        // with that stored value.
        WriteSettingString("Homepage", c.saved);
        shownWindow.make();
        shownWindow->show();
        advanceVirtualTime(10);
        // Made per case, so each case's opened addresses and boxes start empty.
        UrlOpenerRecorder browser;
        MessageBoxRecorder messages;
        entry(QStringLiteral("&Vako-Homepage besuchen")).trigger();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(browser.opened().empty()) << c.saved;
            ASSERT_EQ(messages.count(), 1u) << c.saved;
            EXPECT_EQ(messages.boxes()[0].caption, "Fehler!");
            EXPECT_TRUE(messages.boxes()[0].text.startsWith(QStringLiteral("Die Adresse der Homepage wird nicht geöffnet:")))
                << messages.boxes()[0].text.toStdString();
        } else {
            ASSERT_EQ(browser.opened().size(), 1u) << c.saved;
            EXPECT_EQ(browser.opened()[0], c.opened);
            EXPECT_EQ(messages.count(), 0u) << c.saved;
        }
        // Kept in the store like every other setting.
        EXPECT_TRUE(shownWindow->close());
        // close() must succeed; afterwards the store holds the saved value, or DefaultHomePage
        // when none was ever set.
        EXPECT_EQ(ReadSettingString("Homepage"), c.saved.empty() ? std::string(DefaultHomePage) : c.saved);
    }
    setPageFolder({});
}

} // namespace
