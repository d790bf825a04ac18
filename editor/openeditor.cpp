#include "editor/openeditor.h"

#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "game/spielstand.h"
#include "platform/msgbox.h"

namespace vk {

bool OpenEditorFromGame(Tformedit& editor, TformPasswortAbfrage& prompt)
{
    if (SpielLaeuft) {
        messageBox(QStringLiteral("Information"),
                   QStringLiteral("Der Rätseleditor kann nicht während eines Spiels aufgerufen werden!"),
                   MsgIcon::Information);
        return false;
    }
    if (PassRat != 0 && !AskEditorPassword(prompt))
        return false;
    const QString file = KommandozeilenDatei;
    KommandozeilenDatei.clear();
    editor.OpenEditor(file, SensitivityRegler);
    return true;
}

} // namespace vk
