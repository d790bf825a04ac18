#pragma once
// A damaged file of the game kept beside itself as "NAME.damaged" before the game writes over
// it, so that the user can still look at what it held.
#include <QString>

#include <string_view>

namespace vk {

// Where the copy of the file at `location` goes: the same name with ".damaged" added.
QString DamagedCopyPath(const QString& location);
// Writes the bytes as that copy, replacing an older one; the copy's path, or empty when it could
// not be written.
QString KeepDamagedCopy(const QString& location, std::string_view bytes);
// The sentence of a message that names the copy (ended by a line break), or empty for no copy.
QString DamagedCopyNote(const QString& copy);

} // namespace vk
