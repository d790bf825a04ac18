#include "platform/safesave.h"

#include "platform/text.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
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
    int folder = AT_FDCWD;
    char name[4096] = {};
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
    WritingNow(int folder, const std::string& temporary)
    {
        UnfinishedSave& save = unfinishedSave();
        if (temporary.size() >= sizeof save.name)
            return; // such a name cannot be made anyway
        save.folder = folder;
        std::memcpy(save.name, temporary.c_str(), temporary.size() + 1);
        save.named.store(true);
    }
    ~WritingNow() { unfinishedSave().named.store(false); }
    WritingNow(const WritingNow&) = delete;
    WritingNow& operator=(const WritingNow&) = delete;
};

// Where a save writes: an open folder and the file's name in it.
struct Place {
    int folder = -1;
    std::string name;       // a plain name in folder
    QString shown;          // the file's path as reasons name it
    bool replacesLink = false; // a symbolic link at name is replaced, not written through
    std::optional<mode_t> mode; // the new file's permissions, when they are given
    SaveFlush flush = SaveFlush::Each;
};

// Creates the temporary file beside the target, readable as the target was (or as the user's
// file-creation mask allows for a new file). The name is marked as being written before the file
// exists, so that a signal at any moment finds it.
int createTemporary(const Place& place, std::string& temporary, std::optional<WritingNow>& writing)
{
    struct stat old {};
    const bool exists = ::fstatat(place.folder, place.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = place.name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        writing.emplace(place.folder, temporary);
        const int fd = ::openat(place.folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            if (place.mode)
                ::fchmod(fd, *place.mode);
            else if (exists)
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

// When a folder is read for leftovers. A small folder is read at every save. A large one is read
// again only after as many saves into it as it had entries when it was last read: a run that
// fills one folder with n files reads about 2n entries in all, not n² / 2, and a leftover there
// is still found within that many saves (and by the first save of any later run).
class LeftoverScans {
public:
    static constexpr std::size_t SmallFolder = 256;

    bool due(const struct stat& folder)
    {
        const std::lock_guard lock(mutex_);
        const auto known = folders_.find(key(folder));
        if (known == folders_.end())
            return true;
        return ++known->second.savesSince >= known->second.entries;
    }
    void read(const struct stat& folder, std::size_t entries)
    {
        const std::lock_guard lock(mutex_);
        if (entries < SmallFolder)
            folders_.erase(key(folder));
        else
            folders_[key(folder)] = Folder{entries, 0};
    }

private:
    struct Folder {
        std::size_t entries = 0;
        std::size_t savesSince = 0;
    };
    static std::pair<dev_t, ino_t> key(const struct stat& folder) { return {folder.st_dev, folder.st_ino}; }

    std::mutex mutex_;
    std::map<std::pair<dev_t, ino_t>, Folder> folders_;
};

LeftoverScans& leftoverScans()
{
    static LeftoverScans scans;
    return scans;
}

// Removes what saves of `base` in the folder that were cut off (the process was killed) left
// beside it: the temporary files of processes that no longer run. A live process's file is never
// touched, nor anything that is not a regular file of this user.
void removeLeftoversOf(int folder, const std::string& base)
{
    struct stat folderInfo {};
    if (::fstat(folder, &folderInfo) != 0 || !leftoverScans().due(folderInfo))
        return;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    std::size_t entries = 0;
    while (const dirent* entry = ::readdir(dir)) {
        ++entries;
        const pid_t owner = temporaryOwner(entry->d_name, base);
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue; // the process runs (perhaps as another user): its save may be going on
        struct stat info {};
        if (::fstatat(listing, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::getuid())
            ::unlinkat(listing, entry->d_name, 0);
    }
    ::closedir(dir);
    leftoverScans().read(folderInfo, entries);
}

// True when the user may not write the existing file at `target`: it is marked read-only for
// them (also when the system would let an administrator write it), or the system refuses.
bool isWriteProtected(const Place& place)
{
    struct stat info {};
    if (::fstatat(place.folder, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_uid == ::getuid() && (info.st_mode & S_IWUSR) == 0)
        return true;
    return ::faccessat(place.folder, place.name.c_str(), W_OK, 0) != 0 && errno == EACCES;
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
int specialFileError(const Place& place, std::string& reason, bool throughLink)
{
    struct stat info {};
    if (::fstatat(place.folder, place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(info.st_mode)
        || (place.replacesLink && S_ISLNK(info.st_mode)))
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
int renameNoReplace(int folder, const char* from, const char* to)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: look first (another program could still slip in between).
    struct stat info {};
    if (::fstatat(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(folder, from, folder, to) == 0 ? 0 : errno;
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

int flushAndClose(int fd, std::size_t written, SaveFlush flush = SaveFlush::Each)
{
    int error = injectedError(SaveStep::Flush, written);
    if (error == 0 && flush == SaveFlush::Each && ::fsync(fd) != 0)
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

namespace {

// A folder of the user's own that is marked read-only.
bool isOwnReadOnlyFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & S_IWUSR) == 0;
}

QString folderWriteTextFor(const QString& folder, const struct stat* info, int error)
{
    if ((error == EACCES || error == EPERM) && info && isOwnReadOnlyFolder(*info))
        return QStringLiteral("Der Ordner %1 ist schreibgeschützt.").arg(folder);
    return fromAnsi(saveErrorReason(error));
}

} // namespace

QString folderWriteText(const QString& folder, int error)
{
    struct stat info {};
    const bool known = ::stat(QFile::encodeName(folder).constData(), &info) == 0;
    return folderWriteTextFor(folder, known ? &info : nullptr, error);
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

SaveResult saveAt(const Place& place, const std::function<void(const SaveSink& sink)>& produce, Replace replace,
                  bool throughLink)
{
    std::string special;
    if (const int error = specialFileError(place, special, throughLink))
        return SaveResult{false, error, special};
    // A file the user may not write is not replaced, although the folder would allow it.
    if (isWriteProtected(place))
        return namingFailure(EACCES, QStringLiteral("Die Datei %1 ist schreibgeschützt.").arg(place.shown));
    removeLeftoversOf(place.folder, place.name);

    if (const int error = injectedError(SaveStep::Create, 0))
        return failure(error);
    std::string temporary;
    std::optional<WritingNow> writing;
    const int fd = createTemporary(place, temporary, writing);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        const bool known = ::fstat(place.folder, &info) == 0;
        return namingFailure(error, folderWriteTextFor(QFileInfo(place.shown).absolutePath(), known ? &info : nullptr, error));
    }
    const char* name = place.name.c_str();
    const char* temporaryName = temporary.c_str();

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
        ::unlinkat(place.folder, temporaryName, 0);
        throw;
    }
    if (error != 0) {
        ::close(fd);
    } else {
        error = flushAndClose(fd, written, place.flush);
    }
    if (error == 0)
        error = injectedError(SaveStep::Rename, written);
    if (error == 0) {
        // Looked at once more just before: something that took the file's place meanwhile stays.
        if (replace == Replace::Never)
            error = renameNoReplace(place.folder, temporaryName, name);
        else if (const int inTheWay = specialFileError(place, special, throughLink))
            error = inTheWay;
        else if (::renameat(place.folder, temporaryName, place.folder, name) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlinkat(place.folder, temporaryName, 0);
        if (!special.empty())
            return SaveResult{false, error, special};
        return failure(error);
    }
    return {};
}

// An open folder, closed at the end of the scope.
class OpenFolder {
public:
    explicit OpenFolder(const QByteArray& path)
    {
        fd_ = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0 && errno == EACCES) // a folder that may be written but not listed
            fd_ = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~OpenFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

SaveResult save(const QString& path, const std::function<void(const SaveSink& sink)>& produce, Replace replace)
{
    const bool throughLink = QFileInfo(path).isSymLink();
    const QString resolved = resolvedTarget(path);
    const QFileInfo info(resolved);
    const OpenFolder folder(QFile::encodeName(info.absolutePath()));
    if (folder.fd() < 0) {
        const int error = errno;
        return namingFailure(error, folderWriteText(info.absolutePath(), error));
    }
    Place place;
    place.folder = folder.fd();
    place.name = QFile::encodeName(info.fileName()).toStdString();
    place.shown = resolved;
    return saveAt(place, produce, replace, throughLink);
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

SaveResult saveFileSafelyIn(int folder, const std::string& name, std::string_view bytes, unsigned mode,
                            const QString& shown, SaveFlush flush)
{
    Place place;
    place.folder = folder;
    place.name = name;
    place.shown = shown;
    place.replacesLink = true;
    place.mode = static_cast<mode_t>(mode & 07777);
    place.flush = flush;
    return saveAt(place, [bytes](const SaveSink& sink) { sink(bytes); }, Replace::Allowed, false);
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
        const int error = renameNoReplace(AT_FDCWD, from.constData(), QFile::encodeName(candidate).constData());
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
        ::unlinkat(save.folder, save.name, 0);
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
