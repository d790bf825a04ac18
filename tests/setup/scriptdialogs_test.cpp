// The dialog built-ins as scripts use them: forms and controls made by name, their events
// calling script functions, and the control built-ins on each kind of control.
#include "installer_fixture.h"

#include "components/hyperlink.h"
#include "setup/scriptcontrols.h"
#include "setup/scriptdialogs.h"
#include "tests/support/everyfield.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <map>

namespace vk::setup::test {
namespace {

using Dialogs = InstallerFixture;

// Encodes the image as BMP bytes in memory, so a test can store it as a package binfile entry;
// std::string keeps any zero bytes.
std::string bmpOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data().toStdString();
}

TEST_F(Dialogs, ButtonClicksCallTheirHandlerWithTheNameUntilAHandlerClosesTheForm)
{
    // Trace: the "Nichts" button names no existing function, so clicking it does nothing. The
    // first "Los" click runs eins with the control name "Knopf": klicks becomes 1, "eins Knopf" is
    // shown, and the button's handler is switched to zwei. The second click runs zwei, which shows
    // "zwei Knopf" and closes F. showModal then returns and main shows "zurück 1".
    run("int klicks;\n"
        "void eins(string name) { klicks++; messageBox(\"eins \" + name); setClickHandler(\"Knopf\", \"zwei\"); }\n"
        "void zwei(string name) { messageBox(\"zwei \" + name); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 10, 20, 300, 200, \"Titel\");\n"
        "  createButton(\"Knopf\", 10, 10, 80, 25, \"F\", \"Los\", \"eins\");\n"
        "  createButton(\"Nichts\", 100, 10, 80, 25, \"F\", \"Nichts\", \"gibtsnicht\");\n"
        "  showModal(\"F\");\n"
        "  messageBox(\"zur\xFC" "ck \" + inttostr(klicks));\n"
        "}",
        [&](QDialog& form) {
            EXPECT_EQ(form.windowTitle(), "Titel");
            // The script's size is the outer one of a classic window.
            EXPECT_EQ(form.size(), QSize(294, 175));
            click(button(form, "Nichts")); // a handler that names no function does nothing
            click(button(form, "Los"));
            // After the first handler the form is still open; only zwei closes it.
            EXPECT_TRUE(form.isVisible());
            click(button(form, "Los"));
        });
    EXPECT_EQ(messages(), (std::vector<std::string>{"eins Knopf", "zwei Knopf", "zur\xFC" "ck 1"}));
    EXPECT_TRUE(window->succeeded());
}

TEST_F(Dialogs, LabelsShowPlainTextAndBackslashNBreaksTheLine)
{
    // There is no dialog callback: the form is never shown, and the controls are inspected after
    // main has returned.
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createLabel(\"L1\", 10, 10, 200, 40, \"F\", \"Zeile 1\\nZeile 2\");\n"
        "  createLabel(\"L2\", 10, 60, 200, 20, \"F\", \"<b>fett</b>\");\n"
        "  setFontStyle(\"L2\", \"bold\");\n"
        "  createLabel(\"L3\", 10, 90, 200, 20, \"F\", \"x\");\n"
        "  setFontStyle(\"L3\", \"Bold\");\n"
        "  createHyperLink(\"H\", 10, 120, 200, 20, \"F\", \"<i>Seite</i>\", \"https://example.org/\");\n"
        "}");
    auto* l1 = control<QLabel>("L1");
    ASSERT_NE(l1, nullptr);
    // The C++ "\\n" puts a backslash and an n into the script, and the label shows a real line
    // break in its place.
    EXPECT_EQ(l1->text(), "Zeile 1\nZeile 2");
    EXPECT_EQ(l1->size(), QSize(200, 40)); // no auto size
    auto* l2 = control<QLabel>("L2");
    // Plain text format means markup such as "<b>" is shown as it is written, not rendered.
    EXPECT_EQ(l2->textFormat(), Qt::PlainText);
    EXPECT_EQ(l2->text(), "<b>fett</b>");
    EXPECT_FALSE(l2->font().bold()); // only "Bold" exactly makes it bold
    EXPECT_TRUE(control<QLabel>("L3")->font().bold());
    auto* link = control<THyperLink>("H");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->textFormat(), Qt::PlainText);
    EXPECT_EQ(link->url(), "https://example.org/");
}

