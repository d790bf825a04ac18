/*
 * Tests of the editor password prompt, run through AskEditorPassword with a modal hook, so each
 * test body acts on the shown dialog as the user would and the test then checks the answer. SetUp
 * stores the hash of "Geheim" in PassRat as the password to compare against, and single tests
 * overwrite PassRat before calling run. The fixture's boxes record the message boxes shown, so
 * wrong tries can be counted. The last tests check PasswortHash itself, the storage of a hash in
 * the settings and the refusal of typed characters the hash cannot tell apart.
 */
#include "editor/passwordprompt.h"

#include "platform/widgets/ansifield.h"
#include "components/vkbutton.h"
#include "tests/support/editor_fixtures.h"
#include "tests/support/tipshot.h"
#include "tests/support/typing.h"
#include "rules/settingsstore.h"
#include "rules/passwordhash.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/opener.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace vk;

namespace {

class Password : public vk::testing::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        PassRat = PasswortHash("Geheim");
    }
    bool run(const std::function<void(TformPasswortAbfrage&)>& user)
    {
        // The hook casts the shown dialog to the prompt type and hands it to the test body; run
        // returns whatever AskEditorPassword answers after the body's actions.
        ScopedModalHook hook([&](QDialog& shown) { user(dynamic_cast<TformPasswortAbfrage&>(shown)); });
        return AskEditorPassword(prompt, PassRat);
    }
    std::uint32_t PassRat = 0; // the stored hash the prompt checks against
    static void enter(TformPasswortAbfrage& form, const QString& text)
    {
        form.Edit1->setText(text);
        // Clicks VKButton1 at its centre; in these tests that click submits the field, taking the
        // right password and refusing any other.
        QTest::mouseClick(form.VKButton1, Qt::LeftButton, {}, form.VKButton1->rect().center());
    }

    TformPasswortAbfrage prompt;
};

} // namespace

TEST_F(Password, TheRightPasswordOpensTheEditor)
{
    EXPECT_TRUE(run([](TformPasswortAbfrage& form) {
        EXPECT_EQ(form.windowTitle(), "Passwort erforderlich...");
        EXPECT_EQ(form.Edit1->echoMode(), QLineEdit::Password);
        enter(form, QStringLiteral("Geheim"));
    }));
    // The right password on the first try shows no message box.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(prompt.Edit1->text(), ""); // nothing of it stays in the window
}

TEST_F(Password, AWrongPasswordIsToldAndAnotherTryFollows)
{
    EXPECT_TRUE(run([&](TformPasswortAbfrage& form) {
        enter(form, QStringLiteral("geheim"));
        // After a wrong try the prompt stays open and its field is emptied, so the next try starts
        // blank.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Edit1->text(), "");
        enter(form, QString()); // the empty field is wrong too
        enter(form, QStringLiteral("Geheim"));
    }));
    // One box for each of the two wrong tries, "geheim" and the empty field; the matching "Geheim"
    // adds none, since the comparison tells case apart.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Keine Chance!");
    EXPECT_EQ(boxes.boxes()[0].icon, MsgIcon::Error);
    // The lines of the message are separated by a carriage return.
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Das eingegebene Passwort ist nicht korrekt.\rSie können"));
}

TEST_F(Password, CancelEscapeAndTheCloseBoxAnswerFalse)
{
    EXPECT_FALSE(run([](TformPasswortAbfrage& form) {
        QTest::mouseClick(form.VKButton2, Qt::LeftButton, {}, form.VKButton2->rect().center());
    }));
    // Cancel, Escape and closing the window each make AskEditorPassword answer false.
    EXPECT_FALSE(run([](TformPasswortAbfrage& form) { QTest::keyClick(form.Edit1, Qt::Key_Escape); }));
    EXPECT_FALSE(run([](TformPasswortAbfrage& form) {
        enter(form, QStringLiteral("falsch"));
        form.close();
    }));
    // Nothing is remembered: the next run asks again and starts empty.
    EXPECT_TRUE(run([](TformPasswortAbfrage& form) {
        EXPECT_EQ(form.Edit1->text(), "");
        form.Edit1->setText(QStringLiteral("Geheim"));
        // Return in the field submits it like VKButton1.
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    }));
}

