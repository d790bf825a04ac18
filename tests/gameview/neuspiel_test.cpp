/*
 * Drives the new-game dialog Tformneuspiel as a user would and checks what it hands back and
 * leaves behind. Each test prepares settings and files in the fixture's documents folder. starte
 * then runs Ausfuehren while alsNutzer plays the given lambda against the open form, and the
 * lambda ends by starting, cancelling, pressing Escape or closing the window. Afterwards the test
 * reads the returned NeuesSpielWahl, the settings, the bytes of Spielernamen.dat and the message
 * boxes recorded in boxen. One form object serves every starte call of a test, and the tests that
 * expect a single report across several calls rely on that.
 */
#include "gameview/neuspiel.h"

#include "components/vkbutton.h"
#include "components/vkcheckbox.h"
#include "dialog_fixtures.h"
#include "rules/settings.h"
#include "platform/text.h"
#include "platform/wait.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

#include <sys/stat.h>

using namespace vk;

namespace {

class NeuesSpiel : public vk::testing::DialogTest {
protected:
    // Runs before every test. The start checks only need the puzzle file to exist, so a few bytes
    // are enough. The folder name with a space and an umlaut shows whether the real path survives
    // beside the upper-case text of the field.
    void SetUp() override
    {
        DialogTest::SetUp();
        // A puzzle file whose path is not all capitals, as file names on Linux often are.
        ASSERT_TRUE(QDir(dokumente()).mkpath("Meine Rätsel"));
        raetsel = QDir(dokumente()).filePath("Meine Rätsel/Begriffe.wbr");
        QFile datei(raetsel);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("vkwbr");
        formular = std::make_unique<Tformneuspiel>(); // after the program folder with its pictures is set
    }

    // Returns the choice when the dialog was started and an empty optional when it was cancelled.
    // With spielLaeuft true the dialog is told that a game is running, and start then asks before
    // ending it. The lambda runs while Ausfuehren is open and must close the dialog itself.
    std::optional<NeuesSpielWahl> starte(const std::function<void(Tformneuspiel&)>& nutzer, bool spielLaeuft = false)
    {
        std::optional<NeuesSpielWahl> wahl;
        alsNutzer<Tformneuspiel>(nutzer, [&] { wahl = formular->Ausfuehren(spielLaeuft); });
        return wahl;
    }
    // Replaces a seat's text as typing does: select-all and Backspace empty the field first. An
    // empty text therefore leaves the field blank, which TheChecksOfStartKeepTheDialogOpen uses to
    // clear all four seats.
    static void tippe(Tformneuspiel& form, int sitz, const QString& text)
    {
        QLineEdit* feld = form.edit[sitz]->lineEdit();
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Backspace);
        for (QChar zeichen : text) {
            if (zeichen.unicode() < 0x80)
                QTest::keyClick(feld, zeichen.toLatin1());
            else
                feld->insert(zeichen); // the test keyboard has ASCII keys only
        }
    }
    // Reads the drop-down entries, not the edited text, so a test can check which remembered names
    // a field offers.
    static QStringList eintraege(const QComboBox* combo)
    {
        QStringList liste;
        for (int i = 0; i < combo->count(); ++i)
            liste << combo->itemText(i);
        return liste;
    }
    // An absent or unreadable file gives "<fehlt>", which no expected content equals, so such a
    // file fails the comparison instead of passing as empty.
    static QByteArray inhalt(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
    }

    QString raetsel;
    std::unique_ptr<Tformneuspiel> formular;
};

} // namespace