TEST_F(Dialogs, PasswordEditShowsStarsAndItsTextIsReadBack)
{
    // keyClicks types six characters, and each one triggers geaendert, so wechsel becomes 6.
    run("int wechsel;\n"
        "void geaendert(string name) { wechsel++; }\n"
        "void ok(string name) { messageBox(getCaption(\"Pw\") + \" \" + inttostr(wechsel) + \" \" + getCaption(\"L\")); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createTextedit(\"Pw\", true, 10, 10, 150, 21, \"F\", \"geaendert\");\n"
        "  createLabel(\"L\", 10, 40, 100, 20, \"F\", \"Etikett\");\n"
        "  createButton(\"Ok\", 10, 70, 80, 25, \"F\", \"OK\", \"ok\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            auto* edit = control<QLineEdit>("Pw");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), '*');
            QTest::keyClicks(edit, "geheim");
            click(button(form, "OK"));
        });
    // getCaption of a label is empty.
    EXPECT_EQ(messages(), (std::vector<std::string>{"geheim 6 "}));
}

TEST_F(Dialogs, AnEditTakesNoMoreThanTheScriptCanReadBack)
{
    // Holds what the edit showed before OK, so it can be compared with what the script read back.
    QString shown;
    run("void ok(string name) { messageBox(getCaption(\"E\")); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createTextedit(\"E\", false, 10, 10, 150, 21, \"F\", \"\");\n"
        "  createButton(\"Ok\", 10, 70, 80, 25, \"F\", \"OK\", \"ok\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            auto* edit = control<QLineEdit>("E");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // 300 characters are typed, but the edit keeps only the first 255, and getCaption
            // returns exactly those 255.
            QTest::keyClicks(edit, QString(300, u'a'));
            shown = edit->text();
            click(button(form, "OK"));
        });
    EXPECT_EQ(shown, QString(255, u'a'));
    EXPECT_EQ(messages(), (std::vector<std::string>{std::string(255, 'a')}));
}

TEST_F(Dialogs, FreeObjectClosesTheGapAndTakesTheFormsControlsWithIt)
{
    // Creation order is F, P, B (on P), G, L. Freeing P removes P and B, so a new "B" can be
    // created on G.
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createPanel(\"P\", 0, 0, 100, 100, \"F\", \"Tafel\");\n"
        "  createButton(\"B\", 5, 5, 50, 20, \"P\", \"B\", \"\");\n"
        "  createForm(\"G\", 0, 0, 300, 200, \"\");\n"
        "  createLabel(\"L\", 0, 0, 50, 20, \"G\", \"\");\n"
        "  freeObject(\"P\");\n"
        "  createLabel(\"B\", 0, 30, 50, 20, \"G\", \"neu\");\n"
        "}");
    const script::ControlTable& table = window->interpreter().controls();
    // Indexes start at 1, and 0 means not found. Before the free the order was F 1, P 2, B 3, G 4,
    // L 5. Afterwards the freed entries are gone and later ones move down: F 1, G 2, L 3, and the
    // new B 4, which gives a count of 4.
    ASSERT_EQ(table.ControlCount(), 4);
    EXPECT_EQ(table.controlIndexByName("G"), 2);
    EXPECT_EQ(table.controlIndexByName("L"), 3);
    EXPECT_EQ(table.controlIndexByName("P"), 0);
    // The button went with its panel; its name now finds the new label only.
    EXPECT_EQ(table.controlIndexByName("B"), 4);
    EXPECT_EQ(control<QLabel>("B")->text(), "neu");
}

TEST_F(Dialogs, ListBoxGetsArrayElementsAndItsDoubleClickCallsTheHandler)
{
    // setArraySize gives three elements, which the script fills at indexes 1 to 3; the list then
    // holds three rows.
    run("string namen[];\n"
        "void doppelt(string name) { messageBox(name + \": \" + getListBoxCurrentItem(\"Liste\")); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createListBox(\"Liste\", 10, 10, 150, 100, \"F\");\n"
        "  setArraySize(\"namen\", 3);\n"
        "  namen[1] = \"Anna\"; namen[2] = \"Bert\"; namen[3] = \"Cleo\";\n"
        "  setListBoxArray(\"Liste\", namen);\n"
        "  setDoubleClickHandler(\"Liste\", \"doppelt\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog&) {
            auto* list = control<QListWidget>("Liste");
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 3);
            // Row 1 counts from 0, so it is "Bert". The plain click selects it first, so the
            // double click acts on a selected row.
            const QRect item = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            // The double click is sent as a raw MouseButtonDblClick event at the same point on the
            // viewport.
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(item.center()),
                                    list->viewport()->mapToGlobal(QPointF(item.center())), Qt::LeftButton,
                                    Qt::LeftButton, {});
            QApplication::sendEvent(list->viewport(), &doubleClick);
        });
    // The handler receives the control name "Liste", so the message is "Liste: Bert".
    EXPECT_EQ(messages(), (std::vector<std::string>{"Liste: Bert"})) << boxLog();
}

