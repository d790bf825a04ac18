/*
 * Tests how dialog keys are routed: Enter, Escape and accelerator characters that the focused
 * widget leaves alone are offered to the form's controls through DialogKeyTarget. KeyControl
 * stands for such a control. It writes each key it takes into one log shared by the whole Form, so
 * a test reads the order of takers from a single list. Every case builds its own Form, whose
 * window is made active before keys are sent. The accelerator rules, canFocus and the focus-change
 * broadcast are checked directly through the free functions.
 */
#include "platform/widgets/dialogkeys.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;

namespace {

// A focusable control that takes Enter when it is the default, Escape when it is the cancel
// control, and the accelerator of its caption; it records what it hears.
class KeyControl : public QWidget, public DialogKeyTarget {
public:
    KeyControl(QWidget* parent, QString caption, QStringList* log) : QWidget(parent), caption_(std::move(caption)), log_(log)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    bool isDefault = false;
    bool isCancel = false;
    QWidget* lastFocus = nullptr;
    int focusNotices = 0;

    // Takes only unmodified Return or Escape; the keypad case below expects the router to hand
    // keypad Enter to it in this form.
    bool dialogKey(int key, Qt::KeyboardModifiers shift) override
    {
        const bool mine = shift == Qt::NoModifier &&
                          ((key == Qt::Key_Return && isDefault) || (key == Qt::Key_Escape && isCancel));
        if (mine)
            *log_ << caption_ + (key == Qt::Key_Return ? ":enter" : ":escape");
        return mine;
    }
    bool dialogChar(QChar ch, Qt::KeyboardModifiers) override
    {
        // isAccel ignores case, so the H key matches the caption "&Hilfe".
        if (!isAccel(ch, caption_))
            return false;
        *log_ << caption_ + ":char";
        return true;
    }
    // Counts every notice, so a test can tell that a broadcast happened even when the focused
    // widget stayed the same.
    void focusChanged(QWidget* focused) override
    {
        lastFocus = focused;
        ++focusNotices;
    }

private:
    QString caption_;
    QStringList* log_;
};

struct Form {
    QStringList log;
    QWidget window;
    // ok is made before help; the two-defaults test relies on ok coming first in the form.
    KeyControl* ok = new KeyControl(&window, "&OK", &log);
    KeyControl* cancel = new KeyControl(&window, "Abbruch", &log);
    KeyControl* help = new KeyControl(&window, "&Hilfe", &log);
    QLineEdit* edit = new QLineEdit(&window);
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    Form()
    {
        ok->isDefault = true;
        cancel->isCancel = true;
        window.resize(200, 200);
        window.show();
        window.activateWindow();
        // The focus set by the tests and the keys sent to it rely on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

QWidget* onHelp(Form& f) { return f.help; }
QWidget* inEdit(Form& f) { return f.edit; }
QWidget* inMemo(Form& f) { return f.memo; }

} // namespace

TEST(DialogKeys, KeysTheFocusedControlLeavesAloneGoToTheFormsControls)
{
    struct Case {
        const char* name;
        // A function rather than a widget, because the widgets exist only once each case has built
        // its Form.
        QWidget* (*focus)(Form&);
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        QStringList log;
        QString editText;
    };
    // Enter and Alt+H in the edit reach the form's controls. A plain H is typed into the edit as
    // "h", and Return in the memo stays in the memo, so in both cases no control logs anything.
    const Case cases[] = {
        {"enter on a button", onHelp, Qt::Key_Return, {}, {"&OK:enter"}, ""},
        {"keypad enter", onHelp, Qt::Key_Enter, Qt::KeypadModifier, {"&OK:enter"}, ""},
        {"escape", onHelp, Qt::Key_Escape, {}, {"Abbruch:escape"}, ""},
        {"ctrl+enter is nobody's", onHelp, Qt::Key_Return, Qt::ControlModifier, {}, ""},
        {"plain accelerator on a button", onHelp, Qt::Key_H, {}, {"&Hilfe:char"}, ""},
        {"enter in an edit", inEdit, Qt::Key_Return, {}, {"&OK:enter"}, ""},
        {"letter in an edit is typed", inEdit, Qt::Key_H, {}, {}, "h"},
        {"alt+letter in an edit", inEdit, Qt::Key_H, Qt::AltModifier,
         {"&Hilfe:char"}, ""},
        {"enter in a memo is a line break", inMemo, Qt::Key_Return, {}, {}, ""},
    };
    for (const Case& c : cases) {
        Form form;
        QWidget* focus = c.focus(form);
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.shift);
        EXPECT_EQ(form.log, c.log) << c.name;
        EXPECT_EQ(form.edit->text(), c.editText) << c.name;
    }
}

TEST(DialogKeys, TheFirstControlThatTakesTheKeyEndsTheRound)
{
    Form form;
    form.help->isDefault = true;  // two default controls: only the first one in the form hears it
    EXPECT_TRUE(routeDialogKey(&form.window, Qt::Key_Return, {}));
    EXPECT_EQ(form.log, QStringList{"&OK:enter"});
    // "Abbruch" has no ampersand, so no caption has x as its accelerator and the character is
    // refused.
    EXPECT_FALSE(routeDialogChar(&form.window, u'x', {}));
}

TEST(DialogKeys, AcceleratorIsTheCharacterAfterTheLastSingleAmpersand)
{
    struct Case { const char* caption; QChar accel; };
    // "A&&B" is an escaped ampersand with no single one left. "x&" has nothing after its
    // ampersand. In "&&&x" the pair is skipped, so the single one marks x.
    const Case cases[] = {{"&OK", u'O'},   {"Hi&lfe", u'l'},  {"A&&B", QChar()}, {"&a&b", u'b'},
                          {"x&", QChar()}, {"&&&x", u'x'},    {"", QChar()},     {"&Über", u'Ü'}};
    for (const Case& c : cases)
        EXPECT_EQ(acceleratorOf(QString::fromUtf8(c.caption)), c.accel) << c.caption;
    // Matching ignores case, so 'o' matches O and 'ü' matches Ü, but K is not the marked letter.
    EXPECT_TRUE(isAccel(u'o', "&OK"));
    EXPECT_TRUE(isAccel(u'ü', QString::fromUtf8("&Über")));
    EXPECT_FALSE(isAccel(u'K', "&OK"));
    EXPECT_FALSE(isAccel(u'&', "A&&B"));
}

TEST(DialogKeys, CanFocusNeedsAFormAndShownEnabledParents)
{
    Form form;
    auto* panel = new QWidget(&form.window);
    auto* inner = new KeyControl(panel, "x", &form.log);
    panel->show();
    EXPECT_TRUE(canFocus(inner));
    inner->setEnabled(false);
    EXPECT_FALSE(canFocus(inner));
    inner->setEnabled(true);
    panel->setEnabled(false);
    EXPECT_FALSE(canFocus(inner));
    panel->setEnabled(true);
    panel->hide();
    EXPECT_FALSE(canFocus(inner));
    // Without a parent form, canFocus refuses the control.
    KeyControl alone(nullptr, "y", &form.log);
    EXPECT_FALSE(canFocus(&alone));
}

TEST(DialogKeys, EveryControlHearsFocusChanges)
{
    Form form;
    form.edit->setFocus();
    EXPECT_EQ(form.ok->lastFocus, form.edit);
    EXPECT_EQ(form.help->lastFocus, form.edit);
    form.cancel->setFocus();
    EXPECT_EQ(form.ok->lastFocus, form.cancel);
    const int before = form.ok->focusNotices;
    // The broadcast reaches each control once more, but the controls are told the widget that
    // holds focus, cancel, and not the argument.
    broadcastFocusChanged(form.help);
    EXPECT_EQ(form.ok->focusNotices, before + 1);
    EXPECT_EQ(form.ok->lastFocus, form.cancel);
}
