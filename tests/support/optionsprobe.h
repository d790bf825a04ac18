#pragma once
// The options dialog's controls, for tests that look at them and play the user on them.
#include "gameview/optionen.h"

namespace vk {

class OptionsDialogProbe {
public:
    static OptionsDialogControls& controls(Tformoptio& dialog) { return dialog; }
    static const OptionsDialogControls& controls(const Tformoptio& dialog) { return dialog; }
};

inline OptionsDialogControls& controls(Tformoptio& dialog) { return OptionsDialogProbe::controls(dialog); }
inline const OptionsDialogControls& controls(const Tformoptio& dialog) { return OptionsDialogProbe::controls(dialog); }

} // namespace vk