TEST_F(Password, HelpOpensThePasswordPage)
{
    // putHelpPage provides the page the help button should open, and the recorder collects every
    // URL opened while it lives.
    putHelpPage(QStringLiteral("pwddialog"));
    UrlOpenerRecorder opener;
    run([](TformPasswortAbfrage& form) {
        // The help handler is called directly; VKButton2Click then closes the prompt so that run
        // returns.
        form.VKButton3Click();
        form.VKButton2Click();
    });
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_TRUE(opener.opened()[0].endsWith("/hilfe/pwddialog.html"));
}

TEST(PasswordHash, OnlyTheEmptyPasswordMeansNoPassword)
{
    // An empty password hashes to 0, the value that stands for no password.
    EXPECT_EQ(PasswortHash(""), 0u);
    // The plain FNV-1a mix of this text is 0: it must still be a password.
    EXPECT_NE(PasswortHash("bsvvj|"), 0u);
    EXPECT_NE(PasswortHash("bsvvj|"), PasswortHash(""));
    // Case changes the hash.
    EXPECT_NE(PasswortHash("Geheim"), PasswortHash("geheim"));
}

TEST_F(Password, APasswordWhoseMixIsZeroStillLocksTheEditor)
{
    // Locks the editor with the text whose plain mix is zero, so the stored hash is not 0 and an
    // empty entry must still be refused.
    PassRat = PasswortHash("bsvvj|");
    EXPECT_FALSE(run([](TformPasswortAbfrage& form) {
        enter(form, QString());
        form.VKButton2Click();
    }));
    // The empty entry was refused with exactly one box before the cancel.
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(run([](TformPasswortAbfrage& form) { enter(form, QStringLiteral("bsvvj|")); }));
}

TEST_F(Password, TheStoredHashStaysAThirtyTwoBitPattern)
{
    // 0xFFFFFFFF and 0x80000000 have the top bit set, so they show that no sign or bit is lost
    // between WriteSettingHash and ReadSettingHash.
    for (std::uint32_t hash : {PasswortHash("Geheim"), PasswortHash("bsvvj|"), 0xFFFFFFFFu, 0x80000000u}) {
        WriteSettingHash("PassRat", hash);
        EXPECT_EQ(ReadSettingHash("PassRat"), hash);
    }
}

TEST_F(Password, CharactersTheHashCannotTellApartAreRefusedAsTyped)
{
    // A password of "Пароль" was kept as the hash of "??????": typing question marks opened it.
    PassRat = PasswortHash("??????");
    EXPECT_FALSE(run([&](TformPasswortAbfrage& form) {
        form.activateWindow();
        // The window must be active and the field focused, or the typed keys would not reach
        // Edit1.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.Edit1, Qt::LeftButton, {}, form.Edit1->rect().center());
        ASSERT_TRUE(form.Edit1->hasFocus());
        vk::testing::typeText(form.Edit1, QStringLiteral("Пароль"));
        // The refused letters never enter the field.
        EXPECT_EQ(form.Edit1->text(), "");
        QLabel* tip = vk::testing::shownTip();
        ASSERT_NE(tip, nullptr) << "no hint";
        // The hint names no character of what was typed into a password field.
        EXPECT_EQ(tip->text(), vk::hiddenRefusalHint());
        EXPECT_FALSE(tip->text().contains(QStringLiteral("ь")));
        QTest::mouseClick(form.VKButton1, Qt::LeftButton, {}, form.VKButton1->rect().center());
        EXPECT_TRUE(form.isVisible()) << "the editor opened";
        QTest::mouseClick(form.VKButton2, Qt::LeftButton, {}, form.VKButton2->rect().center());
    }));
}
