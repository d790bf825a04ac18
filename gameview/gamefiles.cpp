/*
 * Wraps the platform's safe save; grund is set from its reason only on failure and is otherwise
 * left untouched.
 */
#include "gameview/gamefiles.h"

#include "platform/safesave.h"
#include "platform/text.h"

namespace vk {

bool SpeichereDateiSicher(const QString& pfad, std::string_view bytes, QString& grund)
{
    const SaveResult gespeichert = saveFileSafely(pfad, bytes);
    if (!gespeichert)
        grund = fromAnsi(gespeichert.reason);
    return static_cast<bool>(gespeichert);
}

} // namespace vk
