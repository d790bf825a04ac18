#pragma once
// Keeping a file of the programs: every store (settings, highscore, player names, uninstall list)
// reads, guards, locks, merges and saves its file through here.
//
//     KeptFile file(path, LargestKind);
//     const KeptRead now = file.read();            // Missing, Read (bytes) or Unreadable (reason)
//     ...
//     const KeptSave saved = file.save([&](const KeptRead& onDisk, bool& damaged) {
//         return merged bytes of onDisk and ours;      // damaged = true when onDisk held damage
//     });
//     if (!saved) box(saved.reason);
//
// - Reading: a regular file within the limit of its kind. A file that is there but cannot be read
//   (a read error, no permission, a FIFO, a folder, a link to one) is no damage: it is left alone
//   and nothing is written over it in this run while it stands there.
// - Damage (bytes read and found wrong, also bytes after what the format holds): a copy is kept
//   beside the file ("NAME.damaged", "-2", ...; a copy with the same bytes is used again) before
//   anything replaces it. When no copy can be made, the file is not written over.
// - Locking: one kind of lock for every file that two programs write: "NAME.lock" beside it,
//   opened without following a link, a regular file only, held with flock and waited for only
//   for a bounded time (or for as long as the waiting side says so), with a German reason that
//   names what is wrong.
// - Saving: under the lock, the file is read again and merged, and saved through saveFileSafely;
//   a file whose content did not change is not written.
#include "platform/safesave.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vk {

// How long a save waits for another program's lock on the same file, unless it says otherwise.
inline constexpr int DefaultLockWaitMs = 3000;

// The lock two programs take before they read, merge and write a file they share.
class FileLock {
public:
    // Called while the lock is waited for, with the milliseconds waited so far; false stops the
    // wait (the lock then fails as cancelled). With such a callback the wait has no bound of its
    // own: the callback decides.
    using Waiting = std::function<bool(int waitedMs)>;

    enum class Failure { None, NotRegular, Held, Cancelled, System };

    // Takes the lock of `file` ("FILE.lock"), waiting at most `waitMs` for another holder.
    explicit FileLock(const QString& file, int waitMs = DefaultLockWaitMs, Waiting waiting = {});
    // Removes the lock file and lets go: a waiter then takes a new one.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool ok() const { return fd_ >= 0; }
    Failure failure() const { return failure_; }
    // Why the lock could not be taken, one German sentence naming the lock file.
    const QString& reason() const { return reason_; }

    static QString lockFileOf(const QString& file);

private:
    QString lockFile_;
    int fd_ = -1;
    Failure failure_ = Failure::None;
    QString reason_;
};

// The causes of failures already shown to the user in this run: each is shown once.
class ShownCauses {
public:
    // True the first time `cause` is met (since the last forget()).
    bool firstTime(const QString& cause) { return shown_.insert(cause).second; }
    void forget() { shown_.clear(); }

private:
    std::set<QString> shown_;
};

// What reading a kept file found.
struct KeptRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    std::string bytes;   // the whole file when Read
    QString reason;      // why it could not be read, one German sentence, when Unreadable
    bool tooLarge = false; // Unreadable because it is far larger than its kind: damage, read no further

    bool missing() const { return state == State::Missing; }
    bool readable() const { return state == State::Read; }
};

// What a save of a kept file did.
struct KeptSave {
    bool ok = true;
    bool written = false;  // false when nothing changed
    QString reason;        // why it failed, German, naming the file or lock as it is spelled
    QString damagedCopy;   // the copy kept of a damaged file on disk, if any
    bool refused = false;  // the file could not be read earlier in the run and still stands there
    bool damageNotKept = false; // the file on disk is damaged and no copy of it could be kept
    explicit operator bool() const { return ok; }
};

// Where the copy of a damaged file at `location` goes: the same name with ".damaged" added.
QString DamagedCopyPath(const QString& location);
// Keeps the bytes under the first free of "LOCATION.damaged", "-2", ...; a copy that already
// holds exactly these bytes is used again, so that one damage keeps one copy however often it
// is met. The copy's path, or empty when it could not be written.
QString KeepDamagedCopy(const QString& location, std::string_view bytes);
// The sentence of a message that names the copy (ended by a line break), or empty for no copy.
QString DamagedCopyNote(const QString& copy);

// One file of a store over a run.
class KeptFile {
public:
    // What becomes of a file far larger than its kind can be: moved aside under the damaged
    // copy's name (then it counts as missing), or refused unread like a file that cannot be read.
    enum class TooLarge { MoveAside, Refuse };
    KeptFile(QString path, std::uint64_t limit, TooLarge tooLarge = TooLarge::MoveAside);

    const QString& path() const { return path_; }
    void setPath(const QString& path);

    // Reads the file as it is now. A file that is there but cannot be read is remembered: nothing
    // is written over it while it stands at the path. A file far too large is moved aside under
    // the damaged copy's name (and then counts as missing; `movedAside` names where it went) or
    // refused, as the constructor says.
    KeptRead read(QString* movedAside = nullptr);
    // Keeps a copy of damaged bytes read from the file before anything replaces it. When no copy
    // can be made, the file is not written over in this run; false.
    bool keepDamaged(std::string_view bytes, QString& copy);
    // Empty when the file may be written over, else why not (German).
    QString writeRefusal() const;

    // Gives the bytes to save for what the file holds now; `damaged` set when that held damage
    // (its bytes are then kept as a copy before the save).
    using Merge = std::function<std::string(const KeptRead& onDisk, bool& damaged)>;
    // How the bytes are written in the end; saveFileSafely unless a store writes its own way.
    using Write = std::function<SaveResult(const QString& path, std::string_view bytes)>;
    // Under the lock (or the one held already): reads the file again, merges and saves when the
    // bytes changed. The folder is made when missing. Fails without writing anything when the
    // lock cannot be had, the file cannot be read, or its damage cannot be kept.
    KeptSave save(const Merge& merge, const FileLock* held = nullptr, int lockWaitMs = DefaultLockWaitMs,
                  const FileLock::Waiting& waiting = {}, const Write& write = {});

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    static bool identityOf(const QString& path, Identity& identity);

    QString path_;
    std::uint64_t limit_;
    TooLarge tooLarge_;
    bool unreadable_ = false;
    Identity unreadableFile_;
    QString unreadableReason_;
};

} // namespace vk
