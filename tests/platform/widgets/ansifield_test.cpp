/*
 * Tests the code-page guard for text fields. outsideAnsi and holdsInAnsi sort strings by whether
 * the code page can hold them. guardAnsi, attached to a line edit, a plain-text edit or an
 * editable combo box, keeps out characters the code page lacks, whether typed, pasted or committed
 * by the input method. It passes the refused characters to an optional callback and shows a hint
 * tip. A refusal must leave the text, the selection, the undo history and any validator of the
 * field as they were. The hint must neither take a click meant for the field beneath it nor
 * outlast the field's focus, which the last test also checks under an X server started for it.
 */
#include "platform/widgets/ansifield.h"

#include "platform/text.h"
#include "tests/support/screenclick.h"
#include "tests/support/tipshot.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QProcess>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace vk;
using vk::testing::typeText;

TEST(AnsiText, FindsEachCharacterOutsideTheCodePageOnce)
{
    struct Case { QString text; QString outside; };
    const Case cases[] = {
        {QStringLiteral("Spaß mit Ä € „x“"), QString()},
        {QStringLiteral("a?b"), QString()}, // a real question mark is a character of the code page
        {QStringLiteral("~/Игры/wirbelrund"), QStringLiteral("Игры")},
        {QStringLiteral("ДaД"), QStringLiteral("Д")},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        // Each outside character comes back once, in order of first appearance: "ДaД" gives "Д",
        // and the emoji, a surrogate pair, comes back whole.
        EXPECT_EQ(outsideAnsi(c.text), c.outside) << c.text.toStdString();
        // holdsInAnsi is true exactly when nothing lies outside.
        EXPECT_EQ(holdsInAnsi(c.text), c.outside.isEmpty()) << c.text.toStdString();
    }
}

TEST(AnsiField, RefusesTypedAndPastedCharactersAndKeepsTheRest)
{
    QLineEdit field;
    QString refused;
    // refused is overwritten on each report, so it holds only the latest refusal.
    guardAnsi(&field, [&](const QString& chars) { refused = chars; });
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("Größe"));
    typeText(&field, QStringLiteral("Ж"));
    EXPECT_EQ(field.text(), QStringLiteral("Größe"));
    EXPECT_EQ(refused, QStringLiteral("Ж"));

    refused.clear();
    QApplication::clipboard()->setText(QStringLiteral("/Игры"));
    // A line-edit paste that has any outside character is refused whole, so not even the "/" goes
    // in.
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("Größe"));
    EXPECT_EQ(refused, QStringLiteral("Игры"));
    // The hint puts a fixed German prefix before the refused characters.
    EXPECT_EQ(ansiRefusalHint(refused), QStringLiteral("Zeichen nicht möglich: Игры"));
}

TEST(AnsiField, KeepsTheFieldsOwnValidator)
{
    QLineEdit field;
    field.setValidator(new QIntValidator(0, 99, &field));
    // A null callback: refusals are blocked but not reported.
    guardAnsi(&field, nullptr);
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("4x2Д"));
    // The integer validator turns away the x and the guard turns away the Д, so only the digits
    // remain.
    EXPECT_EQ(field.text(), QStringLiteral("42"));
}

