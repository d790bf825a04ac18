/*
 * Turns the highscore table into the bytes of its file and back, and keeps THighscore's table in
 * step with that file. HighscoreBytes writes three header lines and 25 records of five scrambled,
 * length-prefixed fields. HighscorePartial reads them back entry by entry and stops at the first
 * fault, while HighscoreFromBytes accepts only a file with no fault at all. THighscore holds the
 * table together with pending_, enteredThisRun_ and edited_; LoadHighscore resets them before
 * reading through file_, and SaveHighscore builds the bytes inside file_.save's callback from the
 * table on disk. shown_ keeps a failure cause from being reported twice until a good save clears
 * it.
 */
#include "gamefiles/highscore.h"

#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/keptfile.h"
#include "platform/readfile.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cstdio>
#include <charconv>

namespace vk {

using namespace vk::literals;

namespace {

// The _ansi literal gives the header in the file's ANSI bytes; reading never compares the header
// lines and only skips three lines that end in CR LF.
constexpr std::string_view Header1 = "// Highscoredatei für das Spiel Lunara Kreis von Vako-Software"_ansi;
constexpr std::string_view Header2 = "// nicht manuell ändern!"_ansi;
// The name and date of every default entry, set by DefaultTable and by DeletePlace for the freed
// last place.
constexpr std::string_view Vacant = "Unbelegt";
constexpr std::string_view VacantDate = "01.06.98";
constexpr std::string_view LinesEnd = "\r\n";

std::string ansi(const QString& text)
{
    return toAnsi(text);
}

// A length byte counts at most 255, so a longer name keeps only its first LongestHighscoreName
// bytes; a 300-byte name is stored as its first 255.
std::string_view clipped(std::string_view name)
{
    return name.substr(0, std::min(name.size(), LongestHighscoreName));
}

// ---- Writing ----------------------------------------------------------------------------------

void WriteHighscoreLine(std::string& fileBytes, std::string_view text)
{
    fileBytes += text;
    fileBytes += LinesEnd;
}

// The length byte is written plain and the content scrambled; clipping keeps the size within one
// byte. Example: the place "12" becomes the byte 2 followed by its two scrambled bytes.
void WriteField(std::string& fileBytes, std::string_view text)
{
    std::string field(clipped(text));
    ScrambleField(field);
    fileBytes += static_cast<char>(field.size());
    fileBytes += field;
}

// ---- Reading ----------------------------------------------------------------------------------

// The bytes of a file with a read position; every read checks against the bytes present.
struct Reader {
    std::string_view bytes;
    std::size_t pos = 0;

    std::size_t rest() const { return bytes.size() - pos; }
};

// Skips one header line: up to and including the first CR that is directly followed by LF.
bool ReadHighscoreLine(Reader& reader)
{
    // Only the pair CR LF ends a line; a lone CR or LF belongs to the line.
    const std::size_t finish = reader.bytes.find(LinesEnd, reader.pos);
    if (finish == std::string_view::npos)
        return false;
    reader.pos = finish + LinesEnd.size();
    return true;
}

bool ReadField(Reader& reader, std::string& text)
{
    if (reader.rest() < 1)
        return false;
    // Read as unsigned char so that lengths 128..255 do not turn negative.
    const auto length = static_cast<unsigned char>(reader.bytes[reader.pos]);
    // Both the length byte and all n content bytes must be present; on a short record pos stays
    // where it was.
    if (reader.rest() < 1u + length)
        return false;
    text.assign(reader.bytes.substr(reader.pos + 1, length));
    reader.pos += 1u + length;
    // Unscrambled after slicing, because ScrambleField undoes itself.
    ScrambleField(text);
    return true;
}

// from_chars takes a leading '-' but no '+' or blanks; the whole text must be used, and a value
// outside int32 fails. Examples: "-5" gives -5, while "12a" and "" give nullopt.
std::optional<std::int32_t> decimal(std::string_view text)
{
    std::int32_t wert = 0;
    const auto [finish, failure] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (text.empty() || failure != std::errc() || finish != text.data() + text.size())
        return std::nullopt;
    return wert;
}

tHighscoreEntry emptyEntry(std::string_view name, std::string_view dateText, std::int32_t score)
{
    return tHighscoreEntry{std::string(name), std::string(dateText), score, false};
}

void report(const QString& text)
{
    messageBox(QStringLiteral("Fehler"), text, MsgIcon::Error);
}

} // namespace

QString HighscorePath()
{
    return QDir(GetSpecialFolder(SpecialFolder::Documents))
        .filePath(fromAnsi(HighscoreFolder) + QLatin1Char('/') + fromAnsi(HighscoreFileName));
}

// The position p is i + 1. The unsigned char cast takes the sum mod 256, and the step is its own
// inverse: byte b becomes C - b + p, and C - (C - b + p) + p gives b again.
void ScrambleField(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(static_cast<unsigned char>(ScrambleConstant - byte + (i + 1)));
    }
}

