#pragma once
// The language and the title of the program as its user sees them.
#include <QString>

namespace vk {

// Loads Qt's own German texts (standard buttons, colour and file dialogs, context menus of edit
// fields) into the running application. False when the translations are not installed; the
// program then goes on with Qt's English texts.
bool installGermanQtTexts();

// The program's title for message boxes and reports. Window captions stay exactly as each form
// sets them: the title is never appended to them, as an application display name would be.
void setApplicationTitle(const QString& title);
// The title set, or the application's name when none was.
QString applicationTitle();

} // namespace vk