TEST(AnsiField, MultiLineFieldTakesOutWhatItCannotHold)
{
    QPlainTextEdit field;
    QString refused;
    guardAnsi(&field, [&](const QString& chars) { refused = chars; });
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("Eins"));
    QTest::keyClick(&field, Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("zwei Ωdrei"));
    // Unlike the line edit, the plain-text field keeps the rest of the paste and drops only the Ω.
    field.paste();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eins\nzwei drei"));
    EXPECT_EQ(refused, QStringLiteral("Ω"));
    typeText(&field, QStringLiteral("!"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eins\nzwei drei!"));
    // The cursor ends after the filtered paste, so further typing appends.
    EXPECT_EQ(field.textCursor().position(), field.toPlainText().size());
}

namespace {

// A form of two guarded fields one below the other, as the forms have them, with the refusal
// hint shown as the forms show it.
struct TwoFields {
    QWidget form;
    // Both fields are children of form and are deleted with it.
    QLineEdit* upper = new QLineEdit(&form);
    QLineEdit* lower = new QLineEdit(&form);

    TwoFields()
    {
        // The lower field begins 4 px below the upper one (10 + 22 = 32, then 36), so a tip shown
        // under the upper field can lie over the lower one, which the test asserts.
        form.setGeometry(100, 100, 240, 90);
        upper->setGeometry(10, 10, 220, 22);
        lower->setGeometry(10, 36, 220, 22);
        guardAnsi(upper);
        guardAnsi(lower);
        form.show();
        form.activateWindow();
        // Clicks and keys reach the fields only once the form is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

TEST(AnsiField, TheRefusalHintTakesNoClickAndGoesWhenTheFocusLeavesTheField)
{
    TwoFields f;
    QTest::mouseClick(f.upper, Qt::LeftButton, {}, f.upper->rect().center());
    typeText(f.upper, QStringLiteral("Ł"));
    QLabel* tip = vk::testing::shownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("Zeichen nicht möglich: Ł"));
    // The hint lies over the field below; the user clicks into that field where the hint is.
    const QRect tipArea(tip->mapToGlobal(QPoint(0, 0)), tip->size());
    const QRect lowerArea(f.lower->mapToGlobal(QPoint(0, 0)), f.lower->size());
    ASSERT_TRUE(tipArea.intersects(lowerArea));
    // Aims at the middle of the overlap, so the click lands where the tip covers the lower field.
    const QPoint aim = tipArea.intersected(lowerArea).center();
    // The widget that received the click must be the lower field, not the tip.
    EXPECT_EQ(vk::testing::clickAtScreenPoint(aim), f.lower);
    EXPECT_EQ(QApplication::focusWidget(), f.lower);
    EXPECT_EQ(vk::testing::shownTip(), nullptr);
    typeText(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(f.lower->text(), QStringLiteral("abc"));
    // The upper field stays empty because its only input, Ł, was refused.
    EXPECT_EQ(f.upper->text(), QString());

    // While the field keeps the focus the hint stays; a key that moves the focus takes it away.
    typeText(f.lower, QStringLiteral("Ж"));
    ASSERT_NE(vk::testing::shownTip(), nullptr);
    typeText(f.lower, QStringLiteral("d"));
    // An accepted key while the field keeps the focus leaves the hint in place.
    EXPECT_NE(vk::testing::shownTip(), nullptr);
    // Backtab moves the focus back to the upper field, and the hint goes with the focus.
    QTest::keyClick(f.lower, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.upper);
    EXPECT_EQ(vk::testing::shownTip(), nullptr);
    EXPECT_EQ(f.lower->text(), QStringLiteral("abcd"));
}

TEST(AnsiField, ARefusedCharacterOverASelectionLeavesTextAndSelectionAsTheyWere)
{
    // Each way of bringing a refused character in, into each kind of field.
    struct Field {
        const char* name;
        std::function<QLineEdit*(QWidget&)> make;
    };
    const Field fields[] = {
        {"line", [](QWidget& form) { return new QLineEdit(&form); }},
        {"password",
         [](QWidget& form) {
             auto* field = new QLineEdit(&form);
             field->setEchoMode(QLineEdit::Password);
             return field;
         }},
        {"combo",
         [](QWidget& form) {
             auto* box = new QComboBox(&form);
             box->setEditable(true);
             return box->lineEdit();
         }},
    };
    struct Way {
        const char* name;
        std::function<void(QWidget* focus)> bringIn;
    };
    const Way ways[] = {
        {"typed", [](QWidget* focus) { typeText(focus, QStringLiteral("Ł")); }},
        {"pasted by key",
         [](QWidget* focus) {
             QApplication::clipboard()->setText(QStringLiteral("xŁ"));
             QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
         }},
        {"composed by the input method",
         [](QWidget* focus) {
             QInputMethodEvent composed;
             composed.setCommitString(QStringLiteral("Ł"));
             QApplication::sendEvent(focus, &composed);
         }},
    };
    for (const Field& kind : fields) {
        for (const Way& way : ways) {
            const std::string name = std::string(kind.name) + ", " + way.name;
            QWidget form;
            form.setLayout(new QVBoxLayout);
            QLineEdit* field = kind.make(form);
            // An editable combo's line edit is a child of the combo, so the combo is what goes
            // into the layout.
            form.layout()->addWidget(field->parentWidget() == &form ? field : field->parentWidget());
            QStringList refused;
            guardAnsi(field, [&](const QString& characters) { refused << characters; });
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << name;
            // The click goes to the combo itself, and the focus widget found after it is where the
            // input is sent.
            QWidget* shown = field->parentWidget() == &form ? field : field->parentWidget();
            QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << name;
            typeText(focus, QStringLiteral("Spieler 2"));
            // Ctrl+A selects all nine characters of "Spieler 2".
            QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(field->selectedText(), QStringLiteral("Spieler 2")) << name;

            way.bringIn(focus);
            // Only "Ł" is reported, although "xŁ" was pasted: the x is kept out because the whole
            // paste was refused.
            EXPECT_EQ(refused, QStringList{QStringLiteral("Ł")}) << name;
            EXPECT_EQ(field->text(), QStringLiteral("Spieler 2")) << name;
            EXPECT_EQ(field->selectionStart(), 0) << name;
            // The selection still spans all nine characters from 0.
            EXPECT_EQ(field->selectionLength(), 9) << name;
            // The next character is typed over the selection as ever.
            typeText(focus, QStringLiteral("u"));
            EXPECT_EQ(field->text(), QStringLiteral("u")) << name;
            // And an edit it undoes is the user's last one, not the refusal (a password field
            // undoes by clearing, as ever).
            QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), field->echoMode() == QLineEdit::Normal ? QStringLiteral("Spieler 2") : QString())
                << name;
        }
    }
}

TEST(AnsiField, ARefusedCharacterTypedOverASelectionOfAMultiLineFieldLeavesItAsItWas)
{
    QPlainTextEdit field;
    QStringList refused;
    guardAnsi(&field, [&](const QString& chars) { refused << chars; });
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("Eins zwei"));
    field.selectAll();
    // Ω typed over the whole selection is refused, and both the text and the selection stay.
    typeText(&field, QStringLiteral("Ω"));
    EXPECT_EQ(refused, QStringList{QStringLiteral("Ω")});
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eins zwei"));
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("Eins zwei"));
    typeText(&field, QStringLiteral("drei"));
    // The next accepted text replaces the selection as usual.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("drei"));
}