// A number wider than width is not cut: 42 with width 5 gives "   42", and 123456 with width 3
// gives "123456".
std::string PadLeft(std::int32_t number, int width)
{
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

QString HighscoreDate(const QDate& date)
{
    // The program is German: its dates read so whatever the locale, short as in the table.
    return date.toString(QStringLiteral("dd.MM.yy"));
}

// Only the time text depends on the locale; the date goes through HighscoreDate. All 25 entries
// are written, including scratch slot 25.
std::string HighscoreBytes(const HighscoreTable& scoreTable, const QDateTime& current, const QLocale& locale)
{
    std::string fileBytes;
    WriteHighscoreLine(fileBytes, Header1);
    WriteHighscoreLine(fileBytes, Header2);
    const QString dateText = HighscoreDate(current.date());
    const QString time = locale.toString(current, locale.timeFormat(QLocale::LongFormat)).trimmed();
    WriteHighscoreLine(fileBytes, "// <ver>1.00</ver><dat>" + ansi(dateText) + "</dat><tim>" + ansi(time) + "</tim>");
    for (int k = 1; k <= HighscoreEntries; ++k) {
        const tHighscoreEntry& entry = scoreTable[k];
        const std::string_view name = clipped(entry.Name);
        WriteField(fileBytes, std::to_string(k));
        WriteField(fileBytes, name);
        WriteField(fileBytes, entry.Date);
        WriteField(fileBytes, std::to_string(entry.Score));
        // The length of the clipped name, so that field 5 matches what field 2 holds.
        WriteField(fileBytes, std::to_string(name.size()));
        fileBytes += LinesEnd;
    }
    return fileBytes;
}

// Entry k is written into the table only after its five fields, a numeric score and its CR LF have
// all been read. A failing record therefore leaves entry k untouched, and the result counts whole
// entries. The place number and name-length fields are read only to step past them. Missing header
// lines give 0; bytes after record 25 give 25 with failure set.
int HighscorePartial(std::string_view bytes, HighscoreTable& scoreTable, QString& failure)
{
    Reader reader{bytes};
    for (int textLine = 1; textLine <= 3; ++textLine) {
        if (!ReadHighscoreLine(reader)) {
            failure = QStringLiteral("Die Kopfzeilen sind unvollständig.");
            return 0;
        }
    }
    for (int k = 1; k <= HighscoreEntries; ++k) {
        std::string fields[5];
        for (std::string& field : fields) {
            if (!ReadField(reader, field)) {
                failure = QStringLiteral("Die Datei endet vorzeitig (Eintrag %1).").arg(k);
                return k - 1;
            }
        }
        const auto score = decimal(fields[3]);
        if (!score) {
            failure = QStringLiteral("Die Punktzahl von Eintrag %1 ist keine Zahl.").arg(k);
            return k - 1;
        }
        // With fewer than two bytes left, the substring is shorter and so also counts as not
        // closed.
        if (bytes.substr(reader.pos, LinesEnd.size()) != LinesEnd) {
            failure = QStringLiteral("Eintrag %1 ist nicht richtig abgeschlossen.").arg(k);
            return k - 1;
        }
        reader.pos += LinesEnd.size();
        scoreTable[k] = tHighscoreEntry{std::move(fields[1]), std::move(fields[2]), *score, false};
    }
    // What follows the last record is no part of a highscore file: the file is damaged.
    if (reader.pos < bytes.size())
        failure = reader.rest() == 1 ? QStringLiteral("Nach dem letzten Eintrag steht noch 1 Byte.")
                                     : QStringLiteral("Nach dem letzten Eintrag stehen noch %1 Bytes.").arg(reader.rest());
    return HighscoreEntries;
}

// failure is cleared first, because HighscorePartial sets it only on a fault; a file read whole
// but followed by trailing bytes is also refused.
std::optional<HighscoreTable> HighscoreFromBytes(std::string_view bytes, QString& failure)
{
    HighscoreTable scoreTable;
    failure.clear();
    if (HighscorePartial(bytes, scoreTable, failure) != HighscoreEntries || !failure.isEmpty())
        return std::nullopt;
    return scoreTable;
}

QLocale HighscoreLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// Path is declared before file_ and so is initialized first, which file_ needs because it is built
// from Path.
THighscore::THighscore()
    : Path(HighscorePath()), Now([] { return QDateTime::currentDateTime(); }), file_(Path, LargestHighscoreFile)
{
    DefaultTable(Highscores);
}

// Setting edited_ and emptying pending_ make the next save replace the table on disk instead of
// merging its old entries back in.
void THighscore::ResetHighscore()
{
    DefaultTable(Highscores);
    edited_ = true;
    pending_.clear();
}

// The scores 100 - k run from 99 for entry 1 down to 75 for entry 25, so the table is already in
// descending order.
void THighscore::DefaultTable(HighscoreTable& scoreTable)
{
    for (int k = 1; k <= HighscoreEntries; ++k)
        scoreTable[k] = emptyEntry(Vacant, VacantDate, 100 - k);
}

void THighscore::SortIn(HighscoreTable& scoreTable, const tHighscoreEntry& entry)
{
    scoreTable[HighscoreNewcomer] = entry;
    SortTable(scoreTable);
}

// The entry goes into pending_, which each good save empties, and into enteredThisRun_, which is
// kept for the run so later saves still mark it new. The date comes from Now, which tests can
// replace.
void THighscore::AddHighscore(std::string_view name, std::int32_t score)
{
    const std::string dateText = ansi(HighscoreDate(Now().date()));
    const tHighscoreEntry entry{std::string(clipped(name)), dateText, score, true};
    SortIn(Highscores, entry);
    pending_.push_back(entry);
    enteredThisRun_.push_back(entry);
    Changed = true;
}

void THighscore::SortHighscore()
{
    SortTable(Highscores);
}

// A bubble sort over entries 1..24 that uses entry 25 as the swap slot. Only a strictly smaller
// score moves down, so equal scores keep their order. Each pass lifts an entry by at most one
// place, so a score at 21 that belongs on place 1 needs 20 passes; 25 passes are made.
void THighscore::SortTable(HighscoreTable& scoreTable)
{
    constexpr int Swap = HighscoreEntries;
    for (int pass = 1; pass <= HighscoreEntries; ++pass) {
        for (int j = 1; j < HighscoreLastPlace; ++j) {
            if (scoreTable[j].Score < scoreTable[j + 1].Score) {
                scoreTable[Swap] = scoreTable[j];
                scoreTable[j] = scoreTable[j + 1];
                scoreTable[j + 1] = scoreTable[Swap];
            }
        }
    }
}

// Only shown places can be deleted. The entries below move up one, including those from 21..24,
// and the freed place 24 gets score 10 rather than a default score.
void THighscore::DeletePlace(int place)
{
    if (place < 1 || place > HighscorePlaces)
        return;
    for (int k = place; k < HighscoreLastPlace; ++k)
        Highscores[k] = Highscores[k + 1];
    Highscores[HighscoreLastPlace] = emptyEntry(Vacant, VacantDate, 10);
    edited_ = true;
    pending_.clear();
    Changed = true;
}

void THighscore::LoadHighscore()
{
    // The table, Changed, edited_ and pending_ are reset first, so every early return leaves the
    // default table.
    DefaultTable(Highscores);
    Changed = false;
    edited_ = false;
    pending_.clear();
    file_.setPath(Path);
    const QString shownPath = QDir::toNativeSeparators(Path);
    QString movedAside;
    const KeptRead read = file_.read(&movedAside);
    // A file moved aside unread counts as missing; movedAside then names its copy and the user is
    // told. Otherwise a missing file is passed over silently.
    if (read.missing()) {
        if (!movedAside.isEmpty())
            report(QStringLiteral("Die Highscoredatei \"%1\" ist beschädigt: %2\r\n%3"
                                  "Die Highscore-Tabelle beginnt mit den Grundeinträgen.")
                       .arg(shownPath, fromAnsi(tooLargeReason(LargestHighscoreFile)), DamagedCopyNote(movedAside)));
        return;
    }
    // readable() false means the file is there but could not be read. firstTime records
    // UnreadableCause, the same cause a refused save uses, so the run reports this only once.
    if (!read.readable()) {
        // Not read at all, so nothing is known to be wrong with it: it stays where it is, and
        // nothing of this run is written over it.
        if (shown_.firstTime(UnreadableCause))
            report(QStringLiteral("Die Highscoredatei \"%1\" konnte nicht gelesen werden: %2\r\n"
                                  "Sie bleibt, wie sie ist, und neue Einträge werden nicht in ihr gespeichert, "
                                  "solange sie sich nicht lesen lässt. Die Highscore-Tabelle beginnt mit den Grundeinträgen.")
                       .arg(shownPath, read.reason));
        return;
    }
    // readTable starts as the default table, so the places after the damage keep their default
    // entries.
    HighscoreTable readTable = Highscores;
    QString failure;
    const int healthy = HighscorePartial(read.bytes, readTable, failure);
    // An empty failure means all 25 entries were read with nothing after them.
    if (failure.isEmpty()) {
        Highscores = readTable;
        return;
    }
    // The entries before the damage stay; the default entries fill the other places and are
    // sorted in, as new scores would be.
    for (int k = 1; k <= healthy; ++k)
        Highscores[k] = readTable[k];
    // Sorting mixes the default scores in with the surviving ones: a read entry of 50 drops below
    // the defaults 96..76.
    SortHighscore();
    Changed = true;
    edited_ = true; // the mended table replaces the damaged file, once a copy of it is kept
    QString copy;
    // The damaged bytes are copied before anything can replace them. When no copy can be made,
    // DamageNotKeptCause is recorded so that the refused save does not report it again.
    const bool kept = file_.keepDamaged(read.bytes, copy);
    // healthy is 25 only when the fault is bytes after the last record.
    const QString adopted = healthy == HighscoreEntries ? QStringLiteral("Alle Einträge wurden übernommen.")
                            : healthy == 0 ? QStringLiteral("Es ließ sich kein Eintrag lesen; die Tabelle beginnt mit den Grundeinträgen.")
                            : healthy == 1 ? QStringLiteral("Der erste Eintrag wurde übernommen, die übrigen Plätze beginnen mit den Grundeinträgen.")
                                           : QStringLiteral("Die ersten %1 Einträge wurden übernommen, die übrigen Plätze beginnen mit den Grundeinträgen.").arg(healthy);
    const QString after = kept ? DamagedCopyNote(copy)
                               : QStringLiteral("Von der Datei kann keine Kopie aufbewahrt werden; sie bleibt deshalb, wie sie ist, "
                                                "und der Highscore wird nicht in ihr gespeichert.");
    // trimmed drops the line break that ends the copy note.
    report(QStringLiteral("Die Highscoredatei ist beschädigt:\r\n%1\r\n%2\r\n\r\n%3\r\n%4")
              .arg(shownPath, failure, adopted, after).trimmed());
    if (!kept)
        shown_.firstTime(DamageNotKeptCause);
}

// Always returns false, so a save path can return its result directly.
bool THighscore::SaveFailed(const QString& cause, const QString& text)
{
    // A table that stays unsaved is reported once for each cause, not again at the program's end.
    if (shown_.firstTime(cause))
        report(text);
    return false;
}

bool THighscore::SaveHighscore()
{
    file_.setPath(Path);
    const QString shownPath = QDir::toNativeSeparators(Path);
    HighscoreTable merged = Highscores;
    // Another game may have saved since this one read the file: its entries are read again under
    // the lock and this game's are added to them, so that neither game's scores are lost.
    const KeptSave saved = file_.save([&](const KeptRead& onDisk, bool& damaged) {
        merged = Highscores;
        if (onDisk.readable()) {
            QString failure;
            HighscoreTable table;
            HighscorePartial(onDisk.bytes, table, failure);
            damaged = !failure.isEmpty();
            // Only a sound table on disk, in a run that was not edited, is merged: the disk
            // entries with pending_ sorted in. Otherwise this run's table is written as it is.
            if (!damaged && !edited_) {
                merged = table;
                for (const tHighscoreEntry& entry : pending_)
                    SortIn(merged, entry);
            }
        }
        // This run's entries stay marked as new wherever they landed.
        std::vector<tHighscoreEntry> newOnes = enteredThisRun_;
        // Each score of this run marks at most one entry, the first equal one in table order, and
        // is then removed from the list, so two equal scores of this run mark two entries.
        for (int k = 1; k <= HighscoreEntries; ++k) {
            tHighscoreEntry& entry = merged[k];
            const auto same = std::find_if(newOnes.begin(), newOnes.end(), [&](const tHighscoreEntry& mine) {
                return mine.Name == entry.Name && mine.Date == entry.Date && mine.Score == entry.Score;
            });
            entry.IsNew = same != newOnes.end();
            if (entry.IsNew)
                newOnes.erase(same);
        }
        return HighscoreBytes(merged, Now());
    });
    if (!saved) {
        // A refused save shares UnreadableCause with the report from loading, and a copy that
        // could not be kept shares DamageNotKeptCause. Any other failure is keyed by its reason
        // text, so different errors are each reported once.
        const QString cause = saved.refused ? UnreadableCause : saved.damageNotKept ? DamageNotKeptCause : saved.reason;
        return SaveFailed(cause, QStringLiteral("Der Highscore konnte nicht gespeichert werden:\r\n%1\r\n%2").arg(shownPath, saved.reason));
    }
    // The saved table, including scores another game saved, becomes the shown one; forgetting
    // shown_ lets a later failure be reported again.
    Highscores = merged;
    pending_.clear();
    edited_ = false;
    Changed = false;
    shown_.forget();
    return true;
}

bool THighscore::SaveHighscoreIfChanged()
{
    // Nothing is saved, and true is returned, while Changed is false.
    return !Changed || SaveHighscore();
}

} // namespace vk
