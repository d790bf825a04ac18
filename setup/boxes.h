#pragma once
// The installer's message boxes: texts of scripts and of the installer are Windows-1252 bytes in
// which a carriage return (alone or before a line feed) breaks a line.
#include "platform/msgbox.h"

#include <exception>
#include <string_view>

namespace vk::setup {

// The title of the application, caption of the boxes that show errors escaping a script.
inline constexpr std::string_view ApplicationTitle = "Installer";

MsgAnswer showBox(std::string_view caption, std::string_view text, MsgIcon icon = MsgIcon::None,
                  MsgButtons buttons = MsgButtons::Ok);

// An error that stopped the script (or one of its event handlers): its message, error icon.
void showScriptError(const std::exception& error);

} // namespace vk::setup
