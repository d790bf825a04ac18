#pragma once
// The list of every player name ever entered in the new-game dialog, offered again in its name
// fields, and its file "Spielernamen.dat" in the documents folder: Windows-1252 text, one name a
// line, each line ended by CR LF, in the order of the list; no header.
#include "platform/keptfile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

inline constexpr std::string_view PlayerNamesFileName = "Spielernamen.dat";

// Names sorted in ascending order without regard to case (umlauts and accented letters beside
// their base letters); a name already there in any capitalisation is not added again, so the
// list keeps the spelling added first.
class Namensliste {
public:
    // False when the name is empty, already listed, or could not be read back from the file
    // (a control character, more than LongestName bytes).
    bool Add(std::string_view name);
    bool Contains(std::string_view name) const;
    // Adds many names at once, as Add one after the other would, in n log n.
    void AddAll(std::vector<std::string> names);
    void Clear() { names_.clear(); }
    const std::vector<std::string>& Names() const { return names_; }
    std::size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

// The longest name line a list file may hold; a longer line counts as damage.
inline constexpr std::size_t LongestName = 255;

// Sort order of the list: negative, 0 or positive. 0 exactly for names that are equal without
// regard to case.
int CompareNames(std::string_view a, std::string_view b);

// The largest list file that is read; a larger one is refused unread (and never written over).
inline constexpr std::uint64_t LargestNamesFile = 4 * 1024 * 1024;

// The names of a file's bytes. Lines end in CR LF, LF or CR alone; a line that holds a control
// character or is longer than LongestName bytes is skipped, as are empty lines, and the names
// after it are still read. A last line without an end counts. `skipped` (when given)
// counts the lines skipped for damage. Takes n log n for n names, whatever their order.
Namensliste NamesFromBytes(std::string_view bytes, std::size_t* skipped = nullptr);
// The file's bytes for a list.
std::string NamesAsBytes(const Namensliste& nameList);

// Path of the list file: the documents folder and PlayerNamesFileName.
QString PlayerNamesPath();

// What reading the list file found.
enum class NameListRead {
    Loaded,     // the list holds the file's names
    Missing,    // there is no file; the list is unchanged
    Refused, // there is something that could not be read (see reason); the list is unchanged
};

// Lines of a loaded file that held no name that could be read back (see NamesFromBytes): the next
// save of the list leaves them out.
struct NameListDamage {
    std::size_t lines = 0;
    std::string fileBytes; // the whole file as read, when lines > 0
};

// Replaces `nameList` by the names of the file. `reason` says in German why a file was refused (not
// a regular file, too large, unreadable); `damage` receives the damaged lines of a loaded file.
NameListRead ReadPlayerNames(const QString& location, Namensliste& nameList, QString* reason = nullptr,
                             NameListDamage* damage = nullptr);
// The list file over a run. Two games may save it at the same time: a save takes the file's lock,
// reads it again and joins the names there with its own, so that no game's names are lost. A file
// that cannot be read is reported and nothing is written over it in the run; a damaged one is
// kept as a copy beside it before it is replaced (without a copy it is not replaced). Each cause
// is reported once in a run, in a box "Hinweis": the list is a convenience, play goes on.
class PlayerNamesFile {
public:
    explicit PlayerNamesFile(QString location = PlayerNamesPath());

    const QString& path() const { return file_.path(); }
    // Another file from now on (the documents folder moved, say).
    void SetPath(const QString& location) { file_.setPath(location); }
    // Replaces `nameList` by the names of the file (unchanged when the file is missing or refused).
    NameListRead Read(Namensliste& nameList);
    // Saves the list joined with the names the file holds now, which are added to `nameList`.
    // Writes nothing when the file already holds exactly those names. False when it failed.
    bool Save(Namensliste& nameList);

private:
    void Tell(const QString& cause, const QString& text);

    KeptFile file_;
    ShownCauses shown_;
};

} // namespace vk
