#pragma once
// The game's way into the puzzle editor, for the main window's menu, tool bar and the puzzle file
// named on the command line; the program's start connects the main window to it:
//
//     editor.OnEditorClosed = [&] { mainWindow.show(); };
//     if (OpenEditorFromGame(editor, prompt, game.state(), pendingFile, game.settings())) mainWindow.hide();
#include <QString>

namespace vk {

struct GameSettings;
struct GameState;
class Tformedit;
class TformPasswortAbfrage;

// Refuses while a game runs (an "Information" box), asks the editor password when one is set,
// then opens the editor with the jog-dial sensitivity of the settings (SensitivityRegler) and the
// pending command-line file (KommandozeilenDatei, kept by the main window), which is then
// cleared. A refused password keeps the file pending for the next opening. True when the
// editor opened.
bool OpenEditorFromGame(Tformedit& editor, TformPasswortAbfrage& prompt, const GameState& state, QString& pendingFile,
                        const GameSettings& settings);

} // namespace vk