// With nothing stored, the dialog offers four human seats named by number and the puzzle file
// beside the built program. The Raetseldateiwahl hook takes the place of the file chooser: it
// records the title it is given and returns the fixture's file.
TEST_F(NeuesSpiel, FirstStartOffersFourPlayersAndTheDefaultPuzzleFile)
{
    QString titel;
    formular->Raetseldateiwahl = [&](const QString& t) -> std::optional<QString> {
        titel = t;
        return raetsel;
    };
    auto wahl = starte([&](Tformneuspiel& f) {
        EXPECT_EQ(f.windowTitle(), "Neues Spiel");
        for (int sitz = 1; sitz <= 4; ++sitz) {
            EXPECT_EQ(f.edit[sitz]->currentText(), QStringLiteral("Spieler %1").arg(sitz));
            EXPECT_FALSE(f.comp[sitz]->checked());
        }
        const QString standard = QStringLiteral(VK_BUILD_DIR "/bin/begriffe.wbr");
        EXPECT_EQ(f.Raetseldatei(), standard);
        EXPECT_EQ(f.Edit5->text(), standard.toUpper());
        // Button1 asks the hook for a file.
        klick(f.Button1);
        EXPECT_EQ(f.Edit5->text(), raetsel.toUpper()); // capitals only in the field
        // VKButton1 is start; with four names and an existing file it closes the dialog with a
        // choice.
        klick(f.VKButton1);
    });
    EXPECT_EQ(titel, "Rätseldatei auswählen...");
    ASSERT_TRUE(wahl);
    EXPECT_TRUE(formular->Ergebnis);
    EXPECT_EQ(wahl->SpielerAnzahl, 4);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(wahl->Spieler[p].Name, "Spieler " + std::to_string(p));
        EXPECT_FALSE(wahl->Spieler[p].IstComputer);
        EXPECT_EQ(wahl->Spieler[p].Gesamtgeld, 0);
    }
    // The path keeps its real spelling for the loader and the setting.
    EXPECT_EQ(wahl->Raetseldatei, raetsel);
    // The setting holds Windows-1252 bytes, so fromAnsi turns them back before the comparison with
    // the real path.
    EXPECT_EQ(fromAnsi(ReadSettingString("radat")), raetsel);
    EXPECT_EQ(ReadSettingString("sp3"), "Spieler 3");
    EXPECT_EQ(ReadSettingString("sp3iscomp"), "Nein");
    // Start also writes the names list, one name per line with CRLF ends. Here the lines come in
    // seat order because "Spieler 1" to "Spieler 4" sort that way.
    EXPECT_EQ(inhalt(QDir(dokumente()).filePath("Spielernamen.dat")),
              QByteArray("Spieler 1\r\nSpieler 2\r\nSpieler 3\r\nSpieler 4\r\n"));
    EXPECT_EQ(boxen.count(), 0u);
}

// Seat 2 stays empty, so the three filled seats become players 1 to 3: seat 3 is player 2 and seat
// 4 is player 3, each keeping its computer flag.
TEST_F(NeuesSpiel, FilledFieldsBecomePlayersInFieldOrderAndGapsCloseUp)
{
    WriteSettingString("radat", toAnsi(raetsel));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp3", "Carl");
    WriteSettingString("sp3iscomp", "Ja");
    WriteSettingString("sp4", " ");   // a name of blanks is a name
    auto wahl = starte([&](Tformneuspiel& f) {
        EXPECT_EQ(f.edit[2]->currentText(), "");
        EXPECT_TRUE(f.comp[3]->checked());
        // A click toggles the box, which starts unchecked because no sp4iscomp setting was
        // written.
        klick(f.comp[4]); // the fourth seat played by the program
        EXPECT_TRUE(f.comp[4]->checked());
        klick(f.VKButton1);
    });
    ASSERT_TRUE(wahl);
    ASSERT_EQ(wahl->SpielerAnzahl, 3);
    EXPECT_EQ(wahl->Spieler[1].Name, "Anna");
    EXPECT_FALSE(wahl->Spieler[1].IstComputer);
    EXPECT_EQ(wahl->Spieler[2].Name, "Carl");
    EXPECT_TRUE(wahl->Spieler[2].IstComputer);
    EXPECT_EQ(wahl->Spieler[3].Name, " ");
    EXPECT_TRUE(wahl->Spieler[3].IstComputer);
    // The flag set in the dialog is stored as "Ja", the same spelling the setup wrote for seat 3.
    EXPECT_EQ(ReadSettingString("sp4iscomp"), "Ja");
}

