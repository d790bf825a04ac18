#pragma once
// The table of the controls that install scripts build their dialogs from: it maps the script's
// name of each control to the control object and to the script function that the control's event
// calls. The engine knows nothing of windows: a control is an opaque object of the host, which
// hands over a way to free it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vk::script {

struct TCControlEntry {
    void* control = nullptr; // the host's control; the table owns it
    std::string handler;     // script function called on the control's event; empty for none
    std::string controlName; // the script's name, compared byte for byte
};

class ControlTable {
public:
    static constexpr std::int32_t Capacity = 1000;

    // Frees one of the host's controls (set by the host before the first entry is added).
    std::function<void(void* control)> freeControl;

    std::int32_t ControlCount() const { return static_cast<std::int32_t>(entries_.size()); }
    bool full() const { return ControlCount() >= Capacity; }
    // Appends an entry; false, adding nothing, when the table is full.
    bool add(void* control, std::string handler, std::string controlName);
    // Entry index (1 to ControlCount()).
    TCControlEntry& entry(std::int32_t index) { return entries_.at(static_cast<std::size_t>(index - 1)); }

    // Number of the first entry of this control / of exactly this name; 0 when none.
    std::int32_t controlIndexOf(const void* control) const;
    std::int32_t controlIndexByName(const std::string& name) const;

    // Frees the entry's control and closes the gap; later entries keep their order. Any other
    // index removes nothing.
    void RemoveControl(std::int32_t index);
    // Removes the entry without freeing its control (a control that goes with its parent).
    void forget(std::int32_t index);
    // Empties the table without freeing anything (the start of a run).
    void clear() { entries_.clear(); }

private:
    std::vector<TCControlEntry> entries_;
};

} // namespace vk::script
