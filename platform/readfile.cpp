/*
 * Reads regular files under a size limit with POSIX calls and turns each failure into a German
 * reason. openChecked opens the path without blocking, uses fstat on the open descriptor to refuse
 * directories, non-regular files and (unless startOnly) files over the limit, and then hands the
 * descriptor out. readRegular reads from that descriptor in 64 KiB chunks, either to the end or
 * only up to maxBytes, and returns the bytes or a refusal in a ReadResult.
 */
#include "platform/readfile.h"

#include "platform/text.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

using namespace literals;

namespace {

// Closes the descriptor on every early return; after release() the caller owns and must close it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

ReadResult failure(int error)
{
    ReadResult result;
    result.error = error;
    result.reason = readErrorReason(error);
    return result;
}

ReadResult notRegular()
{
    ReadResult result;
    result.notRegular = true;
    result.reason = std::string("An der Stelle der Datei steht keine gewöhnliche Datei."_ansi);
    return result;
}

ReadResult tooLarge(std::uint64_t maxBytes)
{
    ReadResult result;
    result.tooLarge = true;
    result.reason = tooLargeReason(maxBytes);
    return result;
}

} // namespace

std::string readErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return std::string("Die Datei existiert nicht."_ansi);
    case ENOTDIR:
        return std::string("Ein Teil des Pfades ist eine Datei, kein Ordner."_ansi);
    case EACCES:
    case EPERM:
        return std::string("Es fehlt die Berechtigung, die Datei zu lesen."_ansi);
    case EISDIR:
        return std::string("An der Stelle der Datei steht ein Ordner."_ansi);
    case ENXIO:
        return std::string("An der Stelle der Datei steht ein Socket oder ein Gerät ohne Gegenstelle."_ansi);
    case EIO:
        return std::string("Beim Lesen vom Datenträger ist ein Ein-/Ausgabefehler aufgetreten."_ansi);
    case ENAMETOOLONG:
        return std::string("Der Dateiname ist zu lang."_ansi);
    case ELOOP:
        return std::string("Der Pfad enthält zu viele Verweise."_ansi);
    case ENOMEM:
        return std::string("Der Speicher reicht nicht aus."_ansi);
    default:
        // Any error number not listed falls back to a sentence that shows the number itself.
        return "Das System meldet den Fehler Nummer " + std::to_string(error) + ".";
    }
}

// Uses the largest unit that divides the limit evenly: 12582912 gives "12 MB", 2048 gives "2 KB",
// 1536 gives "1536 Bytes".
std::string tooLargeReason(std::uint64_t maxBytes)
{
    constexpr std::uint64_t kib = 1024;
    constexpr std::uint64_t mib = kib * kib;
    std::string size;
    if (maxBytes >= mib && maxBytes % mib == 0)
        size = std::to_string(maxBytes / mib) + " MB";
    else if (maxBytes >= kib && maxBytes % kib == 0)
        size = std::to_string(maxBytes / kib) + " KB";
    else
        size = std::to_string(maxBytes) + " Bytes";
    return std::string("Die Datei ist größer als "_ansi) + size + std::string(", die größte, die gelesen wird."_ansi);
}

namespace {

int openChecked(const QString& path, std::uint64_t maxBytes, bool startOnly, ReadResult& refusal,
                std::uint64_t& size)
{
    const QByteArray name = QFile::encodeName(path);
    // An empty encoded name is reported as a missing file, without calling open.
    if (name.isEmpty()) {
        refusal = failure(ENOENT);
        return -1;
    }
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        refusal = failure(errno);
        return -1;
    }
    struct stat info {};
    // fstat runs on the descriptor rather than the path, so the checks describe the file that was
    // actually opened, even if the path changed meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        refusal = failure(errno);
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        refusal = failure(EISDIR);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        refusal = notRegular();
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    // With startOnly the size does not matter, because the read loop stops after maxBytes anyway.
    if (size > maxBytes && !startOnly) {
        refusal = tooLarge(maxBytes);
        return -1;
    }
    return fd.release();
}

// Reads the file: everything up to maxBytes (a larger file is refused), or only its first
// maxBytes when `startOnly`.
ReadResult readRegular(const QString& path, std::uint64_t maxBytes, bool startOnly)
{
    ReadResult refusal;
    std::uint64_t size = 0;
    const FileDescriptor fd(openChecked(path, maxBytes, startOnly, refusal, size));
    if (fd.get() < 0)
        return refusal;

    ReadResult result;
    try {
        // Reserves at most the limit, whatever size fstat reported; a failed allocation becomes an
        // ENOMEM refusal.
        result.bytes.reserve(static_cast<std::size_t>(std::min(size, maxBytes)));
    } catch (const std::bad_alloc&) {
        return failure(ENOMEM);
    }
    // Read to the end rather than to the size seen: a file that grows meanwhile is still held to the limit.
    char chunk[65536];
    for (;;) {
        std::size_t want = sizeof chunk;
        // Asks only for what is still missing, so startOnly never reads past maxBytes; for a count
        // of 100 the first read asks for 100 bytes.
        if (startOnly)
            want = static_cast<std::size_t>(std::min<std::uint64_t>(want, maxBytes - result.bytes.size()));
        if (want == 0)
            break;
        const ssize_t got = ::read(fd.get(), chunk, want);
        // A read interrupted by a signal is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(errno);
        if (got == 0)
            break;
        // Reachable only without startOnly: with a limit of 1000 and a file that grew from 900 to
        // 1500 bytes after fstat, the first chunk holds 1500 bytes, so the file is refused.
        if (result.bytes.size() + static_cast<std::uint64_t>(got) > maxBytes)
            return tooLarge(maxBytes);
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    result.ok = true;
    return result;
}

} // namespace

// Returns the descriptor from openChecked; the caller must close it.
int openFileForReading(const QString& path, std::uint64_t maxBytes, bool startOnly, ReadResult& failure,
                       std::uint64_t& size)
{
    return openChecked(path, maxBytes, startOnly, failure, size);
}

ReadResult readFileLimited(const QString& path, std::uint64_t maxBytes)
{
    return readRegular(path, maxBytes, false);
}

ReadResult readFileStart(const QString& path, std::uint64_t count)
{
    return readRegular(path, count, true);
}

} // namespace vk