// Only seat 4 is filled and it becomes player 1, so players are numbered by filled field, not by
// seat.
TEST_F(NeuesSpiel, OnlyTheFourthFieldGivesOnePlayer)
{
    WriteSettingString("radat", toAnsi(raetsel));
    WriteSettingString("sp4", "Dora");
    WriteSettingString("sp4iscomp", "Ja");
    auto wahl = starte([&](Tformneuspiel& f) { klick(f.VKButton1); });
    ASSERT_TRUE(wahl);
    ASSERT_EQ(wahl->SpielerAnzahl, 1);
    EXPECT_EQ(wahl->Spieler[1].Name, "Dora");
    EXPECT_TRUE(wahl->Spieler[1].IstComputer);
}

// Each case clears all four fields and presses start; the dialog must stay open and is then
// cancelled. With neither a file nor a name only the file message appears, so the file is checked
// first and no second box follows.
TEST_F(NeuesSpiel, TheChecksOfStartKeepTheDialogOpen)
{
    struct Fall {
        const char* was;
        bool dateiDa;
        std::vector<QString> meldungen;
    };
    const QString keineDatei = "Die angegebene Rätseldatei wurde nicht gefunden!\r\nOhne Rätsel kein Spiel!";
    const std::vector<Fall> faelle = {
        {"no file and no name: only the file is named", false, {keineDatei}},
        {"a file but no name", true, {"Zu wenig Spieler!"}},
    };
    for (const Fall& fall : faelle) {
        // Appending "x" names a file that does not exist.
        WriteSettingString("radat", toAnsi(fall.dateiDa ? raetsel : raetsel + "x"));
        WriteSettingString("sp1", "Anna");
        // Cleared so that each case counts only its own boxes.
        boxen.clear();
        auto wahl = starte([&](Tformneuspiel& f) {
            for (int sitz = 1; sitz <= 4; ++sitz)
                tippe(f, sitz, "");
            klick(f.VKButton1);
            EXPECT_TRUE(f.isVisible()) << fall.was;
            klick(f.VKButton2);
        });
        EXPECT_FALSE(wahl) << fall.was;
        EXPECT_FALSE(formular->Ergebnis);
        ASSERT_EQ(boxen.count(), fall.meldungen.size()) << fall.was;
        // Comparing only the first box is enough, because each case expects exactly one.
        EXPECT_EQ(boxen.boxes()[0].text, fall.meldungen[0]);
        EXPECT_EQ(boxen.boxes()[0].caption, "Fehler!");
        EXPECT_EQ(boxen.boxes()[0].icon, MsgIcon::Error);
    }
}

// With spielLaeuft true, start first asks whether to end the running game. The three rounds cover
// No, Yes with the puzzle file missing, and Yes with everything in order.
TEST_F(NeuesSpiel, DuringAGameStartAsksFirst)
{
    WriteSettingString("radat", toAnsi(raetsel));
    // No: nothing happens, the dialog stays.
    boxen.answerNext(MsgAnswer::No);
    auto wahl = starte([&](Tformneuspiel& f) {
        klick(f.VKButton1);
        EXPECT_TRUE(f.isVisible());
        klick(f.VKButton2);
    }, true);
    EXPECT_FALSE(wahl);
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Frage");
    EXPECT_EQ(boxen.boxes()[0].text, "Wollen Sie wirklich das laufende Spiel abbrechen?");
    EXPECT_EQ(boxen.boxes()[0].buttons, MsgButtons::YesNo);

    // Yes, but the file is gone: still no new game.
    QFile::remove(raetsel);
    boxen.clear();
    boxen.answerNext(MsgAnswer::Yes);
    wahl = starte([&](Tformneuspiel& f) {
        klick(f.VKButton1);
        EXPECT_TRUE(f.isVisible());
        // Escape on a name field cancels. The round ends without a choice after two boxes: the
        // question and one more.
        taste(f.edit[1], Qt::Key_Escape);
    }, true);
    EXPECT_FALSE(wahl);
    EXPECT_EQ(boxen.count(), 2u);

    // Yes with everything in order: the new game.
    ASSERT_TRUE(QFile(raetsel).open(QIODevice::WriteOnly));
    boxen.answerNext(MsgAnswer::Yes);
    wahl = starte([&](Tformneuspiel& f) { klick(f.VKButton1); }, true);
    EXPECT_TRUE(wahl);
}