TEST_F(Dialogs, TheCurrentItemIsTheSelectedOneNotTheFocusFrameOfATabbedIntoList)
{
    // Tabbing into the list makes row 0 current but selects nothing. The first "Weiter" then fails
    // inside the handler with the (-1) error, and the form stays open. Clicking row 1 selects
    // "Bert", so the second "Weiter" shows it and closes the form.
    run("string namen[];\n"
        "void weiter(string name) { messageBox(getListBoxCurrentItem(\"Liste\")); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createButton(\"Vorher\", 10, 10, 80, 25, \"F\", \"Vorher\", \"\");\n"
        "  createListBox(\"Liste\", 10, 40, 150, 100, \"F\");\n"
        "  createButton(\"Weiter\", 170, 40, 80, 25, \"F\", \"Weiter\", \"weiter\");\n"
        "  setArraySize(\"namen\", 2);\n"
        "  namen[1] = \"Anna\"; namen[2] = \"Bert\";\n"
        "  setListBoxArray(\"Liste\", namen);\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            auto* list = control<QListWidget>("Liste");
            ASSERT_NE(list, nullptr);
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            button(form, "Vorher")->setFocus();
            // The Tab goes from "Vorher" to the list, which comes next in creation order.
            QTest::keyClick(&form, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), list);
            ASSERT_EQ(list->currentRow(), 0);
            // The list shows a focus frame on its first item, but nothing is chosen.
            click(button(form, "Weiter"));
            EXPECT_TRUE(form.isVisible());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            click(button(form, "Weiter"));
        });
    // Each boxLog line is "caption|text|icon"; the error box comes first, then the script's
    // message.
    EXPECT_EQ(boxLog(), "Installer|Listenindex überschreitet das Maximum (-1)|error\n"
                        "Messagebox|Bert|none\n");
}

TEST_F(Dialogs, ControlBuiltInsOnTheWrongClassOrAMissingSelectionStopTheRun)
{
    struct Case {
        std::string call;
        QString box;
    };
    // In turn: showModal on a button, an image used as a parent, print on a button, and reading
    // the list's current item while no row is selected. Each is expected to end the run with an
    // error box.
    const Case cases[] = {
        {"showModal(\"K\");", "Installer|Ungültige Typumwandlung|error"},
        {"createLabel(\"X\", 0, 0, 5, 5, \"E\", \"\");", "Installer|Ungültige Typumwandlung|error"},
        {"print(\"K\", \"zeile\");", "Installer|Ungültige Typumwandlung|error"},
        {"messageBox(getListBoxCurrentItem(\"Liste\"));",
         "Installer|Listenindex überschreitet das Maximum (-1)|error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Clearing the box log between cases makes the last box the current case's own.
        boxes.clear();
        run("void main() {\n"
            "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
            "  createButton(\"K\", 0, 0, 50, 20, \"F\", \"K\", \"\");\n"
            "  createImage(\"E\", 0, 30, 50, 20, \"F\", \"\");\n"
            "  createListBox(\"Liste\", 0, 60, 50, 50, \"F\");\n"
            "  " + c.call + "\n"
            "  messageBox(\"danach\");\n"
            "}");
        const QString last = messageBoxLogLine(boxes.boxes().back());
        EXPECT_EQ(last, c.box);
        // The run stops at the failing call, so "danach" is never the last message; the message
        // list may also be empty.
        EXPECT_TRUE(messages().empty() || messages().back() != "danach");
        EXPECT_FALSE(window->succeeded());
    }
}

TEST_F(Dialogs, ChecksProgressColoursAlignmentAndPrint)
{
    // A form of 306 x 225 gives a 300 x 200 client area. The expected "1010" reads C 1, R1 0, R2
    // 1, K 0: checking R2 unchecks R1.
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 306, 225, \"\");\n"
        "  createCheckbox(\"C\", 10, 10, 100, 20, \"F\", \"Haken\", \"\");\n"
        "  createRadiobutton(\"R1\", 10, 40, 100, 20, \"F\", \"Eins\", \"\");\n"
        "  createRadiobutton(\"R2\", 10, 60, 100, 20, \"F\", \"Zwei\", \"\");\n"
        "  createButton(\"K\", 200, 10, 50, 20, \"F\", \"K\", \"\");\n"
        "  createProgressBar(\"Balken\", 10, 90, 100, 15, \"F\");\n"
        "  createPanel(\"P\", 120, 40, 50, 30, \"F\", \"\");\n"
        "  createTextfield(\"Memo\", 10, 120, 100, 60, \"F\");\n"
        "  setChecked(\"C\", true); setChecked(\"R1\", true); setChecked(\"R2\", true);\n"
        "  setEnabled(\"K\", false);\n"
        "  setProgress(\"Balken\", 42);\n"
        "  setColor(\"P\", rgb(255, 0, 0));\n"
        "  setAlign(\"P\", 6);\n"
        "  setAlign(\"P\", alBottom);\n"
        "  print(\"Memo\", \"erste\"); print(\"Memo\", \"zweite\");\n"
        "  messageBox(inttostr(isChecked(\"C\")) + inttostr(isChecked(\"R1\")) + inttostr(isChecked(\"R2\")) + inttostr(isChecked(\"K\")));\n"
        "}");
    EXPECT_TRUE(control<QCheckBox>("C")->isChecked());
    EXPECT_FALSE(control<QPushButton>("K")->isEnabled());
    EXPECT_EQ(control<QProgressBar>("Balken")->value(), 42);
    // setAlign with 6 and then alBottom; only the final bottom alignment is checked, through the
    // geometry below.
    EXPECT_EQ(control("P")->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Bottom of the client area (300 x 200), full width, its own height.
    EXPECT_EQ(control("P")->geometry(), QRect(0, 170, 300, 30));
    EXPECT_EQ(control<QPlainTextEdit>("Memo")->toPlainText(), "erste\nzweite");
    // The two print calls are expected to leave exactly two boxes with this text and an empty
    // caption.
    int coolGell = 0;
    for (const MessageBoxRequest& box : boxes.boxes())
        coolGell += box.text == "cool gell" && box.caption.isEmpty();
    EXPECT_EQ(coolGell, 2);
    // A checked radio button unchecks its neighbour; a button is never checked.
    EXPECT_EQ(messages(), (std::vector<std::string>{"1010"}));
}

TEST_F(Dialogs, AProgressOutsideTheRangeShowsTheNearestEndOfTheBar)
{
    const struct {
        int progress, shown;
    } cases[] = {{150, 100}, {101, 100}, {100, 100}, {-5, 0}, {-2147483647, 0}, {2147483647, 100}};
    std::string script = "void main() {\n  createForm(\"F\", 0, 0, 300, 200, \"\");\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Bars are named B0 to B5 and stacked 20 apart; for example, B2 sits at y 50.
        const std::string bar = "\"B" + std::to_string(i) + "\"";
        const int p = cases[i].progress;
        // A negative value is written as a subtraction from zero, for example "0 - 5" for -5. The
        // negation is done in long long.
        const std::string progress = p < 0 ? "0 - " + std::to_string(-static_cast<long long>(p)) : std::to_string(p);
        // Each bar is set to 42 first, so a value that left the bar unchanged would show 42 and
        // fail the check.
        script += "  createProgressBar(" + bar + ", 10, " + std::to_string(10 + 20 * i) + ", 100, 15, \"F\");\n"
                  "  setProgress(" + bar + ", 42);\n"
                  "  setProgress(" + bar + ", " + progress + ");\n";
    }
    run(script + "}");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].progress);
        auto* bar = control<QProgressBar>("B" + std::to_string(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), cases[i].shown);
    }
}

