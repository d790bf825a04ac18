#include "puzzles/puzzlestore.h"

#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/readstream.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace vk {

using namespace vk::literals;


namespace {

TPuzzleRecord welcomeRecord()
{
    TPuzzleRecord rec;
    rec.Text = defaultPuzzleText();
    return rec;
}


// The first bytes of a regular file, read without blocking; nothing when the path names no
// regular file or it cannot be read.
std::optional<std::string> readRegularFile(const QString& path, std::size_t limit)
{
    ReadResult read = readFileStart(path, limit);
    if (!read)
        return std::nullopt;
    return std::move(read.bytes);
}

// A file read, or why it could not be read.
struct ReadPuzzles {
    PuzzleFileContent content;
    QString refused; // the reason when something was there but could not be read
    PuzzleFileDigest digest; // of the header and the counted records as they stand in the file
};

void showLoadFailure(const QString& path, const ReadPuzzles& read, const LoadFailureBoxes& showBox)
{
    const auto show = [&showBox](const MessageBoxRequest& box) {
        if (showBox)
            showBox(box);
        else
            messageBox(box);
    };
    if (!read.refused.isEmpty()) {
        show(unreadablePuzzleFileBox(path, read.refused));
        return;
    }
    const PuzzleFileContent& content = read.content;
    if (content.fault == PuzzleFileFault::WrongVersion)
        show({QStringLiteral("Falsche Version"),
              QStringLiteral("Die Version der Datei kann mit dieser Version von Lunara Kreis "
                             "nicht geladen werden!\r\nBenutzen Sie dazu Lunara Kreis Version %1 !")
                  .arg(fromAnsi(content.header.Version.text())),
              MsgIcon::Error});
    show({QStringLiteral("Fehler beim Laden einer Rätseldatei"),
          QStringLiteral("Falsches Format der Rätseldatei oder defekte Datei"), MsgIcon::Error});
}

// What follows the counted records: its size, and the whole records it begins with, counted as
// far as a store could ever take them (no further, so that a file of gigabytes is not walked).
PuzzleFileRest measureRest(FileStream& file, bool withTimestamp)
{
    PuzzleFileRest rest;
    rest.bytes = static_cast<std::size_t>(file.remaining());
    std::string_view start;
    while (file.remaining() > 0 && !rest.moreRecords) {
        if (!file.peek(storedRecordStart(withTimestamp), start) || !file.skip(storedRecordSize(start, withTimestamp)))
            break;
        rest.moreRecords = ++rest.records == static_cast<std::size_t>(MaxPuzzles) && file.remaining() > 0;
    }
    return rest;
}

// Reads and checks the file, record by record as the bytes stream by: nothing of the file is
// kept but its puzzles and a fingerprint, and nothing behind the counted records is read but
// their measure, so a file of gigabytes costs no more memory than its counted puzzles. The
// header is read first: a file that is no puzzle file is not read further, and no file is read
// beyond what the format allows.
ReadPuzzles readPuzzleFile(const QString& path, std::size_t maxRecords,
                           std::optional<PuzzleFileIdentity>* identity = nullptr)
{
    const auto refused = [](const ReadResult& read) {
        ReadPuzzles result{PuzzleFileContent{PuzzleFileFault::TooShort, {}, {}, {}}, read.text(), {}};
        return result;
    };
    const auto damaged = [](const TPuzzleFileHeader& header) {
        return ReadPuzzles{PuzzleFileContent{PuzzleFileFault::Damaged, header, {}, {}}, {}, {}};
    };
    // Seen before the read: a change made meanwhile shows as a change at the next save.
    if (identity)
        *identity = puzzleFileIdentity(path);
    FileStream file(path, LargestPuzzleFile);
    if (!file.opened())
        return refused(file.failure());
    std::string head;
    if (!file.read(PuzzleHeaderSize, head)) {
        if (file.failed())
            return refused(file.failure());
        return {PuzzleFileContent{PuzzleFileFault::TooShort, {}, {}, {}}, {}, {}};
    }
    const TPuzzleFileHeader header = decodePuzzleHeader(head);
    if (!hasPuzzleMagic(header) || !isReadablePuzzleVersion(header))
        return {decodePuzzleFile(head, maxRecords, puzzleTimestampNow()), {}, {}};
    const bool withTimestamp = header.Version.text() == PuzzleVersionCurrent;
    // A count that the file's bytes cannot hold is refused before room is made for it.
    if (header.Count > file.remaining() / storedRecordStart(withTimestamp))
        return damaged(header);

    ReadPuzzles read{PuzzleFileContent{PuzzleFileFault::None, header, {}, {}}, {}, PuzzleFileDigest::ofFileApartFromDate(head)};
    const std::size_t kept = std::min<std::size_t>(header.Count, maxRecords);
    read.content.records.reserve(kept);
    const std::string loadStamp = puzzleTimestampNow();
    std::string_view stored;
    for (std::size_t i = 0; i < header.Count; ++i) {
        if (!file.peek(storedRecordStart(withTimestamp), stored)
            || !file.take(storedRecordSize(stored, withTimestamp), stored)) {
            if (file.failed())
                return refused(file.failure()); // bytes that could not be read are no damage
            return damaged(header);
        }
        read.digest.add(stored);
        if (i < kept)
            decodeStoredRecord(stored, withTimestamp, static_cast<std::uint32_t>(i + 1), loadStamp,
                               read.content.records.emplace_back());
    }
    read.content.rest = measureRest(file, withTimestamp);
    if (file.failed())
        return refused(file.failure());
    return read;
}

// The blank puzzle that the editor shows for an empty file, untouched.
bool isUntouchedBlank(const TPuzzleRecord& record)
{
    TPuzzleRecord blank;
    blank.Timestamp = record.Timestamp;
    return record == blank;
}

// German, whatever the user's locale: the date of the last save, dd.MM.yyyy.
std::string todayShortDate()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

} // namespace

