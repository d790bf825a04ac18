#include "platform/safesave.h"

#include "platform/text.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <dirent.h>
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

// The temporary file being written right now, for a signal handler that ends the process: it
// may only read a plain buffer, so the name is copied in before the flag says it is whole.
struct UnfinishedSave {
    char path[4096] = {};
    std::atomic<bool> named{false};
};

UnfinishedSave& unfinishedSave()
{
    static UnfinishedSave save;
    return save;
}

// Marks `temporary` as the file being written until the object ends.
class WritingNow {
public:
    explicit WritingNow(const std::string& temporary)
    {
        UnfinishedSave& save = unfinishedSave();
        if (temporary.size() >= sizeof save.path)
            return; // such a name cannot be made anyway
        std::memcpy(save.path, temporary.c_str(), temporary.size() + 1);
        save.named.store(true);
    }
    ~WritingNow() { unfinishedSave().named.store(false); }
    WritingNow(const WritingNow&) = delete;
    WritingNow& operator=(const WritingNow&) = delete;
};

// Creates the temporary file beside the target, readable as the target was (or as the user's
// file-creation mask allows for a new file). The name is marked as being written before the file
// exists, so that a signal at any moment finds it.
int createTemporary(const std::string& target, std::string& temporary, std::optional<WritingNow>& writing)
{
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        writing.emplace(temporary);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists)
                ::fchmod(fd, old.st_mode & 07777);
            return fd;
        }
        const int error = errno;
        writing.reset();
        errno = error;
        if (error != EEXIST)
            return -1;
    }
    return -1;
}

constexpr std::string_view TemporaryMark = ".tmp";

// The process id in the name of a save's temporary file of `base` ("NAME.tmpPID-N"), or 0.
pid_t temporaryOwner(std::string_view entry, std::string_view base)
{
    if (entry.size() <= base.size() + TemporaryMark.size() || entry.substr(0, base.size()) != base
        || entry.substr(base.size(), TemporaryMark.size()) != TemporaryMark)
        return 0;
    const std::string_view rest = entry.substr(base.size() + TemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9)
        return 0;
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Removes what saves of `target` that were cut off (the process was killed) left beside it: the
// temporary files of processes that no longer run. A live process's file is never touched, nor
// anything that is not a regular file of this user.
void removeLeftoversOf(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = temporaryOwner(entry->d_name, base);
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue; // the process runs (perhaps as another user): its save may be going on
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::getuid())
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// True when the user may not write the existing file at `target`: it is marked read-only for
// them (also when the system would let an administrator write it), or the system refuses.
bool isWriteProtected(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_uid == ::getuid() && (info.st_mode & S_IWUSR) == 0)
        return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

// The file that a save really replaces: a symbolic link's target (through every link of a
// chain), not the link. A link to nothing yet names the file it will make.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString existing = info.canonicalFilePath();
    return existing.isEmpty() ? info.symLinkTarget() : existing;
}

// A save only ever replaces a regular file: renaming over a FIFO, a device or a socket would
// turn it into a plain file. 0 when the target is a regular file or missing.
int specialFileError(const std::string& target, std::string& reason, bool throughLink)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return 0;
    if (S_ISDIR(info.st_mode)) {
        reason = saveErrorReason(EISDIR);
        return EISDIR;
    }
    const bool fifo = S_ISFIFO(info.st_mode);
    const bool socket = S_ISSOCK(info.st_mode);
    const bool device = S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
    const char* what = fifo ? "eine Pipe" : device ? "ein Gerät" : "etwas anderes";
    if (socket)
        what = throughLink ? "einen Socket" : "ein Socket";
    reason = std::string(throughLink ? "Die Verknüpfung zeigt auf keine gewöhnliche Datei, sondern auf "
                                     : "An der Stelle der Datei steht keine gewöhnliche Datei, sondern ")
             + what + ".";
    reason = toAnsi(QString::fromUtf8(reason));
    return EINVAL;
}