TEST_F(Dialogs, PackagePicturesAreFoundByNameAndImageClicksCallTheirHandler)
{
    // The red 8 x 6 picture differs in size from the 4 x 4 "blau" one, so the size shows which
    // entry was loaded.
    QImage red(8, 6, QImage::Format_RGB888);
    red.fill(Qt::red);
    Package package("void bild(string name) { messageBox(\"Klick \" + name); closeForm(\"F\"); }\n"
                    "void main() {\n"
                    "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
                    "  createImage(\"Bild\", 10, 10, 40, 40, \"F\", \"bild\");\n"
                    "  setPictureFromXML(\"Bild\", \"rot\");\n"
                    "  setPictureFromXML(\"Bild\", \"unbekannt\");\n"
                    "  showModal(\"F\");\n"
                    "}");
    package.put("xml.binfiles.file[1].id", "blau").put("xml.binfiles.file[1].bin", bmpOf(QImage(4, 4, QImage::Format_RGB888)));
    package.put("xml.binfiles.file[2].id", "rot").put("xml.binfiles.file[2].bin", bmpOf(red));
    // Looking up "rot" loads the 8 x 6 red picture. The later lookup of "unbekannt" leaves it in
    // place, since the size and colour are still those of "rot".
    run(package, [&](QDialog&) {
        auto* image = control<ScriptImage>("Bild");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture().size(), QSize(8, 6));
        EXPECT_EQ(image->picture().pixelColor(3, 3), QColor(Qt::red));
        // The click calls bild with the name "Bild" and closes the form.
        click(image);
    });
    EXPECT_EQ(messages(), (std::vector<std::string>{"Klick Bild"}));
}

