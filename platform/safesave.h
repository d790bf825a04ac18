#pragma once
// Saving a file so that it is either replaced whole or left as it was.
//
//     const SaveResult saved = saveFileSafely(path, bytes);
//     if (!saved)
//         messageBox(caption, "Die Datei ... konnte nicht gespeichert werden: " + saved.text(), ...);
//
// The bytes go to a temporary file in the target's folder (so that the rename stays on one file
// system), every byte is written and flushed to the disk with each step's error checked, and only
// then is the temporary file renamed over the target. On any failure the temporary file is
// removed and the target keeps its old contents. A target that is a symbolic link is written
// through the link; a target that the user may not write is not replaced ("Die Datei ... ist
// schreibgeschützt."). Only a regular file is ever replaced: a folder, a FIFO, a device or a
// socket in the file's place, or at the end of its link, is refused with a reason. Temporary
// files of the same target that a killed process left behind are removed by a later save: the
// next one in a small folder, and in a large folder within as many saves as it holds entries
// (it is read again only then, so that filling a folder costs no more per file as it grows).
// Every save of the programs goes through here.
#include "platform/text.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vk {

struct SaveResult {
    bool ok = true;
    int error = 0;      // the system's error number when the save failed
    std::string reason; // why it failed, one German sentence (Windows-1252), e.g. "Der Datenträger ist voll."
    std::string spelled; // the same in UTF-8 when it names a file or folder, with the name as spelled

    SaveResult() = default;
    SaveResult(bool succeeded, int number, std::string sentence, std::string sentenceAsSpelled = {})
        : ok(succeeded), error(number), reason(std::move(sentence)), spelled(std::move(sentenceAsSpelled))
    {
    }

    explicit operator bool() const { return ok; }
    // The reason as a box shows it: a name in it as it is spelled.
    QString text() const { return spelled.empty() ? fromAnsi(reason) : QString::fromStdString(spelled); }
};

SaveResult saveFileSafely(const QString& path, std::string_view bytes);

// The same save for content made piece by piece (a picture far larger than memory would hold at
// once): `produce` hands every piece to the sink in order. The sink answers false once a write
// has failed; the producer may then stop, and the save reports that failure.
using SaveSink = std::function<bool(std::string_view piece)>;
SaveResult saveFileSafely(const QString& path, const std::function<void(const SaveSink& sink)>& produce);

// The same save into a folder that the caller opened (a descriptor it keeps open, so that the
// folder cannot be swapped for another on the way): `name` is a plain name in it. A symbolic link
// at `name` is replaced by the file, never written through, and the new file gets exactly `mode`
// (permission bits). `shown` is the file's path as reasons name it.
// Each: the file is on the disk before it is renamed into place. Later: the caller flushes the
// file system itself (syncfs) before anything relies on the file, so that many files written in
// a row wait for the disk once, not once each.
enum class SaveFlush { Each, Later };
SaveResult saveFileSafelyIn(int folder, const std::string& name, std::string_view bytes, unsigned mode,
                            const QString& shown, SaveFlush flush = SaveFlush::Each);

// The same save for a file that must not replace anything: fails (EEXIST) when the name is taken
// by the time the file is complete.
SaveResult saveNewFileSafely(const QString& path, std::string_view bytes);

// A copy kept beside a file (a damaged original, say) never replaces an older one: the bytes go to
// `name`, or when that is taken to "NAME-2", "NAME-3" and so on. The name used, or empty when no
// copy could be written.
QString keepCopyUnderFreeName(const QString& name, std::string_view bytes);
// Moves what stands at `path` (a file, a folder, a link: never followed) to `name` or the first free
// numbered name after it, as above, without replacing anything. The new name, or empty.
QString moveAsideUnderFreeName(const QString& path, const QString& name);

// The German sentence for a system error number, as SaveResult::reason gives it.
std::string saveErrorReason(int error);
// The sentence for a file that cannot be made in `folder`: a folder of the user's own that is
// marked read-only is called that ("Der Ordner ... ist schreibgeschützt."), not a missing
// permission; any other case as saveErrorReason.
std::string folderWriteReason(const QString& folder, int error);
// The same sentence with the folder's name as it is spelled.
QString folderWriteText(const QString& folder, int error);

// What writing a new small file in `folder` runs into (0: nothing), for a reason when something
// else failed to make a file there without saying why.
int folderWriteError(const QString& folder);

// Deletes the temporary file that a save is writing at this moment, if any. Safe to call from a
// signal handler: a program that ends on a signal calls it so that no torn file stays behind.
void removeUnfinishedSave() noexcept;

// For tests: the steps of a save, and a hook that makes one of them fail.
enum class SaveStep { Create, Write, Flush, Rename };
// Called before each step with the bytes written so far; a non-zero result is taken as the
// step's error number (ENOSPC for a full disk, for example). An empty hook restores normal saves.
using SaveFault = std::function<int(SaveStep step, std::size_t written)>;
void setSaveFault(SaveFault fault);

// Installs a fault for its lifetime: the given step fails with the error once `after` bytes
// have been written (Write), or always (the other steps).
class ScopedSaveFault {
public:
    ScopedSaveFault(SaveStep step, int error, std::size_t after = 0);
    ~ScopedSaveFault();
    ScopedSaveFault(const ScopedSaveFault&) = delete;
    ScopedSaveFault& operator=(const ScopedSaveFault&) = delete;
};

} // namespace vk
