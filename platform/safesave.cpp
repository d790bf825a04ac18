#include "platform/safesave.h"

#include "platform/text.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

using namespace literals;

namespace {

SaveFault& saveFault()
{
    static SaveFault fault;
    return fault;
}

int injectedError(SaveStep step, std::size_t written)
{
    return saveFault() ? saveFault()(step, written) : 0;
}

SaveResult failure(int error)
{
    return SaveResult{false, error, saveErrorReason(error)};
}

// The file that a save really replaces: a symbolic link's target, not the link.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    return info.symLinkTarget();
}

// Creates the temporary file beside the target, readable as the target was (or as the user's
// file-creation mask allows for a new file).
int createTemporary(const std::string& target, std::string& temporary)
{
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                ::fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Writes bytes after the `written` ones already in the file and counts them on.
int writeAll(int fd, std::string_view bytes, std::size_t& written)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (const int error = injectedError(SaveStep::Write, written))
            return error;
        // Small pieces under a test's fault hook, so that a save can fail halfway.
        const std::size_t piece = saveFault() ? 4096 : std::size_t{1} << 20;
        const std::size_t chunk = std::min(bytes.size() - done, piece);
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // a regular file that takes no more bytes is full
        done += static_cast<std::size_t>(n);
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int flushAndClose(int fd, std::size_t written)
{
    int error = injectedError(SaveStep::Flush, written);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
}

} // namespace

std::string saveErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return std::string("Der Datenträger ist voll."_ansi);
    case EROFS:
        return std::string("Der Datenträger ist schreibgeschützt."_ansi);
    case EACCES:
    case EPERM:
        return std::string("Es fehlt die Berechtigung, in diesen Ordner zu schreiben."_ansi);
    case ENOENT:
        return std::string("Der Ordner existiert nicht."_ansi);
    case ENOTDIR:
        return std::string("Ein Teil des Pfades ist eine Datei, kein Ordner."_ansi);
    case EEXIST:
        return std::string("An dieser Stelle steht bereits eine Datei."_ansi);
    case EISDIR:
        return std::string("An der Stelle der Datei steht ein Ordner."_ansi);
    case EFBIG:
        return std::string("Die Datei ist zu groß für den Datenträger."_ansi);
    case EIO:
        return std::string("Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten."_ansi);
    case ENAMETOOLONG:
        return std::string("Der Dateiname ist zu lang."_ansi);
    default:
        return "Das System meldet den Fehler Nummer " + std::to_string(error) + ".";
    }
}

std::string folderWriteReason(const QString& folder, int error)
{
    if (error == EACCES || error == EPERM) {
        struct stat info {};
        const QByteArray name = QFile::encodeName(folder);
        if (::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
            && (info.st_mode & S_IWUSR) == 0)
            return "Der Ordner " + toAnsi(folder) + std::string(" ist schreibgeschützt."_ansi);
    }
    return saveErrorReason(error);
}

SaveResult saveFileSafely(const QString& path, std::string_view bytes)
{
    return saveFileSafely(path, [bytes](const SaveSink& sink) { sink(bytes); });
}

SaveResult saveFileSafely(const QString& path, const std::function<void(const SaveSink& sink)>& produce)
{
    const QString resolved = resolvedTarget(path);
    if (QFileInfo(resolved).isDir())
        return failure(EISDIR);
    const std::string target = QFile::encodeName(resolved).toStdString();

    if (const int error = injectedError(SaveStep::Create, 0))
        return failure(error);
    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        return SaveResult{false, error, folderWriteReason(QFileInfo(resolved).absolutePath(), error)};
    }

    std::size_t written = 0;
    int error = 0;
    try {
        produce([&](std::string_view piece) {
            if (error == 0)
                error = writeAll(fd, piece, written);
            return error == 0;
        });
    } catch (...) {
        // A producer that fails leaves no half-written temporary file behind.
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (error != 0) {
        ::close(fd);
    } else {
        error = flushAndClose(fd, written);
    }
    if (error == 0)
        error = injectedError(SaveStep::Rename, written);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return {};
}

void setSaveFault(SaveFault fault)
{
    saveFault() = std::move(fault);
}

ScopedSaveFault::ScopedSaveFault(SaveStep step, int error, std::size_t after)
{
    setSaveFault([step, error, after](SaveStep now, std::size_t written) {
        if (now != step)
            return 0;
        return step != SaveStep::Write || written >= after ? error : 0;
    });
}

ScopedSaveFault::~ScopedSaveFault()
{
    setSaveFault({});
}

} // namespace vk
