#pragma once
// The list of every player name ever entered in the new-game dialog, offered again in its name
// fields, and its file "Spielernamen.dat" in the documents folder: Windows-1252 text, one name a
// line, each line ended by CR LF, in the order of the list; no header.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace vk {

inline constexpr std::string_view SpielernamenDateiname = "Spielernamen.dat";

// Names sorted in ascending order without regard to case (umlauts and accented letters beside
// their base letters); a name already there in any capitalisation is not added again, so the
// list keeps the spelling added first.
class Namensliste {
public:
    // False when the name is empty, already listed, or could not be read back from the file
    // (a control character, more than LaengsterName bytes).
    bool Add(std::string_view name);
    bool Contains(std::string_view name) const;
    void Clear() { namen_.clear(); }
    const std::vector<std::string>& Namen() const { return namen_; }
    std::size_t size() const { return namen_.size(); }

private:
    std::vector<std::string> namen_;
};

// The longest name line a list file may hold; a longer line counts as damage.
inline constexpr std::size_t LaengsterName = 255;

// Sort order of the list: negative, 0 or positive. 0 exactly for names that are equal without
// regard to case.
int VergleicheNamen(std::string_view a, std::string_view b);

// The names of a file's bytes, read as far as they are sound: reading stops at the first line
// that holds a control character or is longer than LaengsterName bytes, and at the end of the
// part of the file that a list can fill. Empty lines are skipped; a last line without CR LF counts.
Namensliste NamenAusBytes(std::string_view bytes);
// The file's bytes for a list.
std::string NamenAlsBytes(const Namensliste& liste);

// Path of the list file: the documents folder and SpielernamenDateiname.
QString SpielernamenPfad();

// Replaces `liste` by the names of the file; false (and the list unchanged) when the file is
// missing or cannot be read.
bool LiesSpielernamen(const QString& pfad, Namensliste& liste);
// Writes the list safely (temporary file, rename); false when that failed, the old file whole.
bool SchreibeSpielernamen(const QString& pfad, const Namensliste& liste);

} // namespace vk