// Cancel still stores the typed name and the picked file, and the next run shows them again.
TEST_F(NeuesSpiel, CancelStillRemembersNamesAndPuzzleFile)
{
    formular->Raetseldateiwahl = [&](const QString&) -> std::optional<QString> { return raetsel; };
    auto wahl = starte([&](Tformneuspiel& f) {
        // The "ë" is inserted rather than typed; the stored setting is Windows-1252, hence
        // fromAnsi below.
        tippe(f, 2, "Zoë");
        klick(f.Button1);
        klick(f.VKButton2);
    });
    EXPECT_FALSE(wahl);
    EXPECT_EQ(fromAnsi(ReadSettingString("sp2")), "Zoë");
    EXPECT_EQ(fromAnsi(ReadSettingString("radat")), raetsel);
    // The next show brings them back, and the new name is offered in every field.
    starte([&](Tformneuspiel& f) {
        EXPECT_EQ(f.edit[2]->currentText(), "Zoë");
        EXPECT_EQ(f.Raetseldatei(), raetsel);
        EXPECT_TRUE(eintraege(f.edit[4]).contains("Zoë"));
        klick(f.VKButton2);
    });
}

// The file holds the name in small letters while the setting has a capital. The list keeps the
// file's spelling, so names are matched without regard to case, and the entries are sorted the
// same way. The line with a control byte is dropped, and every field gets the same list.
TEST_F(NeuesSpiel, NamesListKeepsTheFirstSpellingAndFillsEveryList)
{
    WriteSettingString("radat", toAnsi(raetsel));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bert");
    {
        QFile liste(QDir(dokumente()).filePath("Spielernamen.dat"));
        ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
        liste.write("anna\r\nZacharias\r\n\x01kaputt\r\nverloren\r\n");
    }
    starte([&](Tformneuspiel& f) {
        for (int sitz = 1; sitz <= 4; ++sitz)
            EXPECT_EQ(eintraege(f.edit[sitz]), (QStringList{"anna", "Bert", "verloren", "Zacharias"})) << sitz;
        // The typed texts stay in the fields.
        EXPECT_EQ(f.edit[1]->currentText(), "Anna");
        EXPECT_EQ(f.edit[3]->currentText(), "");
        // A name picked from the list.
        f.edit[3]->setCurrentIndex(3);
        EXPECT_EQ(f.edit[3]->currentText(), "Zacharias");
        klick(f.VKButton2);
    });
    // The bad line is skipped, the names after it stay.
    EXPECT_EQ(inhalt(QDir(dokumente()).filePath("Spielernamen.dat")), QByteArray("anna\r\nBert\r\nverloren\r\nZacharias\r\n"));
    // A name picked from the list goes into the setting even on cancel.
    EXPECT_EQ(ReadSettingString("sp3"), "Zacharias");
    EXPECT_EQ(boxen.count(), 0u); // a damaged list is read quietly
}

// Starting from an LF-only file with a bad line, two cancels that add no name leave the bytes as
// they were. Only a new name makes the list be written again: sorted, with CRLF and without the
// bad line.
TEST_F(NeuesSpiel, AnUnchangedNamesListIsNotWrittenAgain)
{
    const QString liste = QDir(dokumente()).filePath("Spielernamen.dat");
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bert");
    // Names as another program may have written them: line feeds only, a bad line among them.
    const QByteArray fremd("Bert\nAnna\n\x02\n");
    {
        QFile datei(liste);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(fremd);
    }
    for (int mal = 0; mal < 2; ++mal)
        starte([&](Tformneuspiel& f) { klick(f.VKButton2); });
    EXPECT_EQ(inhalt(liste), fremd);
    // A new name changes the list, and it is written.
    starte([&](Tformneuspiel& f) {
        tippe(f, 3, "Carla");
        klick(f.VKButton2);
    });
    EXPECT_EQ(inhalt(liste), QByteArray("Anna\r\nBert\r\nCarla\r\n"));
}

