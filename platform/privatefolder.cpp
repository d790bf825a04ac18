/*
 * Makes a per-process scratch folder on first write with mkdtemp, creates each file in it
 * exclusively, and deletes its files and the folder when the object ends. The process id in the
 * folder name lets a later run find folders whose process is gone and clear them the same way,
 * after checking each is a real folder of this user. Failures come back as a SaveResult with errno
 * and its reason.
 */
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

SaveResult failure(int error)
{
    return SaveResult{false, error, saveErrorReason(error)};
}

bool isOwnFolder(const QByteArray& path)
{
    // Follows links, then requires a directory owned by the real user that it may write and enter.
    struct stat info {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && ::access(path.constData(), W_OK | X_OK) == 0;
}

// Deletes the files directly in the folder; it holds no folders of its own. A link in the
// folder's place is not followed, and a link in it is removed itself, never what it points to.
void removeFilesIn(const QByteArray& folder)
{
    // Deleting relative to the opened descriptor keeps the deletions in the folder that was
    // opened, even if its path changes meanwhile.
    const int opened = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return;
    if (DIR* dir = ::fdopendir(opened)) {
        const int fd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..")
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    } else {
        ::close(opened);
    }
}

// The process id in a folder name "PREFIX-PID-XXXXXX", or 0.
pid_t folderOwner(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix + QLatin1Char('-')))
        return 0;
    const QStringList parts = name.mid(prefix.size() + 1).split(QLatin1Char('-'));
    if (parts.size() != 2 || parts[1].size() != 6)
        return 0;
    bool number = false;
    const long pid = parts[0].toLong(&number);
    // Requiring a leading digit refuses a sign; with prefix "kl", "kl-4711-a1B2c3" gives 4711 and
    // "kl-4711-abc" gives 0.
    return number && pid > 0 && parts[0].front().isDigit() ? static_cast<pid_t>(pid) : 0;
}

} // namespace

PrivateFolder::PrivateFolder(QString prefix, QString base) : prefix_(std::move(prefix)), base_(std::move(base)) {}

PrivateFolder::~PrivateFolder()
{
    if (path_.isEmpty())
        return;
    const QByteArray folder = QFile::encodeName(path_);
    // Only what this object put there; no recursion into folders (it makes none).
    removeFilesIn(folder);
    ::rmdir(folder.constData());
}

QString PrivateFolder::defaultBase()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (isOwnFolder(runtime))
        return QFile::decodeName(runtime);
    return QDir::tempPath();
}

SaveResult PrivateFolder::make()
{
    const QString base = base_.isEmpty() ? defaultBase() : base_;
    // The process id in the name tells a later start whose folder it is.
    QByteArray pattern = QFile::encodeName(base + QLatin1Char('/') + prefix_ + QStringLiteral("-%1-XXXXXX").arg(::getpid()));
    // Replaces the six X in place and makes the folder with mode 0700, so pattern then holds the
    // real name.
    if (!::mkdtemp(pattern.data()))
        return failure(errno);
    path_ = QFile::decodeName(pattern);
    return {};
}

SaveResult PrivateFolder::writeNewFile(const QString& name, std::string_view bytes, QString& path)
{
    if (path_.isEmpty())
        if (SaveResult made = make(); !made)
            return made;
    path = path_ + QLatin1Char('/') + name;
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failure(errno);
    int error = 0;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes with data left is counted as a full disk.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // An error from close counts only if writing succeeded, and EINTR from close is not treated as
    // a failure.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        ::unlink(local.constData()); // no empty or cut-off file stays
        return failure(error);
    }
    return {};
}

void PrivateFolder::removeFoldersOfEndedProcesses(const QString& prefix, const QString& base)
{
    const QString where = base.isEmpty() ? defaultBase() : base;
    const QStringList names = QDir(where).entryList({prefix + QStringLiteral("-*")},
                                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const pid_t owner = folderOwner(name, prefix);
        if (owner <= 0 || owner == ::getpid())
            continue;
        // Signal 0 only probes: any result but ESRCH (running, or not ours to signal) keeps the
        // folder, as does a process id that was reused.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue; // that process still runs
        const QByteArray folder = QFile::encodeName(where + QLatin1Char('/') + name);
        struct stat info {};
        // lstat, so a link in a folder's place is skipped, as are other users' folders.
        if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        removeFilesIn(folder);
        ::rmdir(folder.constData());
    }
}

bool PrivateFolder::removeFile(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace vk
