/*
 * Opens the puzzle editor from the game. It refuses while a game runs, asks for the editor
 * password when one is set, then hands over the pending file and clears it.
 */
#include "editor/openeditor.h"

#include "editor/formedit.h"
#include "editor/passwordprompt.h"
#include "rules/gamesettings.h"
#include "rules/gamestate.h"
#include "platform/msgbox.h"

namespace vk {

bool OpenEditorFromGame(Tformedit& editor, TformPasswortAbfrage& prompt, const GameState& state, QString& pendingFile,
                        const GameSettings& settings)
{
    if (state.SpielLaeuft) {
        messageBox(QStringLiteral("Information"),
                   QStringLiteral("Der Rätseleditor kann nicht während eines Spiels aufgerufen werden!"),
                   MsgIcon::Information);
        return false;
    }
    if (settings.PassRat != 0 && !AskEditorPassword(prompt, settings.PassRat))
        return false;
    // The file is copied before it is cleared, so the editor still gets it while later openings
    // find nothing pending.
    const QString file = pendingFile;
    pendingFile.clear();
    editor.OpenEditor(file, settings.SensitivityRegler);
    return true;
}

} // namespace vk
