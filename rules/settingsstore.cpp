/*
 * Reads and writes named settings as values under SettingsKey in the current user's hive, in three
 * stored forms: plain text, text standing for whole numbers or Ja/Nein switches, and 8-byte
 * little-endian doubles for numbers and hashes. The anonymous helpers turn a double into those
 * bytes and back, bound a stored double to a whole-number range, and parse strict decimal text,
 * and the public read/write pairs are built on them. Reads fall back to empty text, 0 or the
 * caller's default instead of failing, while no write catches what the registry calls throw. Only
 * ReadSettingString calls createRegistryKey.
 */
#include "rules/settingsstore.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace vk {

namespace {

constexpr RegistryHive kSettingsHive = RegistryHive::CurrentUser;

// Little-endian IEEE double, as the store has always held numbers.
std::string doubleBytes(double value)
{
    // Byte i of the result holds bits 8i to 8i+7, so the lowest byte comes first; 1.0 (bits
    // 0x3FF0000000000000) gives six zero bytes, then 0xF0, then 0x3F.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// Yields a double only for a present Binary value of exactly 8 bytes; a text value or a 4-byte
// value gives nullopt, which the callers turn into 0.
std::optional<double> storedDouble(std::string_view name)
{
    const auto value = readRegistryValue(kSettingsHive, SettingsKey, name);
    if (!value || value->type != RegistryType::Binary || value->data.size() != 8)
        return std::nullopt;
    std::uint64_t bits = 0;
    // Walks from the last byte down, so data[7] ends in the top byte, undoing doubleBytes.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(value->data[static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

// The whole number in [low, high] that a stored double truncates to.
std::optional<std::int64_t> truncatedWithin(std::optional<double> value, double low, double high)
{
    // NaN fails both range comparisons below, so without this check it would reach the cast.
    if (!value || std::isnan(*value))
        return std::nullopt;
    // Truncation goes toward zero: 2.7 gives 2 and -2.7 gives -2; an infinity stays infinite and
    // fails the range check.
    const double whole = std::trunc(*value);
    // Checking the range before the cast keeps the conversion to int64 defined.
    if (whole < low || whole > high)
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

// Optional sign and digits, nothing else, within 32 bits.
std::optional<int> decimalNumber(std::string_view text)
{
    // from_chars takes a minus sign but no plus sign; one sign at most.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // After the plus is dropped, "+-5" would parse as -5; rejecting it allows a single sign
        // only.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text (also a lone "+") fails, as do trailing characters ("12a" stops at 'a') and
    // values outside int ("99999999999" gives result_out_of_range).
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string ReadSettingString(std::string_view name)
{
    try {
        // Key creation is attempted on every read; a failure is swallowed so the read below still
        // happens.
        createRegistryKey(kSettingsHive, SettingsKey);
    } catch (const RegistryError&) {
        // A store that cannot be written can still be read.
    }
    const auto value = readRegistryValue(kSettingsHive, SettingsKey, name);
    if (!value || value->type != RegistryType::String)
        return {};
    return value->data;
}

void WriteSettingString(std::string_view name, std::string_view text)
{
    writeRegistryValue(kSettingsHive, SettingsKey, name, RegistryValue::text(text));
}

QString ReadSettingPath(std::string_view name)
{
    return pathFromStored(ReadSettingString(name));
}

void WriteSettingPath(std::string_view name, const QString& path)
{
    WriteSettingString(name, pathToStored(path));
}

std::int32_t ReadSettingNumber(std::string_view name)
{
    // A stored 3e9 lies outside [INT32_MIN, INT32_MAX] and reads as 0, as does a stored NaN.
    const auto number = truncatedWithin(storedDouble(name), INT32_MIN, INT32_MAX);
    return number ? static_cast<std::int32_t>(*number) : 0;
}

void WriteSettingNumber(std::string_view name, std::int32_t number)
{
    // Every int32 fits exactly in a double, so the value reads back unchanged.
    writeRegistryValue(kSettingsHive, SettingsKey, name, RegistryValue::binary(doubleBytes(number)));
}

std::uint32_t ReadSettingHash(std::string_view name)
{
    // The range runs up to UINT32_MAX, so both forms read equal: -1.0 truncates to -1 and wraps to
    // 4294967295, and a stored 4294967295.0 gives that value directly.
    const auto number = truncatedWithin(storedDouble(name), INT32_MIN, UINT32_MAX);
    return number ? static_cast<std::uint32_t>(*number) : 0;
}

void WriteSettingHash(std::string_view name, std::uint32_t hash)
{
    // The cast wraps patterns at or above 2^31 into negatives, e.g. 0x80000000 becomes INT32_MIN.
    WriteSettingNumber(name, static_cast<std::int32_t>(hash));
}

int ReadSettingInt(std::string_view name, int defaultValue)
{
    return decimalNumber(ReadSettingString(name)).value_or(defaultValue);
}

void WriteSettingInt(std::string_view name, int value)
{
    WriteSettingString(name, std::to_string(value));
}

bool ReadSettingBool(std::string_view name, bool defaultValue)
{
    const std::string text = ReadSettingString(name);
    // On by default: "", "ja" and "Ja" all give true, and only "Nein" gives false; off by default:
    // only "Ja" gives true.
    return defaultValue ? text != "Nein" : JaNeinToBool(text);
}

void WriteSettingBool(std::string_view name, bool value)
{
    WriteSettingString(name, BoolToJaNein(value));
}

std::string BoolToJaNein(bool value)
{
    return value ? "Ja" : "Nein";
}

bool JaNeinToBool(std::string_view text)
{
    return text == "Ja";
}

} // namespace vk
