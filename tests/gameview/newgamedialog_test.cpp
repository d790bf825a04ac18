/*
 * Exercises the new-game dialog Tformneuspiel through keys, clicks and hooks. It checks the
 * NewGameChoice returned, the stored settings, the bytes of Spielernamen.dat and the boxes
 * recorded in boxList. launch runs Run while asUser plays a lambda against the open form, and each
 * lambda closes the dialog by start, cancel, Escape or the close box. Besides seats and the puzzle
 * path, the tests cover characters the names file cannot hold, which are refused with a tip. They
 * also cover names lists that are damaged, unreadable or unsavable, each reported once per form
 * object, so one test builds a fresh form for each case.
 */
#include "gameview/newgamedialog.h"

#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "dialog_fixtures.h"
#include "rules/settingsstore.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "platform/safesave.h"
#include "tests/support/filelimit.h"

#include "tests/support/tipshot.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

#include <optional>
#include <sys/stat.h>

using namespace vk;

namespace {

class NewGame : public vk::testing::DialogTest {
protected:
    // The puzzle file needs only to exist, so a few bytes are written. Its folder name has a space
    // and an umlaut so that the real path can be told apart from the upper-case text shown in the
    // field.
    void SetUp() override
    {
        DialogTest::SetUp();
        // A puzzle file whose path is not all capitals, as file names on Linux often are.
        ASSERT_TRUE(QDir(documentsFolder()).mkpath("Meine Rätsel"));
        puzzle = QDir(documentsFolder()).filePath("Meine Rätsel/Begriffe.wbr");
        QFile file(puzzle);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vkwbr");
        formWidget = std::make_unique<Tformneuspiel>(); // after the program folder with its pictures is set
    }

    // Gives the choice when the dialog was started and an empty optional otherwise. spielLaeuft
    // tells Run that a game is running, which makes start ask before ending it. The lambda acts
    // while the dialog is open and must close it.
    std::optional<NewGameChoice> launch(const std::function<void(Tformneuspiel&)>& user, bool spielLaeuft = false)
    {
        std::optional<NewGameChoice> choice;
        asUser<Tformneuspiel>(user, [&] { choice = formWidget->Run(spielLaeuft); });
        return choice;
    }
    // Select-all and Backspace empty the field before the text goes in, so an empty text blanks
    // the seat. TheChecksOfStartKeepTheDialogOpen clears all four seats this way.
    static void tap(Tformneuspiel& form, int seat, const QString& text)
    {
        QLineEdit* edit = form.edit[seat]->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (QChar character : text) {
            if (character.unicode() < 0x80)
                QTest::keyClick(edit, character.toLatin1());
            else
                edit->insert(character); // the test keyboard has ASCII keys only
        }
    }
    // Returns the combo's list items, the remembered names it offers, not the text in its edit
    // field.
    static QStringList entries(const QComboBox* combo)
    {
        QStringList nameList;
        for (int i = 0; i < combo->count(); ++i)
            nameList << combo->itemText(i);
        return nameList;
    }
    // A file that cannot be opened yields "<fehlt>", which matches no expected content, so an
    // absent file never passes as empty.
    static QByteArray content(const QString& location)
    {
        QFile file(location);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    QString puzzle;
    std::unique_ptr<Tformneuspiel> formWidget;
};

} // namespace

// With no settings the dialog offers four human seats named by number and the puzzle file next to
// the built program. PuzzleFileChoice takes the place of the file chooser: it keeps the title and
// returns the fixture's file.
TEST_F(NewGame, FirstStartOffersFourPlayersAndTheDefaultPuzzleFile)
{
    QString title;
    formWidget->PuzzleFileChoice = [&](const QString& t) -> std::optional<QString> {
        title = t;
        return puzzle;
    };
    auto choice = launch([&](Tformneuspiel& f) {
        EXPECT_EQ(f.windowTitle(), "Neues Spiel");
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(f.edit[seat]->currentText(), QStringLiteral("Spieler %1").arg(seat));
            EXPECT_FALSE(f.comp[seat]->checked());
        }
        const QString standard = QStringLiteral(VK_BUILD_DIR "/bin/begriffe.wbr");
        EXPECT_EQ(f.PuzzleFile(), standard);
        EXPECT_EQ(f.Edit5->text(), standard.toUpper());
        // Button1 asks the hook for a file; the field then shows the result in capitals.
        click(f.Button1);
        EXPECT_EQ(f.Edit5->text(), puzzle.toUpper()); // capitals only in the field
        // VKButton1 starts; four names and an existing file let it close with a choice.
        click(f.VKButton1);
    });
    EXPECT_EQ(title, "Rätseldatei auswählen...");
    ASSERT_TRUE(choice);
    EXPECT_TRUE(formWidget->Ergebnis);
    EXPECT_EQ(choice->SpielerAnzahl, 4);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(choice->Spieler[p].Name, "Spieler " + std::to_string(p));
        EXPECT_FALSE(choice->Spieler[p].IstComputer);
        EXPECT_EQ(choice->Spieler[p].Gesamtgeld, 0);
    }
    // The path keeps its real spelling for the loader and the setting.
    EXPECT_EQ(choice->PuzzleFile, puzzle);
    // The setting holds Windows-1252 bytes, so fromAnsi is needed before the comparison with the
    // real path.
    EXPECT_EQ(fromAnsi(ReadSettingString("radat")), puzzle);
    EXPECT_EQ(ReadSettingString("sp3"), "Spieler 3");
    EXPECT_EQ(ReadSettingString("sp3iscomp"), "Nein");
    // One name per line with CRLF ends; the default names sort into seat order.
    EXPECT_EQ(content(QDir(documentsFolder()).filePath("Spielernamen.dat")),
              QByteArray("Spieler 1\r\nSpieler 2\r\nSpieler 3\r\nSpieler 4\r\n"));
    EXPECT_EQ(boxList.count(), 0u);
}

