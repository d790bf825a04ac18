/*
 * Guards the puzzle editor with a modal password prompt. AskEditorPassword resets the result,
 * stores the expected hash, clears the field and runs the dialog, then returns Ergebnis. OK hashes
 * the typed text and compares it with PassRat: a match sets Ergebnis and accepts, a mismatch shows
 * an error and keeps the dialog open for another try. Abbruch rejects without touching Ergebnis,
 * and Hilfe opens the help page. The field is emptied after each try and again once the dialog has
 * closed.
 */
#include "editor/passwordprompt.h"

#include "components/label90.h"
#include "components/vkbutton.h"
#include "components/formparts.h"
#include "helppages/help.h"
#include "rules/passwordhash.h"
#include "platform/widgets/modal.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace vk {

namespace {

constexpr int FormWidth = 385;
constexpr int FormHeight = 172;
constexpr int Left = 40;

} // namespace

TformPasswortAbfrage::TformPasswortAbfrage(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint turns off the default title-bar buttons, so only the listed close button
    // shows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Passwort erforderlich..."));
    setFixedSize(FormWidth, FormHeight);
    setFont(FontSpec{}.toFont());

    Label901 = sideTitle(this, QStringLiteral(" Passwort..."), editorTitlePoints, FormHeight, editorTitleBackground);
    const FontSpec bold = formFont(QStringLiteral("Arial"), 10, true);
    plainLabel(this, QStringLiteral("Geben Sie Ihr Passwort ein,"), {Left, 18, 330, 18}, bold);
    plainLabel(this, QStringLiteral("um Zugriff auf den Rätseleditor zu erlangen."), {Left, 38, 330, 18}, bold);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(Left, 72, 330, 24);
    makePasswordField(*Edit1);
    Edit1->setFont(formFont(QStringLiteral("Arial"), 10).toFont());

    // The buttons start 115 apart (40, 155, 270) and are 100 wide, so the last one ends at 370,
    // the right edge of the password field.
    VKButton1 = roundedButton(this, QStringLiteral("VKButton1"), QStringLiteral("OK"), {Left, 124, 100, 28});
    VKButton1->setDefault(true);
    VKButton2 = roundedButton(this, QStringLiteral("VKButton2"), QStringLiteral("Abbruch"), {Left + 115, 124, 100, 28});
    VKButton2->setCancel(true);
    VKButton3 = roundedButton(this, QStringLiteral("VKButton3"), QStringLiteral("Hilfe"), {Left + 230, 124, 100, 28});
    VKButton3->setColor(QColor(0x80, 0x80, 0x90));

    VKButton1->OnClick = [this](QWidget*) { VKButton1Click(); };
    VKButton2->OnClick = [this](QWidget*) { VKButton2Click(); };
    VKButton3->OnClick = [this](QWidget*) { VKButton3Click(); };

}

TformPasswortAbfrage::~TformPasswortAbfrage() = default;

void TformPasswortAbfrage::showEvent(QShowEvent* event)
{
    // The base handler runs first; FormShow then puts the focus in the field each time the dialog
    // appears, not just the first time.
    QDialog::showEvent(event);
    FormShow();
}

void TformPasswortAbfrage::FormShow()
{
    Edit1->setFocus();
}

void TformPasswortAbfrage::VKButton1Click()
{
    // Only the hash of the typed text is compared with PassRat; the text is converted by toAnsi
    // before hashing.
    if (PasswortHash(toAnsi(Edit1->text())) == PassRat) {
        Ergebnis = true;
        Edit1->clear(); // the typed password does not stay in the window
        accept();
        return;
    }
    messageBox(QStringLiteral("Keine Chance!"),
               QStringLiteral("Das eingegebene Passwort ist nicht korrekt.\r"
                              "Sie können den Rätseleditor nur aufrufen, wenn Sie über das korrekte Passwort "
                              "verfügen!\r\r"
                              "Sollten Sie ihr Passwort vergessen haben, können Sie es nur durch eine "
                              "Deinstallation von Lunara Kreis wieder zurücksetzen."),
               MsgIcon::Error);
    // The next try starts with an empty field that already has the focus.
    Edit1->clear();
    Edit1->setFocus();
}

void TformPasswortAbfrage::VKButton2Click()
{
    // Ergebnis keeps the false that AskEditorPassword set before the dialog ran.
    reject();
}

void TformPasswortAbfrage::VKButton3Click()
{
    OpenHelpPage(HelpTopicPassword);
}

bool AskEditorPassword(TformPasswortAbfrage& prompt, std::uint32_t passRat)
{
    // A prompt reused from an earlier run would otherwise still report that run's success.
    prompt.Ergebnis = false;
    prompt.PassRat = passRat;
    prompt.Edit1->clear();
    centreOnScreen(prompt);
    execModal(prompt);
    // On cancel or close the typed text is still in the field; clearing it here keeps it out of a
    // prompt that is reused.
    prompt.Edit1->clear();
    return prompt.Ergebnis;
}

} // namespace vk