PuzzleStore::PuzzleStore() : header_(newPuzzleFileHeader()), records_{welcomeRecord()}
{
    syncCount();
}

void PuzzleStore::setCount(int count)
{
    records_.resize(static_cast<std::size_t>(std::clamp(count, 0, MaxPuzzles)));
    syncCount();
}

void PuzzleStore::replace(TPuzzleFileHeader header, std::vector<TPuzzleRecord> records)
{
    header_ = std::move(header);
    records_ = std::move(records);
    if (records_.size() > static_cast<std::size_t>(MaxPuzzles))
        records_.resize(MaxPuzzles);
    syncCount();
}

int PuzzleStore::append(std::vector<TPuzzleRecord> records)
{
    const std::size_t room = static_cast<std::size_t>(MaxPuzzles) - records_.size();
    const std::size_t taken = std::min(room, records.size());
    records_.insert(records_.end(), std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.begin() + static_cast<std::ptrdiff_t>(taken)));
    syncCount();
    return static_cast<int>(taken);
}

void PuzzleStore::markSaved(std::string_view date)
{
    header_.Magic.assign(PuzzleMagic);
    header_.Version.assign(PuzzleVersionCurrent);
    header_.Date.assign(date);
}

bool PuzzleStore::fileHoldsAlready(const QString& path, std::string_view bytes) const
{
    if (!known_.contentKnown || known_.path != path || !known_.identity || puzzleFileIdentity(path) != known_.identity)
        return false;
    if (known_.counted == 0 && records_.size() == 1 && isUntouchedBlank(records_.front()))
        return PuzzleFileDigest::ofFileApartFromDate(encodePuzzleFile(header_, {})) == known_.digest;
    return PuzzleFileDigest::ofFileApartFromDate(bytes) == known_.digest;
}

void PuzzleFileDigest::addWord(std::uint64_t word)
{
    std::uint64_t& lane = lanes_[(length_ / 8 - 1) % lanes_.size()];
    lane = mix(lane, word);
}

void PuzzleFileDigest::add(std::string_view bytes)
{
    // Up to eight bytes as a little-endian word, the first in its lowest byte.
    const auto bytesAt = [&bytes](std::size_t from, std::size_t n) {
        std::uint64_t word = 0;
        if (n == 0)
            return word;
        std::memcpy(&word, bytes.data() + from, n);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return word;
    };
    const auto wordAt = [&bytesAt](std::size_t from) { return bytesAt(from, 8); };
    std::size_t at = 0;
    // A word begun earlier is finished first, then whole words are taken as they stand.
    if (const std::size_t begun = length_ % 8; begun != 0) {
        at = std::min(8 - begun, bytes.size());
        pending_ |= bytesAt(0, at) << (8 * begun);
        length_ += at;
        if (length_ % 8 != 0)
            return;
        addWord(pending_);
        pending_ = 0;
    }
    // Whole words go to the lanes in turn, the next word to lane (length_ / 8) % 4. The lanes are
    // held turned so that this one comes first, and four words at a time are mixed into four
    // lanes that do not wait for each other.
    const std::size_t words = (bytes.size() - at) / 8;
    if (words > 0) {
        const std::size_t first = (length_ / 8) % lanes_.size();
        std::array<std::uint64_t, 4> turned{};
        for (std::size_t k = 0; k < turned.size(); ++k)
            turned[k] = lanes_[(first + k) % lanes_.size()];
        std::size_t w = 0;
        for (; w + 4 <= words; w += 4, at += 32) {
            turned[0] = mix(turned[0], wordAt(at));
            turned[1] = mix(turned[1], wordAt(at + 8));
            turned[2] = mix(turned[2], wordAt(at + 16));
            turned[3] = mix(turned[3], wordAt(at + 24));
        }
        for (std::size_t k = 0; w < words; ++w, ++k, at += 8)
            turned[k] = mix(turned[k], wordAt(at));
        for (std::size_t k = 0; k < turned.size(); ++k)
            lanes_[(first + k) % lanes_.size()] = turned[k];
        length_ += 8 * words;
    }
    // The bytes of a word not yet whole wait for the next ones.
    pending_ = bytesAt(at, bytes.size() - at);
    length_ += bytes.size() - at;
}