// With seat 2 blank the filled seats close up: seat 3 becomes player 2 and seat 4 becomes player
// 3, and each keeps the computer flag of its seat.
TEST_F(NewGame, FilledFieldsBecomePlayersInFieldOrderAndGapsCloseUp)
{
    WriteSettingString("radat", toAnsi(puzzle));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp3", "Carl");
    WriteSettingString("sp3iscomp", "Ja");
    WriteSettingString("sp4", " ");   // a name of blanks is a name
    auto choice = launch([&](Tformneuspiel& f) {
        EXPECT_EQ(f.edit[2]->currentText(), "");
        EXPECT_TRUE(f.comp[3]->checked());
        // No sp4iscomp was stored, so this click turns the flag on.
        click(f.comp[4]); // the fourth seat played by the program
        EXPECT_TRUE(f.comp[4]->checked());
        click(f.VKButton1);
    });
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->SpielerAnzahl, 3);
    EXPECT_EQ(choice->Spieler[1].Name, "Anna");
    EXPECT_FALSE(choice->Spieler[1].IstComputer);
    EXPECT_EQ(choice->Spieler[2].Name, "Carl");
    EXPECT_TRUE(choice->Spieler[2].IstComputer);
    EXPECT_EQ(choice->Spieler[3].Name, " ");
    EXPECT_TRUE(choice->Spieler[3].IstComputer);
    EXPECT_EQ(ReadSettingString("sp4iscomp"), "Ja");
}