TEST_F(Dialogs, AnErrorInAHandlerIsShownAndTheDialogGoesOn)
{
    // fehler increments n before the failing addition, so each click still counts. After two
    // clicks n is 2, and ende shows "2".
    run("int n;\n"
        "void fehler(string name) { n++; n = n + \"x\"; }\n"
        "void ende(string name) { messageBox(inttostr(n)); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createButton(\"A\", 0, 0, 50, 20, \"F\", \"A\", \"fehler\");\n"
        "  createButton(\"B\", 60, 0, 50, 20, \"F\", \"B\", \"ende\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            click(button(form, "A"));
            // The error box does not close the form; a second click reaches the handler again.
            EXPECT_TRUE(form.isVisible());
            click(button(form, "A"));
            click(button(form, "B"));
        });
    // At least the two error boxes and the final message.
    ASSERT_GE(boxes.count(), 3u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Installer");
    EXPECT_TRUE(boxes.boxes()[0].text.contains("Parameter in arithmetischer Anweisung nicht kompatibel"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(window->succeeded());
}

TEST(ScriptDialogText, BackslashNBecomesACarriageReturn)
{
    // Trace: "a\\\\nb" is the text a, backslash, backslash, n, b. Only the last backslash and the
    // n become a CR, giving a, backslash, CR, b. A lone trailing backslash, or a backslash before
    // another letter, stays as it is.
    EXPECT_EQ(convertLineBreaks("a\\nb"), "a\rb");
    EXPECT_EQ(convertLineBreaks("a\\\\nb"), "a\\\rb");
    EXPECT_EQ(convertLineBreaks("a\\"), "a\\");
    EXPECT_EQ(convertLineBreaks("\\x"), "\\x");
}

} // namespace
} // namespace vk::setup::test

namespace vk::setup::test {
namespace {

TEST_F(Dialogs, TheSplashWaitsSixHundredMillisecondsThenMainRunsAndTheRunEnds)
{
    // The package is saved under the name "vksp" so the window can be created from that path.
    Package("void main() { messageBox(\"los\"); }").save(dir.filePath("vksp"));
    window = std::make_unique<TForm1>(dir.filePath("vksp"));
    window->show();
    EXPECT_EQ(window->size(), QSize(314, 113));
    // At 599 ms nothing has run yet; the extra 1 ms reaches 600, and main runs.
    advanceVirtualTime(599);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(window->isVisible());
    advanceVirtualTime(1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"los"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->terminated());
    EXPECT_TRUE(window->succeeded());
}

TEST_F(Dialogs, AFormShownWithoutModalLoopEndsWithTheRun)
{
    // showUnmodal does not wait for the form, so main goes on, shows "weiter", and the run ends.
    run("void main() { createForm(\"F\", 0, 0, 200, 100, \"Offen\"); showUnmodal(\"F\"); messageBox(\"weiter\"); }");
    EXPECT_EQ(messages(), (std::vector<std::string>{"weiter"}));
    EXPECT_TRUE(window->terminated());
}

TEST(PackagePath, IsTheProgramNameUpToItsFirstDotThenVksp)
{
    // The name up to its first dot gets ".vksp" added. A name without a dot yields "vksp" in the
    // same directory.
    EXPECT_EQ(packagePathFor("/opt/x", "setup.exe"), "/opt/x/setup.vksp");
    EXPECT_EQ(packagePathFor("/opt/x", "setup.new.exe"), "/opt/x/setup.vksp");
    EXPECT_EQ(packagePathFor("/opt/x", "installer"), "/opt/x/vksp");
}

} // namespace
} // namespace vk::setup::test

