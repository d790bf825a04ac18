/*
 * Shows the text in a message box under the application's title.
 */
#include "gameview/messagewindow.h"

#include "platform/applicationtitle.h"
#include "platform/msgbox.h"

namespace vk {

void ZeigeMeldung(const QString& text)
{
    messageBox(applicationTitle(), text);
}

} // namespace vk