// Each seat is emptied and "Łukasz" typed. The refused "Ł" is left out, the other letters go in,
// and a tip names the refused character.
TEST_F(NewGame, NameFieldsRefuseWhatTheNamesFileCannotHold)
{
    WriteSettingString("radat", toAnsi(puzzle));
    auto choice = launch([&](Tformneuspiel& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (int seat = 1; seat <= 4; ++seat) {
            QComboBox* field = f.edit[seat];
            // A click near the left edge at half height puts the focus into the line edit, so the
            // keys sent to the focus widget reach this field.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
            // Ctrl+A selects the whole text and Backspace removes it.
            QTest::keyClick(field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
            vk::testing::typeText(QApplication::focusWidget(), QStringLiteral("Łukasz"));
            EXPECT_EQ(field->currentText(), "ukasz") << seat;
            QLabel* tip = vk::testing::shownTip();
            ASSERT_NE(tip, nullptr) << "no hint for seat " << seat;
            EXPECT_EQ(tip->text(), "Zeichen nicht möglich: Ł");
        }
        click(f.VKButton1);
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Spieler[1].Name, "ukasz");
    EXPECT_EQ(ReadSettingString("sp1"), "ukasz");
    const QByteArray names = content(QDir(documentsFolder()).filePath("Spielernamen.dat"));
    // The accepted name stands as a line of its own, and the check against "?" catches a
    // replacement character written in place of the refused letter.
    EXPECT_TRUE(names.contains("\r\nukasz\r\n")) << names.toStdString();
    EXPECT_FALSE(names.contains('?')) << names.toStdString();
}

// With the whole name selected, a refused character changes neither the text nor the selection, so
// the next accepted character still replaces the whole name.
TEST_F(NewGame, ARefusedCharacterTypedOverASelectedNameLeavesTheNameSelected)
{
    WriteSettingString("radat", toAnsi(puzzle));
    auto choice = launch([&](Tformneuspiel& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (int seat = 1; seat <= 4; ++seat) {
            QComboBox* field = f.edit[seat];
            const QString name = QStringLiteral("Spieler %1").arg(seat);
            ASSERT_EQ(field->currentText(), name);
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
            // Ctrl+A goes to the focus widget, the line edit that the click focused.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(field->lineEdit()->selectedText(), name) << seat;
            vk::testing::typeText(QApplication::focusWidget(), QStringLiteral("Ł"));
            EXPECT_EQ(field->currentText(), name) << seat;
            EXPECT_EQ(field->lineEdit()->selectedText(), name) << seat;
            // The next character is typed over the name, as it would have been without the refusal.
            vk::testing::typeText(QApplication::focusWidget(), QStringLiteral("u"));
            EXPECT_EQ(field->currentText(), "u") << seat;
        }
        click(f.VKButton2);
    });
    EXPECT_FALSE(choice);
}

// Only seat 4 is filled and it becomes player 1: players are numbered by filled field, not by
// seat.
TEST_F(NewGame, OnlyTheFourthFieldGivesOnePlayer)
{
    WriteSettingString("radat", toAnsi(puzzle));
    WriteSettingString("sp4", "Dora");
    WriteSettingString("sp4iscomp", "Ja");
    auto choice = launch([&](Tformneuspiel& f) { click(f.VKButton1); });
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->SpielerAnzahl, 1);
    EXPECT_EQ(choice->Spieler[1].Name, "Dora");
    EXPECT_TRUE(choice->Spieler[1].IstComputer);
}

// Each case blanks every seat and presses start; the dialog must stay open and is then cancelled.
// With neither a file nor a name only the file message appears, so the file is checked first and
// no second box follows.
TEST_F(NewGame, TheChecksOfStartKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        bool fileThere;
        std::vector<QString> messages;
    };
    const QString noFile = "Die angegebene Rätseldatei wurde nicht gefunden!\r\nOhne Rätsel kein Spiel!";
    const std::vector<Case> cases = {
        {"no file and no name: only the file is named", false, {noFile}},
        {"a file but no name", true, {"Zu wenig Spieler!"}},
    };
    for (const Case& c : cases) {
        // Appending "x" names a file that does not exist.
        WriteSettingString("radat", toAnsi(c.fileThere ? puzzle : puzzle + "x"));
        WriteSettingString("sp1", "Anna");
        // Cleared so that each case sees only its own boxes.
        boxList.clear();
        auto choice = launch([&](Tformneuspiel& f) {
            for (int seat = 1; seat <= 4; ++seat)
                tap(f, seat, "");
            click(f.VKButton1);
            EXPECT_TRUE(f.isVisible()) << c.name;
            click(f.VKButton2);
        });
        EXPECT_FALSE(choice) << c.name;
        EXPECT_FALSE(formWidget->Ergebnis);
        ASSERT_EQ(boxList.count(), c.messages.size()) << c.name;
        // One box is expected in each case, so checking the first covers it.
        EXPECT_EQ(boxList.boxes()[0].text, c.messages[0]);
        EXPECT_EQ(boxList.boxes()[0].caption, "Fehler!");
        EXPECT_EQ(boxList.boxes()[0].icon, MsgIcon::Error);
    }
}

