/*
 * Keeps the store files that several programs read and write: a flock on a separate lock file
 * orders the writers, damaged bytes are copied aside before they are replaced, and a file that
 * could not be read is remembered so that nothing is written over it. KeptFile::save runs the
 * steps in this order: the remembered refusal, the folder, the lock (its own unless the caller
 * holds one), a fresh read, the caller's merge, a copy of any damage, and a write only when the
 * bytes changed.
 */
#include "platform/keptfile.h"

#include "platform/readfile.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What stands in the lock file's place when it is no regular file, or empty.
QString notRegularLock(const QString& lockFile, mode_t mode)
{
    const QString what = S_ISDIR(mode)                     ? QStringLiteral("ein Ordner")
                         : S_ISLNK(mode)                   ? QStringLiteral("eine Verknüpfung")
                         : S_ISFIFO(mode)                  ? QStringLiteral("eine Pipe (FIFO)")
                         : S_ISSOCK(mode)                  ? QStringLiteral("ein Socket")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("ein Gerät")
                                                           : QStringLiteral("etwas anderes");
    return QStringLiteral("An der Stelle der Sperrdatei %1 steht %2, keine gewöhnliche Datei. Sie wird erst wieder "
                          "gesperrt, wenn das entfernt ist.")
        .arg(shown(lockFile), what);
}

// Pause between non-blocking lock attempts, so a wait of 3000 ms makes at most about 300 attempts.
constexpr int PollMs = 10;

// Why no copy can be made in `folder`, as far as the system tells.
QString copyFailure(const QString& folder)
{
    const int error = folderWriteError(folder);
    // A zero from folderWriteError means the system gave no cause, so a general sentence is used.
    return error != 0 ? folderWriteText(folder, error) : QStringLiteral("der Ordner nimmt keine neue Datei an");
}

} // namespace

// ---- the lock ----------------------------------------------------------------------------------