TEST_F(NeuesSpiel, ANamesListThatCannotBeReadIsReportedOnceAndNeverWrittenOver)
{
    const QString liste = QDir(dokumente()).filePath("Spielernamen.dat");
    // A named pipe stands where the list belongs, so it cannot be read as a regular file. Two runs
    // on the same form give one hint, and the pipe is not replaced.
    ASSERT_EQ(::mkfifo(QFile::encodeName(liste).constData(), 0600), 0);
    for (int mal = 0; mal < 2; ++mal)
        starte([&](Tformneuspiel& f) {
            tippe(f, 1, QStringLiteral("Neu %1").arg(mal));
            klick(f.VKButton2);
        });
    ASSERT_EQ(boxen.count(), 1u);
    EXPECT_EQ(boxen.boxes()[0].caption, "Hinweis");
    EXPECT_TRUE(boxen.boxes()[0].text.contains("kann nicht gelesen werden: An der Stelle der Datei steht keine gewöhnliche Datei."))
        << boxen.boxes()[0].text.toStdString();
    struct stat ort {};
    // lstat looks at the entry itself, so a regular file put in the pipe's place would show.
    ASSERT_EQ(::lstat(QFile::encodeName(liste).constData(), &ort), 0);
    EXPECT_TRUE(S_ISFIFO(ort.st_mode)); // still what it was
}

// "Ł" is outside Windows-1252, so such a path is stored in a form that ReadSettingPath reads back
// exactly. A path inside the code page keeps the old byte form.
TEST_F(NeuesSpiel, APuzzleFileOutsideTheCodePageKeepsItsRealPath)
{
    ASSERT_TRUE(QDir(dokumente()).mkpath("Łódź"));
    const QString fern = QDir(dokumente()).filePath("Łódź/Rätsel.wbr");
    {
        QFile datei(fern);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("vkwbr");
    }
    formular->Raetseldateiwahl = [&](const QString&) -> std::optional<QString> { return fern; };
    starte([&](Tformneuspiel& f) {
        klick(f.Button1);
        klick(f.VKButton2);
    });
    EXPECT_EQ(ReadSettingPath("radat"), fern);
    starte([&](Tformneuspiel& f) {
        EXPECT_EQ(f.Raetseldatei(), fern);
        klick(f.VKButton2);
    });
    // A path stored as Windows-1252 before reads as it always did.
    WriteSettingString("radat", toAnsi(raetsel));
    starte([&](Tformneuspiel& f) {
        EXPECT_EQ(f.Raetseldatei(), raetsel);
        klick(f.VKButton2);
    });
    EXPECT_EQ(ReadSettingString("radat"), toAnsi(raetsel)); // and is stored so again
}