// With spielLaeuft true, start asks before ending the running game. The rounds cover No, Yes with
// the puzzle file removed, and Yes with everything in order.
TEST_F(NewGame, DuringAGameStartAsksFirst)
{
    WriteSettingString("radat", toAnsi(puzzle));
    // No: nothing happens, the dialog stays.
    boxList.answerNext(MsgAnswer::No);
    auto choice = launch([&](Tformneuspiel& f) {
        click(f.VKButton1);
        EXPECT_TRUE(f.isVisible());
        click(f.VKButton2);
    }, true);
    EXPECT_FALSE(choice);
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxList.boxes()[0].text, "Wollen Sie wirklich das laufende Spiel abbrechen?");
    EXPECT_EQ(boxList.boxes()[0].buttons, MsgButtons::YesNo);

    // Yes, but the file is gone: still no new game.
    QFile::remove(puzzle);
    boxList.clear();
    boxList.answerNext(MsgAnswer::Yes);
    choice = launch([&](Tformneuspiel& f) {
        click(f.VKButton1);
        EXPECT_TRUE(f.isVisible());
        // Escape on a name field cancels; by then two boxes were shown, the question and one more.
        keyCode(f.edit[1], Qt::Key_Escape);
    }, true);
    EXPECT_FALSE(choice);
    EXPECT_EQ(boxList.count(), 2u);

    // Yes with everything in order: the new game.
    ASSERT_TRUE(QFile(puzzle).open(QIODevice::WriteOnly));
    boxList.answerNext(MsgAnswer::Yes);
    choice = launch([&](Tformneuspiel& f) { click(f.VKButton1); }, true);
    EXPECT_TRUE(choice);
}

// Cancel still stores the typed name and the picked file, and a later run brings them back.
TEST_F(NewGame, CancelStillRemembersNamesAndPuzzleFile)
{
    formWidget->PuzzleFileChoice = [&](const QString&) -> std::optional<QString> { return puzzle; };
    auto choice = launch([&](Tformneuspiel& f) {
        // The "ë" is inserted, not typed; the setting holds Windows-1252, hence fromAnsi below.
        tap(f, 2, "Zoë");
        click(f.Button1);
        click(f.VKButton2);
    });
    EXPECT_FALSE(choice);
    EXPECT_EQ(fromAnsi(ReadSettingString("sp2")), "Zoë");
    EXPECT_EQ(fromAnsi(ReadSettingString("radat")), puzzle);
    // The next show brings them back, and the new name is offered in every field.
    launch([&](Tformneuspiel& f) {
        EXPECT_EQ(f.edit[2]->currentText(), "Zoë");
        EXPECT_EQ(f.PuzzleFile(), puzzle);
        EXPECT_TRUE(entries(f.edit[4]).contains("Zoë"));
        click(f.VKButton2);
    });
}

