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
#include <cerrno>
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
    std::string counted; // the header and the counted records as they stand in the file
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
        show({QStringLiteral("Fehler beim Laden einer Rätseldatei"),
              QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gelesen werden: %2").arg(path, read.refused), MsgIcon::Error});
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

// The bytes of the header and of the records it counts, read piece by piece, and a measure of
// what follows them. Nothing behind the counted records is kept, so a file of gigabytes costs
// no more memory than its counted puzzles. Stops early when the file ends or a read fails.
struct CountedPart {
    std::string bytes;
    bool complete = false;
    PuzzleFileRest rest;
};

// The sizes of the two texts in a record's fixed part.
std::size_t textBlocksOf(std::string_view fixedPart)
{
    const auto u16At = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<std::uint8_t>(fixedPart[at]))
               | static_cast<std::size_t>(static_cast<std::uint8_t>(fixedPart[at + 1])) << 8;
    };
    return u16At(PuzzleTextLength) + u16At(PuzzleTextLength + 2);
}

CountedPart readCountedPart(FileStream& file, std::string head, const TPuzzleFileHeader& header)
{
    CountedPart part;
    part.bytes = std::move(head);
    const bool withTimestamp = header.Version.text() == PuzzleVersionCurrent;
    const std::size_t fixed = PuzzleRecordSize + (withTimestamp ? PuzzleTimestampLength : 0);
    for (std::size_t i = 0; i < header.Count; ++i) {
        const std::size_t at = part.bytes.size();
        if (!file.read(fixed, part.bytes))
            return part;
        if (!file.read(textBlocksOf(std::string_view(part.bytes).substr(at)), part.bytes))
            return part;
    }
    part.complete = true;
    // What follows is measured: its size, and the whole records it begins with, counted as far
    // as a store could ever take them (no further, so that a file of gigabytes is not walked).
    part.rest.bytes = static_cast<std::size_t>(file.remaining());
    std::string scratch;
    while (file.remaining() > 0 && !part.rest.moreRecords) {
        scratch.clear();
        if (!file.read(fixed, scratch) || !file.skip(textBlocksOf(scratch)))
            break;
        part.rest.moreRecords = ++part.rest.records == static_cast<std::size_t>(MaxPuzzles) && file.remaining() > 0;
    }
    return part;
}

// Reads and checks the file; a missing file counts as too short. The header is read first: a file
// that is no puzzle file is not read further, and no file is read beyond what the format allows.
ReadPuzzles readPuzzleFile(const QString& path, std::size_t maxRecords,
                           std::optional<PuzzleFileIdentity>* identity = nullptr)
{
    const auto refused = [](const ReadResult& read) {
        ReadPuzzles result{PuzzleFileContent{PuzzleFileFault::TooShort, {}, {}, {}}, {}, {}};
        if (read.error != ENOENT)
            result.refused = read.text();
        return result;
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
    CountedPart part = readCountedPart(file, std::move(head), header);
    if (file.failed())
        return refused(file.failure()); // bytes that could not be read are no damage
    if (!part.complete)
        return {PuzzleFileContent{PuzzleFileFault::Damaged, header, {}, {}}, {}, {}};
    ReadPuzzles read{decodePuzzleFile(part.bytes, maxRecords, puzzleTimestampNow()), {}, std::move(part.bytes)};
    read.content.rest = part.rest;
    return read;
}

// Two puzzle files that differ at most in the date of their last save.
bool sameApartFromDate(std::string_view a, std::string_view b)
{
    constexpr std::size_t dateStart = PuzzleHeaderDateOffset;
    constexpr std::size_t dateEnd = PuzzleHeaderDateOffset + PuzzleHeaderDateBytes;
    return a.size() == b.size() && a.size() >= dateEnd && a.substr(0, dateStart) == b.substr(0, dateStart)
           && a.substr(dateEnd) == b.substr(dateEnd);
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
        return sameApartFromDate(encodePuzzleFile(header_, {}), known_.bytes);
    return sameApartFromDate(bytes, known_.bytes);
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

bool LoadPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest, const LoadFailureBoxes& showBox)
{
    std::optional<PuzzleFileIdentity> identity;
    ReadPuzzles read = readPuzzleFile(path, MaxPuzzles, &identity);
    PuzzleFileContent& content = read.content;
    if (content.fault != PuzzleFileFault::None) {
        showLoadFailure(path, read, showBox);
        // Callers show record 1 after a failed load, so there must be one.
        if (GetPuzzleCount(store) == 0)
            store.replace(store.header(), {welcomeRecord()});
        return false;
    }
    if (rest)
        *rest = content.rest;
    store.setKnownFile({path, identity, true, std::move(read.counted), content.header.Count, content.rest});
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
    store.setKnownFile({path, puzzleFileIdentity(path), true, std::move(bytes), counted, {}});
    return true;
}

} // namespace vk
