#include "setup/installfolder.h"

#include "platform/folders.h"
#include "platform/safesave.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vk::setup {

using namespace vk::literals;

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FolderHandle::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

QStringList standardFolders()
{
    QStringList folders;
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation, QStandardPaths::PicturesLocation,
          QStandardPaths::MoviesLocation, QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::ApplicationsLocation, QStandardPaths::FontsLocation})
        folders << QStandardPaths::writableLocation(location);
    // Only looked up, never made: the lookups of the runtime and the documents folder would
    // create them, and an install makes no folder its script did not ask for.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    folders << (state.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/state") : state)
            << QDir::homePath() + QStringLiteral("/.local/bin") << qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (SpecialFolder special : {SpecialFolder::ProgramFiles, SpecialFolder::StartMenu, SpecialFolder::Desktop})
        folders << GetSpecialFolder(special);
    QStringList cleaned;
    for (const QString& folder : folders)
        if (!folder.isEmpty())
            cleaned << QDir::cleanPath(folder);
    return cleaned;
}

bool isSharedBaseFolder(const QString& folder, const QStringList& standard)
{
    const QString path = QDir::cleanPath(folder);
    for (const QString& shared : standard)
        if (shared == path || shared.startsWith(path == u'/' ? path : path + u'/'))
            return true;
    return false;
}

namespace {

// A folder below the start, opened without following a link: the descriptor, or -1 with errno.
int openBelow(int parent, const char* name)
{
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) // a folder that may be entered but not listed
        fd = ::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd;
}

std::string linkRefusal(const std::string& scriptForm, int parent, const char* name)
{
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(parent, name, target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    // The target is named only where the message can spell it: a name is never squeezed into "?".
    const QString shownTarget = QFile::decodeName(QByteArray::fromStdString(target));
    const std::string pointsTo = !shownTarget.isEmpty() && holdsInAnsi(shownTarget)
                                     ? std::string(" auf "_ansi) + toAnsi(shownTarget)
                                     : std::string();
    return std::string("Der Ordner "_ansi) + scriptForm + std::string(" ist eine Verknüpfung"_ansi) + pointsTo
           + std::string(". Setup folgt keiner Verknüpfung, damit nichts außerhalb des Zielordners geschrieben "
                         "wird."_ansi);
}

} // namespace

InstallFolder openInstallFolder(std::string_view normalisedFolder, const MissingFolder& missing)
{
    InstallFolder result;
    const bool home = normalisedFolder.starts_with("~/");
    const QString start = home ? QDir::homePath() : QStringLiteral("/");
    std::string scriptForm = home ? "~/" : "/";
    std::vector<std::string> parts;
    for (std::size_t from = scriptForm.size(); from < normalisedFolder.size();) {
        std::size_t slash = normalisedFolder.find('/', from);
        if (slash == std::string_view::npos)
            slash = normalisedFolder.size();
        if (slash > from)
            parts.emplace_back(normalisedFolder.substr(from, slash - from));
        from = slash + 1;
    }
    std::vector<QString> folders{QDir::cleanPath(start)};
    for (const std::string& part : parts)
        folders.push_back(QDir::cleanPath(folders.back() + u'/' + fromAnsi(part)));

    // The standard folder the path lies in, and everything above it, is the system's: links
    // there (a desktop folder kept elsewhere) are the user's own arrangement.
    const QStringList standard = standardFolders();
    std::size_t base = 0;
    for (std::size_t k = folders.size(); k-- > 1;)
        if (standard.contains(folders[k])) {
            base = k;
            break;
        }
    for (std::size_t k = 0; k < base; ++k)
        scriptForm += parts[k] + "/";
    if (missing)
        QDir().mkpath(folders[base]);
    FolderHandle current(::open(QFile::encodeName(folders[base]).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current && errno == EACCES)
        current = FolderHandle(::open(QFile::encodeName(folders[base]).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current)
        result.failed = std::string("Der Ordner "_ansi) + (scriptForm.size() > 1 ? scriptForm.substr(0, scriptForm.size() - 1) : scriptForm)
                        + " kann nicht ge\xF6" "ffnet werden: " + saveErrorReason(errno); // geöffnet

    for (std::size_t k = base; k < parts.size(); ++k) {
        scriptForm += parts[k] + "/";
        const QByteArray name = QFile::encodeName(fromAnsi(parts[k]));
        if (!current) {
            // Below a folder that could not be made or opened nothing is there either.
            if (!missing)
                return result;
            missing(scriptForm, isSharedBaseFolder(folders[k + 1], standard));
            continue;
        }
        int fd = openBelow(current.fd(), name.constData());
        const int openError = errno;
        if (fd < 0) {
            struct stat info {};
            const bool exists = ::fstatat(current.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            if (exists && S_ISLNK(info.st_mode)) {
                result.link = linkRefusal(scriptForm.substr(0, scriptForm.size() - 1), current.fd(), name.constData());
                result.failed = result.link;
                result.folder = FolderHandle();
                return result;
            }
            if (exists && S_ISDIR(info.st_mode)) {
                result.failed = std::string("Der Ordner "_ansi) + scriptForm + " kann nicht ge\xF6" "ffnet werden: "
                                + saveErrorReason(openError);
                current = FolderHandle();
                continue;
            }
            if (!missing)
                return InstallFolder{FolderHandle(), exists ? saveErrorReason(ENOTDIR) : std::string(), {}};
            // A folder that could not be made is recorded all the same (an uninstall skips what
            // is not there); the write behind it then fails and says why.
            const int made = exists ? EEXIST : ::mkdirat(current.fd(), name.constData(), 0777) == 0 ? 0 : errno;
            missing(scriptForm, isSharedBaseFolder(folders[k + 1], standard));
            if (made == 0 || made == EEXIST)
                fd = openBelow(current.fd(), name.constData());
            if (fd < 0) {
                const int error = made != 0 ? made : errno;
                if (result.failed.empty())
                    result.failed = "Der Ordner " + scriptForm + " kann nicht angelegt werden: " + saveErrorReason(error);
                current = FolderHandle();
                continue;
            }
        }
        current = FolderHandle(fd);
    }
    result.folder = std::move(current);
    if (result.folder)
        result.failed.clear();
    return result;
}

} // namespace vk::setup
