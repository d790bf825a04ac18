/*
 * Keeps a list of player names sorted and free of case-insensitive duplicates, and moves it to and
 * from a CR LF text file. CompareNames defines the order that Add, Contains and AddAll keep in
 * names_. NamesFromBytes splits file bytes into lines, drops bad ones and hands the rest to
 * AddAll; NamesAsBytes writes the list back one name per line. ReadPlayerNames and
 * PlayerNamesFile::Read load through KeptFile, and PlayerNamesFile::Save rereads the file inside
 * KeptFile::save, joins its names with the caller's list and writes the union. Tell sends each
 * message through shown_.firstTime under a cause string, so repeated reports depend on that key.
 */
#include "gamefiles/playernames.h"

#include "rules/letterclasses.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace vk {

namespace {

// Letters without accents come first in the order; upper case so that case does not matter.
unsigned char orderCharacter(unsigned char c)
{
    // The second ansiUpper makes the folded letter upper case in whatever case OhneAkzent returns
    // it.
    return ansiUpper(static_cast<unsigned char>(OhneAkzent(static_cast<char>(ansiUpper(c)))));
}

bool isHealthy(std::string_view textLine)
{
    // A line longer than LongestName (255) bytes is refused, as is any byte below 0x20 or DEL
    // 0x7F. Bytes from 0x80 upwards pass, so Windows-1252 letters are kept.
    if (textLine.size() > LongestName)
        return false;
    return std::none_of(textLine.begin(), textLine.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

} // namespace

int CompareNames(std::string_view a, std::string_view b)
{
    // First by the letters with accents folded away, then by the upper-cased bytes, so that
    // "Ärger" sorts beside "Arger" and only names equal without regard to case compare equal.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Both operands are promoted to int, so the difference lies in -255..255 and cannot
        // overflow.
        const int d = orderCharacter(static_cast<unsigned char>(a[i])) - orderCharacter(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    // Length decides only when the folded prefixes match, so "Ab" sorts before "Abc".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Reached only with equal lengths. For "Arger" and "Ärger" the folded pass ties, and here 'A'
    // (0x41) minus 'Ä' (0xC4) is negative, so "Arger" comes first.
    for (std::size_t i = 0; i < n; ++i) {
        const int d = ansiUpper(static_cast<unsigned char>(a[i])) - ansiUpper(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return 0;
}

bool Namensliste::Add(std::string_view name)
{
    if (name.empty() || !isHealthy(name))
        return false;
    // lower_bound finds the first name not smaller; if that one compares equal, some
    // capitalisation is already listed and the stored spelling stays. Inserting there keeps the
    // vector sorted.
    const auto place = std::lower_bound(names_.begin(), names_.end(), name, [](const std::string& a, std::string_view b) {
        return CompareNames(a, b) < 0;
    });
    if (place != names_.end() && CompareNames(*place, name) == 0)
        return false;
    names_.insert(place, std::string(name));
    return true;
}

bool Namensliste::Contains(std::string_view name) const
{
    // The comparison ignores case, so Contains("ANNA") finds "Anna".
    return std::binary_search(names_.begin(), names_.end(), name, [](std::string_view a, std::string_view b) {
        return CompareNames(a, b) < 0;
    });
}

void Namensliste::AddAll(std::vector<std::string> names)
{
    // Bad names are dropped silently here; NamesFromBytes counts its skipped lines before calling
    // this.
    std::erase_if(names, [](const std::string& name) { return name.empty() || !isHealthy(name); });
    // The listed names come first, so that of equal names the one added earlier stays; a stable
    // sort keeps that order among equal names, and unique keeps the first of each run.
    names.insert(names.begin(), std::make_move_iterator(names_.begin()), std::make_move_iterator(names_.end()));
    const auto smaller = [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; };
    // Example: names_ holds "Anna" and the argument holds "ANNA" and "Bert". The joined vector is
    // "Anna", "ANNA", "Bert"; stable_sort keeps "Anna" ahead of its equal, and unique keeps
    // "Anna".
    std::stable_sort(names.begin(), names.end(), smaller);
    const auto equal = [](const std::string& a, const std::string& b) { return CompareNames(a, b) == 0; };
    names.erase(std::unique(names.begin(), names.end(), equal), names.end());
    names_ = std::move(names);
}

Namensliste NamesFromBytes(std::string_view bytes, std::size_t* skipped)
{
    std::vector<std::string> playerNames;
    std::size_t bad = 0;
    while (!bytes.empty()) {
        // npos means the last line has no end; it still counts because substr takes the rest.
        const std::size_t finish = bytes.find_first_of("\r\n");
        const std::string_view textLine = bytes.substr(0, finish);
        std::size_t next = finish == std::string_view::npos ? bytes.size() : finish + 1;
        // For "A\r\nB" the first line is "A" and next skips both bytes. A lone CR or LF skips one
        // byte.
        if (finish != std::string_view::npos && bytes[finish] == '\r' && finish + 1 < bytes.size() && bytes[finish + 1] == '\n')
            ++next; // CR LF is one line end
        bytes.remove_prefix(next);
        // Empty lines, including those between CR CR or LF LF, are not counted as damage.
        if (textLine.empty())
            continue;
        if (!isHealthy(textLine)) {
            ++bad;
            continue;
        }
        playerNames.emplace_back(textLine);
    }
    if (skipped)
        *skipped = bad;
    Namensliste nameList;
    // AddAll sorts and drops duplicates, so the order of lines in the file does not matter.
    nameList.AddAll(std::move(playerNames));
    return nameList;
}

std::string NamesAsBytes(const Namensliste& nameList)
{
    std::string bytes;
    // An empty list gives an empty string.
    for (const std::string& name : nameList.Names())
        bytes += name + "\r\n";
    return bytes;
}

QString PlayerNamesPath()
{
    return QDir(GetSpecialFolder(SpecialFolder::Documents))
        .filePath(QString::fromLatin1(PlayerNamesFileName.data(), static_cast<qsizetype>(PlayerNamesFileName.size())));
}

NameListRead ReadPlayerNames(const QString& location, Namensliste& nameList, QString* reason, NameListDamage* damage)
{
    // Reset first, so a caller sees no damaged lines whenever nothing damaged was loaded.
    if (damage)
        *damage = {};
    KeptFile file(location, LargestNamesFile, KeptFile::TooLarge::Refuse);
    const KeptRead read = file.read();
    if (read.missing())
        return NameListRead::Missing;
    if (!read.readable()) {
        if (reason)
            *reason = read.reason;
        return NameListRead::Refused;
    }
    std::size_t skipped = 0;
    // nameList is replaced only here; on Missing or Refused it stays as the caller passed it.
    nameList = NamesFromBytes(read.bytes, &skipped);
    // The whole file's bytes are kept only when at least one line was skipped.
    if (damage && skipped > 0)
        *damage = {skipped, read.bytes};
    return NameListRead::Loaded;
}

PlayerNamesFile::PlayerNamesFile(QString location)
    : file_(std::move(location), LargestNamesFile, KeptFile::TooLarge::Refuse)
{
}

void PlayerNamesFile::Tell(const QString& cause, const QString& text)
{
    if (shown_.firstTime(cause))
        messageBox(QStringLiteral("Hinweis"), text, MsgIcon::Warning);
}

NameListRead PlayerNamesFile::Read(Namensliste& nameList)
{
    // Backslashes on Windows, for the messages only.
    const QString shownPath = QDir::toNativeSeparators(path());
    const KeptRead read = file_.read();
    if (read.missing())
        return NameListRead::Missing;
    if (!read.readable()) {
        Tell(QStringLiteral("unreadable"),
             QStringLiteral("Die Liste der Spielernamen \"%1\" konnte nicht gelesen werden: %2\r\n"
                            "Sie bleibt, wie sie ist; neue Namen werden nicht in ihr gespeichert.")
                 .arg(shownPath, read.reason));
        return NameListRead::Refused;
    }
    std::size_t skipped = 0;
    nameList = NamesFromBytes(read.bytes, &skipped);
    if (skipped == 0)
        return NameListRead::Loaded;
    // The copy is made at once, so that the user can look at it; the same damage keeps one copy.
    QString copy;
    // keepDamaged fills copy, which DamagedCopyNote turns into the note below.
    const bool kept = file_.keepDamaged(read.bytes, copy);
    const QString lines = skipped == 1
        ? QStringLiteral("Eine Zeile enthält keinen lesbaren Namen; sie fehlt in der Liste.")
        : QStringLiteral("%1 Zeilen enthalten keinen lesbaren Namen; sie fehlen in der Liste.").arg(skipped);
    const QString after = kept ? DamagedCopyNote(copy)
                               : QStringLiteral("Die Datei kann nicht aufbewahrt werden; sie bleibt, wie sie ist, "
                                                "und neue Namen werden nicht in ihr gespeichert.");
    // The key includes a hash of the bytes. Reading the same damaged bytes again yields the same
    // key, while a file damaged differently yields a new one.
    Tell(QStringLiteral("damaged:") + QString::number(std::hash<std::string>{}(read.bytes)),
         QStringLiteral("Die Liste der Spielernamen \"%1\" ist beschädigt.\r\n%2\r\n%3").arg(shownPath, lines, after).trimmed());
    // Registers the cause under which Save reports a replacement refused for lack of a copy,
    // because this box already said the file stays as it is.
    if (!kept)
        shown_.firstTime(QStringLiteral("damage not kept"));
    return NameListRead::Loaded;
}

bool PlayerNamesFile::Save(Namensliste& nameList)
{
    Namensliste joined = nameList;
    const KeptSave saved = file_.save([&](const KeptRead& onDisk, bool& damaged) {
        // Reset from nameList on each call, so every call of the callback starts from the caller's
        // list alone.
        joined = nameList;
        // With nothing readable on disk, only the caller's names are written.
        if (!onDisk.readable())
            return NamesAsBytes(joined);
        std::size_t skipped = 0;
        const Namensliste there = NamesFromBytes(onDisk.bytes, &skipped);
        // The caller's names come first, so their spelling wins over the file's for equal names.
        joined.AddAll(there.Names());
        std::string bytes = NamesAsBytes(joined);
        // A file that already holds every name stays as it is, in whatever form it was written.
        if (bytes == NamesAsBytes(there))
            return std::string(onDisk.bytes);
        // Tells KeptFile that the file being replaced held lines that the new bytes leave out.
        damaged = skipped > 0;
        return bytes;
    });
    if (!saved) {
        // A refusal or a missing copy reuses the keys from Read, so a cause already shown there
        // stays silent.
        const QString cause = saved.refused ? QStringLiteral("unreadable")
                              : saved.damageNotKept ? QStringLiteral("damage not kept")
                                                    : saved.reason;
        Tell(cause, QStringLiteral("Die Liste der Spielernamen \"%1\" konnte nicht gespeichert werden: %2\r\n"
                                   "Sie bleibt, wie sie war; die neuen Namen fehlen in ihr.")
                        .arg(QDir::toNativeSeparators(path()), saved.reason));
        return false;
    }
    // The caller's list takes the union only after a successful save.
    nameList = std::move(joined);
    return true;
}

} // namespace vk
