#include "registry.h"

#include "platform/folders.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>

namespace vk {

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

// A hive file larger than this is damaged beyond use; only its beginning is read.
constexpr qint64 kMaxHiveFileSize = 16 * 1024 * 1024;

QString& registryFolderOverride()
{
    static QString folder;
    return folder;
}

// Keys and values that every fresh system has, so that installers find them.
void addSystemDefaults(RegistryHive hive, RegistryTree& tree)
{
    tree.createKey("Software");
    if (hive != RegistryHive::LocalMachine || tree.value(kWindowsVersionKey, kProgramFilesDirValue))
        return;
    tree.setValue(kWindowsVersionKey, kProgramFilesDirValue,
                  RegistryValue::text(toAnsi(specialFolder(SpecialFolder::ProgramFiles))));
}

RegistryTree loadHive(RegistryHive hive)
{
    QFile file(registryHiveFile(hive));
    RegistryTree tree;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(kMaxHiveFileSize);
        tree = RegistryTree::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    addSystemDefaults(hive, tree);
    return tree;
}

QString damagedCopyName(const QString& hiveFile)
{
    return hiveFile + QStringLiteral(".damaged");
}

void saveHive(RegistryHive hive, const RegistryTree& tree)
{
    const QString path = registryHiveFile(hive);
    // A damaged file is about to be replaced by what could be read of it: keep the original.
    if (tree.damaged()) {
        QFile::remove(damagedCopyName(path));
        QFile::copy(path, damagedCopyName(path));
    }
    QSaveFile file(path);
    const std::string text = tree.serialize();
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit())
        throw RegistryError("Die Einstellungen konnten nicht nach " + toAnsi(path) + " geschrieben werden: "
                            + toAnsi(file.errorString()));
}

// Holds a hive's lock, so that two programs writing at the same time do not lose each other's
// changes.
std::unique_ptr<QLockFile> lockHive(RegistryHive hive)
{
    const QString path = registryHiveFile(hive);
    if (!QDir().mkpath(registryFolder()))
        throw RegistryError("Der Ordner " + toAnsi(registryFolder()) + " konnte nicht angelegt werden.");
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    if (!lock->tryLock(5000))
        throw RegistryError("Die Einstellungen in " + toAnsi(path) + " sind gesperrt.");
    return lock;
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
    std::unique_ptr<QLockFile> lock; // null when the lock could not be taken
    RegistryTree tree;
    bool dirty = false;
};

namespace {

// Asks the hive as this process currently sees it.
template <typename Query>
auto queryHive(RegistryHive hive, Query query)
{
    if (const auto* batch = activeBatch(hive))
        return query(batch->tree);
    return query(loadHive(hive));
}

// Reads, changes and writes a hive under its lock (or changes the active batch). The change
// tells whether it changed anything.
template <typename Change>
void changeHive(RegistryHive hive, Change change)
{
    if (auto* batch = activeBatch(hive)) {
        batch->dirty = change(batch->tree) || batch->dirty;
        return;
    }
    const auto lock = lockHive(hive);
    RegistryTree tree = loadHive(hive);
    if (change(tree))
        saveHive(hive, tree);
}

} // namespace

// --- RegistryTree ---------------------------------------------------------------------------

RegistryTree RegistryTree::parse(std::string_view fileText)
{
    RegistryTree tree;
    const QString text = QString::fromUtf8(fileText.data(), static_cast<qsizetype>(fileText.size()));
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
        tree.setValue(*currentKey, entry->first, std::move(entry->second));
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
    const auto [it, inserted] = values.try_emplace(ansiUpper(name), NamedValue{std::string(name), value});
    if (!inserted)
        it->second.value = std::move(value);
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
        // commit() reports it: a hive that cannot be locked cannot be written either.
    }
    state_->tree = loadHive(hive);
    activeBatch(hive) = state_.get();
}

RegistryBatch::~RegistryBatch()
{
    if (!state_)
        return;
    try {
        commit();
    } catch (const RegistryError&) {
        // Unreported by design; callers that care call commit() themselves.
    }
    activeBatch(hive_) = nullptr;
}

void RegistryBatch::commit()
{
    if (!state_ || !state_->dirty)
        return;
    if (!state_->lock)
        state_->lock = lockHive(hive_);
    saveHive(hive_, state_->tree);
    state_->tree = loadHive(hive_); // now sound: a later commit must not take it for damaged
    state_->dirty = false;
}

} // namespace vk
