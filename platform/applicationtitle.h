#pragma once
// The program's title as its user sees it in message boxes and reports.
#include <QString>

namespace vk {

// The program's title for message boxes and reports. Window captions stay exactly as each form
// sets them: the title is never appended to them, as an application display name would be.
void setApplicationTitle(const QString& title);
// The title set, or the application's name when none was.
QString applicationTitle();

} // namespace vk
