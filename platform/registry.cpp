#include "registry.h"

#include "platform/folders.h"
#include "platform/keptfile.h"
#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QFile>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <utility>

namespace vk {

using namespace literals;

namespace {

// --- key paths ------------------------------------------------------------------------------

std::vector<std::string_view> pathParts(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string joinParts(const std::vector<std::string_view>& parts, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            path += '\\';
        path += parts[i];
    }
    return path;
}

std::string normalizedPath(std::string_view path)
{
    const auto parts = pathParts(path);
    return joinParts(parts, parts.size());
}

// --- the file form --------------------------------------------------------------------------
//
//   ; comment
//   [Software\Firma\Spiel]            a key (or ["..."] when its name needs escapes)
//   "Name"="Text"                      a text value
//   "Zahl"=hex:00,00,00,00,00,00,f0,3f a binary value
//
// Files are UTF-8. Inside quotes \\ and \" stand for themselves, and \xHH for a byte that has no
// printable character (control bytes and the code page's five unassigned bytes).

bool isPrintableByte(unsigned char b)
{
    if (b < 0x20 || b == 0x7F)
        return false;
    const char16_t ch = ansiToUnicode(b);
    return !(ch >= 0x80 && ch < 0xA0);
}

void appendUtf8(std::string& out, char16_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char b)
{
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

std::string quotedText(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (!isPrintableByte(b)) {
            out += "\\x";
            appendHexByte(out, b);
        } else {
            appendUtf8(out, ansiToUnicode(b));
        }
    }
    return out + '"';
}

// A key line shows the path as it is unless a character would be lost or misread.
std::string keyLine(std::string_view path)
{
    bool plain = path.empty() || (path.front() != ' ' && path.front() != '\xA0' && path.back() != ' '
                                  && path.back() != '\xA0');
    for (const char c : path)
        plain = plain && isPrintableByte(static_cast<unsigned char>(c)) && c != '"' && c != '[' && c != ']';
    if (!plain)
        return "[" + quotedText(path) + "]";
    std::string line = "[";
    for (const char c : path)
        appendUtf8(line, ansiToUnicode(static_cast<unsigned char>(c)));
    return line + "]";
}

std::string hexList(std::string_view bytes)
{
    std::string out = "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            out += ',';
        appendHexByte(out, static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

// Reads one line of the file (already decoded to Unicode) from left to right.
class LineReader {
public:
    explicit LineReader(QStringView line) : line_(line) {}

    bool atEnd() const { return pos_ >= line_.size(); }
    bool take(QChar ch)
    {
        if (atEnd() || line_[pos_] != ch)
            return false;
        ++pos_;
        return true;
    }
    bool take(QLatin1StringView word)
    {
        if (!line_.sliced(pos_).startsWith(word))
            return false;
        pos_ += word.size();
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && (line_[pos_] == u' ' || line_[pos_] == u'\t'))
            ++pos_;
    }
    QStringView rest() const { return line_.sliced(pos_); }

    // A quoted text with escapes, as Windows-1252 bytes.
    std::optional<std::string> quotedBytes()
    {
        if (!take(u'"'))
            return std::nullopt;
        std::string bytes;
        while (!atEnd()) {
            const QChar ch = line_[pos_++];
            if (ch == u'"')
                return bytes;
            if (ch != u'\\') {
                bytes += static_cast<char>(unicodeToAnsi(ch.unicode()));
                continue;
            }
            if (take(u'\\') || take(u'"')) {
                bytes += static_cast<char>(line_[pos_ - 1].unicode());
                continue;
            }
            if (!take(u'x'))
                return std::nullopt;
            const auto b = hexByte();
            if (!b)
                return std::nullopt;
            bytes += static_cast<char>(*b);
        }
        return std::nullopt; // the closing quote is missing
    }

    // Comma-separated two-digit hex bytes up to the end of the line.
    std::optional<std::string> hexBytes()
    {
        std::string bytes;
        skipBlanks();
        if (atEnd())
            return bytes;
        for (;;) {
            const auto b = hexByte();
            if (!b)
                return std::nullopt;
            bytes += static_cast<char>(*b);
            skipBlanks();
            if (atEnd())
                return bytes;
            if (!take(u','))
                return std::nullopt;
            skipBlanks();
        }
    }

private:
    std::optional<unsigned char> hexByte()
    {
        if (pos_ + 2 > line_.size())
            return std::nullopt;
        const int high = hexValue(line_[pos_]);
        const int low = hexValue(line_[pos_ + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        pos_ += 2;
        return static_cast<unsigned char>(high * 16 + low);
    }
    static int hexValue(QChar ch)
    {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    }

    QStringView line_;
    qsizetype pos_ = 0;
};

// The file is UTF-8; a byte that is not part of a valid UTF-8 sequence (a file edited in the
// code page itself, say) stands for its code-page character, so that it reads back as that byte.
QString decodeFileText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no valid UTF-8 either.
        valid = valid && !(length == 3 && code < 0x800) && !(length == 4 && (code < 0x10000 || code > 0x10FFFF))
                && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            text += QChar(ansiToUnicode(lead));
            ++i;
            continue;
        }
        if (code > 0xFFFF) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::optional<std::string> parseKeyLine(QStringView line)
{
    LineReader reader(line);
    reader.take(u'[');
    if (reader.rest().startsWith(u'"')) {
        auto path = reader.quotedBytes();
        reader.skipBlanks();
        if (!path || !reader.take(u']'))
            return std::nullopt;
        reader.skipBlanks();
        return reader.atEnd() ? path : std::nullopt;
    }
    const QStringView rest = reader.rest().trimmed();
    if (!rest.endsWith(u']'))
        return std::nullopt;
    return toAnsi(rest.chopped(1));
}

std::optional<std::pair<std::string, RegistryValue>> parseValueLine(QStringView line)
{
    LineReader reader(line);
    auto name = reader.quotedBytes();
    reader.skipBlanks();
    if (!name || !reader.take(u'='))
        return std::nullopt;
    reader.skipBlanks();
    if (reader.rest().startsWith(u'"')) {
        auto text = reader.quotedBytes();
        reader.skipBlanks();
        if (!text || !reader.atEnd())
            return std::nullopt;
        return std::pair{std::move(*name), RegistryValue::text(*text)};
    }
    if (!reader.take(QLatin1StringView("hex:")))
        return std::nullopt;
    auto bytes = reader.hexBytes();
    if (!bytes)
        return std::nullopt;
    return std::pair{std::move(*name), RegistryValue::binary(*bytes)};
}

// --- hive files -----------------------------------------------------------------------------

// A hive file larger than this cannot be a settings file: it is put aside as damaged.
constexpr qint64 kMaxHiveFileSize = 16 * 1024 * 1024;
// How long a lock held by another program is waited for before that is reported.
constexpr int kLockWaitMs = 200;

QString& registryFolderOverride()
{
    static QString folder;
    return folder;
}

std::string localName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Keys and values that every fresh system has, so that installers find them.
void addSystemDefaults(RegistryHive hive, RegistryTree& tree)
{
    tree.createKey("Software");
    if (hive != RegistryHive::LocalMachine || tree.value(kWindowsVersionKey, kProgramFilesDirValue))
        return;
    tree.setValue(kWindowsVersionKey, kProgramFilesDirValue,
                  RegistryValue::text(toAnsi(GetSpecialFolder(SpecialFolder::ProgramFiles))));
}

// What tells one version of a file from another: a rename over it changes the inode, a write in
// place the size or the modification time.
struct FileIdentity {
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& info)
{
    return {true,
            S_ISREG(info.st_mode),
            info.st_dev,
            info.st_ino,
            info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

FileIdentity identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(localName(path).c_str(), &info) != 0)
        return {};
    return identityOf(info);
}

// The parsed hive as last read or written, reused while its file stays the same.
struct CachedHive {
    bool valid = false;
    QString path;
    FileIdentity identity;
    RegistryTree tree;
    // Why the file that is there is not written over (empty when it may be): it could not be
    // read, or it is damaged and no copy of it could be kept. It is left alone while it stays as it is.
    QString unreadable;
};

CachedHive& cachedHive(RegistryHive hive)
{
    static std::array<CachedHive, 2> hives;
    return hives[hive == RegistryHive::CurrentUser ? 0 : 1];
}

// The failures shown since the last successful write of a hive.
std::set<std::string>& shownFailures()
{
    static std::set<std::string> shown;
    return shown;
}

std::uint64_t& hiveFileReads()
{
    static std::uint64_t reads = 0;
    return reads;
}

// Tells the user once per damaged version of a file.
void reportDamage(const QString& path, const FileIdentity& identity, const QString& text)
{
    static std::set<std::tuple<std::string, dev_t, ino_t, off_t, std::int64_t>> reported;
    if (!reported.emplace(localName(path), identity.device, identity.inode, identity.size, identity.modifiedNs).second)
        return;
    messageBox(QStringLiteral("Einstellungen"), text, MsgIcon::Warning);
}

// Why a damaged file of which no copy could be kept is not written over.
QString notKeptText(const QString& path)
{
    return QStringLiteral("Die Einstellungsdatei \"%1\" ist beschädigt, und es kann keine Kopie von ihr aufbewahrt "
                          "werden. Sie bleibt, wie sie ist, und die Einstellungen werden nicht in ihr gespeichert.")
        .arg(path);
}

// A file too large to be a settings file was moved aside unread, under a name of its own (an
// older kept copy stays); the settings start from the defaults. False when it could not be moved.
bool reportTooLarge(const QString& path, const FileIdentity& identity, const QString& copy, QString& refusal)
{
    if (copy.isEmpty()) {
        refusal = notKeptText(path);
        shownFailures().insert(toAnsi(refusal));
        reportDamage(path, identity, refusal + QStringLiteral(" Es gelten die Standardeinstellungen."));
        return false;
    }
    reportDamage(path, identity,
                 QStringLiteral("Die Einstellungsdatei \"%1\" ist zu groß und damit beschädigt. ").arg(path)
                     + QStringLiteral("Sie wird als \"%1\" aufbewahrt; es gelten die Standardeinstellungen.").arg(copy));
    return true;
}

// A file with lines that cannot be understood: what could be read stays, and the original is
// kept beside it before anything is written over it (one copy for one damage, however often it
// is met). Without a copy, nothing is written over it.
void keepDamagedOriginal(const QString& path, const FileIdentity& identity, std::string_view bytes, QString& refusal)
{
    const QString copy = KeepDamagedCopy(path, bytes);
    if (copy.isEmpty()) {
        refusal = notKeptText(path);
        shownFailures().insert(toAnsi(refusal));
        reportDamage(path, identity, refusal + QStringLiteral(" Was sich lesen ließ, gilt weiter."));
        return;
    }
    reportDamage(path, identity,
                 QStringLiteral("Die Einstellungsdatei \"%1\" ist beschädigt. Was sich lesen ließ, gilt weiter").arg(path)
                     + QStringLiteral("; die ursprüngliche Datei wird als \"%1\" aufbewahrt.").arg(copy));
}

// Why a hive file that could not be read is not written over; the text of every refused write.
QString unreadableText(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Einstellungsdatei \"%1\" konnte nicht gelesen werden: %2 Sie bleibt, wie sie ist, "
                          "und die Einstellungen werden nicht in ihr gespeichert.")
        .arg(path, reason);
}

// A file that is there but cannot be read (a read error, no permission, no regular file) is no
// damage: it is reported once, left where it is and not written over; the defaults apply.
void reportUnreadable(const QString& path, const FileIdentity& identity, const QString& text)
{
    shownFailures().insert(toAnsi(text)); // the refused writes that follow say nothing new
    reportDamage(path, identity, text + QStringLiteral(" Es gelten die Standardeinstellungen."));
}

// Reads and parses the hive file. Gives the identity of the version that was read, and why a
// file that is there could not be read.
RegistryTree readHiveFile(const QString& path, FileIdentity& identity, QString& unreadable)
{
    unreadable.clear();
    identity = identityOf(path);
    if (!identity.exists)
        return {};
    KeptFile file(path, kMaxHiveFileSize);
    QString movedAside;
    const KeptRead read = file.read(&movedAside);
    if (!read.readable()) {
        if (read.tooLarge || !movedAside.isEmpty()) {
            if (reportTooLarge(path, identity, movedAside, unreadable))
                identity = identityOf(path);
        } else if (read.missing()) {
            identity = {}; // gone meanwhile
        } else {
            unreadable = unreadableText(path, read.reason);
            reportUnreadable(path, identity, unreadable);
        }
        return {};
    }
    const std::string& bytes = read.bytes;
    ++hiveFileReads();
    RegistryTree tree = RegistryTree::parse(bytes);
    if (tree.damaged())
        keepDamagedOriginal(path, identity, bytes, unreadable);
    return tree;
}

// The hive as its file now holds it, read again only when the file changed.
RegistryTree& currentHive(RegistryHive hive)
{
    CachedHive& cache = cachedHive(hive);
    const QString path = registryHiveFile(hive);
    if (cache.valid && cache.path == path && cache.identity == identityOf(path))
        return cache.tree;
    cache.valid = false;
    cache.tree = readHiveFile(path, cache.identity, cache.unreadable);
    addSystemDefaults(hive, cache.tree);
    cache.path = path;
    cache.valid = true;
    return cache.tree;
}

// Writes the hive's cached tree; a failure leaves the file as it was and makes the next read
// take the file again.
void saveHive(RegistryHive hive)
{
    CachedHive& cache = cachedHive(hive);
    const QString path = registryHiveFile(hive);
    if (!cache.unreadable.isEmpty() && cache.path == path && cache.identity == identityOf(path)) {
        cache.valid = false; // the batch's changes are not what the file holds
        throw errorNaming<RegistryError>(cache.unreadable);
    }
    const SaveResult saved = saveFileSafely(path, cache.tree.serialize());
    if (!saved) {
        cache.valid = false;
        throw errorNaming<RegistryError>(
            QStringLiteral("Die Einstellungen konnten nicht nach %1 geschrieben werden: %2").arg(path, saved.text()));
    }
    cache.unreadable.clear();
    cache.identity = identityOf(path);
    shownFailures().clear(); // the store writes again: a new failure is news
}

// Holds a hive's lock, so that two programs writing at the same time do not lose each other's
// changes. A lock held by another program is waited for only briefly.
std::unique_ptr<FileLock> lockHive(RegistryHive hive)
{
    const QString folder = registryFolder();
    std::error_code folderError;
    std::filesystem::create_directories(localName(folder), folderError);
    if (folderError)
        throw errorNaming<RegistryError>(QStringLiteral("Der Ordner %1 für die Einstellungen konnte nicht angelegt werden: %2")
                                             .arg(folder, fromAnsi(saveErrorReason(folderError.value()))));
    auto lock = std::make_unique<FileLock>(registryHiveFile(hive), kLockWaitMs);
    if (lock->ok())
        return lock;
    throw errorNaming<RegistryError>(
        QStringLiteral("Die Einstellungen konnten nicht nach %1 geschrieben werden: %2").arg(registryHiveFile(hive), lock->reason()));
}

std::array<RegistryBatch::State*, 2>& activeBatches()
{
    static std::array<RegistryBatch::State*, 2> batches{};
    return batches;
}

RegistryBatch::State*& activeBatch(RegistryHive hive)
{
    return activeBatches()[hive == RegistryHive::CurrentUser ? 0 : 1];
}

} // namespace

struct RegistryBatch::State {
    std::unique_ptr<FileLock> lock; // null when the lock could not be taken
    bool dirty = false;
    bool failed = false; // the last commit failed: the end of the batch does not try again
};

namespace {

// Asks the hive as this process currently sees it. While a batch lives, the cached tree is the
// batch's state and the file is not looked at.
template <typename Query>
auto queryHive(RegistryHive hive, Query query)
{
    if (activeBatch(hive))
        return query(std::as_const(cachedHive(hive).tree));
    return query(std::as_const(currentHive(hive)));
}

// Reads, changes and writes a hive under its lock (or changes the active batch). The change
// tells whether it changed anything.
template <typename Change>
void changeHive(RegistryHive hive, Change change)
{
    if (auto* batch = activeBatch(hive)) {
        batch->dirty = change(cachedHive(hive).tree) || batch->dirty;
        return;
    }
    const auto lock = lockHive(hive);
    if (change(currentHive(hive)))
        saveHive(hive);
}

} // namespace

// --- RegistryTree ---------------------------------------------------------------------------

RegistryTree RegistryTree::parse(std::string_view fileText)
{
    RegistryTree tree;
    const QString text = decodeFileText(fileText);
    std::optional<std::string> currentKey;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            currentKey = parseKeyLine(line);
            if (currentKey)
                tree.createKey(*currentKey);
            else
                tree.damaged_ = true;
            continue;
        }
        auto entry = parseValueLine(line);
        if (!entry || !currentKey) {
            tree.damaged_ = true;
            continue;
        }
        const std::string name = entry->first;
        tree.setValue(*currentKey, name, std::move(entry->second));
        if (!holdsInAnsi(line))
            tree.keys_.at(ansiUpper(normalizedPath(*currentKey))).values.at(ansiUpper(name)).foreignLine =
                line.toUtf8().toStdString();
    }
    return tree;
}