namespace vk::setup::test {
namespace {

// Deferred deletions happen when control returns to the event loop.
void releaseDeferred()
{
    // Runs the pending deleteLater deletions now, so QPointer checks afterwards see the widgets
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Dialogs, FreeObjectHidesAndDeletesTheControlAndWhatIsOnIt)
{
    // QPointer becomes null when its widget is deleted, which lets the test see deletion after the
    // dialog has ended.
    QPointer<QWidget> panel, onPanel, keeper;
    run("void weg(string name) { freeObject(\"P\"); messageBox(inttostr(isChecked(\"C\"))); closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createPanel(\"P\", 0, 0, 100, 100, \"F\", \"Tafel\");\n"
        "  createCheckbox(\"C\", 5, 5, 80, 20, \"P\", \"C\", \"\");\n"
        "  createButton(\"W\", 150, 5, 80, 25, \"F\", \"Weg\", \"weg\");\n"
        "  setChecked(\"C\", true);\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            panel = control("P");
            onPanel = control("C");
            keeper = control("W");
            ASSERT_TRUE(panel && panel->isVisible());
            click(button(form, "Weg"));
            // Gone from the screen at once, not only from the table.
            EXPECT_TRUE(panel && !panel->isVisible());
            // Name lookups fail at once, even though the widgets are only deleted later.
            EXPECT_EQ(control("P"), nullptr);
            EXPECT_EQ(control("C"), nullptr);
        });
    releaseDeferred();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(onPanel.isNull());
    EXPECT_FALSE(keeper.isNull());
    // Only F and W are left in the control table.
    EXPECT_EQ(window->interpreter().controls().ControlCount(), 2);
    // The freed check box is no longer found: isChecked answers false.
    EXPECT_EQ(messages(), (std::vector<std::string>{"0"}));
}

TEST_F(Dialogs, AHandlerThatFreesItsOwnShownFormEndsItsModalRun)
{
    QPointer<QWidget> form;
    // Freeing F inside its own handler ends showModal, so main goes on. W went with F, so
    // isChecked("W") gives 0, and the control table ends empty.
    run("void weg(string name) { freeObject(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createButton(\"W\", 10, 10, 80, 25, \"F\", \"Weg\", \"weg\");\n"
        "  showModal(\"F\");\n"
        "  messageBox(\"zur\xFC" "ck \" + inttostr(isChecked(\"W\")));\n"
        "}",
        [&](QDialog& shown) {
            form = &shown;
            click(button(shown, "Weg"));
            EXPECT_FALSE(shown.isVisible());
        });
    releaseDeferred();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(messages(), (std::vector<std::string>{"zur\xFC" "ck 0"}));
    EXPECT_EQ(window->interpreter().controls().ControlCount(), 0);
    EXPECT_TRUE(window->succeeded());
}

// Records what a label showed at each of its paints.
class PaintRecorder : public QObject {
public:
    // Each label text seen at a paint, in order.
    QStringList painted;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Records only paints of the object named "Datei".
        if (event->type() == QEvent::Paint && object->objectName() == "Datei")
            painted << static_cast<QLabel*>(object)->text();
        // Returns false so the event still reaches the label and it paints normally.
        return false;
    }
};

TEST_F(Dialogs, AShownAndRepaintedFormIsPaintedBeforeTheScriptGoesOn)
{
    // The script works without handling messages between its repaints (sleep takes none): each
    // text must have been painted when repaint returns, the first when showUnmodal returns.
    PaintRecorder recorder;
    qApp->installEventFilter(&recorder);
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"Kopieren\");\n"
        "  createLabel(\"Datei\", 10, 10, 200, 20, \"F\", \"anfang\");\n"
        "  showUnmodal(\"F\");\n"
        "  sleep(50);\n"
        "  setCaption(\"Datei\", \"eins\"); repaint(\"F\"); sleep(50);\n"
        "  setCaption(\"Datei\", \"zwei\"); repaint(\"F\"); sleep(50);\n"
        "  setCaption(\"Datei\", \"drei\");\n"
        "  closeForm(\"F\");\n"
        "}");
    qApp->removeEventFilter(&recorder);
    // A label may be painted several times with the same text; std::unique folds those runs into
    // one. "drei" is never painted, because closeForm follows with no repaint.
    recorder.painted.erase(std::unique(recorder.painted.begin(), recorder.painted.end()), recorder.painted.end());
    EXPECT_EQ(recorder.painted, (QStringList{"anfang", "eins", "zwei"}));
}

TEST_F(Dialogs, SetCheckedFalseUnchecksARadioButton)
{
    // Trace: R1 and C are checked, then both are unchecked, which gives "000"; unchecking the only
    // checked radio button leaves none checked. Then R2 and then R1 are checked, giving "10".
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"\");\n"
        "  createRadiobutton(\"R1\", 10, 10, 100, 20, \"F\", \"Eins\", \"\");\n"
        "  createRadiobutton(\"R2\", 10, 30, 100, 20, \"F\", \"Zwei\", \"\");\n"
        "  createCheckbox(\"C\", 10, 50, 100, 20, \"F\", \"Haken\", \"\");\n"
        "  setChecked(\"R1\", true); setChecked(\"C\", true);\n"
        "  setChecked(\"R1\", false); setChecked(\"C\", false);\n"
        "  messageBox(inttostr(isChecked(\"R1\")) + inttostr(isChecked(\"R2\")) + inttostr(isChecked(\"C\")));\n"
        "  setChecked(\"R2\", true); setChecked(\"R1\", true);\n"
        "  messageBox(inttostr(isChecked(\"R1\")) + inttostr(isChecked(\"R2\")));\n"
        "}");
    EXPECT_EQ(messages(), (std::vector<std::string>{"000", "10"}));
    // Still one group: checking one unchecks the other.
    EXPECT_TRUE(control<QRadioButton>("R1")->autoExclusive());
    EXPECT_FALSE(control<QRadioButton>("R2")->isChecked());
}