PuzzleFileDigest PuzzleFileDigest::ofFileApartFromDate(std::string_view bytes)
{
    constexpr std::size_t dateStart = PuzzleHeaderDateOffset;
    constexpr std::size_t dateEnd = PuzzleHeaderDateOffset + PuzzleHeaderDateBytes;
    PuzzleFileDigest digest;
    digest.add(bytes.substr(0, dateStart));
    if (bytes.size() > dateStart) {
        constexpr std::array<char, PuzzleHeaderDateBytes> noDate{};
        digest.add(std::string_view(noDate.data(), std::min(noDate.size(), bytes.size() - dateStart)));
    }
    if (bytes.size() > dateEnd)
        digest.add(bytes.substr(dateEnd));
    return digest;
}

bool PuzzleStore::fileChangedSinceKnown(const QString& path) const
{
    if (known_.path.isEmpty() || known_.path != path || !known_.identity)
        return false;
    const std::optional<PuzzleFileIdentity> now = puzzleFileIdentity(path);
    return now && *now != *known_.identity;
}

std::optional<PuzzleFileIdentity> puzzleFileIdentity(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return std::nullopt;
    return PuzzleFileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                              static_cast<std::uint64_t>(info.st_size),
                              static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::string defaultPuzzleText()
{
    // Through a string_view: clang 14 crashes on a std::string variable made from the literal.
    constexpr std::string_view text = "****************  Der  neue  **Rätsel-Editor****************"_ansi;
    return std::string(text);
}

std::string puzzleTimestampNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
}

void InitPuzzleStore(PuzzleStore& store)
{
    store = PuzzleStore();
}

void FreePuzzleStore(PuzzleStore& store)
{
    store.replace(newPuzzleFileHeader(), {});
}

std::string PadPuzzleText(std::string_view text)
{
    std::string out(text.substr(0, PuzzleTextLength));
    out.resize(PuzzleTextLength, ' ');
    return out;
}

void NewPuzzle(int n, PuzzleStore& store)
{
    TPuzzleRecord& rec = store.record(n);
    rec = TPuzzleRecord();
    rec.Timestamp = puzzleTimestampNow();
}

std::string GetPuzzleText(int n, const PuzzleStore& store)
{
    return store.record(n).Text;
}

void SetPuzzleText(int n, std::string_view text, PuzzleStore& store)
{
    store.record(n).Text = PadPuzzleText(text);
}

std::string GetSachgebiet(int n, const PuzzleStore& store)
{
    return store.record(n).Sachgebiet;
}

void SetSachgebiet(int n, std::string_view text, PuzzleStore& store)
{
    store.record(n).Sachgebiet = std::string(text);
}

std::string GetKommentar(int n, const PuzzleStore& store)
{
    return store.record(n).Kommentar;
}

void SetKommentar(int n, std::string_view text, PuzzleStore& store)
{
    store.record(n).Kommentar = std::string(text);
}

int GetSchwierigkeit(int n, const PuzzleStore& store)
{
    return store.record(n).Schwierigkeit;
}

void SetSchwierigkeit(int n, int value, PuzzleStore& store)
{
    store.record(n).Schwierigkeit = static_cast<std::uint8_t>(value);
}

std::string GetTimestampText(int n, const PuzzleStore& store)
{
    return store.record(n).Timestamp;
}

void StampPuzzle(int n, PuzzleStore& store)
{
    store.record(n).Timestamp = puzzleTimestampNow();
}

int LetterCount(int n, const PuzzleStore& store)
{
    const std::string& text = store.record(n).Text;
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
}

