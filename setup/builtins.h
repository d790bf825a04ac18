#pragma once
// The installer's side of the script language: its 12 named constants and 63 built-ins, each
// registered with the handler that carries it out.
#include "setup/script/c_interpreter.h"

#include <string>
#include <vector>

namespace vk {
class TXML;
}

namespace vk::setup {

class InstallActions;
class ScriptDialogs;
class TVKOrdnerDialog;

// What the built-ins work on; everything lives as long as the installer's window.
struct InstallerContext {
    const TXML& package;
    InstallActions& actions;
    ScriptDialogs& dialogs;
    TVKOrdnerDialog& folderDialog;
};

void registerConstants(script::TCInterpreterEx& interpreter);
void registerBuiltIns(script::TCInterpreterEx& interpreter, InstallerContext& context);

// Room of the array that getStartmenuItems gives.
inline constexpr std::int32_t StartmenuItemsRoom = 100;

} // namespace vk::setup
