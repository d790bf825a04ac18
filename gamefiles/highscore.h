#pragma once
// The best game totals ever reached on this computer: a table of 25 entries, of which places
// 1 to 20 are shown, and its file "highscore.dat" in the folder "Lunara Kreis" of the documents
// folder.
//
// The table: entries 1..20 are the shown places; entry 21 takes every new score before it is
// sorted in; 22..24 are further places that are sorted but never shown; entry 25 is the scratch
// slot of the sort. All 25 are stored.
//
// The file, byte for byte:
//   three header lines, each ended by CR LF:
//     "// Highscoredatei für das Spiel Lunara Kreis von Vako-Software"
//     "// nicht manuell ändern!"
//     "// <ver>1.00</ver><dat>DATE</dat><tim>TIME</tim>" with the date of saving in the German
//       short date format (dd.MM.yy) and the time in the German long time format, whatever the
//       user's locale;
//   then 25 records, for entries 1..25: five fields and CR LF. The fields: the place number
//   1..25, the name, the date, the score (decimal, with "-" when negative) and the length of the
//   name in bytes, all as Windows-1252 text. A field is one length byte n and n bytes, each byte
//   at 1-based position i stored as (ScrambleConstant - byte + i) mod 256 (ScrambleField); the
//   length byte is stored as it is. There is no other framing, count or checksum.
#include "platform/keptfile.h"
#include "rules/gamestate.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct tHighscoreEntry {
    std::string Name;
    std::string Date;        // date of the entry as text
    std::int32_t Score = 0;  // the game total in euro
    bool IsNew = false;      // entered in this program run: drawn highlighted; not stored

    bool operator==(const tHighscoreEntry&) const = default;
};

inline constexpr int HighscoreEntries = 25;
inline constexpr int HighscorePlaces = 20;     // the shown places
inline constexpr int HighscoreNewcomer = 21;   // where a new score waits to be sorted in
inline constexpr int HighscoreLastPlace = 24; // the last sorted entry
using HighscoreTable = OneBasedArray<tHighscoreEntry, HighscoreEntries>;

// The byte every field byte is mixed with. Changing it makes every saved file unreadable.
inline constexpr std::uint8_t ScrambleConstant = 0xA7;

// A name longer than a field can hold is cut to this many bytes.
inline constexpr std::size_t LongestHighscoreName = 255;

inline constexpr std::string_view HighscoreFolder = "Lunara Kreis";
inline constexpr std::string_view HighscoreFileName = "highscore.dat";
// Documents folder / "Lunara Kreis" / "highscore.dat".
QString HighscorePath();

// The field transform, in place; applied twice it gives the bytes back.
void ScrambleField(std::string& text);
// Decimal text of number, blanks added at the left up to width.
std::string PadLeft(std::int32_t number, int width);

// The largest file that can be a highscore file: every record holds at most five fields of 256
// bytes and CR LF. A larger file is refused unread.
inline constexpr std::uint64_t LargestHighscoreFile = 64 * 1024;

// The dates of the table and of a saved file are German, whatever the user's locale.
QLocale HighscoreLocale();
// "14.12.26": the date of an entry and of the file, short as the table has it.
QString HighscoreDate(const QDate& date);

// The whole file for a table, saved at `current`, with the date and time texts of `locale`.
std::string HighscoreBytes(const HighscoreTable& scoreTable, const QDateTime& current,
                           const QLocale& locale = HighscoreLocale());
// The table of a file's bytes. nullopt when the file is damaged (ends early, a score is no
// 32-bit decimal number, a record does not end in CR LF); `failure` then says what is wrong, in
// German. Every entry read is not new.
std::optional<HighscoreTable> HighscoreFromBytes(std::string_view bytes, QString& failure);
// The entries of a file's bytes as far as they are sound: entries 1..result of `scoreTable` are
// filled (not new), the others are left as they were. `failure` stays empty for a sound file;
// otherwise it says what is wrong: the entry after the last one read, or bytes after the last
// record (all 25 entries read).
int HighscorePartial(std::string_view bytes, HighscoreTable& scoreTable, QString& failure);

class THighscore {
public:
    THighscore();

    HighscoreTable Highscores;
    // Where the table is loaded from and saved to; HighscorePath() unless a test sets another.
    QString Path;
    // Now, for the date of a new entry and the header of a saved file; replaceable in tests.
    std::function<QDateTime()> Now;

    // Entry k (1..25): "Unbelegt", "01.06.98", 100 - k, not new.
    void ResetHighscore();
    // Entry 21 := name (cut to LongestHighscoreName bytes), today's date in the short date
    // format, score, new; then SortHighscore.
    void AddHighscore(std::string_view name, std::int32_t score);
    // 25 passes over entries 1..24, each swapping neighbours j, j+1 (j = 1..23) by way of entry
    // 25 when j's score is smaller; equal scores keep their order.
    void SortHighscore();
    // Entries p..23 take the contents of p+1..24; entry 24 becomes "Unbelegt", "01.06.98", 10.
    // Places outside 1..20 change nothing.
    void DeletePlace(int place);

    // Reads the file. A missing file gives the default table without a word. A damaged one keeps
    // the entries read soundly before the damage (the other places from the default table, sorted
    // in), is copied to "highscore.dat.damaged" (or the next free "...damaged-2" and so on) and
    // reported in one message box; the mended table counts as changed, so that the next save
    // replaces the damaged file (a copy that cannot be kept keeps the file from being written
    // over). A file far too large is moved aside to such a name unread. A file that is there but
    // cannot be read (a read error, no permission, no regular file) is no damage: it is reported,
    // left where it is and nothing of this run is written over it, whatever the user deletes; the
    // table starts from the defaults.
    void LoadHighscore();
    // Writes the file safely (folder made when missing, temporary file, rename), under a lock
    // beside it: the table on disk is read again and this run's new scores are sorted into it, so
    // that two games at once keep both games' scores (a table the user edited, or a mended one,
    // replaces the file as it is). The lock is waited for LockWaitMs at most. A failure is
    // reported in a message box, once for each cause in the run, and leaves the old file whole;
    // then false.
    bool SaveHighscore();
    // SaveHighscore when the table changed since it was loaded or last saved (the end of the
    // program); true when nothing needed saving.
    bool SaveHighscoreIfChanged();

    // The table differs from the file: a score was added, a place deleted, or the file was mended.
    bool Changed = false;

    // How long a save waits for another game's save of the same file (ms).
    static constexpr int LockWaitMs = DefaultLockWaitMs;

private:
    static void DefaultTable(HighscoreTable& scoreTable);
    static void SortTable(HighscoreTable& scoreTable);
    // Entry 21 := entry, then the table is sorted.
    static void SortIn(HighscoreTable& scoreTable, const tHighscoreEntry& entry);
    // Reports a failed save unless its cause was reported already in this run; false.
    bool SaveFailed(const QString& cause, const QString& text);
    static inline const QString UnreadableCause = QStringLiteral("unreadable");
    static inline const QString DamageNotKeptCause = QStringLiteral("damage not kept");

    // The scores added since the last save: a save adds them to the table on disk.
    std::vector<tHighscoreEntry> pending_;
    // Every score of this run, to mark it as new wherever it lands.
    std::vector<tHighscoreEntry> enteredThisRun_;
    // The table itself was changed (a place deleted, all deleted, a damaged file mended): it
    // replaces the table on disk instead of being added to it.
    bool edited_ = false;
    // The causes of failures reported since the last good save (a read at load or failed saves).
    ShownCauses shown_;
    KeptFile file_;
};

} // namespace vk
