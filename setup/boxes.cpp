#include "setup/boxes.h"

#include "platform/text.h"
#include "setup/installpath.h"

namespace vk::setup {

namespace {

QString withLineFeeds(std::string_view text)
{
    QString s = fromAnsi(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

MsgAnswer showBox(std::string_view caption, std::string_view text, MsgIcon icon, MsgButtons buttons)
{
    return messageBox(withLineFeeds(caption), withLineFeeds(text), icon, buttons);
}

void showScriptError(const std::exception& error)
{
    // A folder's name is shown as it really is, also where Windows-1252 lacks its characters.
    if (const auto* folder = dynamic_cast<const FolderNameError*>(&error)) {
        messageBox(fromAnsi(ApplicationTitle), folder->text(), MsgIcon::Error);
        return;
    }
    showBox(ApplicationTitle, error.what(), MsgIcon::Error);
}

} // namespace vk::setup
