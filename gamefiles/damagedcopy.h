#pragma once
// A damaged file of the game kept beside itself as "NAME.damaged" (or "NAME.damaged-2" and so on,
// beside older copies) before the game writes over it, so that the user can still look at what
// it held.
#include <QString>

#include <string_view>

namespace vk {

// Where the copy of the file at `location` goes: the same name with ".damaged" added (when an
// older copy has that name: "-2", "-3" and so on after it).
QString DamagedCopyPath(const QString& location);
// Writes the bytes as a copy under the first free of those names: an older copy is never
// replaced. The copy's path, or empty when it could not be written.
QString KeepDamagedCopy(const QString& location, std::string_view bytes);
// The sentence of a message that names the copy (ended by a line break), or empty for no copy.
QString DamagedCopyNote(const QString& copy);

} // namespace vk