QString FileLock::lockFileOf(const QString& file)
{
    return file + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& file, int waitMs, Waiting waiting) : lockFile_(lockFileOf(file))
{
    const QByteArray name = QFile::encodeName(lockFile_);
    const auto started = std::chrono::steady_clock::now();
    const auto waited = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    };
    // Each round opens the lock file afresh and repeats when the file it locked was removed from
    // its name meanwhile.
    for (;;) {
        // Never through a link, never blocking on a FIFO, never anything but a regular file.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd < 0) {
            const int error = errno;
            struct stat info {};
            // Only when lstat finds something that is no regular file does the reason name it;
            // otherwise the open error saved above is reported.
            if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
                failure_ = Failure::NotRegular;
                reason_ = notRegularLock(lockFile_, info.st_mode);
            } else {
                failure_ = Failure::System;
                reason_ = QStringLiteral("Die Sperrdatei %1 kann nicht angelegt werden: %2")
                              .arg(shown(lockFile_), folderWriteText(QFileInfo(lockFile_).path(), error));
            }
            return;
        }
        struct stat opened {};
        // Opening read-write already fails on a folder, but a FIFO or a device can still open, so
        // the type of what was opened is checked.
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            failure_ = Failure::NotRegular;
            reason_ = notRegularLock(lockFile_, opened.st_mode);
            return;
        }
        int locked = -1;
        for (;;) {
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
            // EINTR is retried like a lock held by another program; any other error leaves the
            // loop with locked still -1.
            if (locked == 0 || (errno != EWOULDBLOCK && errno != EINTR))
                break;
            const int sofar = waited();
            // A callback alone decides when to stop, and waitMs is then ignored; without one, the
            // wait ends at the first attempt made at or beyond waitMs.
            if (waiting ? !waiting(sofar) : sofar >= waitMs) {
                ::close(fd);
                failure_ = waiting ? Failure::Cancelled : Failure::Held;
                reason_ = waiting ? QStringLiteral("Das Warten auf die Sperrdatei %1 wurde abgebrochen.").arg(shown(lockFile_))
                                  : QStringLiteral("Die Sperrdatei %1 wird von einem anderen Programm gehalten, das sie "
                                                   "nach %2 Sekunden noch nicht freigegeben hat.")
                                        .arg(shown(lockFile_))
                                        .arg(QLocale(QLocale::German).toString(waitMs / 1000.0, 'g', 3));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            failure_ = Failure::System;
            reason_ = QStringLiteral("Die Sperrdatei %1 kann nicht gesperrt werden: %2")
                          .arg(shown(lockFile_), fromAnsi(saveErrorReason(error)));
            return;
        }
        // The holder before us removes the lock file when it is done: a lock on a file that is no
        // longer under its name guards nothing, so the lock is taken again on the file there now.
        struct stat named {};
        // The device and inode under the name must match the open file; if lstat fails or they
        // differ, the descriptor is closed and the next round tries again.
        if (::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock()
{
    if (fd_ < 0)
        return;
    // Removed while still held: whoever waits on it then finds it gone and takes a new one.
    ::unlink(QFile::encodeName(lockFile_).constData());
    ::close(fd_);
}

// ---- damaged copies ------------------------------------------------------------------------------

QString DamagedCopyPath(const QString& location)
{
    return location + QStringLiteral(".damaged");
}

QString KeepDamagedCopy(const QString& location, std::string_view bytes)
{
    const QString name = DamagedCopyPath(location);
    // Candidates run NAME.damaged, NAME.damaged-2 up to NAME.damaged-1000; any lstat failure ends
    // the search.
    for (int number = 1; number <= 1000; ++number) {
        const QString candidate = number == 1 ? name : name + QStringLiteral("-%1").arg(number);
        struct stat info {};
        if (::lstat(QFile::encodeName(candidate).constData(), &info) != 0)
            break; // the first free name: no copy of these bytes is kept yet
        if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) != bytes.size())
            continue;
        const ReadResult kept = readFileLimited(candidate, bytes.size());
        if (kept && kept.bytes == bytes)
            return candidate;
    }
    // Reached when no kept copy matched; keepCopyUnderFreeName writes a new copy and gives an
    // empty path when it cannot.
    const QString copy = keepCopyUnderFreeName(name, bytes);
    // The copy is no more readable to others than the file was.
    struct stat original {};
    if (!copy.isEmpty() && ::stat(QFile::encodeName(location).constData(), &original) == 0)
        ::chmod(QFile::encodeName(copy).constData(), original.st_mode & 0666);
    return copy;
}

QString DamagedCopyNote(const QString& copy)
{
    return copy.isEmpty() ? QString()
                          : QStringLiteral("Die Datei wird als \"%1\" aufbewahrt.\r\n").arg(shown(copy));
}

// ---- the kept file -------------------------------------------------------------------------------

KeptFile::KeptFile(QString path, std::uint64_t limit, TooLarge tooLarge)
    : path_(std::move(path)), limit_(limit), tooLarge_(tooLarge)
{
}

void KeptFile::setPath(const QString& path)
{
    // Setting the same path again keeps what was remembered about an unreadable file; a new path
    // forgets it.
    if (path == path_)
        return;
    path_ = path;
    unreadable_ = false;
}

// False only when nothing stands at the path (ENOENT or ENOTDIR); on any other lstat failure it
// gives true and leaves identity as the caller passed it.
bool KeptFile::identityOf(const QString& path, Identity& identity)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno != ENOENT && errno != ENOTDIR; // something may stand there that cannot be looked at
    identity = {info.st_dev, info.st_ino};
    return true;
}

