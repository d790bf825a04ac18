#include "setup/filelock.h"

#include "platform/safesave.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk::setup {

QString FileLock::lockFileOf(const QString& file)
{
    return file + QStringLiteral(".lock");
}

FileLock::FileLock(const QString& file) : lockFile_(lockFileOf(file))
{
    const QByteArray name = QFile::encodeName(lockFile_);
    for (;;) {
        // Never through a link, never anything but a regular file of our own.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd < 0) {
            // Where the lock cannot be made, the file beside it could not be made either: the reason is the folder's.
            reason_ = folderWriteReason(QFileInfo(lockFile_).path(), errno);
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            reason_ = "Die Sperrdatei " + toAnsi(lockFile_) + " ist keine gew\xF6hnliche Datei."; // gewöhnliche
            return;
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            reason_ = "Die Sperrdatei " + toAnsi(lockFile_) + " kann nicht gesperrt werden: " + saveErrorReason(errno);
            ::close(fd);
            return;
        }
        // The holder before us removes the lock file when it is done: a lock on a file that is no
        // longer under its name guards nothing, so the lock is taken again on the file there now.
        struct stat named {};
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

} // namespace vk::setup