// The file holds the name in small letters while the setting has a capital. The list keeps the
// file's spelling, matching names without regard to case and sorting them the same way, and every
// field gets that list. The line with a control byte is dropped.
TEST_F(NewGame, NamesListKeepsTheFirstSpellingAndFillsEveryList)
{
    WriteSettingString("radat", toAnsi(puzzle));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bert");
    {
        QFile nameList(QDir(documentsFolder()).filePath("Spielernamen.dat"));
        ASSERT_TRUE(nameList.open(QIODevice::WriteOnly));
        nameList.write("anna\r\nZacharias\r\n\x01kaputt\r\nverloren\r\n");
    }
    launch([&](Tformneuspiel& f) {
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(entries(f.edit[seat]), (QStringList{"anna", "Bert", "verloren", "Zacharias"})) << seat;
        // The typed texts stay in the fields.
        EXPECT_EQ(f.edit[1]->currentText(), "Anna");
        EXPECT_EQ(f.edit[3]->currentText(), "");
        // A name picked from the list.
        f.edit[3]->setCurrentIndex(3);
        EXPECT_EQ(f.edit[3]->currentText(), "Zacharias");
        click(f.VKButton2);
    });
    // The bad line is skipped, the names after it stay.
    EXPECT_EQ(content(QDir(documentsFolder()).filePath("Spielernamen.dat")), QByteArray("anna\r\nBert\r\nverloren\r\nZacharias\r\n"));
    // A name picked from the list is stored on cancel too.
    EXPECT_EQ(ReadSettingString("sp3"), "Zacharias");
    // The file with the bad line is kept beside it, and the user told.
    EXPECT_EQ(content(QDir(documentsFolder()).filePath("Spielernamen.dat.damaged")),
              QByteArray("anna\r\nZacharias\r\n\x01kaputt\r\nverloren\r\n"));
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_TRUE(boxList.boxes()[0].text.contains("Eine Zeile enthält keinen lesbaren Namen; sie fehlt in der Liste."))
        << boxList.boxes()[0].text.toStdString();
}