std::string RegistryTree::serialize() const
{
    std::string out = "; Settings store: [key], then \"name\"=\"text\" or \"name\"=hex:bytes\n";
    for (const auto& [upper, key] : keys_) {
        if (key.path.empty() && key.values.empty())
            continue; // the root always exists
        out += '\n';
        out += keyLine(key.path);
        out += '\n';
        for (const auto& [upperName, entry] : key.values) {
            if (!entry.foreignLine.empty()) {
                out += entry.foreignLine;
                out += '\n';
                continue;
            }
            out += quotedText(entry.name);
            out += '=';
            out += entry.value.type == RegistryType::String ? quotedText(entry.value.data) : hexList(entry.value.data);
            out += '\n';
        }
    }
    return out;
}

bool RegistryTree::hasKey(std::string_view path) const
{
    return keys_.contains(ansiUpper(normalizedPath(path)));
}

std::vector<std::string> RegistryTree::createKey(std::string_view path)
{
    const auto parts = pathParts(path);
    std::vector<std::string> created;
    for (std::size_t depth = 0; depth <= parts.size(); ++depth) {
        std::string prefix = joinParts(parts, depth);
        const auto [it, inserted] = keys_.try_emplace(ansiUpper(prefix), Key{prefix, {}});
        if (inserted && depth > 0)
            created.push_back(std::move(prefix));
    }
    return created;
}

