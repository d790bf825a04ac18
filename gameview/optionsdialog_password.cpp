// The password page of the options dialog: changing the puzzle editor's password. Only its hash
// is kept; the typed texts are never shown, logged or kept once the change is done.
#include "gameview/optionsdialog.h"

#include "rules/passwordhash.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QLineEdit>

namespace vk {

void Tformoptio::VKButton18Click()
{
    GameSettings& settings = settings_;
    if (PasswortHash(toAnsi(Edit7->text())) != settings.PassRat) {
        messageBox(QStringLiteral("Fehler"), QStringLiteral("Ihr altes Passwort ist nicht korrekt!"), MsgIcon::Error);
    } else if (Edit8->text() != Edit9->text()) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Das neue Passwort muss zweimal eingegeben werden - und zwar beide Male gleich!"),
                   MsgIcon::Error);
    } else {
        // In effect at once, also when the dialog is then cancelled; so it is saved at once too.
        settings.PassRat = PasswortHash(toAnsi(Edit8->text()));
        const std::size_t i = settingIndex("PassRat");
        settings.readFromStore.set(i);
        if (applySettings_)
            applySettings_(settings);
        try {
            SettingsTable()[i].write(settings);
        } catch (const std::exception& failure) {
            messageBox(QStringLiteral("Fehler"),
                       QStringLiteral("Das neue Passwort konnte nicht gespeichert werden:\n") + errorText(failure),
                       MsgIcon::Error);
        }
    }
    EmptyPasswordFields();
}

void Tformoptio::EmptyPasswordFields()
{
    for (QLineEdit* passwordField : {Edit7, Edit8, Edit9})
        passwordField->clear();
}

} // namespace vk
