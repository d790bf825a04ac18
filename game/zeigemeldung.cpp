/*
 * Shows a message box titled with the display name, or with a fixed title when that name is empty.
 */
#include "game/zeigemeldung.h"

#include "platform/msgbox.h"

#include <QGuiApplication>

namespace vk {

void ZeigeMeldung(const QString& text)
{
    const QString title = QGuiApplication::applicationDisplayName();
    messageBox(title.isEmpty() ? QStringLiteral("Lunara Kreis  ") : title, text);
}

} // namespace vk
