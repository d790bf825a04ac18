#include "puzzles/puzzlestore.h"

#include "platform/msgbox.h"
#include "platform/readfile.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace vk {

using namespace vk::literals;


namespace {

TPuzzleRecord welcomeRecord()
{
    TPuzzleRecord rec;
    rec.Text = defaultPuzzleText();
    return rec;
}

// The largest record a puzzle file can hold: the record bytes, a timestamp and two texts as
// long as their 16-bit sizes allow.
constexpr std::uint64_t LargestPuzzleRecord = PuzzleRecordSize + PuzzleTimestampLength + 2 * 0xFFFFull;
// No puzzle file is larger than a header and MaxPuzzles of the largest records.
constexpr std::uint64_t LargestPuzzleFile = PuzzleHeaderSize + MaxPuzzles * LargestPuzzleRecord;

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
              QStringLiteral("Die Rätseldatei \"%1\" kann nicht gelesen werden: %2").arg(path, read.refused), MsgIcon::Error});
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

// Reads and checks the whole file; a missing file counts as too short. The header is read first:
// a file that is no puzzle file is not read further, and one larger than its count of the
// largest records could fill is damaged and never read whole.
ReadPuzzles readPuzzleFile(const QString& path, std::size_t maxRecords)
{
    const auto refused = [](const ReadResult& read) {
        ReadPuzzles result{PuzzleFileContent{PuzzleFileFault::TooShort, {}, {}, {}}, {}};
        if (read.error != ENOENT)
            result.refused = fromAnsi(read.reason);
        return result;
    };
    const ReadResult head = readFileStart(path, PuzzleHeaderSize);
    if (!head)
        return refused(head);
    if (head.bytes.size() < PuzzleHeaderSize)
        return {PuzzleFileContent{PuzzleFileFault::TooShort, {}, {}, {}}, {}};
    const TPuzzleFileHeader header = decodePuzzleHeader(head.bytes);
    if (!hasPuzzleMagic(header) || !isReadablePuzzleVersion(header))
        return {decodePuzzleFile(head.bytes, maxRecords, puzzleTimestampNow()), {}};
    const std::uint64_t limit = PuzzleHeaderSize + std::uint64_t(header.Count) * LargestPuzzleRecord;
    static_assert(LargestPuzzleFile >= PuzzleHeaderSize + 0xFFFFull * LargestPuzzleRecord);
    const ReadResult whole = readFileLimited(path, std::min(limit, LargestPuzzleFile));
    if (!whole) {
        if (whole.tooLarge)
            return {PuzzleFileContent{PuzzleFileFault::Damaged, header, {}, {}}, {}};
        return refused(whole);
    }
    return {decodePuzzleFile(whole.bytes, maxRecords, puzzleTimestampNow()), {}};
}

// Whether the file already holds exactly these bytes, apart from the date of its last save: then
// saving would change nothing of its content, and the file is left alone.
bool fileHoldsAlready(const QString& path, std::string_view bytes)
{
    const ReadResult existing = readFileLimited(path, bytes.size());
    if (!existing || existing.bytes.size() != bytes.size())
        return false;
    constexpr std::size_t dateStart = PuzzleHeaderDateOffset;
    constexpr std::size_t dateEnd = PuzzleHeaderDateOffset + PuzzleHeaderDateBytes;
    const std::string_view old = existing.bytes;
    return old.substr(0, dateStart) == bytes.substr(0, dateStart) && old.substr(dateEnd) == bytes.substr(dateEnd);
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
    return store.count();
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

PuzzleFileRest FileRest(const QString& path)
{
    const ReadPuzzles read = readPuzzleFile(path, 0);
    return read.content.fault == PuzzleFileFault::None ? read.content.rest : PuzzleFileRest{};
}

bool LoadPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest, const LoadFailureBoxes& showBox)
{
    ReadPuzzles read = readPuzzleFile(path, MaxPuzzles);
    PuzzleFileContent& content = read.content;
    if (content.fault != PuzzleFileFault::None) {
        showLoadFailure(path, read, showBox);
        // Callers show record 1 after a failed load, so there must be one.
        if (store.count() == 0)
            store.replace(store.header(), {welcomeRecord()});
        return false;
    }
    if (rest)
        *rest = content.rest;
    store.replace(std::move(content.header), std::move(content.records));
    return true;
}

bool AppendPuzzleFile(const QString& path, PuzzleStore& store, PuzzleFileRest* rest)
{
    const std::size_t room = static_cast<std::size_t>(MaxPuzzles - store.count());
    ReadPuzzles read = readPuzzleFile(path, room);
    PuzzleFileContent& content = read.content;
    if (content.fault != PuzzleFileFault::None) {
        showLoadFailure(path, read, {});
        return false;
    }
    if (rest)
        *rest = content.rest;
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
    const std::string bytes = encodePuzzleFile(store.header(), store.records());
    if (fileHoldsAlready(path, bytes))
        return true;

    const SaveResult saved = saveFileSafely(path, bytes);
    if (!saved)
        messageBox(QStringLiteral("Fehler beim Speichern einer Rätseldatei"),
                   QStringLiteral("Die Rätseldatei \"%1\" konnte nicht gespeichert werden: %2\r\n"
                                  "Die bisherige Datei bleibt unverändert.")
                       .arg(path, fromAnsi(saved.reason)),
                   MsgIcon::Error);
    const bool written = saved.ok;
    return written;
}

} // namespace vk
