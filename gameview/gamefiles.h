#pragma once
// The game's own files (player names, highscore) are saved through this one call, which hands
// them to the platform's safe save (temporary file beside the target, checked writes, flushed,
// renamed over it; on any failure the target stays as it was) and gives the reason as a QString.
#include <QString>
#include <string_view>

namespace vk {

// True when the file now holds exactly `bytes`. Otherwise false, and `grund` says in German why
// (for example "Der Datenträger ist voll."), without the path.
bool SpeichereDateiSicher(const QString& pfad, std::string_view bytes, QString& grund);

} // namespace vk