// Return in a name field starts the game with the filled seats, the stored one and the typed one,
// so two players. Closing the window cancels but still stores the typed name.
TEST_F(NeuesSpiel, EnterStartsAndTheCloseBoxCancels)
{
    WriteSettingString("radat", toAnsi(raetsel));
    WriteSettingString("sp1", "Anna");
    auto wahl = starte([&](Tformneuspiel& f) {
        tippe(f, 2, "Bruno");
        taste(f.edit[2]->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->SpielerAnzahl, 2);
    EXPECT_EQ(wahl->Spieler[2].Name, "Bruno");

    wahl = starte([&](Tformneuspiel& f) {
        tippe(f, 3, "Chris");
        f.close();
    });
    EXPECT_FALSE(wahl);
    EXPECT_EQ(ReadSettingString("sp3"), "Chris");
}

// VKButton4 opens help; adressen records each address opened.
TEST_F(NeuesSpiel, HelpOpensTheGamesHelpPage)
{
    starte([&](Tformneuspiel& f) {
        klick(f.VKButton4);
        klick(f.VKButton2);
    });
    ASSERT_EQ(adressen.opened().size(), 1u);
    EXPECT_TRUE(adressen.opened()[0].endsWith("/hilfe/bedien.html"));
}

// Four seats are set, one of them a computer, and a picture of the form is saved for viewing. Two
// pixels are compared to show that the texture is drawn.
TEST_F(NeuesSpiel, Picture)
{
    WriteSettingString("radat", toAnsi(raetsel));
    WriteSettingString("sp1", "Anna");
    WriteSettingString("sp2", "Bruno");
    WriteSettingString("sp3", "Computer-Carla");
    WriteSettingString("sp3iscomp", "Ja");
    starte([&](Tformneuspiel& f) {
        processMessages();
        speichere(f, "new-game.png");
        const QImage schirm = bild(f);
        // The texture lies behind the fields: the form is no plain grey.
        EXPECT_NE(schirm.pixel(f.width() - 5, 5), schirm.pixel(f.width() - 40, 40));
        klick(f.VKButton2);
    });
}

// A style whose check-box picture is wider than the usual 14 pixels and drawn at its own size,
// whatever rectangle it is given.
class WideCheckStyle : public QProxyStyle {
public:
    // These sizes differ from Fusion's, so a layout that ignores the style's indicator metric
    // shows up.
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
        // The green block is drawn at a fixed size from the rectangle's top left. A rectangle
        // narrower than 24 lets it reach into the caption, and the pixel scan in the test then
        // finds green too close to the text.
        if (element == PE_IndicatorCheckBox)
            painter->fillRect(QRect(option->rect.topLeft(), QSize(Width, Height)), Qt::green);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// Each seat's box is measured under its own style and under the wide one. The inner loop ends on
// the wide style, so the rendering below uses it. The green block must then end at x = 2 + 24 - 1
// = 25, and the first dark pixel (gray below 128) must lie at 27 or beyond.
TEST_F(NeuesSpiel, ComputerPlayerCaptionsStandRightOfTheirCheckBoxes)
{
    WideCheckStyle breit;
    for (int sitz = 1; sitz <= MaxSpieler; ++sitz) {
        TVKCheckbox* box = formular->comp[sitz];
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->caption(), "Computerspieler");
        // The caption sits right of the picture that the style gives, the usual one and a wide one.
        for (QStyle* stil : {box->style(), static_cast<QStyle*>(&breit)}) {
            box->setStyle(stil);
            QStyleOptionButton option;
            option.initFrom(box);
            const int bildBreite = stil->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
            EXPECT_GT(box->captionLeft(), 2 + bildBreite) << sitz;
            EXPECT_GE(box->indicatorRect().width(), bildBreite) << sitz;
        }
        // And so it shows: every letter pixel lies right of the picture with a gap.
        QImage bild(box->size() + QSize(40, 0), QImage::Format_RGB32);
        bild.fill(Qt::white);
        box->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        // The start values mean "nothing found": -1 for the block and the image width for the
        // text, which EXPECT_LT catches.
        int bildRechts = -1, textLinks = bild.width();
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor farbe = bild.pixelColor(x, y);
                if (farbe == QColor(Qt::green))
                    bildRechts = std::max(bildRechts, x);
                else if (qGray(farbe.rgb()) < 128)
                    textLinks = std::min(textLinks, x);
            }
        EXPECT_EQ(bildRechts, 2 + WideCheckStyle::Width - 1) << sitz;
        EXPECT_LT(textLinks, bild.width()) << sitz;
        EXPECT_GT(textLinks, bildRechts + 1) << sitz;
        // Back to the application style, so the box holds no pointer to the local style object
        // that dies at the end of the test.
        box->setStyle(nullptr);
    }
}