// A page with the script's own cancel, as install dialogs have it: the cancel asks first.
const char* const CancelPage = "bool weiter;\n"
                               "void ok(string name) { weiter = true; closeForm(\"F\"); }\n"
                               "void abbrechen(string name) { if (askYesNo(\"Wirklich abbrechen?\")) closeForm(\"F\"); }\n"
                               "void main() {\n"
                               "  createForm(\"F\", 0, 0, 300, 200, \"Seite\");\n"
                               "  createButton(\"OK\", 10, 150, 80, 25, \"F\", \"Weiter >\", \"ok\");\n"
                               "  createButton(\"X\", 100, 150, 80, 25, \"F\", \"Abbrechen\", \"abbrechen\");\n"
                               "  showModal(\"F\");\n"
                               "  messageBox(\"weiter \" + inttostr(weiter));\n"
                               "}";

TEST_F(Dialogs, EscapeAndTheCloseBoxGoTheWayOfTheScriptsCancel)
{
    const struct {
        const char* how;
        // Each way is applied to a form showing the CancelPage script.
        std::function<void(QDialog&)> leave;
    } ways[] = {
        {"Escape", [](QDialog& form) { QTest::keyClick(button(form, "Weiter >"), Qt::Key_Escape); }},
        {"close box", [](QDialog& form) { form.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The answers are queued in order: the first question gets No and the second gets Yes.
        boxes.answerNext(MsgAnswer::No);
        boxes.answerNext(MsgAnswer::Yes);
        run(CancelPage, [&](QDialog& form) {
            button(form, "Weiter >")->setFocus();
            way.leave(form); // answered No: the page stays
            EXPECT_TRUE(form.isVisible());
            way.leave(form); // answered Yes: the script closes it
            EXPECT_FALSE(form.isVisible());
        });
        // Two questions plus the final "weiter 0" message; ok never ran.
        ASSERT_EQ(boxes.count(), 3u) << boxLog();
        EXPECT_EQ(messageBoxLogLine(boxes.boxes()[0]), "Frage|Wirklich abbrechen?|question");
        EXPECT_EQ(messageBoxLogLine(boxes.boxes()[1]), "Frage|Wirklich abbrechen?|question");
        EXPECT_EQ(messages(), (std::vector<std::string>{"weiter 0"}));
        // Resetting the window and clearing the boxes lets the next way start from a fresh run.
        window.reset();
        boxes.clear();
    }
}

TEST_F(Dialogs, EscapeLeavesAFormWithoutCancelOpenAndEnterClicksTheFocusedButton)
{
    run("bool weiter;\n"
        "void ok(string name) { weiter = true; closeForm(\"F\"); }\n"
        "void main() {\n"
        "  createForm(\"F\", 0, 0, 300, 200, \"Fertig\");\n"
        "  createButton(\"OK\", 10, 150, 80, 25, \"F\", \"Fertig stellen\", \"ok\");\n"
        "  showModal(\"F\");\n"
        "  messageBox(\"weiter \" + inttostr(weiter));\n"
        "}",
        [&](QDialog& form) {
            QAbstractButton* ok = button(form, "Fertig stellen");
            ASSERT_NE(ok, nullptr);
            ok->setFocus();
            // With no cancel handler, Escape leaves the form open; Return then clicks the focused
            // button, which runs ok, so weiter is 1.
            QTest::keyClick(ok, Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible());
            QTest::keyClick(ok, Qt::Key_Return);
            EXPECT_FALSE(form.isVisible());
        });
    EXPECT_EQ(messages(), (std::vector<std::string>{"weiter 1"}));
}

TEST_F(Dialogs, AlignedPanelsStackAsTheOldLibraryAlignedThem)
{
    // Client area 300 x 200. The top panels stack: T1 0 to 20, T2 20 to 50, and T3, aligned last,
    // 50 to 65. B1 sits at 200 - 25 = 175. That leaves 65 to 175, 110 high, for the sides: L1 40
    // wide at x 0, and R1 at 300 - 35 = 265. A fills 40 to 265, 225 wide. Innen was aligned before
    // A was, yet it still takes A's final width.
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 306, 225, \"\");\n"
        "  createPanel(\"T1\", 50, 50, 10, 20, \"F\", \"\");\n"
        "  createPanel(\"T2\", 50, 50, 10, 30, \"F\", \"\");\n"
        "  createPanel(\"B1\", 50, 50, 10, 25, \"F\", \"\");\n"
        "  createPanel(\"L1\", 50, 50, 40, 10, \"F\", \"\");\n"
        "  createPanel(\"R1\", 50, 50, 35, 10, \"F\", \"\");\n"
        "  createPanel(\"A\", 50, 50, 10, 10, \"F\", \"\");\n"
        "  createPanel(\"T3\", 50, 50, 10, 15, \"F\", \"\");\n"
        "  createPanel(\"Innen\", 0, 0, 10, 5, \"A\", \"\");\n"
        "  setAlign(\"T1\", alTop); setAlign(\"T2\", alTop); setAlign(\"B1\", alBottom);\n"
        "  setAlign(\"L1\", alLeft); setAlign(\"R1\", alRight); setAlign(\"Innen\", alTop); setAlign(\"A\", alAll);\n"
        "  setAlign(\"T3\", alTop);\n"
        "}");
    // Client area 300 x 200: tops stack downwards, the bottom one sits at the bottom, left and
    // right share the height between, the whole-area panel takes the rest, and what is aligned
    // on it follows its size.
    const struct {
        const char* name;
        QRect geometry;
    } expected[] = {
        {"T1", {0, 0, 300, 20}},   {"T2", {0, 20, 300, 30}},  {"T3", {0, 50, 300, 15}},
        {"B1", {0, 175, 300, 25}}, {"L1", {0, 65, 40, 110}},  {"R1", {265, 65, 35, 110}},
        {"A", {40, 65, 225, 110}}, {"Innen", {0, 0, 225, 5}},
    };
    for (const auto& e : expected)
        EXPECT_EQ(control(e.name)->geometry(), e.geometry) << e.name;
}

TEST_F(Dialogs, FreeingAnAlignedPanelClosesTheGap)
{
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 306, 225, \"\");\n"
        "  createPanel(\"T1\", 0, 0, 10, 20, \"F\", \"\");\n"
        "  createPanel(\"T2\", 0, 0, 10, 30, \"F\", \"\");\n"
        "  setAlign(\"T1\", alTop); setAlign(\"T2\", alTop);\n"
        "  freeObject(\"T1\");\n"
        "}");
    // With T1 freed, T2 moves up from y 20 to 0.
    EXPECT_EQ(control("T2")->geometry(), QRect(0, 0, 300, 30));
}

} // namespace
} // namespace vk::setup::test