// On a real X display, where a window takes the clicks over it unless it says otherwise: the
// user clicks into the next field where the hint lies, through the X server, twice.
TEST(AnsiField, OnARealDisplayAClickWhereTheHintLiesReachesTheFieldBeneath)
{
    // An X server of our own; it names its display on the descriptor it is given.
    int displayPipe[2];
    // The write end goes to Xvfb for -displayfd, and the read end stays here to learn the display
    // number.
    ASSERT_EQ(::pipe(displayPipe), 0);
    QProcess server;
    server.setProgram(QStringLiteral("Xvfb"));
    server.setArguments({QStringLiteral("-displayfd"), QString::number(displayPipe[1]), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    // Clears close-on-exec on the write end in the child only, so Xvfb inherits the descriptor it
    // was told to write to.
    server.setChildProcessModifier([fd = displayPipe[1]] { ::fcntl(fd, F_SETFD, 0); });
    server.start();
    ::close(displayPipe[1]);
    ASSERT_TRUE(server.waitForStarted(5000)) << "Xvfb cannot be started";
    std::string number;
    char c = 0;
    // Xvfb writes the display number followed by a newline. Because the parent closed its own
    // write end, read returns 0 if the server exits without writing, and the loop ends.
    while (::read(displayPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(displayPipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb named no display";

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child connects to this server through DISPLAY; for display 1 the value is ":1".
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromStdString(number));
    // Forces Qt's X11 platform plugin, so the child really runs on that X display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(VK_REALCLICK_PROGRAM), {});
    // The child does the clicking itself, and its standard output carries the results checked
    // below.
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    server.terminate();
    server.waitForFinished(5000);
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    // Each of the two rounds must report the hint lying over the lower field and the focus landing
    // in that field.
    EXPECT_EQ(out.count(QStringLiteral("hint over the lower field: yes")), 2) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("round 1: focus lower"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("round 2: focus lower"))) << out.toStdString();
}
