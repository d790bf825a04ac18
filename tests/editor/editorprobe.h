#pragma once
// The editor window's components, for tests that look at them and play the user on them.
#include "editor/formedit.h"

namespace vk {

class EditorWindowProbe {
public:
    static EditorWindowControls& controls(Tformedit& editor) { return editor; }
    static const EditorWindowControls& controls(const Tformedit& editor) { return editor; }
};

inline EditorWindowControls& controls(Tformedit& editor) { return EditorWindowProbe::controls(editor); }
inline const EditorWindowControls& controls(const Tformedit& editor) { return EditorWindowProbe::controls(editor); }

} // namespace vk