const RegistryValue* RegistryTree::value(std::string_view path, std::string_view name) const
{
    const auto key = keys_.find(ansiUpper(normalizedPath(path)));
    if (key == keys_.end())
        return nullptr;
    const auto entry = key->second.values.find(ansiUpper(name));
    return entry == key->second.values.end() ? nullptr : &entry->second.value;
}

void RegistryTree::setValue(std::string_view path, std::string_view name, RegistryValue value)
{
    createKey(path);
    auto& values = keys_.at(ansiUpper(normalizedPath(path))).values;
    const auto [it, inserted] = values.try_emplace(ansiUpper(name), NamedValue{std::string(name), value, {}});
    if (!inserted) {
        it->second.value = std::move(value);
        it->second.foreignLine.clear();
    }
}

// --- hive files -----------------------------------------------------------------------------

QString registryFolder()
{
    if (!registryFolderOverride().isEmpty())
        return registryFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/wirbelrund");
}

void setRegistryFolder(const QString& folder)
{
    registryFolderOverride() = folder;
}

QString registryHiveFile(RegistryHive hive)
{
    // Programs are installed per user (into the data home), so the machine's hive is the user's too.
    const char* name = hive == RegistryHive::CurrentUser ? "current-user.reg" : "local-machine.reg";
    return registryFolder() + QLatin1Char('/') + QLatin1String(name);
}

