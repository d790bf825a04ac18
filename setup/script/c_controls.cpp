#include "setup/script/c_controls.h"

namespace vk::script {

bool ControlTable::add(void* control, std::string handler, std::string controlName)
{
    if (full())
        return false;
    entries_.push_back({control, std::move(handler), std::move(controlName)});
    return true;
}

std::int32_t ControlTable::controlIndexOf(const void* control) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].control == control)
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

std::int32_t ControlTable::controlIndexByName(const std::string& name) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].controlName == name)
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

void ControlTable::RemoveControl(std::int32_t index)
{
    if (index < 1 || index > ControlCount())
        return;
    void* control = entries_[static_cast<std::size_t>(index - 1)].control;
    forget(index);
    if (freeControl)
        freeControl(control);
}

void ControlTable::forget(std::int32_t index)
{
    if (index >= 1 && index <= ControlCount())
        entries_.erase(entries_.begin() + (index - 1));
}

} // namespace vk::script
