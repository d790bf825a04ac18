// The main window's commands through the real window, offscreen in virtual time: the way into the
// puzzle editor (refused during a game, behind its password, with the command-line file), the
// options dialog, the screen cover and the home page.
#include "gameview/mainwindow.h"

#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "gameview/neuspiel.h"
#include "gameview/optionen.h"
#include "optionsprobe.h"
#include "components/vkcheckbox.h"
#include "helppages/help.h"
#include "rules/settings.h"
#include "mainwindow_fixtures.h"
#include "platform/clock.h"
#include "platform/widgets/display.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets/opener.h"
#include "tests/editor/editor_fixtures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSlider>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Each test gets a fresh main window, shown and settled for 10 ms of virtual time, and a recorder
// for message boxes.
class Befehle : public vk::testing::FreshScreenInVirtualTime {
protected:
    void SetUp() override
    {
        FreshScreenInVirtualTime::SetUp();
        fenster.erstelle();
        // The editor belongs to the window's forms; the pointer is cleared in TearDown before the
        // window is destroyed.
        editor = fenster.formen().formedit.get();
        fenster->show();
        advanceVirtualTime(10);
    }
    void TearDown() override
    {
        editor = nullptr;
        fenster.reset();
        FreshScreenInVirtualTime::TearDown();
    }

    // A menu item of the main window by its caption.
    QAction& eintrag(const QString& text) const
    {
        // Every action under the menu bar is searched by its exact caption, '&' included. A
        // reference cannot be empty, so a missing item fails the test and throws.
        for (QAction* aktion : fenster->menuBar()->findChildren<QAction*>())
            if (aktion->text() == text)
                return *aktion;
        ADD_FAILURE() << text.toStdString();
        throw std::runtime_error("no such menu item");
    }
    QString raetseldatei(const QString& name) const
    {
        // Writes three numbered puzzles to the given name in the program folder and returns the
        // path.
        return vk::testing::writePuzzleFile(QDir(programmordner()).filePath(name), vk::testing::numberedPuzzles(3));
    }

    vk::testing::StartFenster fenster;
    Tformedit* editor = nullptr;
    MessageBoxRecorder boxen;
};

TEST_F(Befehle, NewGameRunsTheDialogAndStartsTheGameItsChoiceNames)
{
    const QString datei = raetseldatei(QStringLiteral("neu.wbr"));
    int dialoge = 0;
    {
        ScopedModalHook hook([&](QDialog& gezeigt) {
            auto* dialog = dynamic_cast<Tformneuspiel*>(&gezeigt);
            if (!dialog) {
                gezeigt.reject();
                return;
            }
            ++dialoge;
            // All seats are emptied, then seats 1 and 3 get a person and a computer, leaving seat
            // 2 empty.
            for (int sitz = 1; sitz <= MaxSpieler; ++sitz)
                dialog->edit[sitz]->setEditText(QString());
            dialog->edit[1]->setEditText(QStringLiteral("Anna"));
            dialog->edit[3]->setEditText(QStringLiteral("Bert"));
            dialog->comp[3]->setChecked(true);
            dialog->SetzeRaetseldatei(datei);
            dialog->StartClick();
        });
        eintrag(QStringLiteral("&Neues Spiel beginnen")).trigger();
    }
    EXPECT_EQ(dialoge, 1);
    ASSERT_TRUE(fenster->game().state.SpielLaeuft);
    // The empty seat 2 is skipped: the two filled seats become players 1 and 2, so Bert from seat
    // 3 is player 2.
    EXPECT_EQ(fenster->game().state.SpielerAnzahl, 2);
    EXPECT_EQ(fenster->game().state.Spieler[1].Name, "Anna");
    EXPECT_FALSE(fenster->game().state.Spieler[1].IstComputer);
    EXPECT_EQ(fenster->game().state.Spieler[2].Name, "Bert");
    EXPECT_TRUE(fenster->game().state.Spieler[2].IstComputer);
}

TEST_F(Befehle, TheEditorIsRefusedDuringAGameAndOpensOutsideOneUntilItClosesAgain)
{
    // Only the flag is set; no real game is needed for the refusal.
    fenster->game().state.SpielLaeuft = true;
    eintrag(QStringLiteral("&Rätseleditor")).trigger();
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Information");
    EXPECT_EQ(boxen.boxes()[0].text, "Der Rätseleditor kann nicht während eines Spiels aufgerufen werden!");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(fenster->isVisible());

    fenster->game().state.SpielLaeuft = false;
    eintrag(QStringLiteral("&Rätseleditor")).trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(fenster->isVisible());
    editor->close();
    // Closing the editor shows the main window again once the loop has run.
    advanceVirtualTime(10);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(fenster->isVisible());
    // Still the single box from the refused attempt; opening and closing the editor showed none.
    EXPECT_EQ(boxen.count(), 1u);
}

TEST_F(Befehle, AWrongEditorPasswordKeepsTheMainWindow)
{
    // With a password stored the prompt is shown; rejecting it counts as a wrong answer.
    fenster->game().settings.PassRat = PasswortHash("Geheim");
    int gefragt = 0;
    {
        ScopedModalHook hook([&](QDialog& gezeigt) {
            ++gefragt;
            gezeigt.reject();
        });
        eintrag(QStringLiteral("&Rätseleditor")).trigger();
    }
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(fenster->isVisible());
}

