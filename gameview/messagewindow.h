#pragma once
// The plain message window of the game: the text, the application's title and an OK button.
#include <QString>

namespace vk {

void ZeigeMeldung(const QString& text);

} // namespace vk