namespace vk::setup::test {
namespace {

TEST_F(Dialogs, EveryTextFieldAScriptReadsBackRefusesWhatWindows1252CannotHold)
{
    // Maps each field's name to what the typing helper reported for it.
    std::map<QString, QString> results;
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 400, 300, \"\");\n"
        "  createTextedit(\"Name\", false, 10, 10, 150, 21, \"F\", \"\");\n"
        "  createTextedit(\"Kennwort\", true, 10, 40, 150, 21, \"F\", \"\");\n"
        "  createTextfield(\"Notizen\", 10, 70, 200, 80, \"F\");\n"
        "  createPanel(\"P\", 10, 160, 300, 60, \"F\", \"\");\n"
        "  createTextedit(\"AufPanel\", false, 10, 10, 150, 21, \"P\", \"\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            // The memo is shown to the user only: no built-in reads its text back.
            const QStringList exceptions{vk::testing::windowClass(form) + QStringLiteral("/Notizen")};
            // "Ж" is typed into each field except the memo; it lies outside Windows-1252.
            results = vk::testing::typeIntoEveryField(&form, QStringLiteral("Ж"), exceptions);
            form.close();
        });
    // Name, Kennwort and AufPanel (the last on the panel) are the three fields covered.
    EXPECT_EQ(results.size(), 3u);
    for (const auto& [field, result] : results)
        EXPECT_EQ(result, "") << field.toStdString();
}

} // namespace
} // namespace vk::setup::test

namespace vk::setup::test {
namespace {

// For each of the three edits, checkRefusalHint reports a result and whether a hint was shown.
// Every field must show a hint, and every result must be empty.
TEST_F(Dialogs, ARefusalHintLetsTheNextClickThroughAndGoesWithTheFocus)
{
    std::map<QString, QString> results;
    int hinted = 0;
    run("void main() {\n"
        "  createForm(\"F\", 0, 0, 400, 300, \"\");\n"
        "  createTextedit(\"Name\", false, 10, 10, 150, 21, \"F\", \"\");\n"
        "  createTextedit(\"Kennwort\", true, 10, 34, 150, 21, \"F\", \"\");\n"
        "  createTextedit(\"Ort\", false, 10, 58, 150, 21, \"F\", \"\");\n"
        "  showModal(\"F\");\n"
        "}",
        [&](QDialog& form) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            for (QWidget* field : vk::testing::textFields(&form)) {
                bool shown = false;
                results[vk::testing::fieldName(&form, field)] = vk::testing::checkRefusalHint(&form, field, shown);
                hinted += shown ? 1 : 0;
            }
            form.close();
        });
    EXPECT_EQ(results.size(), 3u);
    EXPECT_EQ(hinted, 3);
    for (const auto& [field, result] : results)
        EXPECT_EQ(result, "") << field.toStdString();
}

} // namespace
} // namespace vk::setup::test
