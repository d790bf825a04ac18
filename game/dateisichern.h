#pragma once
// Saving a whole file so that the old one never goes half-written: the bytes go to a temporary
// file in the target's folder, every byte is checked, the file is flushed to the disk and only
// then renamed over the target. On any failure the target stays as it was.
//
// The game's own files (player names, highscore) are written through this one call, so that
// they can move to a shared platform service in one place.
#include <QString>
#include <string_view>

namespace vk {

// True when the file now holds exactly `bytes`. Otherwise false, and `grund` says in German why
// (for example "Zugriff verweigert"), without the path.
bool SpeichereDateiSicher(const QString& pfad, std::string_view bytes, QString& grund);

} // namespace vk