bool registryKeyExists(RegistryHive hive, std::string_view keyPath)
{
    return queryHive(hive, [&](const RegistryTree& tree) { return tree.hasKey(keyPath); });
}

std::vector<std::string> createRegistryKey(RegistryHive hive, std::string_view keyPath)
{
    // Opening an existing key writes nothing.
    if (registryKeyExists(hive, keyPath))
        return {};
    std::vector<std::string> created;
    changeHive(hive, [&](RegistryTree& tree) {
        created = tree.createKey(keyPath);
        return !created.empty();
    });
    return created;
}

std::optional<RegistryValue> readRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name)
{
    return queryHive(hive, [&](const RegistryTree& tree) {
        const RegistryValue* value = tree.value(keyPath, name);
        return value ? std::optional(*value) : std::nullopt;
    });
}

void writeRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name,
                        const RegistryValue& value)
{
    changeHive(hive, [&](RegistryTree& tree) {
        const RegistryValue* old = tree.value(keyPath, name);
        if (old && *old == value)
            return false;
        tree.setValue(keyPath, name, value);
        return true;
    });
}

RegistryBatch::RegistryBatch(RegistryHive hive) : hive_(hive)
{
    if (activeBatch(hive) != nullptr)
        return;
    state_ = std::make_unique<State>();
    try {
        state_->lock = lockHive(hive);
    } catch (const RegistryError&) {
        // Reading goes on without the lock; commit() tries once more and reports it.
    }
    currentHive(hive);
    activeBatch(hive) = state_.get();
}

RegistryBatch::~RegistryBatch()
{
    if (!state_)
        return;
    // Only a batch that holds its lock and has not failed writes at its end: a destructor
    // neither waits for a lock nor reports.
    if (state_->lock && !state_->failed) {
        try {
            commit();
        } catch (const RegistryError&) {
            // Unreported by design; callers that care call commit() themselves.
        }
    }
    activeBatch(hive_) = nullptr;
    if (state_->dirty)
        cachedHive(hive_).valid = false; // unwritten changes are not what the file holds
}

void RegistryBatch::commit()
{
    if (!state_ || !state_->dirty)
        return;
    try {
        if (!state_->lock)
            state_->lock = lockHive(hive_);
        saveHive(hive_);
        cachedHive(hive_).valid = true; // still the batch's state, now also the file's
    } catch (const RegistryError&) {
        state_->failed = true;
        throw;
    }
    state_->failed = false;
    state_->dirty = false;
}

bool isNewRegistryFailure(const RegistryError& failure)
{
    return shownFailures().insert(failure.what()).second;
}

std::uint64_t registryFileReadCount()
{
    return hiveFileReads();
}

} // namespace vk