int GetPuzzleCount(const PuzzleStore& store)
{
    return static_cast<int>(store.records().size());
}

void SetPuzzleCount(int count, PuzzleStore& store)
{
    store.setCount(count);
}

std::optional<TPuzzleFileHeader> ReadPuzzleFileHeader(const QString& path)
{
    const std::optional<std::string> bytes = readRegularFile(path, PuzzleHeaderSize);
    if (!bytes || bytes->size() < PuzzleHeaderSize)
        return std::nullopt;
    return decodePuzzleHeader(*bytes);
}

bool IsPuzzleFileHeader(const std::optional<TPuzzleFileHeader>& header)
{
    return header && hasPuzzleMagic(*header) && isReadablePuzzleVersion(*header);
}

bool IsPuzzleFile(const QString& path)
{
    return IsPuzzleFileHeader(ReadPuzzleFileHeader(path));
}

int FilePuzzleCount(const QString& path)
{
    const auto header = ReadPuzzleFileHeader(path);
    return header ? header->Count : 0;
}

std::string FileVersion(const QString& path)
{
    const auto header = ReadPuzzleFileHeader(path);
    return header ? header->Version.text() : std::string();
}

std::string FileDate(const QString& path)
{
    const auto header = ReadPuzzleFileHeader(path);
    return header ? header->Date.text() : std::string();
}

MessageBoxRequest unreadablePuzzleFileBox(const QString& path, const QString& reason)
{
    return {QStringLiteral("Fehler beim Laden einer Rätseldatei"),
            QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: %2").arg(path, reason), MsgIcon::Error};
}

bool LoadPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest, const LoadFailureBoxes& showBox,
                    bool* unreadable)
{
    std::optional<PuzzleFileIdentity> identity;
    ReadPuzzles read = readPuzzleFile(path, MaxPuzzles, &identity);
    PuzzleFileContent& content = read.content;
    if (unreadable)
        *unreadable = !read.refused.isEmpty();
    if (content.fault != PuzzleFileFault::None) {
        showLoadFailure(path, read, showBox);
        // Callers show record 1 after a failed load, so there must be one.
        if (GetPuzzleCount(store) == 0)
            store.replace(store.header(), {welcomeRecord()});
        return false;
    }
    if (rest)
        *rest = content.rest;
    store.setKnownFile({path, identity, true, read.digest, content.header.Count, content.rest});
    store.replace(std::move(content.header), std::move(content.records));
    return true;
}

bool AppendPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest)
{
    const std::size_t room = static_cast<std::size_t>(MaxPuzzles - GetPuzzleCount(store));
    std::optional<PuzzleFileIdentity> identity;
    ReadPuzzles read = readPuzzleFile(path, room, &identity);
    PuzzleFileContent& content = read.content;
    if (content.fault != PuzzleFileFault::None) {
        showLoadFailure(path, read, {});
        return false;
    }
    if (rest)
        *rest = content.rest;
    // Taken whole, the file becomes the one a save writes to (the editor makes it its current
    // file): which file it is stays known, its content not, for the store holds more than it.
    if (content.header.Count <= room)
        store.setKnownFile({path, identity, false, {}, content.header.Count, content.rest});
    store.append(std::move(content.records));
    return true;
}

bool SavePuzzleFile(const QString& path, PuzzleStore& store)
{
    return SavePuzzleFile(path, store, todayShortDate());
}

bool SavePuzzleFile(const QString& path, PuzzleStore& store, std::string_view headerDate)
{
    store.markSaved(headerDate);
    std::string bytes = encodePuzzleFile(store.header(), store.records());
    // Nothing to write when the file holds this already; decided from what the store read or
    // wrote last, without reading the file again.
    if (store.fileHoldsAlready(path, bytes))
        return true;
    const bool existed = puzzleFileIdentity(path).has_value();
    const SaveResult saved = saveFileSafely(path, bytes);
    if (!saved) {
        // Only a file that was there stays as it was; a new one was never made.
        QString text = QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gespeichert werden: %2").arg(path, saved.text());
        if (existed)
            text += QStringLiteral("\r\nDie bisherige Datei bleibt unverändert.");
        messageBox(QStringLiteral("Fehler beim Speichern einer Rätseldatei"), text, MsgIcon::Error);
        return false;
    }
    const int counted = store.header().Count;
    store.setKnownFile({path, puzzleFileIdentity(path), true, PuzzleFileDigest::ofFileApartFromDate(bytes), counted, {}});
    return true;
}

} // namespace vk