// An LF-only file with a bad line keeps its bytes through two cancels that add no name. A new name
// makes the list be written: sorted, with CRLF and without the bad line.
TEST_F(NewGame, AnUnchangedNamesListIsNotWrittenAgain)
{
    const QString nameList = QDir(documentsFolder()).filePath("Spielernamen.dat");
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bert");
    // Names as another program may have written them: line feeds only, a bad line among them.
    const QByteArray foreign("Bert\nAnna\n\x02\n");
    {
        QFile file(nameList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    for (int repeat = 0; repeat < 2; ++repeat)
        launch([&](Tformneuspiel& f) { click(f.VKButton2); });
    EXPECT_EQ(content(nameList), foreign);
    // A new name changes the list, and it is written.
    launch([&](Tformneuspiel& f) {
        tap(f, 3, "Carla");
        click(f.VKButton2);
    });
    EXPECT_EQ(content(nameList), QByteArray("Anna\r\nBert\r\nCarla\r\n"));
}

// A list file with lines that hold no name (a control character, a line longer than a name may
// be): the next save would leave them out, so the file is kept beside itself first and the user
// told once. When no copy can be kept, the file is not written over.
TEST_F(NewGame, ADamagedNamesListIsKeptBesideItselfAndReportedOnce)
{
    // The second case makes the copy fail, which must leave the list file untouched.
    struct Case {
        const char* name;
        bool copyPossible;
    };
    // Each case gets its own documents folder and a fresh form, since the report comes once per
    // form and files from the first case would otherwise still be there.
    for (const Case c : {Case{"copy kept", true}, Case{"no copy possible", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir documents;
        ASSERT_TRUE(documents.isValid());
        setSpecialFolder(SpecialFolder::Documents, documents.path());
        boxList.clear();
        WriteSettingString("sp1", "Anna");
        formWidget = std::make_unique<Tformneuspiel>(); // a dialog that has reported nothing yet
        const QString nameList = QDir(documents.path()).filePath("Spielernamen.dat");
        const QString copy = nameList + QStringLiteral(".damaged");
        // Two lines hold no name, one with a control byte inside and one of 300 characters; the
        // lines around them are readable.
        const QByteArray damaged = QByteArray("Anna\r\nBe\x02rt\r\n") + QByteArray(300, 'x') + QByteArray("\r\nCleo\r\n");
        {
            QFile file(nameList);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        // While it lives, the create step of each save fails as on a read-only disk, so no copy
        // can be made.
        std::optional<ScopedSaveFault> readOnlyDisk;
        if (!c.copyPossible)
            readOnlyDisk.emplace(SaveStep::Create, EROFS);
        // Three runs each add a new name and cancel, so a save is tried every time, yet one report
        // about the damage is expected.
        for (int repeat = 0; repeat < 3; ++repeat)
            launch([&](Tformneuspiel& f) {
                tap(f, 1, QStringLiteral("Neu %1").arg(repeat));
                click(f.VKButton2);
            });
        // Lifted before the files are read back.
        readOnlyDisk.reset();
        // (On the read-only disk the new game's settings cannot be written either: a box of their own.)
        ASSERT_EQ(boxList.count(), c.copyPossible ? 1u : 2u);
        const QString text = boxList.boxes()[0].text;
        EXPECT_EQ(boxList.boxes()[0].caption, "Hinweis");
        EXPECT_TRUE(text.contains(QStringLiteral("Die Liste der Spielernamen \"%1\" ist beschädigt.").arg(nameList)))
            << text.toStdString();
        EXPECT_TRUE(text.contains("2 Zeilen enthalten keinen lesbaren Namen; sie fehlen in der Liste.")) << text.toStdString();
        if (c.copyPossible) {
            EXPECT_TRUE(text.contains(QStringLiteral("Die Datei wird als \"%1\" aufbewahrt.").arg(copy))) << text.toStdString();
            EXPECT_EQ(content(copy), damaged);
            // The rewritten list keeps the two readable names and adds the three new ones, sorted,
            // without the bad lines.
            EXPECT_EQ(content(nameList), QByteArray("Anna\r\nCleo\r\nNeu 0\r\nNeu 1\r\nNeu 2\r\n"));
        } else {
            EXPECT_TRUE(text.contains("Die Datei kann nicht aufbewahrt werden; sie bleibt, wie sie ist")) << text.toStdString();
            // With no copy possible, the damaged file stays byte for byte.
            EXPECT_EQ(content(nameList), damaged);
        }
    }
    // Points the documents folder back at the fixture's, since the temporary folders are gone.
    setSpecialFolder(SpecialFolder::Documents, documentsFolder());
}

TEST_F(NewGame, ANamesListThatCannotBeReadIsReportedOnceAndNeverWrittenOver)
{
    const QString nameList = QDir(documentsFolder()).filePath("Spielernamen.dat");
    // A named pipe stands where the list belongs, so it cannot be read as a regular file. Two runs
    // on the same form give one hint, and the pipe stays.
    ASSERT_EQ(::mkfifo(QFile::encodeName(nameList).constData(), 0600), 0);
    for (int repeat = 0; repeat < 2; ++repeat)
        launch([&](Tformneuspiel& f) {
            tap(f, 1, QStringLiteral("Neu %1").arg(repeat));
            click(f.VKButton2);
        });
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Hinweis");
    EXPECT_TRUE(boxList.boxes()[0].text.contains("konnte nicht gelesen werden: An der Stelle der Datei steht keine gewöhnliche Datei."))
        << boxList.boxes()[0].text.toStdString();
    struct stat status {};
    // lstat looks at the entry itself, so a regular file written in the pipe's place would show.
    ASSERT_EQ(::lstat(QFile::encodeName(nameList).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)); // still what it was
}

// A list that cannot be saved (a read-only file, a full disk) is reported once for each cause,
// not dropped without a word and not again at every game.
TEST_F(NewGame, ANamesListThatCannotBeSavedIsReportedOncePerCause)
{
    const QString nameList = QDir(documentsFolder()).filePath("Spielernamen.dat");
    {
        QFile file(nameList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Anna\r\n");
    }
    // Read-only permissions let the list be read but make saving it fail.
    ASSERT_EQ(::chmod(QFile::encodeName(nameList).constData(), 0444), 0);
    // Two runs with a new name each mean two failed saves, but one box.
    for (int repeat = 0; repeat < 2; ++repeat)
        launch([&](Tformneuspiel& f) {
            tap(f, 1, QStringLiteral("Neu %1").arg(repeat));
            click(f.VKButton2);
        });
    ASSERT_EQ(boxList.count(), 1u);
    EXPECT_EQ(boxList.boxes()[0].caption, "Hinweis");
    EXPECT_TRUE(boxList.boxes()[0].text.startsWith(
        QStringLiteral("Die Liste der Spielernamen \"%1\" konnte nicht gespeichert werden: Die Datei ").arg(nameList)))
        << boxList.boxes()[0].text.toStdString();
    // Permissions restored, so the next failure has another cause, which is reported anew.
    ASSERT_EQ(::chmod(QFile::encodeName(nameList).constData(), 0644), 0);
    {
        vk::testing::FileLimit full(4); // another cause: the disk is full
        launch([&](Tformneuspiel& f) {
            tap(f, 1, QStringLiteral("Neu 9"));
            click(f.VKButton2);
        });
    }
    // (The settings of the new game cannot be written on that disk either; they have a box of their own.)
    QStringList aboutTheList;
    // Only boxes naming the list count; boxes about the settings are left aside.
    for (const MessageBoxRequest& box : boxList.boxes())
        if (box.text.contains("Spielernamen"))
            aboutTheList << box.text;
    ASSERT_EQ(aboutTheList.size(), 2);
    EXPECT_TRUE(aboutTheList[1].contains("konnte nicht gespeichert werden: Die Datei ist zu groß für den Datenträger."))
        << aboutTheList[1].toStdString();
    // Neither failed save changed the file.
    EXPECT_EQ(content(nameList), QByteArray("Anna\r\n"));
}

// "Ł" lies outside Windows-1252, so such a path is stored in a form that ReadSettingPath returns
// exactly. A path inside the code page keeps the old byte form.
TEST_F(NewGame, APuzzleFileOutsideTheCodePageKeepsItsRealPath)
{
    ASSERT_TRUE(QDir(documentsFolder()).mkpath("Łódź"));
    const QString far = QDir(documentsFolder()).filePath("Łódź/Rätsel.wbr");
    {
        QFile file(far);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vkwbr");
    }
    formWidget->PuzzleFileChoice = [&](const QString&) -> std::optional<QString> { return far; };
    launch([&](Tformneuspiel& f) {
        click(f.Button1);
        click(f.VKButton2);
    });
    EXPECT_EQ(ReadSettingPath("radat"), far);
    launch([&](Tformneuspiel& f) {
        EXPECT_EQ(f.PuzzleFile(), far);
        click(f.VKButton2);
    });
    // A path stored as Windows-1252 before reads as it always did.
    WriteSettingString("radat", toAnsi(puzzle));
    launch([&](Tformneuspiel& f) {
        EXPECT_EQ(f.PuzzleFile(), puzzle);
        click(f.VKButton2);
    });
    EXPECT_EQ(ReadSettingString("radat"), toAnsi(puzzle)); // and is stored so again
}

// Return in a name field starts with the stored seat and the typed one, two players. The close box
// cancels but still stores the typed name.
TEST_F(NewGame, EnterStartsAndTheCloseBoxCancels)
{
    WriteSettingString("radat", toAnsi(puzzle));
    WriteSettingString("sp1", "Anna");
    auto choice = launch([&](Tformneuspiel& f) {
        tap(f, 2, "Bruno");
        keyCode(f.edit[2]->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->SpielerAnzahl, 2);
    EXPECT_EQ(choice->Spieler[2].Name, "Bruno");

    choice = launch([&](Tformneuspiel& f) {
        tap(f, 3, "Chris");
        f.close();
    });
    EXPECT_FALSE(choice);
    EXPECT_EQ(ReadSettingString("sp3"), "Chris");
}

// VKButton4 opens help; addresses records each address opened.
TEST_F(NewGame, HelpOpensTheGamesHelpPage)
{
    launch([&](Tformneuspiel& f) {
        click(f.VKButton4);
        click(f.VKButton2);
    });
    ASSERT_EQ(addresses.opened().size(), 1u);
    EXPECT_TRUE(addresses.opened()[0].endsWith("/hilfe/bedien.html"));
}

// Saves a picture of the filled form for viewing and compares two pixels to show that the texture
// is drawn.
TEST_F(NewGame, Picture)
{
    WriteSettingString("radat", toAnsi(puzzle));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bruno");
    WriteSettingString("sp3", "Computer-Carla");
    WriteSettingString("sp3iscomp", "Ja");
    launch([&](Tformneuspiel& f) {
        processMessages();
        saveTo(f, "new-game.png");
        const QImage screen = pictureImage(f);
        // The texture lies behind the fields: the form is no plain grey.
        EXPECT_NE(screen.pixel(f.width() - 5, 5), screen.pixel(f.width() - 40, 40));
        click(f.VKButton2);
    });
}

// A style whose check-box picture is wider than the usual 14 pixels and drawn at its own size,
// whatever rectangle it is given.
class WideCheckStyle : public QProxyStyle {
public:
    // Sizes unlike Fusion's, so a layout that ignores the style's indicator metric shows up.
    static constexpr int Width = 24;
    static constexpr int Height = 16;
    WideCheckStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_IndicatorWidth)
            return Width;
        if (metric == PM_IndicatorHeight)
            return Height;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // The block is filled at a fixed size from the rectangle's top left. A rectangle narrower
        // than 24 lets it run into the caption, which the pixel scan then finds too close to the
        // text.
        if (element == PE_IndicatorCheckBox)
            painter->fillRect(QRect(option->rect.topLeft(), QSize(Width, Height)), Qt::green);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Each seat's box is measured under its own style and the wide one. The inner loop ends on the
// wide style, so the rendering below uses it: green must end at x = 2 + 24 - 1 = 25, and the first
// dark pixel (gray below 128) must lie at 27 or beyond.
TEST_F(NewGame, ComputerPlayerCaptionsStandRightOfTheirCheckBoxes)
{
    WideCheckStyle wide;
    for (int seat = 1; seat <= MaxPlayers; ++seat) {
        TVKCheckbox* box = formWidget->comp[seat];
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->caption(), "Computerspieler");
        // The caption sits right of the picture that the style gives, the usual one and a wide one.
        for (QStyle* stil : {box->style(), static_cast<QStyle*>(&wide)}) {
            box->setStyle(stil);
            QStyleOptionButton option;
            option.initFrom(box);
            const int pictureWidth = stil->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
            EXPECT_GT(box->captionLeft(), 2 + pictureWidth) << seat;
            EXPECT_GE(box->indicatorRect().width(), pictureWidth) << seat;
        }
        // And so it shows: every letter pixel lies right of the picture with a gap.
        QImage pictureImage(box->size() + QSize(40, 0), QImage::Format_RGB32);
        pictureImage.fill(Qt::white);
        box->render(&pictureImage, QPoint(), QRegion(), QWidget::DrawChildren);
        // -1 and the image width mean "nothing found"; EXPECT_LT catches text that was never seen.
        int pictureRight = -1, textLeft = pictureImage.width();
        for (int y = 0; y < pictureImage.height(); ++y)
            for (int x = 0; x < pictureImage.width(); ++x) {
                const QColor colour = pictureImage.pixelColor(x, y);
                if (colour == QColor(Qt::green))
                    pictureRight = std::max(pictureRight, x);
                else if (qGray(colour.rgb()) < 128)
                    textLeft = std::min(textLeft, x);
            }
        EXPECT_EQ(pictureRight, 2 + WideCheckStyle::Width - 1) << seat;
        EXPECT_LT(textLeft, pictureImage.width()) << seat;
        EXPECT_GT(textLeft, pictureRight + 1) << seat;
        // Back to the application style, so the box keeps no pointer to the local style that dies
        // with the test.
        box->setStyle(nullptr);
    }
}
