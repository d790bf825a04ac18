#pragma once
// The options dialog's controls, for tests that look at them and play the user on them.
#include "gameview/optionsdialog.h"

#include <cstddef>
#include <vector>

namespace vk {

class OptionsDialogProbe {
public:
    static OptionsDialogControls& controls(Tformoptio& dialog) { return dialog; }
    static const OptionsDialogControls& controls(const Tformoptio& dialog) { return dialog; }
    // The settings (indices in the table) that a control shows; none for a control bound to no
    // setting.
    static std::vector<std::size_t> settingsOf(const Tformoptio& dialog, const QWidget* control)
    {
        for (const Tformoptio::ControlBinding& binding : dialog.controlBindings_)
            if (binding.control == control)
                return binding.settings;
        return {};
    }
};

inline OptionsDialogControls& controls(Tformoptio& dialog) { return OptionsDialogProbe::controls(dialog); }
inline const OptionsDialogControls& controls(const Tformoptio& dialog) { return OptionsDialogProbe::controls(dialog); }

} // namespace vk
