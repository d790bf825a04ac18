#pragma once
// Writing an installed file: saved whole through the platform's safe save (temporary file in the
// same folder, renamed over the target, so that a failed write leaves the old file whole), then
// given the permissions an installed file has.
#include <QString>
#include <string_view>

namespace vk::setup {

// False when the file could not be written completely (the target is then unchanged).
// executable gives the new file the execute permissions.
bool writeFileSafely(const QString& path, std::string_view bytes, bool executable = false);

} // namespace vk::setup
