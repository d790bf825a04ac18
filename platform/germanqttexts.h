#pragma once
// Qt's own texts in German.

namespace vk {

// Loads Qt's own German texts (standard buttons, colour and file dialogs, context menus of edit
// fields) into the running application. False when the translations are not installed; the
// program then goes on with Qt's English texts.
bool installGermanQtTexts();

} // namespace vk
