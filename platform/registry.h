#pragma once
// The settings store that stands in for the system registry: per hive one text file of keys and
// typed values (text or binary). Keys and value names compare case-blind (ANSI upper-casing) and
// keep the spelling they were created with. Key paths are names joined by backslashes; leading,
// trailing and doubled backslashes are ignored, the empty path is the hive's root.
//
// Every operation sees the hive file as it is now, and every change is written at once (temporary
// file, rename), so the game, the editor and the installer always see each other's changes. The
// parsed file is kept and read again only when the file changed (another inode, size or
// modification time), so many reads in a row cost one parse.
//
// A file that cannot be read whole (larger than 16 MiB, a read error) is moved aside as
// "<file>.damaged" and the hive starts empty; a file with lines that cannot be understood keeps
// what could be read and is copied to "<file>.damaged". Either is reported once in a box.
#include "platform/errors.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

enum class RegistryHive { CurrentUser, LocalMachine };
enum class RegistryType { String, Binary };

// Text is Windows-1252 bytes; binary data any bytes (numbers are 8-byte doubles, for example).
struct RegistryValue {
    RegistryType type = RegistryType::String;
    std::string data;

    static RegistryValue text(std::string_view bytes) { return {RegistryType::String, std::string(bytes)}; }
    static RegistryValue binary(std::string_view bytes) { return {RegistryType::Binary, std::string(bytes)}; }
    bool operator==(const RegistryValue&) const = default;
};

// A hive file that cannot be written (or locked); the text says what failed and why.
class RegistryError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "ERegistryException"; }
};

// The contents of one hive in memory, and its file form.
class RegistryTree {
public:
    // Reads the file form as far as it is sound: a line that cannot be understood is skipped (after a
    // damaged key line, so are the values below it, which cannot be placed). Never fails.
    static RegistryTree parse(std::string_view fileText);
    std::string serialize() const;
    // True when parse() had to skip anything.
    bool damaged() const { return damaged_; }

    bool hasKey(std::string_view path) const;
    // Creates the key and its missing parents; gives the paths of the keys that were missing,
    // outermost first.
    std::vector<std::string> createKey(std::string_view path);
    const RegistryValue* value(std::string_view path, std::string_view name) const;
    // Creates the key when it is missing.
    void setValue(std::string_view path, std::string_view name, RegistryValue value);

private:
    struct NamedValue {
        std::string name;
        RegistryValue value;
        // The line as the file held it when the value holds characters that Windows-1252 does
        // not: the programs never set such a value, so it is written back as it was read.
        std::string foreignLine;
    };
    struct Key {
        std::string path;
        std::map<std::string, NamedValue> values; // by upper-cased name
    };

    std::map<std::string, Key> keys_; // by upper-cased path
    bool damaged_ = false;
};

// Folder of the hive files: the user's configuration folder + "/wirbelrund"; replaceable in tests
// (an empty path restores the default).
QString registryFolder();
void setRegistryFolder(const QString& folder);
QString registryHiveFile(RegistryHive hive);

bool registryKeyExists(RegistryHive hive, std::string_view keyPath);
// Creates the key and its missing parents; gives the paths of the keys that were missing,
// outermost first. Throws RegistryError when the hive cannot be written.
std::vector<std::string> createRegistryKey(RegistryHive hive, std::string_view keyPath);
// Nothing when the key or the value does not exist.
std::optional<RegistryValue> readRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name);
// Creates the key when it is missing. Throws RegistryError when the hive cannot be written.
void writeRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name,
                        const RegistryValue& value);

// Collects the changes of many operations on one hive and writes the file once, for example all
// settings at the end of a run. While it lives, the hive is locked against other programs (if
// another program holds the lock, it is not waited for: the batch reads on without it) and every
// operation of this process on that hive works on the collected state. Batches of one hive do
// not nest: an inner one leaves everything to the outer one.
class RegistryBatch {
public:
    explicit RegistryBatch(RegistryHive hive);
    // Writes what commit() has not written yet, but only when the batch holds its lock and no
    // commit failed: it never waits for a lock, and a failure then goes unreported.
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes the changes so far, taking the lock first if the batch could not. Throws
    // RegistryError, whose text says what failed, when the hive cannot be written.
    void commit();

    struct State;

private:
    RegistryHive hive_;
    std::unique_ptr<State> state_; // null for an inner batch
};

// True the first time a failure is to be shown since the store last wrote a hive: a store that
// stays unwritable is reported once for each cause (the failure's text), not at every write of
// the run. A write the user asked for explicitly reports its failure whatever this says.
bool isNewRegistryFailure(const RegistryError& failure);

// How often a hive file was read and parsed in this process (tests and benchmarks).
std::uint64_t registryFileReadCount();

// Where a freshly installed system keeps its program-files folder (as installers read it).
inline constexpr std::string_view kWindowsVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr std::string_view kProgramFilesDirValue = "ProgramFilesDir";

} // namespace vk