TEST_F(Befehle, ThePuzzleFileOfTheCommandLineOpensInTheEditor)
{
    const QString datei = raetseldatei(QStringLiteral("start.wbr"));
    fenster->StarteKommandozeile(datei);
    EXPECT_FALSE(editor->isVisible()); // only once the loop runs
    advanceVirtualTime(10);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(fenster->isVisible());
    // The title carries the opened file's name in brackets.
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("Lunara Kreis - Rätseleditor [")))
        << editor->windowTitle().toStdString();
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("start.wbr"), Qt::CaseInsensitive));
    EXPECT_TRUE(fenster->game().state.KommandozeilenDatei.isEmpty()); // taken by the editor
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Befehle, AMissingCommandLineFileIsReportedAndOpensNothing)
{
    const QString fehlt = QDir(programmordner()).filePath(QStringLiteral("fehlt.wbr"));
    fenster->StarteKommandozeile(fehlt);
    advanceVirtualTime(10);
    ASSERT_EQ(boxen.count(), 1u);
    // The box's text names the full missing path.
    EXPECT_EQ(boxen.boxes()[0].text, QStringLiteral("Path %1 does not exist!").arg(fehlt));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(fenster->isVisible());
}

TEST_F(Befehle, WithoutACommandLineFileTheMainWindowStays)
{
    fenster->StarteKommandozeile(QString());
    advanceVirtualTime(10);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(boxen.count(), 0u);
}

TEST_F(Befehle, OptionsConfirmedChangeTheGamesSettings)
{
    // The value must differ beforehand, or the check after the dialog would prove nothing.
    ASSERT_NE(fenster->game().settings.SensitivityRegler, 90);
    {
        ScopedModalHook hook([](QDialog& gezeigt) {
            auto& optionen = dynamic_cast<Tformoptio&>(gezeigt);
            controls(optionen).opSensi->setValue(90);
            // Confirms the dialog after the slider was moved, so the value is handed to the game's
            // settings.
            optionen.VKButton1Click();
        });
        eintrag(QStringLiteral("&Optionen")).trigger();
    }
    EXPECT_EQ(fenster->game().settings.SensitivityRegler, 90);
    EXPECT_TRUE(fenster->isVisible());
}

TEST_F(Befehle, TheCoverFollowsItsCheckMarkAndIsKeptAsTheSetting)
{
    // Each trigger flips the check mark, and the cover and the stored setting follow it both ways.
    QAction& abdecken = eintrag(QStringLiteral("Hintergrund ab&decken"));
    ASSERT_FALSE(fenster->AbdeckungGezeigt());
    abdecken.trigger();
    EXPECT_TRUE(abdecken.isChecked());
    EXPECT_TRUE(fenster->AbdeckungGezeigt());
    EXPECT_TRUE(fenster->game().settings.abdecken);
    abdecken.trigger();
    EXPECT_FALSE(abdecken.isChecked());
    EXPECT_FALSE(fenster->AbdeckungGezeigt());
    EXPECT_FALSE(fenster->game().settings.abdecken);
}

} // namespace

namespace {

TEST_F(Befehle, TheHomePageItemOpensTheAddressOfItsSettingAndRefusesAnyOther)
{
    // The start page and a page outside the help folder exist as empty files, so only the address
    // rules decide what opens.
    ASSERT_TRUE(QDir(programmordner()).mkpath(QStringLiteral("hilfe")));
    for (const char* seite : {"hilfe/index.html", "geheim.html"}) {
        QFile datei(QDir(programmordner()).filePath(QString::fromUtf8(seite)));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
    // With nothing stored, the help folder's index page is opened as a fully encoded file address.
    const QString startseite =
        QUrl::fromLocalFile(QDir(programmordner()).filePath(QStringLiteral("hilfe/index.html"))).toString(QUrl::FullyEncoded);
    struct Fall {
        std::string gespeichert; // "Homepage" in the store; empty: never set
        QString geoeffnet;       // empty: refused
    } faelle[] = {
        {"", startseite},
        {"https://www.example.org/spiele/", QStringLiteral("https://www.example.org/spiele/")},
        {"javascript:alert(1)", {}},
        {"file:///etc/passwd", {}},
        {"../geheim.html", {}},
        {"hilfe/../geheim.html", {}},
    };
    // The setting is written before the window is created, so each case's window starts with that
    // stored address.
    for (const Fall& fall : faelle) {
        WriteSettingString("Homepage", fall.gespeichert);
        fenster.erstelle();
        fenster->show();
        advanceVirtualTime(10);
        // Recorders made per case start empty, so counts hold for this case alone.
        UrlOpenerRecorder browser;
        MessageBoxRecorder meldungen;
        eintrag(QStringLiteral("&Vako-Homepage besuchen")).trigger();
        // Refused addresses here: a javascript one, a file address outside the program folder, and
        // relative paths leading out of the help folder. Each gives one "Fehler!" box and opens
        // nothing.
        if (fall.geoeffnet.isEmpty()) {
            EXPECT_TRUE(browser.opened().empty()) << fall.gespeichert;
            ASSERT_EQ(meldungen.count(), 1u) << fall.gespeichert;
            EXPECT_EQ(meldungen.boxes()[0].caption, "Fehler!");
            EXPECT_TRUE(meldungen.boxes()[0].text.startsWith(QStringLiteral("Die Adresse der Homepage wird nicht geöffnet:")))
                << meldungen.boxes()[0].text.toStdString();
        } else {
            ASSERT_EQ(browser.opened().size(), 1u) << fall.gespeichert;
            EXPECT_EQ(browser.opened()[0], fall.geoeffnet);
            EXPECT_EQ(meldungen.count(), 0u) << fall.gespeichert;
        }
        // Kept in the store like every other setting.
        EXPECT_TRUE(fenster->close());
        EXPECT_EQ(ReadSettingString("Homepage"), fall.gespeichert.empty() ? std::string(DefaultHomePage) : fall.gespeichert);
    }
    // The page folder is left empty for the tests that follow.
    setPageFolder({});
}

} // namespace
