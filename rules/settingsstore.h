#pragma once
// The game's settings in the settings store, read and written one by one, and the "Ja"/"Nein"
// form of switches; the game, its dialogs and the puzzle editor share them.
//
// Every call reads or writes the store by itself; nothing is cached. Texts are Windows-1252.
// To write many settings at once (at the end of a run), hold a RegistryBatch of the current
// user's hive around the writes and commit it.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

// Every setting is one named value directly below this key of the current user's hive.
inline constexpr std::string_view SettingsKey = "Software\\Vako-Software\\Lunara Kreis\\Daten";

// The text of a setting; "" when it is absent or stored as something other than text.
// Creates SettingsKey when it is missing (when that fails the read still goes on). Never throws.
std::string ReadSettingString(std::string_view name);
// Throws RegistryError when the store cannot be written.
void WriteSettingString(std::string_view name, std::string_view text);

// A setting that holds a path, kept in its real spelling (pathToStored in platform/text.h);
// values stored as Windows-1252 before read as they always did.
QString ReadSettingPath(std::string_view name);
// Throws RegistryError when the store cannot be written.
void WriteSettingPath(std::string_view name, const QString& path);

// An 8-byte number setting, truncated toward zero; 0 when the key or value is missing, of another
// type or size, not a number, or outside the 32-bit range. Never throws, creates nothing.
std::int32_t ReadSettingNumber(std::string_view name);
// Stored as an 8-byte double. Throws RegistryError when the store cannot be written.
void WriteSettingNumber(std::string_view name, std::int32_t number);

// A 32-bit pattern (the password hash) in an 8-byte number setting. Written as its signed
// reading, so that every pattern, also those at or above 2^31, reads back equal; a stored
// unsigned reading is understood too. 0 for anything that is no such number.
std::uint32_t ReadSettingHash(std::string_view name);
void WriteSettingHash(std::string_view name, std::uint32_t hash);

// A whole number kept as decimal text: the default when the text is empty, and also when it is
// no decimal 32-bit number (a damaged setting must not stop the program).
int ReadSettingInt(std::string_view name, int defaultValue);
void WriteSettingInt(std::string_view name, int value);

// A switch kept as "Ja"/"Nein": a switch that is on by default stays on unless it reads "Nein",
// one that is off by default is on exactly for "Ja".
bool ReadSettingBool(std::string_view name, bool defaultValue);
void WriteSettingBool(std::string_view name, bool value);

// "Ja" for true, "Nein" for false.
std::string BoolToJaNein(bool value);
// True exactly for "Ja" (case matters).
bool JaNeinToBool(std::string_view text);

} // namespace vk