KeptRead KeptFile::read(QString* movedAside)
{
    KeptRead result;
    const ReadResult read = readFileLimited(path_, limit_);
    if (read) {
        result.state = KeptRead::State::Read;
        result.bytes = read.bytes;
        return result;
    }
    // A missing file gives the default Missing state; an earlier unreadable mark stays, but
    // writeRefusal lets a write through while nothing stands there.
    if (read.error == ENOENT)
        return result;
    if (read.tooLarge && tooLarge_ == TooLarge::MoveAside) {
        // Far larger than its kind can be: damage, moved out of the way unread beside older copies.
        const QString copy = moveAsideUnderFreeName(path_, DamagedCopyPath(path_));
        // movedAside receives the path even when it is empty; only a successful move makes the
        // file count as missing, otherwise it is refused below.
        if (movedAside)
            *movedAside = copy;
        if (!copy.isEmpty())
            return result;
    }
    result.state = KeptRead::State::Unreadable;
    result.tooLarge = read.tooLarge;
    result.reason = read.text();
    // The path is marked only when something stands there or cannot be looked at; its identity
    // tells later whether the same file is still there.
    unreadable_ = identityOf(path_, unreadableFile_);
    unreadableReason_ = result.reason;
    return result;
}

bool KeptFile::keepDamaged(std::string_view bytes, QString& copy)
{
    copy = KeepDamagedCopy(path_, bytes);
    return !copy.isEmpty();
}

QString KeptFile::writeRefusal() const
{
    if (!unreadable_)
        return {};
    Identity now;
    if (!identityOf(path_, now))
        return {}; // gone: nothing is written over it
    // An inode of 0 means the path could not be looked at; that counts as the same file, so the
    // refusal holds.
    if (!(now == unreadableFile_) && now.inode != 0)
        return {}; // another file stands there now: it is read before anything is written
    return QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2 Sie bleibt, wie sie ist, und wird nicht "
                          "überschrieben.")
        .arg(shown(path_), unreadableReason_);
}

KeptSave KeptFile::save(const Merge& merge, const FileLock* held, int lockWaitMs, const FileLock::Waiting& waiting,
                        const Write& write)
{
    KeptSave result;
    const auto fail = [&result](const QString& reason) {
        result.ok = false;
        result.reason = reason;
        return result;
    };
    if (const QString refusal = writeRefusal(); !refusal.isEmpty()) {
        result.refused = true;
        return fail(refusal);
    }
    const QString folder = QFileInfo(path_).absolutePath();
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), folderError);
    if (folderError && !QFileInfo(folder).isDir())
        return fail(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden: %2")
                        .arg(shown(folder), fromAnsi(saveErrorReason(folderError.value() != 0 ? folderError.value() : EIO))));
    std::optional<FileLock> own;
    if (!held) {
        own.emplace(path_, lockWaitMs, waiting);
        if (!own->ok())
            return fail(own->reason());
    }
    // What another program saved since this one read the file is merged, never lost.
    QString movedAside;
    // Read under the lock so that the merge sees what another program saved; a too-large file may
    // be moved aside here, and that copy is reported even if the save then fails.
    const KeptRead onDisk = read(&movedAside);
    result.damagedCopy = movedAside;
    result.refused = onDisk.state == KeptRead::State::Unreadable;
    if (result.refused)
        return fail(writeRefusal().isEmpty() ? QStringLiteral("Die Datei %1 konnte nicht gelesen werden: %2").arg(shown(path_), onDisk.reason)
                                             : writeRefusal());
    bool damaged = false;
    const std::string bytes = merge(onDisk, damaged);
    if (damaged) {
        QString copy;
        if (!keepDamaged(onDisk.bytes, copy)) {
            result.damageNotKept = true;
            return fail(QStringLiteral("Die Datei %1 ist beschädigt, und es kann keine Kopie von ihr aufbewahrt werden (%2). "
                                       "Sie wird deshalb nicht überschrieben.")
                            .arg(shown(path_), copyFailure(folder)));
        }
        result.damagedCopy = copy;
    }
    // A missing file is always written, even with empty merged bytes, because readable() is false
    // for it.
    if (onDisk.readable() && onDisk.bytes == bytes)
        return result;
    const SaveResult saved = write ? write(path_, bytes) : saveFileSafely(path_, bytes);
    if (!saved)
        return fail(saved.text());
    result.written = true;
    return result;
}

} // namespace vk