// Renames `from` to `to` unless something is there already (EEXIST); 0 or the error.
int renameNoReplace(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: look first (another program could still slip in between).
    struct stat info {};
    if (::lstat(to, &info) == 0)
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// Writes bytes after the `written` ones already in the file and counts them on.
int writeAll(int fd, std::string_view bytes, std::size_t& written)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (const int error = injectedError(SaveStep::Write, written))
            return error;
        // Small pieces under a test's fault hook, so that a save can fail halfway.
        const std::size_t largestChunk = saveFault() ? 4096 : std::size_t{1} << 20;
        const std::size_t chunk = std::min(bytes.size() - done, largestChunk);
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

QString folderWriteText(const QString& folder, int error)
{
    if (error == EACCES || error == EPERM) {
        struct stat info {};
        const QByteArray name = QFile::encodeName(folder);
        if (::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
            && (info.st_mode & S_IWUSR) == 0)
            return QStringLiteral("Der Ordner %1 ist schreibgeschützt.").arg(folder);
    }
    return fromAnsi(saveErrorReason(error));
}

std::string folderWriteReason(const QString& folder, int error)
{
    return toAnsi(folderWriteText(folder, error));
}

namespace {

enum class Replace { Allowed, Never };

// A failure whose reason names a file or folder, kept as spelled for the boxes.
SaveResult namingFailure(int error, const QString& text)
{
    return SaveResult{false, error, toAnsi(text), text.toStdString()};
}

SaveResult save(const QString& path, const std::function<void(const SaveSink& sink)>& produce, Replace replace)
{
    const bool throughLink = QFileInfo(path).isSymLink();
    const QString resolved = resolvedTarget(path);
    const std::string target = QFile::encodeName(resolved).toStdString();
    std::string special;
    if (const int error = specialFileError(target, special, throughLink))
        return SaveResult{false, error, special};
    // A file the user may not write is not replaced, although the folder would allow it.
    if (isWriteProtected(target))
        return namingFailure(EACCES, QStringLiteral("Die Datei %1 ist schreibgeschützt.").arg(resolved));
    removeLeftoversOf(target);

    if (const int error = injectedError(SaveStep::Create, 0))
        return failure(error);
    std::string temporary;
    std::optional<WritingNow> writing;
    const int fd = createTemporary(target, temporary, writing);
    if (fd < 0) {
        const int error = errno;
        return namingFailure(error, folderWriteText(QFileInfo(resolved).absolutePath(), error));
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
    if (error == 0) {
        // Looked at once more just before: something that took the file's place meanwhile stays.
        if (replace == Replace::Never)
            error = renameNoReplace(temporary.c_str(), target.c_str());
        else if (const int inTheWay = specialFileError(target, special, throughLink))
            error = inTheWay;
        else if (::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        if (!special.empty())
            return SaveResult{false, error, special};
        return failure(error);
    }
    return {};
}

// The names a kept file may take: "NAME", then "NAME-2", "NAME-3" and so on.
QString numberedName(const QString& name, int number)
{
    return number == 1 ? name : name + QStringLiteral("-%1").arg(number);
}

constexpr int MostNumberedNames = 1000;

} // namespace

SaveResult saveFileSafely(const QString& path, std::string_view bytes)
{
    return saveFileSafely(path, [bytes](const SaveSink& sink) { sink(bytes); });
}

SaveResult saveFileSafely(const QString& path, const std::function<void(const SaveSink& sink)>& produce)
{
    return save(path, produce, Replace::Allowed);
}

SaveResult saveNewFileSafely(const QString& path, std::string_view bytes)
{
    return save(path, [bytes](const SaveSink& sink) { sink(bytes); }, Replace::Never);
}

QString keepCopyUnderFreeName(const QString& name, std::string_view bytes)
{
    for (int number = 1; number <= MostNumberedNames; ++number) {
        const QString candidate = numberedName(name, number);
        struct stat info {};
        if (::lstat(QFile::encodeName(candidate).constData(), &info) == 0)
            continue;
        const SaveResult saved = saveNewFileSafely(candidate, bytes);
        if (saved)
            return candidate;
        if (saved.error != EEXIST)
            return {};
    }
    return {};
}

QString moveAsideUnderFreeName(const QString& path, const QString& name)
{
    const QByteArray from = QFile::encodeName(path);
    for (int number = 1; number <= MostNumberedNames; ++number) {
        const QString candidate = numberedName(name, number);
        const int error = renameNoReplace(from.constData(), QFile::encodeName(candidate).constData());
        if (error == 0)
            return candidate;
        if (error != EEXIST && error != ENOTEMPTY)
            return {};
    }
    return {};
}

int folderWriteError(const QString& folder)
{
    if (const int error = injectedError(SaveStep::Create, 0))
        return error;
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.schreibprobe-XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errno;
    std::size_t written = 0;
    int error = writeAll(fd, std::string_view("Probe eines neuen Dateiinhalts.\n"), written);
    if (error == 0)
        error = flushAndClose(fd, written);
    else
        ::close(fd);
    ::unlink(pattern.constData());
    return error;
}

void removeUnfinishedSave() noexcept
{
    UnfinishedSave& save = unfinishedSave();
    if (save.named.load())
        ::unlink(save.path);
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
