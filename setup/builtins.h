#pragma once
// The installer's side of the script language: its 12 named constants and 63 built-ins, each
// registered with the handler that carries it out.
#include "setup/script/c_interpreter.h"

#include <functional>
#include <string>
#include <vector>

namespace vk {
class TXML;
}

namespace vk::setup {

class InstallActions;
class ScriptDialogs;
class TVKOrdnerDialog;

// What the built-ins that need no window work on.
struct ScriptContext {
    const TXML& package;
    InstallActions& actions;
};

// What all built-ins work on; everything lives as long as the installer's window.
struct InstallerContext : ScriptContext {
    ScriptDialogs& dialogs;
    TVKOrdnerDialog& folderDialog;
};

void registerConstants(script::TCInterpreterEx& interpreter);
void registerBuiltIns(script::TCInterpreterEx& interpreter, InstallerContext& context);

// The same registration where there is no window: every built-in that needs none works as in the
// installer; a call of one of the others (the dialog built-ins and the folder chooser) goes to
// withoutWindow with its name, and gives the empty value of its kind if that returns.
using DialogStandIn = std::function<void(const std::string& name)>;
void registerBuiltInsWithoutWindow(script::TCInterpreterEx& interpreter, ScriptContext& context,
                                   DialogStandIn withoutWindow);

// Room of the array that getStartmenuItems gives.
inline constexpr std::int32_t StartmenuItemsRoom = 100;

} // namespace vk::setup
